/*
 * Runs the two fleet reports, due and drift, which differ in their statement, parameters and a few
 * options. Both go through parse(), which handles the shared options and hands the rest to a
 * callback, and then through print(), which connects, checks the company, runs the statement and
 * writes the rows to standard output. What is specific to a report is passed in as lambdas.
 */
#include "CommandLine.h"
#include "Commands.h"
#include "ConnectionSettings.h"
#include "Output.h"
#include "RowWriter.h"
#include "db/Database.h"
#include "db/Query.h"
#include "modules/temperature/FrotaSql.h"
#include "modules/temperature/Vencimentos.h"
#include <QTextStream>
#include <optional>

const char* const kDueUsage = "due --company N [--within DAYS] [--format csv|json] [--conninfo C]";
const char* const kDriftUsage =
    "drift --company N [--from DATE] [--to DATE] [--by vehicle|brand] [--format csv|json] [--conninfo C]";

namespace {

// Holds the options of both commands; a field the running command has no option for keeps its
// default.
struct FleetOptions {
    std::optional<qint64> company;
    int within = FrotaSql::DiasAvisoPadrao;
    QDate from, to;  // invalid: the statement's default period
    FrotaSql::Agrupamento by = FrotaSql::PorVeiculo;
    OutputFormat format = OutputFormat::Csv;
    QString conninfo;
};

// The options both commands share; the rest are the caller's (`own` returns false
// for an option it does not know).
template <class Own>
FleetOptions parse(const QStringList& arguments, Own own)
{
    FleetOptions options;
    for (const auto& [option, value] : readOptions(arguments)) {
        // Shared names are matched first, so `own` is not asked about them and cannot redefine
        // them.
        if (option == "--company")
            options.company = integerOption(option, value);
        else if (option == "--format")
            options.format = formatOption(value);
        else if (option == "--conninfo")
            options.conninfo = value;
        else if (!own(options, option, value))
            throw UsageError(QStringLiteral("unknown option %1").arg(option).toStdString());
    }
    if (!options.company) throw UsageError("--company is required");
    return options;
}

int print(const FleetOptions& options, const QStringList& statement,
          const std::function<void(TQuery&)>& prepare, const std::function<void(TQuery&)>& after = {})
{
    const ConnectionSettings settings = ConnectionSettings::resolve(options.conninfo);
    TDatabase database;
    database.DatabaseName = "Data_Base";
    configureDatabase(database, settings);
    checkCompanyPermission(*options.company);
    TQuery query;
    query.DatabaseName = "Data_Base";
    query.SQL.Assign(statement);
    // The parameters are set after the SQL that declares them and before Open() sends them.
    prepare(query);
    query.Open();
    // Standard output is taken once the query has opened, so a refused company or a failing
    // statement writes no rows.
    const std::unique_ptr<Output> out = Output::standardOutput();
    if (options.format == OutputFormat::Json) writeJson(query, *out);
    else writeCsv(query, *out);
    out->commit();
    // Runs after the rows are committed, on the same query, still open. An empty std::function
    // throws when called, hence the test; runDrift() passes none.
    if (after) after(query);
    return 0;
}

}  // namespace

int runDue(const QStringList& arguments)
{
    const FleetOptions options = parse(arguments, [](FleetOptions& o, const QString& option, const QString& value) {
        if (option != "--within") return false;
        // Ten years ahead is as far as a due date goes; the date arithmetic
        // stays well inside what the server's dates hold.
        o.within = int(integerOption(option, value, 0, 3650));
        // The minimum is 0 here, not the default 1, so "--within 0" is accepted; the upper bound
        // also makes the cast to int lossless.
        return true;
    });
    // The rows go to the output; how many stand in each state goes to the standard
    // error, as the window shows it above them.
    return print(
        options, FrotaSql::vencimentos(),
        [&](TQuery& query) { FrotaSql::preparaVencimentos(query, double(*options.company), options.within); },
        [](TQuery& query) {
            const ContagemSituacoes c = contaSituacoes(query);
            // Kept off standard output so that a redirected CSV or JSON holds nothing but the
            // rows.
            QTextStream(stderr) << "Vencidas: " << c.vencidas << "; Reprovadas: " << c.reprovadas
                                << "; A vencer: " << c.aVencer << "; Em dia: " << c.emDia
                                << "; Nunca aferidos: " << c.nuncaAferidos << Qt::endl;
        });
}

int runDrift(const QStringList& arguments)
{
    const FleetOptions options = parse(arguments, [](FleetOptions& o, const QString& option, const QString& value) {
        if (option == "--from")
            o.from = dateOption(option, value);
        else if (option == "--to")
            o.to = dateOption(option, value);
        else if (option == "--by" && (value == "vehicle" || value == "brand"))
            o.by = value == "brand" ? FrotaSql::PorMarca : FrotaSql::PorVeiculo;
        else if (option == "--by")
            throw UsageError(QStringLiteral("--by is vehicle or brand, not \"%1\"").arg(value).toStdString());
        else
            return false;
        return true;
    });
    // One date alone is allowed; the absent one reaches preparaDesvio() as an invalid QDate.
    if (options.from.isValid() && options.to.isValid() && options.from > options.to)
        throw UsageError("--from is after --to");
    // Both statements are prepared by the same preparaDesvio() call, so they must keep taking the
    // same parameters.
    const QStringList statement =
        options.by == FrotaSql::PorMarca ? FrotaSql::desvioPorMarca() : FrotaSql::desvioPorVeiculo();
    return print(options, statement, [&](TQuery& query) {
        FrotaSql::preparaDesvio(query, double(*options.company), options.from, options.to);
    });
}
