/*
 * Binds a line edit to a date field through link_, so that typing or a calendar pick becomes an
 * edit of the dataset's row. Typing asks the link for edit and marks it modified; the text is
 * turned into a field value later, when the link calls OnUpdateData. A pick takes the same path
 * but requests that transfer at once. In the other direction OnDataChange rewrites the text from
 * the field.
 */
#include "DBDateEdit.h"
#include "Application.h"
#include "Component.h"
#include "TypedValue.h"
#include "Glyphs.h"
#include "db/Value.h"
#include <QAction>
#include <QCoreApplication>
#include <QCalendarWidget>
#include <QKeyEvent>

TcxDBDateEdit::TcxDBDateEdit(QObject* owner, const QString& name, QWidget* parent)
    : QLineEdit(parent), TDBControlBase(this)
{
    registerComponent(owner, this, name);
    setClearButtonEnabled(true);  // the empty state
    setPlaceholderText(QCoreApplication::translate("TcxDBDateEdit", "dd/mm/aaaa"));
    QAction* drop = addAction(glyphIcon("calendar"), QLineEdit::TrailingPosition);
    drop->setToolTip(QCoreApplication::translate("TcxDBDateEdit", "Calendário"));
    connect(drop, &QAction::triggered, this, [this] { DropDown(); });

    link_.OnDataChange = [this] { showField(); };
    link_.OnUpdateData = [this] {
        if (TField* field = Field()) setFieldFromTyped(*field, text());
    };
    // textEdited comes from the user's input and not from setText, so showField and pick do not
    // start an edit through here.
    connect(this, &QLineEdit::textEdited, this, [this] {
        const QString typed = text();
        bool editing = false;
        Application()->dispatch(this, [&] { editing = link_.Edit(); });
        if (!editing || !Field()) {
            showField();
            return;
        }
        // Edit can lead to OnDataChange and so to showField, which replaces the text; the copy
        // taken before the call puts the typing back.
        if (text() != typed) setText(typed);
        link_.Modified = true;
    });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) Application()->dispatch(this, [this] { OnChange(this); });
    });
    created();
}

QDate TcxDBDateEdit::Date() const
{
    return QDate::fromString(dateWithSeparators(text()).trimmed(), dbtext::kDateFormat);
}

void TcxDBDateEdit::DropDown()
{
    if (isReadOnly() || !isEnabled()) return;
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setWindowFlags(Qt::Popup);
        calendar_->setGridVisible(true);
        connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& date) { pick(date); });
        connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& date) { pick(date); });
    }
    // An empty or half-typed text gives no valid date, so the calendar then opens on today.
    calendar_->setSelectedDate(Date().isValid() ? Date() : QDate::currentDate());
    calendar_->adjustSize();
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void TcxDBDateEdit::pick(const QDate& date)
{
    calendar_->hide();
    Application()->dispatch(this, [&] {
        if (!link_.Edit() || !Field()) return;
        setText(date.toString(dbtext::kDateFormat));
        link_.Modified = true;
        link_.UpdateRecord();
    });
    setFocus(Qt::PopupFocusReason);
}

void TcxDBDateEdit::showField()
{
    TField* field = Field();
    const QString shown = field && !field->IsNull() ? field->AsDateTime().date().toString(dbtext::kDateFormat) : QString();
    // setText moves the cursor to the end and clears the selection and the undo history even for
    // an equal text, so an equal text is left alone.
    if (shown != text()) setText(shown);
}

void TcxDBDateEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        DropDown();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
