/*
 * Decides whether a text is written the way a named XML Schema scalar type allows. isXsdLexical
 * picks the test by type name: a range check for the integer types, a fixed set of words for
 * boolean, and a pattern for the rest except string and anyType, which take any text. Dates pass a
 * pattern and then realMoment, which relies on that pattern for the digit positions it reads.
 */
#include "XsdScalars.h"
#include <QDate>
#include <QRegularExpression>
#include <stdexcept>

namespace soap {

namespace {

// The pattern comes first because toLongLong alone would also take a leading space. Digits beyond
// 64 bits turn ok false, so an overflowing number is refused rather than wrapped. For byte, "+127"
// passes and "128" fails on the range.
bool integerIn(const QString& text, qint64 low, qint64 high)
{
    static const QRegularExpression form(QStringLiteral("^[+-]?[0-9]+$"));
    if (!form.match(text).hasMatch()) return false;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value >= low && value <= high;
}

bool matches(const char* pattern, const QString& text)
{
    return QRegularExpression(QString::fromLatin1(pattern)).match(text).hasMatch();
}

// The calendar part of a date or dateTime: a real day, a real time.
bool realMoment(const QString& text)
{
    // A leading minus belongs to the year, so the search for the separator starts after it. Years
    // may have more than four digits, hence the offsets from dash: in "2024-02-29" dash is 4, the
    // month is read at 5 and the day at 8.
    const qsizetype start = text.startsWith('-') ? 1 : 0;
    const qsizetype dash = text.indexOf('-', start);
    const int year = text.mid(start, dash - start).toInt();
    const int month = text.mid(dash + 1, 2).toInt();
    const int day = text.mid(dash + 4, 2).toInt();
    if (year == 0 || !QDate::isValid(year, month, day)) return false;
    const qsizetype t = text.indexOf('T');
    if (t < 0) return true;
    const int hour = text.mid(t + 1, 2).toInt(), minute = text.mid(t + 4, 2).toInt(), second = text.mid(t + 7, 2).toInt();
    // Hour 24 is accepted only as 24:00:00, the end of a day; a second of 60 is refused.
    return minute < 60 && second < 60 && (hour < 24 || (hour == 24 && minute == 0 && second == 0));
}

}  // namespace

bool isKnownXsdType(const QString& name)
{
    // Each name here has its branch in isXsdLexical, which throws for any other; a new type has to
    // be added in both places.
    static const QStringList known = {"string", "int", "long", "short", "byte", "unsignedByte", "boolean", "decimal",
                                      "double", "dateTime", "date", "base64Binary", "anyType"};
    return known.contains(name);
}

bool isXsdLexical(const QString& name, const QString& text)
{
    if (name == "string" || name == "anyType") return true;
    if (name == "int") return integerIn(text, INT32_MIN, INT32_MAX);
    if (name == "long") return integerIn(text, INT64_MIN, INT64_MAX);
    if (name == "short") return integerIn(text, INT16_MIN, INT16_MAX);
    if (name == "byte") return integerIn(text, INT8_MIN, INT8_MAX);
    if (name == "unsignedByte") return integerIn(text, 0, 255);
    if (name == "boolean") return text == "true" || text == "false" || text == "1" || text == "0";
    // One digit on either side of the point is enough: "5." and ".5" pass, "." fails. An exponent
    // is allowed only for double.
    if (name == "decimal") return matches("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$", text);
    if (name == "double")
        return matches("^([+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?|INF|-INF|NaN)$", text);
    if (name == "dateTime")
        return matches("^-?[0-9]{4,}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\\.[0-9]+)?(Z|[+-][0-9]{2}:[0-9]{2})?$",
                       text) &&
               realMoment(text);
    if (name == "date") return matches("^-?[0-9]{4,}-[0-9]{2}-[0-9]{2}(Z|[+-][0-9]{2}:[0-9]{2})?$", text) && realMoment(text);
    // Empty text passes as zero groups of four. Padding must complete the last group: "QQ=="
    // passes, "QQ" does not.
    if (name == "base64Binary") return matches("^([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$", text);
    throw std::logic_error("not an XML Schema type known here: " + name.toStdString());
}

}  // namespace soap
