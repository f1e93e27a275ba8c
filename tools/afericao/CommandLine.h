#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The "--name value" and "--name=value" options of a subcommand, in order.
// Throws UsageError for a bare argument, a missing value or a name given twice.
std::vector<std::pair<QString, QString>> readOptions(const QStringList& arguments);

// An integer from `minimum` to `maximum`, else UsageError saying so. Identifiers
// and company codes are positive integer columns: the defaults.
qint64 integerOption(const QString& option, const QString& text, qint64 minimum = 1, qint64 maximum = INT32_MAX);

// A plate to narrow to; an empty one (which would mean every plate) is a UsageError.
QString plateOption(const QString& text);

// "all" or "latest": the list's two scopes, else UsageError.
int scopeOption(const QString& text);

// "csv" or "json", else UsageError.
enum class OutputFormat { Csv, Json };
OutputFormat formatOption(const QString& text);

// A date as yyyy-mm-dd or dd/mm/yyyy, else UsageError.
QDate dateOption(const QString& option, const QString& text);
