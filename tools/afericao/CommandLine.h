#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The "--name value" and "--name=value" options of a subcommand, in order.
// Throws UsageError for a bare argument, a missing value or a name given twice.
std::vector<std::pair<QString, QString>> readOptions(const QStringList& arguments);

// Identifiers and company codes are integer columns: a 32-bit integer, else UsageError.
qint64 integerOption(const QString& option, const QString& text);

// "all" or "latest": the list's two scopes, else UsageError.
int scopeOption(const QString& text);

// "csv" or "json", else UsageError.
enum class OutputFormat { Csv, Json };
OutputFormat formatOption(const QString& text);

// A date as yyyy-mm-dd or dd/mm/yyyy, else UsageError.
QDate dateOption(const QString& option, const QString& text);
