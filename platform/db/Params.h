#pragma once
#include "Field.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

// A statement as the server gets it: every ":name" marker turned into "$n"
// (one n per distinct name, first-seen order), "::" turned into ":".
// A colon and a name is a marker anywhere, comments included; quoted
// literals ('...' and "...") are copied as they stand.
struct ParsedStatement {
    QByteArray serverText;
    QStringList names;  // distinct names, in order of first use
    std::vector<bool> onlyInComments;  // the server cannot type these from context
};
ParsedStatement parseStatement(const QString& text);

class TParam {
public:
    explicit TParam(QString name) : name_(std::move(name)) {}
    const QString& Name() const { return name_; }
    TFieldType DataType() const { return type_; }
    void setDataType(TFieldType type) { type_ = type; }

    const QVariant& Value() const { return value_; }
    void setValue(const QVariant& value) { value_ = value; }
    bool IsNull() const { return value_.isNull(); }
    void Clear() { value_ = QVariant(); }

    void setAsFloat(double value) { type_ = ftFloat; value_ = value; }
    void setAsInteger(qint64 value) { type_ = ftInteger; value_ = value; }
    void setAsString(const QString& value) { type_ = ftString; value_ = value; }
    void setAsDateTime(const QDateTime& value) { type_ = ftDateTime; value_ = value; }
    void setAsDate(const QDate& value) { type_ = ftDate; value_ = value; }
    QString AsString() const { return value_.toString(); }

private:
    QString name_;
    TFieldType type_ = ftUnknown;
    QVariant value_;
};

// The parameters of a statement, rebuilt whenever its text changes; values
// of names that remain are kept.
class TParams {
public:
    int Count() const { return int(items_.size()); }
    TParam& operator[](int index) { return *items_.at(index); }
    const TParam& operator[](int index) const { return *items_.at(index); }
    TParam* FindParam(const QString& name) const;  // case-insensitive
    TParam& ParamByName(const QString& name) const;  // throws when absent

    void rebuild(const QStringList& names);
    // The value of every parameter here that `source` has by the same name.
    void AssignValues(const TParams& source);

private:
    std::vector<std::unique_ptr<TParam>> items_;
};
