/*
 * Turns a subcommand's raw arguments into name and value pairs and converts single values to typed
 * ones. A command loops over the result of readOptions() and hands each value to the converter
 * that fits; bad input leaves as a UsageError naming the option or the text. Which options exist,
 * and which go together, is left to the commands.
 */
#include "CommandLine.h"
#include "Commands.h"
#include "modules/temperature/MeasurementSql.h"
#include <QSet>

std::vector<std::pair<QString, QString>> readOptions(const QStringList& arguments)
{
    std::vector<std::pair<QString, QString>> options;
    QSet<QString> seen;
    for (int i = 0; i < arguments.size(); ++i) {
        QString option = arguments[i];
        QString value;
        const qsizetype eq = option.indexOf('=');
        if (!option.startsWith("--"))
            throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(option).toStdString());
        if (eq > 0) {
            // The split is at the first '=', so later ones stay in the value: "--conninfo=host=db"
            // gives "--conninfo" and "host=db". An empty value, as in "--pdf=", is passed on.
            value = option.mid(eq + 1);
            option = option.left(eq);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken as the value even if it starts with "--"; the increment
            // keeps the loop from reading it again as an option.
            value = arguments[++i];
        } else {
            throw UsageError(QStringLiteral("%1 needs a value").arg(option).toStdString());
        }
        // The name is compared without its value, so "--id 1 --id=2" counts as a repeat.
        if (seen.contains(option)) throw UsageError(QStringLiteral("%1 given twice").arg(option).toStdString());
        seen.insert(option);
        options.emplace_back(option, value);
    }
    return options;
}

qint64 integerOption(const QString& option, const QString& text, qint64 minimum, qint64 maximum)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // ok is false for empty text, trailing letters as in "12x", and numbers beyond 64 bits.
    if (!ok || value < minimum || value > maximum)
        throw UsageError(QStringLiteral("%1 needs an integer from %2 to %3, not \"%4\"")
                             .arg(option)
                             .arg(minimum)
                             .arg(maximum)
                             .arg(text)
                             .toStdString());
    return value;
}

QString plateOption(const QString& text)
{
    if (text.trimmed().isEmpty())
        throw UsageError("--plate needs a plate; leave it out for every plate");
    // Trimming served the blank test alone; the plate goes on exactly as typed.
    return text;
}

int scopeOption(const QString& text)
{
    if (text == "all") return MeasurementSql::Todas;
    if (text == "latest") return MeasurementSql::UltimaPorPlaca;
    throw UsageError(QStringLiteral("--scope is all or latest, not \"%1\"").arg(text).toStdString());
}

OutputFormat formatOption(const QString& text)
{
    if (text == "csv") return OutputFormat::Csv;
    if (text == "json") return OutputFormat::Json;
    throw UsageError(QStringLiteral("--format is csv or json, not \"%1\"").arg(text).toStdString());
}

QDate dateOption(const QString& option, const QString& text)
{
    for (const char* format : {"yyyy-MM-dd", "dd/MM/yyyy"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid()) return date;
    }
    throw UsageError(
        QStringLiteral("%1 needs a date as yyyy-mm-dd or dd/mm/yyyy, not \"%2\"").arg(option, text).toStdString());
}
