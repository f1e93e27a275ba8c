/*
 * Implements the command that reads the change history of temperature measurements: it either
 * verifies the stored chains or prints the changes of one measurement. runHistory parses the
 * arguments, opens the database under the alias the queries name, and hands over to verify or
 * list. Both write through one Output and commit it before returning their exit status. A wrong
 * command line is reported as a UsageError before any connection is configured.
 */
#include "CommandLine.h"
#include "Commands.h"
#include "ConnectionSettings.h"
#include "Output.h"
#include "RowWriter.h"
#include "db/Database.h"
#include "db/Query.h"
#include "modules/temperature/HistoricoAfericao.h"
#include <iostream>
#include <optional>

const char* const kHistoryUsage =
    "history --id N [--format text|csv|json] | --verify [--company N] [--conninfo C]";

namespace {

// After parse, exactly one of id and verify is set, company comes only with verify, and a format
// other than text only with id. The functions below rely on this and don't test it again.
struct HistoryOptions {
    std::optional<qint64> id;
    bool verify = false;
    std::optional<qint64> company;
    enum { Text, Csv, Json } format = Text;
    QString conninfo;
};

HistoryOptions parse(const QStringList& arguments)
{
    HistoryOptions options;
    // --verify is a flag: the option reader wants a value after every option.
    QStringList rest = arguments;
    // Repeats of the flag count as one, since removeAll takes them all out and only a count above
    // zero matters.
    options.verify = rest.removeAll(QStringLiteral("--verify")) > 0;
    for (const auto& [option, value] : readOptions(rest)) {
        if (option == "--id") options.id = integerOption(option, value);
        else if (option == "--company") options.company = integerOption(option, value);
        else if (option == "--conninfo") options.conninfo = value;
        else if (option == "--format" && value == "text") options.format = HistoryOptions::Text;
        else if (option == "--format" && value == "csv") options.format = HistoryOptions::Csv;
        else if (option == "--format" && value == "json") options.format = HistoryOptions::Json;
        else if (option == "--format")
            throw UsageError(QStringLiteral("--format is text, csv or json, not \"%1\"").arg(value).toStdString());
        else throw UsageError(QStringLiteral("unknown option %1").arg(option).toStdString());
    }
    // The two sides are equal when both modes are given (true, true) or neither is (false, false),
    // so a single comparison refuses both cases.
    if (options.verify == options.id.has_value()) throw UsageError("give either --id N or --verify");
    // An explicit "--format text" beside --verify passes, as it can't be told from the default.
    if (options.verify && options.format != HistoryOptions::Text) throw UsageError("--format goes with --id");
    if (options.id && options.company) throw UsageError("--company goes with --verify");
    return options;
}

// Only prepares the query, despite the name: the caller still binds the parameters and calls
// Open().
void openQuery(TQuery& query, const QStringList& statement)
{
    query.DatabaseName = "Data_Base";
    query.SQL.Assign(statement);
}

QString falha(const QString& codigo) { return HistoricoAfericao::falha(codigo, LangEnglish); }

// Every fault, the first one first; returns the exit status.
int verify(const HistoryOptions& options, Output& out)
{
    TQuery faults;
    openQuery(faults, HistoricoAfericao::verificacao());
    // Each parameter is bound either way, to a value or to null. There is no id to bind here, as
    // parse refuses --id beside --verify.
    auto& empresa = faults.ParamByName("empresa");
    if (options.company) empresa.setAsInteger(*options.company);
    else empresa.Clear();
    faults.ParamByName("id").Clear();
    faults.Open();
    if (faults.IsEmpty()) {
        TQuery count;
        // Counted with the same company setting as the fault query, so both are asked about the
        // same choice.
        openQuery(count, HistoricoAfericao::contagem());
        if (options.company) count.ParamByName("empresa").setAsInteger(*options.company);
        else count.ParamByName("empresa").Clear();
        count.Open();
        out.put(QStringLiteral("every chain holds: %1 records of %2 measurements\n")
                    .arg(count.FieldByName("registros").AsInteger())
                    .arg(count.FieldByName("afericoes").AsInteger())
                    .toUtf8());
        out.commit();
        return 0;
    }
    QString first;
    int n = 0;
    for (faults.First(); !faults.Eof(); faults.Next(), ++n) {
        const QString medicao = faults.FieldByName("id_equipamento_ctl_temperatura").AsString();
        // A fault without a history record is reported against the measurement alone. The texts go
        // in through a single arg() call, so a "%1" inside one of them is not taken for a
        // placeholder.
        const QString linha =
            faults.FieldByName("id_historico").IsNull()
                ? QStringLiteral("measurement %1: %2").arg(medicao, falha(faults.FieldByName("falha").AsString()))
                : QStringLiteral("history record %1 of measurement %2: %3")
                      .arg(faults.FieldByName("id_historico").AsString(), medicao,
                           falha(faults.FieldByName("falha").AsString()));
        // A line is never empty, because of its fixed words, so an empty first means that no fault
        // has been kept yet.
        if (first.isEmpty()) first = linha;
        out.put((linha + "\n").toUtf8());
    }
    // The verdict reached its reader before the summary says what it was.
    out.commit();
    // The summary goes to the error stream, which leaves only fault lines on the standard output.
    std::cerr << "vorel-afericao history: " << n << (n == 1 ? " fault" : " faults") << "; the first: "
              << first.toStdString() << "\n";
    return 1;
}

// Prints the changes of one measurement in the chosen format. An empty result throws before
// anything is put, so even CSV and JSON give no header or empty array for it.
int list(const HistoryOptions& options, Output& out)
{
    TQuery records;
    openQuery(records, HistoricoAfericao::alteracoes());
    records.ParamByName("id").setAsInteger(*options.id);
    records.Open();
    if (records.IsEmpty())
        throw std::runtime_error(
            QStringLiteral("no history of measurement %1 among the companies you may use").arg(*options.id).toStdString());
    if (options.format == HistoryOptions::Csv) {
        writeCsv(records, out);
    } else if (options.format == HistoryOptions::Json) {
        writeJson(records, out);
    } else {
        // One line per record and one per field: what the database holds is
        // shown with its line breaks and control characters escaped, so no
        // stored text starts a line of its own or reaches the terminal as a command.
        QString text, record;
        const auto shown = [&records](const char* column) { return visibleText(records.FieldByName(column).AsString()); };
        for (records.First(); !records.Eof(); records.Next()) {
            // A heading is printed whenever the record id differs from the previous row's, so rows
            // of one record must come together. Ids 7, 7, 9 give "#7" with two field lines, then
            // "#9" with one.
            if (records.FieldByName("id_historico").AsString() != record) {
                record = records.FieldByName("id_historico").AsString();
                text += "#" + record + "  " + isoDateTime(records.FieldByName("data_hora").AsDateTime()).replace('T', ' ') +
                        "  " + shown("usuario") + "  " + shown("operacao") + "\n";
            }
            // A null is shown as "(none)", which keeps it apart from an empty text, shown as
            // nothing.
            const auto valor = [&](const char* campo) {
                return records.FieldByName(campo).IsNull() ? QStringLiteral("(none)") : shown(campo);
            };
            text += "    " + shown("campo") + ": " + valor("valor_anterior") + " -> " + valor("valor_novo") + "\n";
        }
        out.put(text.toUtf8());
    }
    out.commit();
    return 0;
}

}  // namespace

int runHistory(const QStringList& arguments)
{
    const HistoryOptions options = parse(arguments);
    const ConnectionSettings settings = ConnectionSettings::resolve(options.conninfo);
    TDatabase database;
    // Must equal the DatabaseName that openQuery sets, as that name is what ties the queries to
    // this connection.
    database.DatabaseName = "Data_Base";
    configureDatabase(database, settings);
    if (options.company) checkCompanyPermission(*options.company);

    const std::unique_ptr<Output> out = Output::standardOutput();
    return options.verify ? verify(options, *out) : list(options, *out);
}
