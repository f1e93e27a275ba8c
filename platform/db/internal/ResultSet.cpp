/*
 * Turns PostgreSQL results into typed Qt values, addressed by row and column. The constructor
 * reads the columns from the first result, and append adds later results as parts, noting the row
 * each one starts at. value and isNull go through locate to find the part and the row inside it;
 * value then parses the server's text by the column's field type. Nothing converted is kept, so
 * reading a cell twice parses it twice.
 */
#include "ResultSet.h"
#include "db/Decimal.h"
#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cstring>

// Picks the branch that value later parses with: a type without a case here is read as plain text,
// and a new field type needs a matching case there.
TFieldType fieldTypeOfOid(unsigned oid)
{
    switch (PgType(oid)) {
    case PgType::Bool: return ftBoolean;
    case PgType::Bytea: return ftBlob;
    case PgType::Int8: return ftLargeint;
    case PgType::Int2: return ftSmallint;
    case PgType::Int4: case PgType::ObjectId: return ftInteger;
    case PgType::Float4: case PgType::Float8: return ftFloat;
    case PgType::Numeric: return ftBCD;
    case PgType::Date: return ftDate;
    case PgType::Timestamp: case PgType::TimestampTz: return ftDateTime;
    default: return ftString;
    }
}

ResultSet::ResultSet(PgResult first)
{
    // Borrowed for reading the columns, which has to come before the append below: that takes the
    // result over and releases it if it has no rows.
    PGresult* result = first.get();
    const int count = result ? PQnfields(result) : 0;
    columns.reserve(count);
    for (int i = 0; i < count; ++i) {
        ColumnInfo column;
        column.name = QString::fromUtf8(PQfname(result, i));
        column.oid = PQftype(result, i);
        column.type = fieldTypeOfOid(column.oid);
        const int modifier = PQfmod(result, i);
        const bool bounded = PgType(column.oid) == PgType::Char || PgType(column.oid) == PgType::Varchar;
        // A varchar(40) arrives with modifier 44, so size is 40; without a declared length the
        // modifier is -1 and size stays 0.
        if (bounded && modifier > 4) column.size = modifier - 4;  // the modifier counts its own 4 bytes
        columns.push_back(column);
    }
    append(std::move(first));
}

void ResultSet::append(PgResult more)
{
    const int count = more ? PQntuples(more.get()) : 0;
    // Empty parts are not stored, so the starts in firstRows_ strictly increase. Parts of 100 and
    // 50 rows start at 0 and 100 and leave rows_ at 150.
    if (count == 0) return;
    firstRows_.push_back(rows_);
    parts_.push_back(std::move(more));
    rows_ += count;
}

void ResultSet::dropRows()
{
    parts_.clear();
    firstRows_.clear();
    rows_ = 0;
}

// The row must lie in 0 to rowCount() - 1. With parts starting at 0 and 100, row 120 finds no
// later start, steps back to part 1 and becomes its row 20.
std::pair<PGresult*, int> ResultSet::locate(int row) const
{
    if (parts_.size() == 1) return {parts_.front().get(), row};
    const auto after = std::upper_bound(firstRows_.begin(), firstRows_.end(), row);
    const size_t part = size_t(after - firstRows_.begin()) - 1;
    return {parts_[part].get(), row - firstRows_[part]};
}

bool ResultSet::isNull(int row, int column) const
{
    const auto [result, at] = locate(row);
    return PQgetisnull(result, at, column);
}

namespace {

int digits(const char* text, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// Dates come as ISO (yyyy-mm-dd): every connection is pinned to it. Any
// other text gives an invalid date rather than a guess at its order.
QDate parseDate(const char* text, size_t length)
{
    if (length >= 10 && text[4] == '-') return QDate(digits(text, 4), digits(text + 5, 2), digits(text + 8, 2));
    return QDate::fromString(QString::fromLatin1(text, int(length)), Qt::ISODate);
}

QTime parseTime(const char* text, size_t length)
{
    if (length < 8) return QTime();
    // Three digits of the fraction make the milliseconds: ".5" gives 500, and ".123456" gives 123
    // with the rest dropped.
    int msec = 0;
    if (length > 9 && text[8] == '.') {
        int scale = 100;
        for (size_t i = 9; i < length && i < 12 && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
            msec += (text[i] - '0') * scale;
    }
    return QTime(digits(text, 2), digits(text + 3, 2), digits(text + 6, 2), msec);
}

// A time with a zone ends with its offset from UTC: "-03", "+05:30", or with
// seconds for a zone's old local mean time ("-03:06:28"). After the seconds
// of the day and their fraction.
int offsetSeconds(const char* text, size_t length)
{
    size_t i = 19;  // "yyyy-mm-dd hh:mm:ss"
    while (i < length && (text[i] == '.' || (text[i] >= '0' && text[i] <= '9'))) ++i;
    if (i + 3 > length || (text[i] != '+' && text[i] != '-')) return 0;
    const int sign = text[i] == '-' ? -1 : 1;
    // For "-03:06:28" the sum is 10800 + 360 + 28 = 11188, returned as -11188.
    int seconds = digits(text + i + 1, 2) * 3600;
    if (i + 6 <= length && text[i + 3] == ':') seconds += digits(text + i + 4, 2) * 60;
    if (i + 9 <= length && text[i + 6] == ':') seconds += digits(text + i + 7, 2);
    return sign * seconds;
}

}  // namespace

QVariant ResultSet::value(int row, int column) const
{
    const auto [result, at] = locate(row);
    // libpq gives an empty string for a null, so without this check a null number would read as 0.
    if (PQgetisnull(result, at, column)) return QVariant();
    const char* text = PQgetvalue(result, at, column);
    const size_t length = size_t(PQgetlength(result, at, column));
    switch (columns[size_t(column)].type) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint: {
        // Stays 0 when the text does not parse or does not fit.
        qlonglong value = 0;
        std::from_chars(text, text + length, value);
        return value;
    }
    case ftFloat: {
        double value = 0;
        std::from_chars(text, text + length, value);  // NaN and Infinity too
        return value;
    }
    case ftBCD: return QVariant::fromValue(Decimal::ofNumericColumn(std::string_view(text, length)));
    case ftBoolean: return text[0] == 't';
    case ftDate:
    case ftDateTime: {
        // "infinity" and "-infinity" are no day of the calendar: the server's word.
        if (text[0] < '0' || text[0] > '9') return QString::fromLatin1(text, qsizetype(length));
        const QDate date = parseDate(text, length);
        if (columns[size_t(column)].type == ftDate) return date;
        const QTime time = length > 11 ? parseTime(text + 11, length - 11) : QTime(0, 0);
        // A time with a zone is an instant: its offset comes with it.
        if (PgType(columns[size_t(column)].oid) == PgType::TimestampTz)
            return QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds(text, length));
        return QDateTime(date, time);
    }
    case ftBlob: {
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        // The byte array copies the unescaped bytes, so libpq's buffer can be freed straight
        // after.
        QByteArray value(reinterpret_cast<const char*>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return value;
    }
    default: return QString::fromUtf8(text, qsizetype(length));
    }
}
