#include "DBComboBox.h"
#include "Application.h"
#include <QLineEdit>

TDBComboBox::TDBComboBox(QObject* owner, const QString& name, QWidget* parent) : TComboBox(owner, name, parent)
{
    link_.OnDataChange = [this] { showField(); };
    link_.OnUpdateData = [this] {
        if (TField* field = Field()) field->setAsString(currentText());
    };
    // The field takes a pick at once, before OnChange runs.
    disconnect(this, &QComboBox::activated, this, nullptr);
    connect(this, &QComboBox::activated, this, [this] {
        Application()->dispatch(this, [this] {
            if (!link_.Edit() || !Field()) {
                showField();
                return;
            }
            link_.Modified = true;
            link_.UpdateRecord();
            if (OnChange) OnChange(this);
            if (OnClick) OnClick(this);
        });
    });
}

void TDBComboBox::setSorted(bool sorted)
{
    sorted_ = sorted;
    setItems(Items());
}

void TDBComboBox::setItems(const QStringList& items)
{
    QStringList list = items;
    if (sorted_) list.sort(Qt::CaseInsensitive);
    TComboBox::setItems(list);
    showField();
}

void TDBComboBox::showField()
{
    TField* field = Field();
    const QString value = field ? field->AsString() : QString();
    // Values are stored padded to the column's width; the list holds them bare.
    const int index = findText(value.trimmed());
    if (isEditable()) setEditText(value.trimmed());
    else setCurrentIndex(index);
}
