/*
 * Turns typed text into a field value according to the field's type, or throws an EConvertError
 * with a message for the user. Numbers are parsed before the field is touched, and dates first get
 * their separators. For floating-point fields the typed digits are also compared with those of the
 * parsed number, so that a value is not silently changed by rounding. Empty input and other types
 * go to the field as text.
 */
#include "TypedValue.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Value.h"
#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace {


// The typed number's digits as the shortest text writes them: no sign for zero,
// no leading or trailing zeros, a dot for the decimal separator.
QString canonicalDigits(QString digits)
{
    // With a comma as decimal separator and a dot for groups, "+1.234,50" becomes "1234.50" and
    // then "1234.5".
    digits = digits.trimmed();
    const QLocale locale;
    bool local = false;
    // Only the success flag is wanted. Where the dot groups thousands, "1.5" is not a valid local
    // number, so its dot is kept as the decimal separator.
    locale.toDouble(digits, &local);
    // Read as the locale writes it (groups, its decimal separator), or with a dot.
    if (local) {
        digits.remove(locale.groupSeparator());
        digits.replace(locale.decimalPoint(), QStringLiteral("."));
    }
    if (digits.startsWith('+')) digits.remove(0, 1);
    // The sign is set aside so that the zero stripping sees digits only; it returns at the end
    // unless the number is zero, so "-0.00" gives "0".
    const bool negative = digits.startsWith('-');
    if (negative) digits.remove(0, 1);
    // Trailing zeros may go only after a decimal separator; in "100" they are part of the value.
    if (digits.contains('.')) {
        while (digits.endsWith('0')) digits.chop(1);
        if (digits.endsWith('.')) digits.chop(1);
    }
    while (digits.size() > 1 && digits.startsWith('0') && digits[1] != '.') digits.remove(0, 1);
    // ".50" has become ".5" by now and needs its leading zero to match the shortest text.
    if (digits.startsWith('.')) digits.prepend('0');
    if (negative && digits != "0") digits.prepend('-');
    return digits;
}

// Never returns, so the code after a catch block that calls it runs only with a converted value.
[[noreturn]] void refuse(const QString& message) { throw EConvertError(message.toStdString()); }

}  // namespace

// Only the digits are split here; whether such a day and month exist is left to the field's
// conversion. Six digits always mean the years 2000 to 2099, so "171299" gives "17/12/2099".
QString dateWithSeparators(const QString& text)
{
    const QString t = text.trimmed();
    static const QRegularExpression eight(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    static const QRegularExpression six(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2})$"));
    if (const auto m = eight.match(t); m.hasMatch()) return m.captured(1) + '/' + m.captured(2) + '/' + m.captured(3);
    if (const auto m = six.match(t); m.hasMatch())
        return m.captured(1) + '/' + m.captured(2) + QStringLiteral("/20") + m.captured(3);
    return text;
}

void setFieldFromTyped(TField& field, const QString& text)
{
    const QString typed = text.trimmed();
    switch (field.DataType()) {
    case ftFloat: {
        // Leaves the switch for the final setAsString, so an empty edit is not refused here as a
        // bad number.
        if (typed.isEmpty()) break;
        double value = 0;
        try {
            value = dbtext::parseLocalNumber(typed);
        } catch (const EConvertError&) {
            refuse(QCoreApplication::translate("TypedValue", "\"%1\" não é um número. Digite só algarismos, com sinal e vírgula se preciso (por exemplo %2).")
                       .arg(typed, dbtext::localNumber(-18.5)));
        }
        // A double keeps some 15 digits: a longer number would be stored as another.
        if (canonicalDigits(typed) != dbtext::shortestNumber(value))
            refuse(QCoreApplication::translate("TypedValue", "\"%1\" tem mais algarismos do que se pode guardar; seria gravado como %2. Digite menos casas.")
                       .arg(typed, dbtext::localNumber(value)));
        // Reached only if no digit was lost. 9007199254740993, for example, is refused above,
        // because the nearest double is 9007199254740992.
        field.setValue(value);
        return;
    }
    case ftBCD: {
        // A numeric column keeps every digit typed: nothing to round.
        if (typed.isEmpty()) break;
        Decimal value;
        try {
            value = dbtext::parseLocalDecimal(typed);
        } catch (const EConvertError&) {
            refuse(QCoreApplication::translate("TypedValue", "\"%1\" não é um número. Digite só algarismos, com sinal e vírgula se preciso (por exemplo %2).")
                       .arg(typed, dbtext::localNumber(-18.5)));
        }
        field.setValue(QVariant::fromValue(value));
        return;
    }
    case ftSmallint:
    case ftInteger:
    case ftLargeint: {
        if (typed.isEmpty()) break;
        try {
            // The field converts whole numbers itself; only its EConvertError is reworded, and
            // other exceptions pass through.
            field.setAsString(typed);
        } catch (const EConvertError&) {
            refuse(QCoreApplication::translate("TypedValue", "\"%1\" não é um número inteiro. Digite só algarismos, sem vírgula.").arg(typed));
        }
        return;
    }
    case ftDate:
    case ftDateTime: {
        if (typed.isEmpty()) break;
        try {
            field.setAsString(dateWithSeparators(typed));
        } catch (const EConvertError&) {
            refuse(QCoreApplication::translate("TypedValue", "\"%1\" não é uma data. Digite dia, mês e ano, como 17/12/2026 ou 17122026.").arg(typed));
        }
        return;
    }
    default: break;
    }
    // Takes the text as typed, not the trimmed copy, so spaces around a string reach the field.
    field.setAsString(text);
}
