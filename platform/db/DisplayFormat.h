#pragma once
#include "Decimal.h"
#include <QLocale>
#include <QString>
#include <QVariant>

namespace dbtext {

// FormatFloat-style number masks: '0' digit, '#' optional digit, the first '.' the
// decimal point, ',' in the integer part turns on thousands grouping, up to three
// sections "positive;negative;zero", text in quotes and any other character kept
// literally ("0.0 Cº" -> "3,0 Cº" in pt_BR). Half rounds away from zero. The separators
// are the locale's. An empty mask gives the general form (up to 15 significant digits,
// no grouping).
QString formatFloat(const QString& mask, double value, const QLocale& locale = QLocale());
// The same for a numeric column's value, from every digit it holds: the general form
// is all of them; NaN, Infinity and -Infinity show as such.
QString formatDecimal(const QString& mask, const Decimal& value, const QLocale& locale = QLocale());

// Date masks with d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn, s, ss
// ("m" right after an hour means minutes), quoted text literal.
QString formatDateTime(const QString& mask, const QDateTime& value,
                       const QLocale& locale = QLocale());

// A field value as grids and reports show it: numbers through formatFloat (integers without a
// mask plainly), dates through formatDateTime with "dd/mm/yyyy" when no mask is given
// (a timestamp adds " hh:nn:ss" unless its time is midnight), text as it is, null as "".
QString formatValue(const QVariant& value, const QString& mask,
                    const QLocale& locale = QLocale());

} // namespace dbtext
