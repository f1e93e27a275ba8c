#pragma once
#include "Decimal.h"
#include <QString>
#include <QVariant>
#include <optional>

// Text forms shared by parameters, fields and the export: what the server
// receives and what the user sees.
namespace dbtext {

// Shortest decimal text that reads back as the same double, with a dot:
// 5 -> "5", -12.5 -> "-12.5".
QString shortestNumber(double value);

// The same with the user's decimal separator (QLocale()).
QString localNumber(double value);
// Every digit the server sent, with the user's decimal separator; NaN,
// Infinity and -Infinity as the server writes them.
QString localNumber(const Decimal& value);

bool isDecimal(const QVariant& value);

// Text sent to the server for a bound value (null -> nullopt). Numbers in
// shortest form (a Decimal as it is), dates ISO, booleans t/f.
std::optional<QByteArray> serverText(const QVariant& value);

// Parsing the user's text: number with QLocale()'s decimal separator (a dot
// is accepted too); date as dd/mm/yyyy. Throw EConvertError with the
// platform's wording.
double parseLocalNumber(const QString& text);
// The same for a numeric column: the digits as typed, none lost to a double.
Decimal parseLocalDecimal(const QString& text);
QDate parseLocalDate(const QString& text);
QDateTime parseLocalDateTime(const QString& text);

inline const char* kDateFormat = "dd/MM/yyyy";
inline const char* kDateTimeFormat = "dd/MM/yyyy HH:mm:ss";

}  // namespace dbtext
