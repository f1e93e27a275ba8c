#pragma once
#include "ComboBox.h"
#include "FieldDataLink.h"

// A combo box whose text is the field's: a pick puts the dataset into edit
// and writes the field at once. With values, each item shows its text and
// stores its value (a word kept in one language, shown in the user's).
class TDBComboBox : public TComboBox {
    Q_OBJECT
public:
    TDBComboBox(QObject* owner, const QString& name, QWidget* parent);

    bool Sorted() const { return sorted_; }
    void setSorted(bool sorted);
    void setItems(const QStringList& items);
    void setItems(const QStringList& items, const QStringList& values);

    TDataSource* DataSource() const { return link_.DataSource(); }
    void setDataSource(TDataSource* source) { link_.setDataSource(source); }
    QString DataField() const { return link_.FieldName(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    TField* Field() const { return link_.Field(); }
    TFieldDataLink* fieldLink() override { return &link_; }
    void UpdateRecord() override { link_.UpdateRecord(); }

private:
    void showField();
    QString storedText() const;
    bool sorted_ = false;
    QStringList values_;
    TFieldDataLink link_;
};
