#pragma once
#include "Control.h"
#include "db/DataSource.h"
#include <QPointer>
#include <functional>

// A control's tie to one field of a data source's dataset.
class TFieldDataLink : public TDataLink {
public:
    TFieldDataLink() = default;
    ~TFieldDataLink() override;
    TFieldDataLink(const TFieldDataLink&) = delete;
    TFieldDataLink& operator=(const TFieldDataLink&) = delete;

    TDataSource* DataSource() const { return source_; }
    void setDataSource(TDataSource* source);
    QString FieldName() const { return fieldName_; }
    void setFieldName(const QString& name);

    TDataSet* DataSet() const;
    TField* Field() const;  // null while inactive or when the dataset lacks it
    bool Editing() const;   // dataset in edit or insert
    // Puts the dataset into edit when the source allows it (AutoEdit);
    // returns whether the field can take a value now.
    bool Edit();

    bool Modified = false;  // the control holds text not yet in the field
    void UpdateRecord();    // Modified: OnUpdateData, then clean

    std::function<void()> OnDataChange;  // show the field again
    std::function<void()> OnUpdateData;  // write the pending text; may throw
    std::function<void()> OnStateChange;

    void dataEvent(TDataEvent event, long info) override;

private:
    QPointer<TDataSource> source_;
    QString fieldName_;
};

// A data-aware control: DataSource and DataField, and the pending text
// written on exit and on the dataset's deUpdateRecord. `Control` is
// TControlBase, or a control class that a data-aware one extends (TDBMemo).
template <class Control>
class TDataAware : public Control {
public:
    using Control::Control;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void setDataSource(TDataSource* source) { link_.setDataSource(source); }
    QString DataField() const { return link_.FieldName(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    TField* Field() const { return link_.Field(); }

    void UpdateRecord() override { link_.UpdateRecord(); }
    TFieldDataLink* fieldLink() override { return &link_; }

protected:
    TFieldDataLink link_;
};

class TDBControlBase : public TDataAware<TControlBase> {
public:
    explicit TDBControlBase(QWidget* self) : TDataAware(self) {}
};

// A field's value as a control shows it: the field's text, "(BLOB)" for bytes.
QString fieldDisplayText(const TField* field, const QVariant& value);
