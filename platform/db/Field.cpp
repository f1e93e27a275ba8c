/*
 * Gives typed access to one column of a data set's current row. A field holds no value itself:
 * reads fetch it from the data set by index_, and writes convert it to the column's type before
 * handing it to setFieldValue. Text goes through setAsString and other values through setValue,
 * which passes strings for non-text columns on to setAsString. The As... readers treat a closed or
 * empty data set like a null.
 */
#include "Field.h"
#include "DataSet.h"
#include "Errors.h"
#include "Value.h"
#include <cmath>

bool isNumericFieldType(TFieldType type)
{
    return type == ftSmallint || type == ftInteger || type == ftLargeint || type == ftFloat || type == ftBCD;
}

bool isBlobFieldType(TFieldType type) { return type == ftMemo || type == ftBlob; }

// Members are initialised in the order the class declares them, so DisplayLabel must be declared
// before name_, which moves the string out of name.
TField::TField(TDataSet* dataSet, int index, QString name, TFieldType type, int size)
    : DisplayLabel(name), dataSet_(dataSet), index_(index), name_(std::move(name)), type_(type), size_(size)
{
}

QVariant TField::Value() const
{
    if (!dataSet_->Active() || dataSet_->IsEmpty()) return QVariant();
    return dataSet_->rowValue(dataSet_->currentRow(), index_);
}

QVariant TField::OldValue() const
{
    if (!dataSet_->Active() || dataSet_->IsEmpty()) return QVariant();
    return dataSet_->originalValue(dataSet_->currentRow(), index_);
}

bool TField::Modified() const { return dataSet_->fieldBlobModified(index_); }

// Also true when the data set is closed or empty, because Value() then returns an invalid
// QVariant.
bool TField::IsNull() const { return Value().isNull(); }

void TField::setValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) { dataSet_->setFieldValue(index_, QVariant()); return; }
    // Text for a number, date, boolean or blob column is parsed by the same rules as typed text,
    // so it may throw EConvertError.
    if (value.typeId() == QMetaType::QString && type_ != ftString && type_ != ftMemo) {
        setAsString(value.toString());
        return;
    }
    QVariant stored = value;
    switch (type_) {
    case ftFloat: stored = value.toDouble(); break;
    // A double becomes the shortest decimal that reads back the same, so 0.1 is stored as "0.1".
    // Other values that are not already decimals are taken as whole numbers.
    case ftBCD:
        if (!dbtext::isDecimal(value))
            stored = QVariant::fromValue(value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float
                                             ? Decimal::fromDouble(value.toDouble())
                                             : Decimal::fromInteger(value.toLongLong()));
        break;
    // The three integer types are stored alike as 64-bit values; no check against the smaller
    // ranges is made here.
    case ftSmallint: case ftInteger: case ftLargeint: stored = qlonglong(value.toLongLong()); break;
    // A date column drops the time of day, and a date-time column given a bare date gets midnight.
    case ftDate: stored = value.typeId() == QMetaType::QDateTime ? QVariant(value.toDateTime().date()) : QVariant(value.toDate()); break;
    case ftDateTime: stored = value.typeId() == QMetaType::QDate ? QVariant(QDateTime(value.toDate(), QTime(0, 0))) : QVariant(value.toDateTime()); break;
    case ftString: case ftMemo: if (value.typeId() != QMetaType::QString) stored = value.toString(); break;
    default: break;
    }
    dataSet_->setFieldValue(index_, stored);
}

QString TField::AsString() const { return textOf(type_, Value()); }

// Uses only its arguments, not the current row, so it can also write a value taken from elsewhere.
// A null gives a null string.
QString TField::textOf(TFieldType type, const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return QString();
    switch (type) {
    case ftFloat: return dbtext::localNumber(value.toDouble());
    case ftBCD: return dbtext::isDecimal(value) ? dbtext::localNumber(value.value<Decimal>()) : value.toString();
    case ftDate: return value.toDate().toString(dbtext::kDateFormat);
    case ftDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date-time with no time of day shows as a date.
        if (dt.time() == QTime(0, 0)) return dt.date().toString(dbtext::kDateFormat);
        return dt.toString(dbtext::kDateTimeFormat);
    }
    case ftBoolean: return value.toBool() ? "True" : "False";
    // Latin-1 maps each byte to one character and back, so setAsString can restore the same bytes
    // from this text.
    case ftBlob: return QString::fromLatin1(value.toByteArray());
    default: return value.toString();
    }
}

void TField::setAsString(const QString& text)
{
    // Blank text means null, except in text columns, where blanks and the empty string are values
    // of their own.
    if (text.trimmed().isEmpty() && type_ != ftString && type_ != ftMemo) { Clear(); return; }
    switch (type_) {
    case ftFloat: dataSet_->setFieldValue(index_, dbtext::parseLocalNumber(text)); return;
    case ftBCD: dataSet_->setFieldValue(index_, QVariant::fromValue(dbtext::parseLocalDecimal(text))); return;
    case ftSmallint: case ftInteger: case ftLargeint: {
        bool ok = false;
        const qlonglong value = text.trimmed().toLongLong(&ok);
        // Thrown before anything is stored, so the field keeps its value. Text with a decimal
        // point, such as "12.0", is refused too.
        if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text).toStdString());
        dataSet_->setFieldValue(index_, value);
        return;
    }
    case ftDate: dataSet_->setFieldValue(index_, dbtext::parseLocalDate(text)); return;
    case ftDateTime: dataSet_->setFieldValue(index_, dbtext::parseLocalDateTime(text)); return;
    // Any text other than "true", in whatever letter case, is stored as false; blank text was
    // already cleared above.
    case ftBoolean: dataSet_->setFieldValue(index_, text.compare("true", Qt::CaseInsensitive) == 0); return;
    case ftBlob: dataSet_->setFieldValue(index_, text.toLatin1()); return;
    default: dataSet_->setFieldValue(index_, text); return;
    }
}

double TField::AsFloat() const
{
    const QVariant value = Value();
    if (value.isNull()) return 0;
    if (value.typeId() == QMetaType::QString) return dbtext::parseLocalNumber(value.toString());
    return value.toDouble();
}

// Null reads as 0, and fractions round half away from zero: 2.5 gives 3 and -2.5 gives -3.
qint64 TField::AsInteger() const
{
    const QVariant value = Value();
    if (value.isNull()) return 0;
    if (value.typeId() == QMetaType::Double) return std::llround(value.toDouble());
    if (dbtext::isDecimal(value)) {
        const Decimal decimal = value.value<Decimal>();
        // The exact path comes first because a double cannot hold every large whole number:
        // 9007199254740993 would come back as 9007199254740992.
        if (const std::optional<qint64> whole = decimal.toInteger()) return *whole;
        return std::llround(decimal.toDouble());
    }
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qlonglong result = value.toString().trimmed().toLongLong(&ok);
        if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(value.toString()).toStdString());
        return result;
    }
    return value.toLongLong();
}

QDateTime TField::AsDateTime() const
{
    const QVariant value = Value();
    if (value.isNull()) return QDateTime();
    if (value.typeId() == QMetaType::QDate) return QDateTime(value.toDate(), QTime(0, 0));
    if (value.typeId() == QMetaType::QString) return dbtext::parseLocalDateTime(value.toString());
    return value.toDateTime();
}

// Blob bytes are returned unchanged; other values give their QVariant text in UTF-8, without the
// date and number formats of AsString. Null gives an empty array.
QByteArray TField::AsBytes() const
{
    const QVariant value = Value();
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
}
