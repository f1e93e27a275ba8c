/*
 * Binds a multi-line editor to a field's string value, with loading_ telling the program's own
 * text changes from the user's.
 */
#include "DBMemo.h"
#include "Application.h"

TDBMemo::TDBMemo(QObject* owner, const QString& name, QWidget* parent) : TDataAware(owner, name, parent)
{
    link_.OnDataChange = [this] { showField(); };
    link_.OnUpdateData = [this] {
        if (TField* field = Field()) field->setAsString(toPlainText());
    };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires for setPlainText; without this check, showing another row would
        // put the dataset into edit.
        if (loading_) return;
        const QString typed = toPlainText();
        bool editing = false;
        Application()->dispatch(this, [&] { editing = link_.Edit(); });
        if (!editing || !Field()) {
            showField();
            return;
        }
        if (toPlainText() != typed) {
            loading_ = true;
            setPlainText(typed);
            // setPlainText puts the cursor at the start, so typing would go on before the restored
            // text.
            moveCursor(QTextCursor::End);
            loading_ = false;
        }
        link_.Modified = true;
    });
}

void TDBMemo::showField()
{
    TField* field = Field();
    const QString shown = field ? field->AsString() : QString();
    if (shown == toPlainText()) return;
    loading_ = true;
    setPlainText(shown);
    loading_ = false;
}
