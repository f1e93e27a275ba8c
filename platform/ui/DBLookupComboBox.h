#pragma once
#include "FieldDataLink.h"
#include <QComboBox>

// Lists ListField of the rows of ListSource's dataset; a value (KeyValue,
// set by the program or picked) moves that dataset to its row. With a
// DataSource and DataField the key is also written to that field.
class TDBLookupComboBox : public QComboBox, public TDBControlBase {
    Q_OBJECT
public:
    TDBLookupComboBox(QObject* owner, const QString& name, QWidget* parent);
    ~TDBLookupComboBox() override;

    TDataSource* ListSource() const;
    void setListSource(TDataSource* source);
    QString KeyField, ListField;

    QVariant KeyValue() const { return keyValue_; }
    void setKeyValue(const QVariant& value);  // unknown or null: shows nothing
    QString Text() const { return currentText(); }

    TNotifyEvent OnChange;  // the value changed (program or user)

private:
    class ListLink;
    void reloadList();
    void picked(int index);
    void showField();
    std::unique_ptr<ListLink> listLink_;
    QVariant keyValue_;
    bool loading_ = false;
};
