/*
 * Scans the pattern once into prefix, digit placeholders and suffix, then rounds the magnitude and
 * fits its digits to the placeholders. Under pt_BR, "#,##0.00" with -1234.5 gives "-1.234,50".
 */
#include "FormatFloat.h"
#include <QLocale>
#include <cmath>

QString FormatFloat(const QString& format, double value)
{
    // Split the pattern into literal text and the one number it holds.
    QString before, after, digits;
    bool inNumber = false, done = false, thousands = false;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            else (inNumber || done ? after : before) += c;
            continue;
        }
        if (c == '"' || c == '\'') { quote = c; continue; }
        const bool numeric = c == '0' || c == '#' || c == '.' || c == ',';
        if (numeric && !done) {
            // A comma neither starts the number nor counts as a digit; it just turns grouping on.
            if (c == ',') thousands = true;
            else { digits += c; inNumber = true; }
            continue;
        }
        // The first other unquoted character after the digits ends the number, so later 0 or #
        // characters are plain text.
        if (inNumber) { done = true; inNumber = false; }
        (done ? after : before) += c;
    }
    const int point = digits.indexOf('.');
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    const int minDecimals = int(fraction.count('0')), maxDecimals = int(fraction.size());
    const QString whole = point < 0 ? digits : digits.left(point);
    const int minWhole = int(whole.count('0'));

    const QLocale locale;
    double rounded = std::round(std::fabs(value) * std::pow(10.0, maxDecimals)) / std::pow(10.0, maxDecimals);
    QString text = QString::number(rounded, 'f', maxDecimals);
    QString intPart = text.section('.', 0, 0), fracPart = text.section('.', 1);
    while (fracPart.size() > minDecimals && fracPart.endsWith('0')) fracPart.chop(1);
    if (intPart == "0" && minWhole == 0) intPart.clear();
    while (intPart.size() < minWhole) intPart.prepend('0');
    // Works from the right, so an insertion does not shift the places still to come: 1234567 is
    // split at 4, then at 1.
    if (thousands)
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3) intPart.insert(i, locale.groupSeparator());
    QString number = intPart;
    if (!fracPart.isEmpty()) number += locale.decimalPoint() + fracPart;
    if (number.isEmpty()) number = "0";
    // Tests the rounded value too, so -0.004 under "0.00" gives "0.00" without a minus.
    if (value < 0 && rounded != 0) number.prepend('-');
    return before + number + after;
}
