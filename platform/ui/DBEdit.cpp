/*
 * Binds a line edit to a field of any type through its string form. Typing asks the link for edit
 * and marks it modified; the text goes to the field when the link calls OnUpdateData, and comes
 * back from it through OnDataChange.
 */
#include "DBEdit.h"
#include "Application.h"
#include "Component.h"
#include "TypedValue.h"

TDBEdit::TDBEdit(QObject* owner, const QString& name, QWidget* parent) : QLineEdit(parent), TDBControlBase(this)
{
    registerComponent(owner, this, name);
    link_.OnDataChange = [this] { showField(); };
    link_.OnUpdateData = [this] {
        if (TField* field = Field()) setFieldFromTyped(*field, text());
    };
    connect(this, &QLineEdit::textEdited, this, [this] {
        // Typing is an edit of the row; a row that cannot be edited keeps its value.
        // Edit may insert the first row and show it: the typing stays.
        const QString typed = text();
        const int at = cursorPosition();
        bool editing = false;
        Application()->dispatch(this, [&] { editing = link_.Edit(); });
        if (!editing || !Field()) {
            showField();
            return;
        }
        if (text() != typed) {
            setText(typed);
            // setText leaves the cursor at the end, which would break typing in the middle of the
            // text.
            setCursorPosition(at);
        }
        link_.Modified = true;
    });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) Application()->dispatch(this, [this] { OnChange(this); });
    });
    created();
}

void TDBEdit::showField()
{
    TField* field = Field();
    const QString shown = field ? field->AsString() : QString();
    // The limit goes in before the text: with a string field of Size 10, the eleventh typed
    // character is not accepted.
    if (field && field->DataType() == ftString && field->Size() > 0) setMaxLength(field->Size());
    if (shown != text()) setText(shown);
}

void TDBEdit::setColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
}
