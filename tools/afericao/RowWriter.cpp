#include "RowWriter.h"
#include "db/DataSet.h"
#include "db/Value.h"
#include <QDate>
#include <QDateTime>
#include <QSaveFile>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

enum class Kind { Null, Number, Text };

// The neutral text of a value: what a spreadsheet or a script reads back
// without knowing the user's locale.
QString neutralText(const QVariant& value, Kind* kind)
{
    *kind = Kind::Text;
    if (value.isNull()) {
        *kind = Kind::Null;
        return {};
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
            *kind = Kind::Null;
            return {};
        }
        *kind = Kind::Number;
        return dbtext::shortestNumber(value.toDouble());
    case QMetaType::Bool:
        *kind = Kind::Number;  // a bare literal in JSON
        return value.toBool() ? "true" : "false";
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString("yyyy-MM-ddTHH:mm:ss");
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

}  // namespace

QByteArray writeCsv(TDataSet& rows)
{
    QStringList fields;
    for (int i = 0; i < rows.FieldCount(); ++i) fields << csvField(rows.Fields(i)->FieldName());
    QString out = fields.join(',') + "\r\n";
    for (int row = 0; row < rows.RecordCount(); ++row) {
        fields.clear();
        for (int i = 0; i < rows.FieldCount(); ++i) {
            Kind kind;
            const QString text = neutralText(rows.valueAt(row, i), &kind);
            fields << csvField(kind == Kind::Text ? neutralized(text) : text);
        }
        out += fields.join(',') + "\r\n";
    }
    return out.toUtf8();
}

QByteArray writeJson(TDataSet& rows)
{
    QStringList names;
    for (int i = 0; i < rows.FieldCount(); ++i) names << jsonString(rows.Fields(i)->FieldName());
    QStringList objects;
    for (int row = 0; row < rows.RecordCount(); ++row) {
        QStringList members;
        for (int i = 0; i < rows.FieldCount(); ++i) {
            Kind kind;
            const QString text = neutralText(rows.valueAt(row, i), &kind);
            members << names[i] + ':' + (kind == Kind::Null ? QStringLiteral("null") : kind == Kind::Number ? text : jsonString(text));
        }
        objects << '{' + members.join(',') + '}';
    }
    if (objects.isEmpty()) return "[]\n";
    return ("[\n" + objects.join(",\n") + "\n]\n").toUtf8();
}

void writeStdout(const QByteArray& bytes)
{
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) || std::fflush(stdout) != 0)
        throw std::runtime_error("cannot write the output");
}

namespace {

std::runtime_error cannotWrite(const QString& path, const QIODevice& file)
{
    return std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()).toStdString());
}

}  // namespace

void writeFile(const QString& path, const QByteArray& bytes)
{
    writeFile(path, [&](QIODevice& file) {
        if (file.write(bytes) != bytes.size()) throw cannotWrite(path, file);
    });
}

void writeFile(const QString& path, const std::function<void(QIODevice&)>& write)
{
    // On Linux the temporary file has no name until commit links it into place: a
    // process killed midway leaves nothing.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw cannotWrite(path, file);
    write(file);
    if (!file.commit()) throw cannotWrite(path, file);
}
