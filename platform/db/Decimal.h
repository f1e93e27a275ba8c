#pragma once
#include <QMetaType>
#include <QString>
#include <cstring>
#include <string>
#include <optional>
#include <string_view>

// A value of a numeric column as the server wrote it ("-12.50",
// "12345678901234567890123", "NaN", "Infinity"): no digit is lost on its way
// to a grid, a report or an export, as a double would lose them. It is shown
// and compared; arithmetic is the server's.
//
// A text of up to 23 characters (every reading a measurement holds) is kept
// inside the value; a longer one is kept once per distinct text for the life of
// the process, and the value points to it. So a Decimal copies as its bytes do
// and a QVariant holds it without allocating or calling anything: a list reads
// hundreds of thousands of them. (A million distinct 40-digit numbers would keep
// about 40 MB; no column of the suite holds such numbers.)
class Decimal {
public:
    Decimal() noexcept : bytes_{'0'} { bytes_[kInline] = 1; }

    // The server's text of a numeric: [-]digits[.digits], NaN, Infinity or
    // -Infinity; nullopt for anything else.
    static std::optional<Decimal> fromServerText(std::string_view text);
    // The text of a numeric column as libpq hands it over, taken as it is:
    // the server writes nothing else there, and a list reads a great many.
    static Decimal ofNumericColumn(std::string_view text) { return Decimal(text); }
    // A number a person or a program wrote: also a leading '+', a '.' with no
    // digit on one side ("5.", ".5") and any letter case of NaN and Infinity;
    // kept to the server's form.
    static std::optional<Decimal> fromText(std::string_view text);
    // The shortest text that reads back as the same double.
    static Decimal fromDouble(double value);
    static Decimal fromInteger(qint64 value);

    // The server's form: a dot, no exponent.
    std::string_view text() const
    {
        const quint8 size = quint8(bytes_[kInline]);
        return size == kKept ? std::string_view(*kept()) : std::string_view(bytes_, size);
    }
    QString toString() const { return QString::fromLatin1(text().data(), qsizetype(text().size())); }
    double toDouble() const;
    // The whole value when it is a whole number that fits.
    std::optional<qint64> toInteger() const;

    bool isNaN() const { return text() == "NaN"; }
    bool isInfinite() const { return text() == "Infinity" || text() == "-Infinity"; }
    bool isFinite() const { return !isNaN() && !isInfinite(); }

    // By value, as the server orders numeric: 1.5 equals 1.50, -Infinity is
    // below every number, NaN equals itself and is above everything.
    static int compare(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend bool operator!=(const Decimal& a, const Decimal& b) { return compare(a, b) != 0; }
    friend bool operator<(const Decimal& a, const Decimal& b) { return compare(a, b) < 0; }

private:
    static constexpr int kInline = 23;
    static constexpr quint8 kKept = 0xff;
    explicit Decimal(std::string_view text)
    {
        if (text.size() > size_t(kInline)) {
            keep(text);
            return;
        }
        std::memcpy(bytes_, text.data(), text.size());
        bytes_[kInline] = char(text.size());
    }
    void keep(std::string_view text);
    const std::string* kept() const
    {
        const std::string* text;
        std::memcpy(&text, bytes_, sizeof text);
        return text;
    }

    // The text and, in the last byte, its length; or the address of a longer
    // text kept elsewhere (never freed) and kKept.
    alignas(8) char bytes_[kInline + 1];
};
Q_DECLARE_TYPEINFO(Decimal, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(Decimal)
