/*
 * Wraps a libpq result and turns its text cells into QVariants on demand. The constructor reads
 * the column descriptions once, and value later picks the conversion by the column type found
 * there. The text stays in the PGresult until the destructor clears it. Row and column indexes are
 * passed on unchecked, so callers must stay within rowCount and columns.
 */
#include "ResultSet.h"
#include <QDate>
#include <QDateTime>
#include <charconv>
#include <cstring>
#include <libpq-fe.h>

TFieldType fieldTypeOfOid(unsigned oid)
{
    switch (oid) {
    case 16: return ftBoolean;
    case 17: return ftBlob;
    case 20: return ftLargeint;
    case 21: return ftSmallint;
    case 23: case 26: return ftInteger;
    case 700: case 701: case 1700: return ftFloat;
    case 1082: return ftDate;
    case 1114: case 1184: return ftDateTime;
    // A type not listed is passed on as its text, through the default branch of value.
    default: return ftString;
    }
}

ResultSet::ResultSet(PGresult* r) : result(r)
{
    if (!result) return;
    const int count = PQnfields(result);
    columns.reserve(count);
    for (int i = 0; i < count; ++i) {
        ColumnInfo column;
        column.name = QString::fromUtf8(PQfname(result, i));
        column.oid = PQftype(result, i);
        column.type = fieldTypeOfOid(column.oid);
        const int modifier = PQfmod(result, i);
        // PostgreSQL's modifier for these types is the declared length plus 4, so 24 gives a size
        // of 20. Without a declared length it is -1 and the size stays 0.
        if ((column.oid == 1042 || column.oid == 1043) && modifier > 4) column.size = modifier - 4;
        columns.push_back(column);
    }
}

ResultSet::~ResultSet()
{
    if (result) PQclear(result);
}

int ResultSet::rowCount() const { return result ? PQntuples(result) : 0; }

bool ResultSet::isNull(int row, int column) const { return PQgetisnull(result, row, column); }

namespace {

// Expects count ASCII digits and checks neither them nor the length; callers test the length
// first.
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
    int msec = 0;
    // Reads at most three fraction digits, weighted 100, 10 and 1: ".25" gives 250 ms and
    // ".123456" gives 123. Later digits are dropped, not rounded.
    if (length > 9 && text[8] == '.') {
        int scale = 100;
        for (size_t i = 9; i < length && i < 12 && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
            msec += (text[i] - '0') * scale;
    }
    return QTime(digits(text, 2), digits(text + 3, 2), digits(text + 6, 2), msec);
}

}  // namespace

QVariant ResultSet::value(int row, int column) const
{
    // Must come first: libpq returns an empty string for a null cell, which would otherwise be
    // converted as a value.
    if (PQgetisnull(result, row, column)) return QVariant();
    const char* text = PQgetvalue(result, row, column);
    const size_t length = size_t(PQgetlength(result, row, column));
    switch (columns[size_t(column)].type) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint: {
        qlonglong value = 0;
        std::from_chars(text, text + length, value);
        return value;
    }
    case ftFloat: {
        double value = 0;
        // from_chars ignores the locale, so the point is the decimal separator whatever the user's
        // settings; text it cannot convert leaves 0.
        std::from_chars(text, text + length, value);
        return value;
    }
    case ftBoolean: return text[0] == 't';
    case ftDate: return parseDate(text, length);
    case ftDateTime: {
        const QDate date = parseDate(text, length);
        // Offset 11 skips the ten characters of the date and the separator. "2024-03-05
        // 14:07:09.25" hands "14:07:09.25" to parseTime; a text with no time part means midnight.
        const QTime time = length > 11 ? parseTime(text + 11, length - 11) : QTime(0, 0);
        return QDateTime(date, time);
    }
    case ftBlob: {
        size_t size = 0;
        // libpq allocates this buffer; QByteArray copies it, so it can be released with PQfreemem
        // before returning.
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        QByteArray value(reinterpret_cast<const char*>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return value;
    }
    default: return QString::fromUtf8(text, qsizetype(length));
    }
}
