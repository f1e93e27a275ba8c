/*
 * A radio group whose choice is stored in a field. The data properties forward to the field link,
 * which holds the source and the field name.
 */
#pragma once
#include "FieldDataLink.h"
#include "RadioGroup.h"

// Items shown, Values stored (an item's own text when Values is shorter).
class TDBRadioGroup : public TRadioGroup {
    Q_OBJECT
public:
    TDBRadioGroup(QObject* owner, const QString& name, QWidget* parent);

    QStringList Values() const { return values_; }
    // Looks the field's value up again, since the new list may match it to another item.
    void setValues(const QStringList& values);
    QString Value() const;  // of the checked item; empty when none

    TDataSource* DataSource() const { return link_.DataSource(); }
    void setDataSource(TDataSource* source) { link_.setDataSource(source); }
    QString DataField() const { return link_.FieldName(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    TField* Field() const { return link_.Field(); }
    TFieldDataLink* fieldLink() override { return &link_; }

    TNotifyEvent OnChange;

protected:
    void itemPicked(int index) override;

private:
    void showField();
    QStringList values_;
    TFieldDataLink link_;
};

// Adds nothing of its own: the inherited constructors make it a TDBRadioGroup under a second type
// name.
class TcxDBRadioGroup : public TDBRadioGroup {
    Q_OBJECT
public:
    using TDBRadioGroup::TDBRadioGroup;
};
