/*
 * Ties a combo box to a dataset field through link_. A change of the data reaches showField, which
 * shows the field's text or selects its item; a pick goes the other way, and the link's update
 * callback writes storedText to the field. values_ runs parallel to the shown items, or is empty
 * when items store their own text.
 */
#include "DBComboBox.h"
#include "Application.h"
#include <QLineEdit>
#include <QPair>
#include <algorithm>

TDBComboBox::TDBComboBox(QObject* owner, const QString& name, QWidget* parent) : TComboBox(owner, name, parent)
{
    link_.OnDataChange = [this] { showField(); };
    link_.OnUpdateData = [this] {
        if (TField* field = Field()) field->setAsString(storedText());
    };
    // The field takes a pick at once, before OnChange runs.
    disconnect(this, &QComboBox::activated, this, nullptr);
    connect(this, &QComboBox::activated, this, [this](int index) {
        Application()->dispatch(this, [this, index] {
            // Edit may insert the first row and show it: the pick stays.
            const QString picked = itemText(index);
            // With no edit or no field, the box goes back to the field's value, and neither
            // OnChange nor OnClick runs.
            if (!link_.Edit() || !Field()) {
                showField();
                return;
            }
            if (currentText() != picked) setCurrentIndex(findText(picked));
            link_.Modified = true;
            link_.UpdateRecord();
            if (OnChange) OnChange(this);
            if (OnClick) OnClick(this);
        });
    });
}

void TDBComboBox::setSorted(bool sorted)
{
    // Turning sorting off leaves the present order, because the unsorted list is not kept.
    sorted_ = sorted;
    if (values_.isEmpty()) setItems(Items());
    else setItems(Items(), values_);
}

void TDBComboBox::setItems(const QStringList& items)
{
    // Cleared before showField runs, which would otherwise look the field up in values that no
    // longer match the items.
    values_.clear();
    QStringList list = items;
    if (sorted_) list.sort(Qt::CaseInsensitive);
    TComboBox::setItems(list);
    showField();
}

void TDBComboBox::setItems(const QStringList& items, const QStringList& values)
{
    // The pairs are copied out before values_ is cleared, because setSorted passes values_ itself
    // as the argument. An item without a value stores its own text: items A, B with the single
    // value X store X and B.
    QList<QPair<QString, QString>> pares;
    for (int i = 0; i < items.size(); ++i) pares.append({items[i], values.value(i, items[i])});
    if (sorted_)
        std::sort(pares.begin(), pares.end(),
                  [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    QStringList shown;
    values_.clear();
    for (const auto& [item, value] : pares) {
        shown << item;
        values_ << value;
    }
    TComboBox::setItems(shown);
    showField();
}

QString TDBComboBox::storedText() const
{
    return values_.isEmpty() || currentIndex() < 0 ? currentText() : values_.value(currentIndex());
}

void TDBComboBox::showField()
{
    TField* field = Field();
    const QString value = field ? field->AsString() : QString();
    // Values are stored padded to the column's width; the list holds them bare.
    const int index = values_.isEmpty() ? findText(value.trimmed()) : int(values_.indexOf(value.trimmed()));
    // An editable box shows the field's text even when the list lacks it; a fixed list gets index
    // -1 and shows no item.
    if (isEditable()) setEditText(value.trimmed());
    else setCurrentIndex(index);
}
