/*
 * Keeps the checked radio button and a field's string value in step. showField looks the value up
 * among the stored values, and a pick writes the stored value of the chosen item.
 */
#include "DBRadioGroup.h"
#include "Application.h"

TDBRadioGroup::TDBRadioGroup(QObject* owner, const QString& name, QWidget* parent) : TRadioGroup(owner, name, parent)
{
    link_.OnDataChange = [this] { showField(); };
}

void TDBRadioGroup::setValues(const QStringList& values)
{
    values_ = values;
    showField();
}

QString TDBRadioGroup::Value() const
{
    const int index = ItemIndex();
    if (index < 0) return QString();
    // With Values {"A"} and two items, index 0 gives "A" and index 1 falls back to the second
    // item's text.
    return index < values_.size() ? values_[index] : Items().value(index);
}

void TDBRadioGroup::showField()
{
    TField* field = Field();
    if (!field || field->IsNull()) {
        setItemIndex(-1);
        return;
    }
    const QString value = field->AsString();
    int found = -1;
    for (int i = 0; i < Items().size() && found < 0; ++i)
        if ((i < values_.size() ? values_[i] : Items()[i]) == value) found = i;
    // A value that belongs to no item leaves found at -1, so nothing is checked.
    setItemIndex(found);
}

void TDBRadioGroup::itemPicked(int index)
{
    Application()->dispatch(this, [&] {
        if (!link_.Edit() || !Field()) {
            showField();
            return;
        }
        Field()->setAsString(index < values_.size() ? values_[index] : Items().value(index));
        if (OnChange) OnChange(this);
    });
    TRadioGroup::itemPicked(index);
}
