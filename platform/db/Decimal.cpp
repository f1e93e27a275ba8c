/*
 * Makes decimal values out of server text, typed text, doubles and integers, and works on them as
 * decimal digits. Each factory brings its input to one plain form, an optional minus, digits and
 * an optional fraction, or to NaN, Infinity or -Infinity, so later steps parse no other syntax.
 * Comparison reads those digits instead of going through doubles. Texts passed to keep live in one
 * mutex-guarded pool shared by all values.
 */
#include "Decimal.h"
#include <QVariant>
#include <mutex>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_set>

// What makes it cheap to hold in a QVariant: copied as bytes, inside the variant.
static_assert(std::is_trivially_copyable_v<Decimal> && std::is_trivially_destructible_v<Decimal>);
static_assert(sizeof(Decimal) <= 3 * sizeof(void*) && alignof(Decimal) <= alignof(double));

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [-]digits[.digits]: what the server writes for a finite numeric.
bool isServerNumber(std::string_view text)
{
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t integerStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == integerStart) return false;
    if (i == text.size()) return true;
    if (text[i] != '.') return false;
    const size_t fractionStart = ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    // At least one digit must follow the dot, so "5." fails here; fromText drops such a dot
    // beforehand.
    return i == text.size() && i > fractionStart;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

// A finite value's sign and the digits that matter: the integer part without
// its leading zeros, the fraction without its trailing ones.
struct Magnitude {
    bool negative;
    // Views into the caller's text, which must outlive them.
    std::string_view integer, fraction;
    bool zero() const { return integer.empty() && fraction.empty(); }
};

Magnitude magnitude(std::string_view text)
{
    Magnitude m{!text.empty() && text[0] == '-', {}, {}};
    if (m.negative) text.remove_prefix(1);
    const size_t dot = text.find('.');
    m.integer = text.substr(0, dot);
    // "-007.50" ends up negative with "7" and "5"; "0.00" leaves both parts empty, which is how
    // zero() knows it.
    m.fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    while (!m.integer.empty() && m.integer.front() == '0') m.integer.remove_prefix(1);
    while (!m.fraction.empty() && m.fraction.back() == '0') m.fraction.remove_suffix(1);
    return m;
}

int compareMagnitudes(const Magnitude& a, const Magnitude& b)
{
    // Without leading zeros the longer integer part is the larger: "1000" beats "999". At equal
    // length, character order is numeric order.
    if (a.integer.size() != b.integer.size()) return a.integer.size() < b.integer.size() ? -1 : 1;
    if (const int c = a.integer.compare(b.integer)) return c < 0 ? -1 : 1;
    const size_t n = std::min(a.fraction.size(), b.fraction.size());
    if (const int c = a.fraction.substr(0, n).compare(b.fraction.substr(0, n))) return c < 0 ? -1 : 1;
    // The shorter fraction is a prefix of the longer, whose last digit is not zero, so 1.251 is
    // above 1.25, while 1.250 has already become equal to it.
    return a.fraction.size() == b.fraction.size() ? 0 : a.fraction.size() < b.fraction.size() ? -1 : 1;
}

// -Infinity, the numbers, Infinity, NaN.
int rank(const Decimal& d)
{
    if (d.isNaN()) return 3;
    if (d.text() == "Infinity") return 2;
    if (d.text() == "-Infinity") return 0;
    return 1;
}

const bool kConverters = [] {
    QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
    QMetaType::registerConverter<Decimal, QString>(&Decimal::toString);
    QMetaType::registerConverter<Decimal, qlonglong>([](const Decimal& d) -> qlonglong {
        // Whole values skip the double, which cannot hold every integer above 2^53. A fraction is
        // cut toward zero, 12.7 giving 12, and NaN or an infinity gives 0.
        if (const auto whole = d.toInteger()) return *whole;
        const double value = d.toDouble();
        return std::isfinite(value) ? qlonglong(value) : 0;
    });
    return true;
}();

}  // namespace

void Decimal::keep(std::string_view text)
{
    // Once per distinct text: node-based, so a kept text never moves.
    static std::mutex mutex;
    static std::unordered_set<std::string> kept;
    const std::lock_guard lock(mutex);
    // The value holds only this address, so byte copies share one string; nothing is erased from
    // the set, as that would leave them dangling.
    const std::string* address = &*kept.emplace(text).first;
    std::memcpy(bytes_, &address, sizeof address);
    bytes_[kInline] = char(kKept);
}

std::optional<Decimal> Decimal::fromServerText(std::string_view text)
{
    if (isServerNumber(text) || text == "NaN" || text == "Infinity" || text == "-Infinity") return Decimal(text);
    return std::nullopt;
}

std::optional<Decimal> Decimal::fromText(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // NaN has no sign: "-nan" is refused, "+nan" accepted.
    if (equalsIgnoringCase(text, "nan")) return negative ? std::nullopt : std::optional(Decimal("NaN"));
    if (equalsIgnoringCase(text, "infinity") || equalsIgnoringCase(text, "inf"))
        return Decimal(negative ? "-Infinity" : "Infinity");
    std::string plain = negative ? "-" : "";
    if (!text.empty() && text[0] == '.') plain += '0';
    plain += text;
    if (!plain.empty() && plain.back() == '.') plain.pop_back();
    if (!isServerNumber(plain)) return std::nullopt;
    return Decimal(plain);
}

Decimal Decimal::fromDouble(double value)
{
    if (std::isnan(value)) return Decimal("NaN");
    if (std::isinf(value)) return Decimal(value < 0 ? "-Infinity" : "Infinity");
    if (value == 0) value = 0;  // no "-0"
    char buffer[400];
    // Without a precision this writes the fewest digits that read back as the same double, 0.1 as
    // "0.1"; fixed keeps out exponents, which isServerNumber does not accept.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return Decimal(std::string_view(buffer, size_t(result.ptr - buffer)));
}

Decimal Decimal::fromInteger(qint64 value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return Decimal(std::string_view(buffer, size_t(result.ptr - buffer)));
}

double Decimal::toDouble() const
{
    const std::string_view t = text();
    double value = 0;
    std::from_chars(t.data(), t.data() + t.size(), value);  // reads NaN and Infinity too
    return value;
}

std::optional<qint64> Decimal::toInteger() const
{
    if (!isFinite()) return std::nullopt;
    std::string_view t = text();
    const size_t dot = t.find('.');
    if (dot != std::string_view::npos) {
        // "12.00" goes on as "12"; "12.50" has no integer value.
        if (t.find_first_not_of('0', dot + 1) != std::string_view::npos) return std::nullopt;
        t = t.substr(0, dot);
    }
    qint64 value = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
    // Also catches whole numbers beyond 64 bits.
    if (result.ec != std::errc() || result.ptr != t.data() + t.size()) return std::nullopt;
    return value;
}

int Decimal::compare(const Decimal& a, const Decimal& b)
{
    const int ra = rank(a), rb = rank(b);
    // NaN equals itself and sorts above Infinity, giving sorts a consistent order.
    if (ra != 1 || rb != 1) return ra == rb ? 0 : ra < rb ? -1 : 1;
    const Magnitude ma = magnitude(a.text()), mb = magnitude(b.text());
    // "-0.00" counts as unsigned, so it equals "0".
    const bool negativeA = ma.negative && !ma.zero(), negativeB = mb.negative && !mb.zero();
    if (negativeA != negativeB) return negativeA ? -1 : 1;
    const int c = compareMagnitudes(ma, mb);
    // Between negatives the larger magnitude is the smaller value: -3 is below -2.
    return negativeA ? -c : c;
}
