/*
 * Turns field values into the text shown to a user, following a number or date mask. formatValue
 * picks the path from the type held in the QVariant: dates and times go to formatDateTime, doubles
 * and masked integers to formatFloat, decimals to formatDecimal. The two number paths differ only
 * in where their digits come from, a double's 15 significant ones or a decimal's own text; both
 * then use formatDigits to choose a mask section and applyMask to write it. Rounding works on the
 * digit string, not on a binary number. Nothing is kept between calls.
 */
#include "DisplayFormat.h"
#include <QDateTime>
#include <cmath>

namespace dbtext {

namespace {

// One section of a number mask, split into what comes before the number, the number's
// own shape and what follows it.
struct NumberMask {
    QString prefix, suffix;
    QString integerLiterals, decimalLiterals;   // text written among the placeholders
    // Counted from the first '0' on, including any '#' after it: "#,##0" gives 1 and "000" gives
    // 3.
    int minIntegerDigits = 0;
    // The position of the last '0' among the decimals: "0.0#" gives 1, with maxDecimals 2.
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

bool isPlaceholder(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

// Cuts the mask at each ';' outside quotes. The quote characters stay in the sections because
// parseMask needs them to tell literal text from placeholders. The result holds at least one
// section, even for an empty mask, so callers may read sections[0] unchecked.
QStringList splitSections(const QString& mask)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// Walks the section once. Text before the first placeholder or point goes straight to the prefix;
// later text waits in pendingLiteral, since only the next placeholder shows whether it stood
// inside the number. For "0.0 Cº" no placeholder follows " Cº", so it ends as the suffix.
NumberMask parseMask(const QString& section)
{
    NumberMask m;
    // 0: before the number, 1: integer part, 2: decimals, 3: after the number.
    int part = 0;
    bool leadingZeroSeen = false;
    QString pendingLiteral;   // literal text that may turn out to be the suffix
    auto flushLiteralInto = [&](QString& target) {
        target += pendingLiteral;
        pendingLiteral.clear();
    };
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int close = int(section.indexOf(c, i + 1));
            // A quote that is not closed takes the rest of the section as literal text.
            const int end = close < 0 ? int(section.size()) : close;
            const QString text = section.mid(i + 1, end - i - 1);
            if (part == 0)
                m.prefix += text;
            else
                pendingLiteral += text;
            // The loop's own increment then steps over the closing quote.
            i = end;
            continue;
        }
        if (isPlaceholder(c) && part <= 1) {
            flushLiteralInto(m.integerLiterals);
            part = 1;
            if (c == QLatin1Char('0'))
                leadingZeroSeen = true;
            if (leadingZeroSeen)
                ++m.minIntegerDigits;
        } else if (c == QLatin1Char('.') && part <= 1) {
            flushLiteralInto(m.integerLiterals);
            part = 2;
        } else if (isPlaceholder(c) && part >= 2) {
            flushLiteralInto(m.decimalLiterals);
            part = 2;
            ++m.maxDecimals;
            if (c == QLatin1Char('0'))
                m.minDecimals = m.maxDecimals;
        } else if (c == QLatin1Char(',') && part <= 1) {
            m.grouping = true;
        } else if (part == 0) {
            m.prefix += c;
        } else {
            pendingLiteral += c;
        }
    }
    m.suffix = pendingLiteral;
    return m;
}

// A number as its decimal digits: `digits` with the point after the first
// `integerLength` of them (negative: that many zeros come first).
struct Digits {
    bool negative = false;
    QString digits;
    int integerLength = 0;
};

// A double read from its 15 significant digits, as the number is usually meant.
Digits digitsOf(double value)
{
    const QString e = QString::number(std::fabs(value), 'e', 14);
    const int ePos = int(e.indexOf(QLatin1Char('e')));
    return {value < 0, e.left(1) + e.mid(2, ePos - 2), e.mid(ePos + 1).toInt() + 1};
}

// A decimal's own digits, all of them.
Digits digitsOf(const Decimal& value)
{
    QString text = value.toString();
    Digits d;
    d.negative = text.startsWith(QLatin1Char('-'));
    if (d.negative)
        text.remove(0, 1);
    const int dot = int(text.indexOf(QLatin1Char('.')));
    d.integerLength = dot < 0 ? int(text.size()) : dot;
    d.digits = dot < 0 ? text : text.left(dot) + text.mid(dot + 1);
    return d;
}

// The digits of |number| rounded half away from zero at `decimals` places.
void roundedDigits(const Digits& number, int decimals, QString& integerPart, QString& decimalPart)
{
    QString digits = number.digits;
    int integerLength = number.integerLength;
    // The number of digits that survive. It is negative when even the first digit lies beyond the
    // place that decides the rounding: 0.004 at one decimal has digits starting with 4 and
    // integerLength -2, so keep is -1 and the result is zero.
    const int keep = integerLength + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < digits.size()) {
        // With keep at 0 the first digit alone decides: 0.05 at one decimal drops its 5, carries
        // into an empty string and becomes 0.1.
        const bool up = digits[keep] >= QLatin1Char('5');
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            // The carry turns trailing nines into zeros until it meets a smaller digit.
            for (; i >= 0 && digits[i] == QLatin1Char('9'); --i)
                digits[i] = QLatin1Char('0');
            if (i >= 0) {
                digits[i] = QChar(digits[i].unicode() + 1);
            } else {
                // The carry ran off the front, so the number gains a digit: 9.96 at one decimal
                // keeps "99", becomes "100", and integerLength grows from 1 to 2.
                digits.prepend(QLatin1Char('1'));
                ++integerLength;
            }
        }
    }
    // Nothing left, or the empty digits formatDigits passes for its zero section: the decimals are
    // still filled with zeros so that the mask can show them.
    if (digits.isEmpty()) {
        integerPart.clear();
        decimalPart = QString(decimals, QLatin1Char('0'));
        return;
    }
    // Writes out the zeros that a negative integerLength stands for, so that the split below can
    // count from the point.
    if (integerLength <= 0) {
        digits.prepend(QString(-integerLength, QLatin1Char('0')));
        integerLength = 0;
    }
    digits = digits.leftJustified(integerLength + decimals, QLatin1Char('0'));
    integerPart = digits.left(integerLength);
    decimalPart = digits.mid(integerLength, decimals);
    // The integer part may become empty. Only a '0' in the mask brings a zero back, so 0.5 under
    // "#.0" has nothing before the point.
    while (integerPart.startsWith(QLatin1Char('0')))
        integerPart.remove(0, 1);
}

bool allZero(const QString& a, const QString& b)
{
    for (QChar c : a + b)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

QString applyMask(const NumberMask& m, const Digits& number, bool withSign, const QLocale& locale)
{
    QString integerPart, decimalPart;
    roundedDigits(number, m.maxDecimals, integerPart, decimalPart);
    // The sign is judged after rounding: -0.04 under "0.0" shows as zero without a minus.
    const bool negative = withSign && number.negative && !allZero(integerPart, decimalPart);
    // Padding comes before grouping so that the added zeros are grouped too: 5 under "0,000" is
    // padded to "0005" and then split before its last three digits.
    integerPart = integerPart.rightJustified(m.minIntegerDigits, QLatin1Char('0'));
    while (decimalPart.size() > m.minDecimals && decimalPart.endsWith(QLatin1Char('0')))
        decimalPart.chop(1);
    // Works from the right, so an insertion does not move the places still to come: 1234567 is
    // split at 4 and then at 1.
    if (m.grouping)
        for (int i = int(integerPart.size()) - 3; i > 0; i -= 3)
            integerPart.insert(i, locale.groupSeparator());

    QString text = m.prefix;
    if (negative)
        text += locale.negativeSign();
    text += integerPart + m.integerLiterals;
    if (!decimalPart.isEmpty())
        text += locale.decimalPoint() + decimalPart;
    return text + m.decimalLiterals + m.suffix;
}

// A mask of up to three sections: positive (and, lacking the second, negative with
// its sign), negative without one, zero.
QString formatDigits(const QStringList& sections, const Digits& number, const QLocale& locale)
{
    const NumberMask positive = parseMask(sections[0]);
    QString integerPart, decimalPart;
    // Zero is decided by what the positive section would show, not by the exact value: under
    // "0.0;(0.0);none", -0.04 takes the third section. An empty third section leaves zero to the
    // other two.
    roundedDigits(number, positive.maxDecimals, integerPart, decimalPart);
    if (allZero(integerPart, decimalPart) && sections.size() >= 3 && !sections[2].isEmpty())
        return applyMask(parseMask(sections[2]), Digits{false, {}, 0}, false, locale);
    // The negative section writes its own marks, so no sign is added: -3.5 under "0.00;(0.00)"
    // gets parentheses only. When that section is empty, the positive one is used with the sign.
    if (number.negative && sections.size() >= 2 && !sections[1].isEmpty())
        return applyMask(parseMask(sections[1]), number, false, locale);
    return applyMask(positive, number, true, locale);
}

QString generalNumber(double value, const QLocale& locale)
{
    // Works on a copy, so the caller's locale keeps its grouping option.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', 15);
}

bool isIntegerType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

QString formatFloat(const QString& mask, double value, const QLocale& locale)
{
    // Must come before digitsOf, which would read the letters of these values as digits.
    if (std::isnan(value) || std::isinf(value))
        return locale.toString(value);
    const QStringList sections = splitSections(mask);
    if (sections.size() == 1 && sections[0].isEmpty())
        return generalNumber(value, locale);
    return formatDigits(sections, digitsOf(value), locale);
}

QString formatDecimal(const QString& mask, const Decimal& value, const QLocale& locale)
{
    if (!value.isFinite())
        return value.toString();
    const QStringList sections = splitSections(mask);
    // An empty mask yields one empty section. Only the point and the sign are changed then, so
    // trailing zeros stay: 1.50 keeps both decimals.
    if (sections.size() == 1 && sections[0].isEmpty()) {
        QString text = value.toString();
        return text.replace(QLatin1Char('.'), locale.decimalPoint()).replace(QLatin1Char('-'), locale.negativeSign());
    }
    return formatDigits(sections, digitsOf(value), locale);
}

QString formatDateTime(const QString& mask, const QDateTime& value, const QLocale& locale)
{
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    // Makes a following m or mm mean minutes. Literals and quoted text leave it set, so in "hh:mm"
    // the colon does not matter; every other token clears it, so in "hh:nn mm" the last one is the
    // month.
    bool afterHour = false;
    for (int i = 0; i < mask.size();) {
        const QChar c = mask[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int close = int(mask.indexOf(c, i + 1));
            const int end = close < 0 ? int(mask.size()) : close;
            out += mask.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // Token letters match in either case, and a run may mix them. Literal runs are copied from
        // the mask as written.
        const QChar lower = c.toLower();
        int run = 1;
        while (i + run < mask.size() && mask[i + run].toLower() == lower)
            ++run;
        auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        bool token = true;
        switch (lower.unicode()) {
        case 'd':
            out += run >= 4 ? locale.dayName(d.dayOfWeek(), QLocale::LongFormat)
                 : run == 3 ? locale.dayName(d.dayOfWeek(), QLocale::ShortFormat)
                 : run == 2 ? two(d.day()) : QString::number(d.day());
            break;
        case 'm':
            if (afterHour && run <= 2)
                out += run == 2 ? two(t.minute()) : QString::number(t.minute());
            else
                out += run >= 4 ? locale.monthName(d.month(), QLocale::LongFormat)
                     : run == 3 ? locale.monthName(d.month(), QLocale::ShortFormat)
                     : run == 2 ? two(d.month()) : QString::number(d.month());
            break;
        case 'y':
            out += run <= 2 ? two(d.year() % 100)
                            : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            break;
        case 'h':
            out += run >= 2 ? two(t.hour()) : QString::number(t.hour());
            break;
        case 'n':
            out += run >= 2 ? two(t.minute()) : QString::number(t.minute());
            break;
        case 's':
            out += run >= 2 ? two(t.second()) : QString::number(t.second());
            break;
        case 'z':
            out += run >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'))
                            : QString::number(t.msec());
            break;
        default:
            token = false;
            out += mask.mid(i, run);
        }
        if (token)
            afterHour = lower == QLatin1Char('h');
        i += run;
    }
    return out;
}

QString formatValue(const QVariant& value, const QString& mask, const QLocale& locale)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDateTime(mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mask,
                              QDateTime(value.toDate(), QTime(0, 0)), locale);
    // formatDateTime takes a date and a time together, so a bare time is given a fixed day. A time
    // mask that contains date tokens would print that day.
    case QMetaType::QTime:
        return formatDateTime(mask.isEmpty() ? QStringLiteral("hh:nn:ss") : mask,
                              QDateTime(QDate(1899, 12, 30), value.toTime()), locale);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!mask.isEmpty())
            return formatDateTime(mask, dt, locale);
        return formatDateTime(dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                       : QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                              dt, locale);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return formatFloat(mask, value.toDouble(), locale);
    default:
        break;
    }
    // Decimal is a user type whose id is given at run time, so it cannot be a case label above.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return formatDecimal(mask, value.value<Decimal>(), locale);
    if (isIntegerType(value))
        return mask.isEmpty() ? value.toString() : formatFloat(mask, value.toDouble(), locale);
    return value.toString();
}

} // namespace dbtext
