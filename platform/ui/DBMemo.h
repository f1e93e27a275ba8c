#pragma once
#include "FieldDataLink.h"
#include "Memo.h"

class TDBMemo : public TCustomMemo {
    Q_OBJECT
public:
    TDBMemo(QObject* owner, const QString& name, QWidget* parent);

    TDataSource* DataSource() const { return link_.DataSource(); }
    void setDataSource(TDataSource* source) { link_.setDataSource(source); }
    QString DataField() const { return link_.FieldName(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    TField* Field() const { return link_.Field(); }
    void UpdateRecord() override { link_.UpdateRecord(); }
    TFieldDataLink* fieldLink() override { return &link_; }

private:
    void showField();
    TFieldDataLink link_;
    bool loading_ = false;
};
