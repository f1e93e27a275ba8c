#pragma once
#include "FieldDataLink.h"
#include <QLineEdit>

class QCalendarWidget;

// A date typed as dd/mm/yyyy or picked from a calendar that drops down from
// the button at its right; an empty text is a null date.
class TcxDBDateEdit : public QLineEdit, public TDBControlBase {
    Q_OBJECT
public:
    TcxDBDateEdit(QObject* owner, const QString& name, QWidget* parent);

    QDate Date() const;  // null when empty or not a date
    void DropDown();     // shows the calendar

    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Alt+Down and F4 drop the calendar

private:
    void showField();
    void pick(const QDate& date);
    QCalendarWidget* calendar_ = nullptr;
};
