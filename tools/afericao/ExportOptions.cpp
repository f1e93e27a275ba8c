#include "ExportOptions.h"
#include "Commands.h"
#include <QSet>

namespace {

qint64 integer(const QString& option, const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Identifiers and company codes are integer columns.
    if (!ok || value < INT32_MIN || value > INT32_MAX)
        throw UsageError(QStringLiteral("%1 needs an integer, not \"%2\"").arg(option, text).toStdString());
    return value;
}

}  // namespace

ExportOptions parseExportOptions(const QStringList& arguments)
{
    ExportOptions options;
    QSet<QString> seen;
    for (int i = 0; i < arguments.size(); ++i) {
        QString option = arguments[i];
        QString value;
        const qsizetype eq = option.indexOf('=');
        if (option.startsWith("--") && eq > 0) {
            value = option.mid(eq + 1);
            option = option.left(eq);
        } else if (option.startsWith("--") && i + 1 < arguments.size()) {
            value = arguments[++i];
        } else if (option.startsWith("--")) {
            throw UsageError(QStringLiteral("%1 needs a value").arg(option).toStdString());
        } else {
            throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(option).toStdString());
        }
        if (seen.contains(option)) throw UsageError(QStringLiteral("%1 given twice").arg(option).toStdString());
        seen.insert(option);

        if (option == "--company") {
            options.company = integer(option, value);
        } else if (option == "--scope") {
            if (value == "all") options.scope = 0;
            else if (value == "latest") options.scope = 1;
            else throw UsageError(QStringLiteral("--scope is all or latest, not \"%1\"").arg(value).toStdString());
        } else if (option == "--plate") {
            options.plate = value;
        } else if (option == "--id") {
            options.id = integer(option, value);
        } else if (option == "--format") {
            if (value == "csv") options.format = ExportOptions::Csv;
            else if (value == "json") options.format = ExportOptions::Json;
            else throw UsageError(QStringLiteral("--format is csv or json, not \"%1\"").arg(value).toStdString());
        } else if (option == "--conninfo") {
            options.conninfo = value;
        } else {
            throw UsageError(QStringLiteral("unknown option %1").arg(option).toStdString());
        }
    }
    if (!seen.contains("--company")) throw UsageError("--company is required");
    // The report fetches one measurement whatever plate the list shows.
    if (options.id && seen.contains("--plate")) throw UsageError("--id and --plate cannot be combined");
    return options;
}
