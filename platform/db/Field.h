#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

class TDataSet;

// ftFloat holds a double (float4, float8); ftBCD a Decimal (numeric), every
// digit the server sent.
enum TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftLargeint, ftFloat, ftBCD, ftBoolean,
    ftDate, ftDateTime, ftMemo, ftBlob
};

bool isNumericFieldType(TFieldType type);
bool isBlobFieldType(TFieldType type);  // memo and blob keep a modified flag

// One column of a dataset, read and written on its current record.
class TField {
public:
    TField(TDataSet* dataSet, int index, QString name, TFieldType type, int size);

    TDataSet* DataSet() const { return dataSet_; }
    int Index() const { return index_; }
    const QString& FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    int Size() const { return size_; }  // characters of a bounded text column, else 0

    QString DisplayLabel;  // caption a grid or listing shows; the name by default
    int DisplayWidth = 0;  // characters, 0 for "as wide as the data suggests"
    bool Visible = true;
    bool ReadOnly = false;
    QString DisplayFormat;  // e.g. "0.0 Cº" or "dd/mm/yyyy"

    // Current record.
    QVariant Value() const;
    void setValue(const QVariant& value);
    bool IsNull() const;
    void Clear() { setValue(QVariant()); }
    QString AsString() const;  // user's text: locale numbers, dd/mm/yyyy dates
    // The user's text of any value of a field of this type (AsString for other rows).
    static QString textOf(TFieldType type, const QVariant& value);
    void setAsString(const QString& text);  // EConvertError for a bad number or date
    double AsFloat() const;
    void setAsFloat(double value) { setValue(value); }
    qint64 AsInteger() const;
    void setAsInteger(qint64 value) { setValue(value); }
    QDateTime AsDateTime() const;
    void setAsDateTime(const QDateTime& value) { setValue(value); }
    QByteArray AsBytes() const;

    // As fetched (null for a row inserted here) and as now.
    QVariant OldValue() const;
    QVariant NewValue() const { return Value(); }

    // Memo and blob fields: set by any write since the record was fetched,
    // posted or cancelled.
    bool Modified() const;

    std::function<void(TField*)> OnChange;

private:
    TDataSet* dataSet_;
    int index_;
    QString name_;
    TFieldType type_;
    int size_;
};
