#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

struct ExportOptions {
    enum Format { Csv, Json };
    qint64 company = 0;
    int scope = 1;               // as the list opens: the latest measurement per vehicle
    QString plate;               // empty: every plate
    std::optional<qint64> id;    // one measurement, as the report fetches it
    QDate from, to;              // the measurement date's period; invalid: open on that side
    Format format = Csv;
    QString conninfo;            // empty: the host's settings
    QString output;              // empty: standard output
};

// Throws UsageError for a missing, repeated, unknown or malformed option.
ExportOptions parseExportOptions(const QStringList& arguments);
