#include "RowWriter.h"
#include "Output.h"
#include "db/DataSet.h"
#include "db/Value.h"
#include <QDate>
#include <QDateTime>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// Null: empty in CSV, null in JSON. Number: bare in both. Word: a number's
// word (NaN, Infinity), bare in CSV, a string in JSON. Text: a string.
enum class Kind { Null, Number, Word, Text };

QString nonFinite(double value) { return std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity"; }

// The neutral text of a value: what a spreadsheet or a script reads back
// without knowing the user's locale.
QString neutralText(const QVariant& value, Kind* kind)
{
    *kind = Kind::Text;
    if (value.isNull()) {
        *kind = Kind::Null;
        return {};
    }
    if (dbtext::isDecimal(value)) {
        const Decimal decimal = value.value<Decimal>();
        *kind = decimal.isFinite() ? Kind::Number : Kind::Word;
        return decimal.toString();
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        *kind = Kind::Number;
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        if (!std::isfinite(value.toDouble())) {
            *kind = Kind::Word;
            return nonFinite(value.toDouble());
        }
        *kind = Kind::Number;
        return dbtext::shortestNumber(value.toDouble());
    case QMetaType::Bool:
        *kind = Kind::Number;  // a bare literal in JSON
        return value.toBool() ? "true" : "false";
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return isoDateTime(value.toDateTime());
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toBase64());
    default:
        return value.toString();
    }
}

// A text cell a spreadsheet would run as a formula (or, after a tab or a
// carriage return, as the start of one) gets a leading apostrophe, which
// spreadsheets read as "this is text". Numbers are never text cells.
QString neutralized(const QString& text)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && starts.contains(text.front()) ? QLatin1Char('\'') + text : text;
}

QString csvField(const QString& text)
{
    static const QString special = QStringLiteral(",\"\r\n");
    bool quote = text.startsWith(' ') || text.endsWith(' ');
    for (QChar c : text) quote = quote || special.contains(c);
    if (!quote) return text;
    QString quoted = text;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

QString jsonString(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c.unicode() < 0x20) out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
            else out += c;
        }
    }
    return out + '"';
}

// Rows read in packets come a packet at a time; each is written before the
// next is read.
template <class WriteRow>
void eachPacket(TDataSet& rows, Output& out, WriteRow writeRow)
{
    QString packet;
    for (int from = 0;;) {
        for (int row = from; row < rows.RecordCount(); ++row) writeRow(row, packet);
        out.put(packet.toUtf8());
        packet.clear();
        // A data set that keeps what it read appends the packet after it.
        from = rows.UniDirectional ? 0 : rows.RecordCount();
        if (!rows.Reading() || rows.GetNextPacket() == 0) break;
    }
}

}  // namespace

QString isoDateTime(const QDateTime& time)
{
    QString text = time.toString(time.time().msec() ? "yyyy-MM-ddTHH:mm:ss.zzz" : "yyyy-MM-ddTHH:mm:ss");
    if (time.timeSpec() == Qt::LocalTime) return text;
    const int offset = time.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    text += QStringLiteral("%1%2:%3")
                .arg(offset < 0 ? '-' : '+')
                .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return text;
}

void writeCsv(TDataSet& rows, Output& out)
{
    QStringList fields;
    for (int i = 0; i < rows.FieldCount(); ++i) fields << csvField(rows.Fields(i)->FieldName());
    out.put((fields.join(',') + "\r\n").toUtf8());
    eachPacket(rows, out, [&](int row, QString& text) {
        for (int i = 0; i < rows.FieldCount(); ++i) {
            Kind kind;
            const QString value = neutralText(rows.valueAt(row, i), &kind);
            if (i > 0) text += ',';
            text += csvField(kind == Kind::Text ? neutralized(value) : value);
        }
        text += "\r\n";
    });
}

void writeJson(TDataSet& rows, Output& out)
{
    QStringList names;
    for (int i = 0; i < rows.FieldCount(); ++i) names << jsonString(rows.Fields(i)->FieldName());
    bool first = true;
    out.put("[");
    eachPacket(rows, out, [&](int row, QString& text) {
        text += first ? "\n{" : ",\n{";
        first = false;
        for (int i = 0; i < rows.FieldCount(); ++i) {
            Kind kind;
            const QString value = neutralText(rows.valueAt(row, i), &kind);
            if (i > 0) text += ',';
            text += names[i] + ':';
            text += kind == Kind::Null ? QStringLiteral("null") : kind == Kind::Number ? value : jsonString(value);
        }
        text += '}';
    });
    out.put(first ? "]\n" : "\n]\n");
}

QString visibleText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '\\': shown += QStringLiteral("\\\\"); continue;
        case '\n': shown += QStringLiteral("\\n"); continue;
        case '\r': shown += QStringLiteral("\\r"); continue;
        case '\t': shown += QStringLiteral("\\t"); continue;
        default: break;
        }
        // C0 and C1 controls, DEL; the line and paragraph separators; the
        // bidirectional marks, embeddings, overrides and isolates.
        const bool hidden = u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029 || u == 0x061c ||
                            u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069);
        if (hidden) shown += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else shown += c;
    }
    return shown;
}
