#include "Commands.h"
#include "ConnectionSettings.h"
#include "ExportOptions.h"
#include "Output.h"
#include "RowWriter.h"
#include "db/Database.h"
#include "db/Query.h"
#include "modules/temperature/MeasurementSql.h"

const char* const kExportUsage =
    "export --company N [--scope all|latest] [--plate P] [--id N] [--from DATE] [--to DATE] [--format csv|json]"
    " [--output FILE] [--conninfo C]";

// Rows read from the server's cursor per packet: each packet is written before
// the next is read, so a company of a million measurements costs what one packet does.
constexpr int kRowsPerPacket = 2000;

int runExport(const QStringList& arguments)
{
    const ExportOptions options = parseExportOptions(arguments);
    const ConnectionSettings settings = ConnectionSettings::resolve(options.conninfo);
    // A target that cannot be written, or replaced as it is, costs no query.
    const std::unique_ptr<Output> out = options.output.isEmpty() ? Output::standardOutput() : Output::file(options.output);

    TDatabase database;
    database.DatabaseName = "Data_Base";
    configureDatabase(database, settings);
    checkCompanyPermission(options.company);

    // The list's search, or with --id the report's fetch of one measurement;
    // with a period, only the rows dated in it.
    const bool period = options.from.isValid() || options.to.isValid();
    TQuery query;
    query.DatabaseName = "Data_Base";
    query.PacketRecords = kRowsPerPacket;
    query.UniDirectional = true;
    query.SQL.Assign(period ? MeasurementSql::noPeriodo(MeasurementSql::medicao()) : MeasurementSql::medicao());
    if (options.id)
        MeasurementSql::preparaRelatorio(query, double(options.company), options.scope, double(*options.id));
    else
        MeasurementSql::preparaPesquisa(query, double(options.company), options.scope, options.plate);
    if (period) MeasurementSql::preparaPeriodo(query, options.from, options.to);
    query.Open();

    if (options.format == ExportOptions::Json) writeJson(query, *out);
    else writeCsv(query, *out);
    out->commit();
    return 0;
}
