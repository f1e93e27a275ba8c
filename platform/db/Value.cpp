/*
 * Turns typed values into text and the user's text back into values. Text for the server ignores
 * the locale, while localNumber and the number parsers follow QLocale. Doubles are written through
 * shortestNumber; Decimals keep a path of their own so that their digits do not pass through a
 * double. The parsers trim their input and throw EConvertError quoting it as given.
 */
#include "Value.h"
#include "Errors.h"
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <charconv>
#include <cmath>

namespace dbtext {

QString shortestNumber(double value)
{
    // -0.0 compares equal to 0, so this assignment replaces it with the positive zero.
    if (value == 0) value = 0;  // no "-0"
    // Shortest digits that read back as the same double, never in exponent form.
    char buffer[400];
    // Fixed form can need over 300 characters, for very large values and very small ones alike;
    // the buffer holds the longest.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, int(end - buffer));
}

QString localNumber(double value)
{
    QString text = shortestNumber(value);
    const QString separator = QLocale().decimalPoint();
    text.replace('.', separator);
    return text;
}

QString localNumber(const Decimal& value)
{
    QString text = value.toString();
    if (value.isFinite()) text.replace('.', QLocale().decimalPoint());
    return text;
}

bool isDecimal(const QVariant& value) { return value.metaType() == QMetaType::fromType<Decimal>(); }

std::optional<QByteArray> serverText(const QVariant& value)
{
    // Must come before the type switch, where a typed null would go out as a real value such as 0
    // or "f".
    if (!value.isValid() || value.isNull()) return std::nullopt;
    if (isDecimal(value)) {
        const Decimal decimal = value.value<Decimal>();
        return QByteArray(decimal.text().data(), qsizetype(decimal.text().size()));
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return shortestNumber(value.toDouble()).toLatin1();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QByteArray::number(value.toLongLong());
    case QMetaType::Bool:
        return QByteArray(value.toBool() ? "t" : "f");
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QDateTime: {
        // An instant keeps its offset; a wall-clock time has none.
        const QDateTime time = value.toDateTime();
        if (time.timeSpec() != Qt::LocalTime) return time.toString(Qt::ISODate).toLatin1();
        return time.toString("yyyy-MM-dd HH:mm:ss").toLatin1();
    }
    case QMetaType::QByteArray:
        return value.toByteArray();
    default:
        return value.toString().toUtf8();
    }
}

double parseLocalNumber(const QString& text)
{
    QString trimmed = text.trimmed();
    const QLocale locale;
    bool ok = false;
    // The locale's reading wins: where a dot groups thousands, "1.234" is 1234, while "12.5" is
    // refused here and read below as 12.5.
    double value = locale.toDouble(trimmed, &ok);
    if (!ok) {
        // A dot is taken as the decimal separator too, unless the locale uses
        // it for thousands and the text reads as such.
        std::string plain = trimmed.toStdString();
        const char* begin = plain.data();
        const char* end = begin + plain.size();
        // from_chars accepts a leading minus but no plus.
        if (!plain.empty() && *begin == '+') ++begin;
        auto [ptr, ec] = std::from_chars(begin, end, value);
        // The whole text must be used up, so "12abc" is refused.
        ok = ec == std::errc() && ptr == end && begin != end;
    }
    // Also catches "inf" and "nan", which from_chars reads without an error.
    if (!ok || !std::isfinite(value))
        throw EConvertError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text).toStdString());
    return value;
}

Decimal parseLocalDecimal(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QLocale locale;
    bool ok = false;
    // Only tests whether the text has the locale's form; the double is discarded because it could
    // lose digits.
    locale.toDouble(trimmed, &ok);
    if (ok) {
        // The locale's own form, thousands separators included: its digits as typed.
        QString plain = trimmed;
        // Group separators go before the decimal one becomes a dot. With dot groups and a decimal
        // comma, "1.234,50" becomes "1234,50", then "1234.50"; the other order would strip both
        // dots and give 123450.
        plain.remove(locale.groupSeparator());
        plain.replace(locale.decimalPoint(), QStringLiteral("."));
        plain.replace(locale.negativeSign(), QStringLiteral("-"));
        plain.replace(locale.positiveSign(), QStringLiteral("+"));
        const std::optional<Decimal> value = Decimal::fromText(plain.toStdString());
        if (value && value->isFinite()) return *value;
    }
    // A dot as the decimal separator; anything else a double reads (an exponent).
    const std::optional<Decimal> value = Decimal::fromText(trimmed.toStdString());
    if (value && value->isFinite()) return *value;
    // Gets the untrimmed text so that an error quotes what the user typed.
    return Decimal::fromDouble(parseLocalNumber(text));
}

QDate parseLocalDate(const QString& text)
{
    // Single d and M allow "5/3/2024" without leading zeros.
    QDate date = QDate::fromString(text.trimmed(), "d/M/yyyy");
    if (!date.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text).toStdString());
    return date;
}

QDateTime parseLocalDateTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    // A format must match the whole text, so one with seconds fails on "5/3/2024 8:30" and the
    // next takes it. A date alone reads as the start of that day. The result is in local time,
    // which serverText writes without an offset.
    for (const char* format : {"d/M/yyyy H:mm:ss", "d/M/yyyy H:mm", "d/M/yyyy"}) {
        QDateTime value = QDateTime::fromString(trimmed, format);
        if (value.isValid()) return value;
    }
    throw EConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(text).toStdString());
}

}  // namespace dbtext
