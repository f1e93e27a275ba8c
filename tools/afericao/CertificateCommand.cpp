/*
 * Prints measurement certificates as PDF, either one chosen by --id or a batch for a company and
 * period. runCertificate() parses the options, resolves the settings and opens the output before
 * it configures the database, then checks the company's permission and makes it the session's
 * company before a certificate is built. A batch continues in runBatch(), a single certificate
 * through TRelatorioAfericao and PdfPages; both end in commit(), which an exception on the way
 * skips. The queries refer to the connection by the name Data_Base, so it must be configured
 * before they run.
 */
#include "CommandLine.h"
#include "Commands.h"
#include "ConnectionSettings.h"
#include "Output.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/Query.h"
#include "modules/temperature/LoteCertificados.h"
#include "modules/temperature/MeasurementSql.h"
#include "modules/temperature/RelatorioAfericao.h"
#include "report/ReportOutput.h"
#include <QDeadlineTimer>
#include <cstdio>
#include <iostream>
#include <optional>
#include <unistd.h>

const char* const kCertificateUsage =
    "certificate --id N --pdf FILE [--company N] [--scope all|latest] [--conninfo C]"
    " | --company N --from DATE --to DATE [--plate P] [--scope all|latest] --pdf FILE [--conninfo C]";

namespace {

struct CertificateOptions {
    qint64 id = 0;
    QString pdf;
    std::optional<qint64> company;  // none: the measurement's own company
    // All by default, so --id finds a measurement even when the vehicle has a later one; export
    // starts from the latest per vehicle.
    int scope = MeasurementSql::Todas;
    QString conninfo;
    // A batch: every measurement of the company dated in the period.
    QDate from, to;
    QString plate;
    // One date is enough to count as a batch, so a lone --from is told that both dates are needed,
    // not that --id is missing. dateOption() throws on a bad date, so an invalid QDate means the
    // option was not given.
    bool batch() const { return from.isValid() || to.isValid(); }
};

CertificateOptions parse(const QStringList& arguments)
{
    CertificateOptions options;
    bool id = false;
    for (const auto& [option, value] : readOptions(arguments)) {
        if (option == "--id") {
            options.id = integerOption(option, value);
            id = true;
        } else if (option == "--pdf") {
            options.pdf = value;
        } else if (option == "--company") {
            options.company = integerOption(option, value);
        } else if (option == "--conninfo") {
            options.conninfo = value;
        } else if (option == "--scope") {
            options.scope = scopeOption(value);
        } else if (option == "--from") {
            options.from = dateOption(option, value);
        } else if (option == "--to") {
            options.to = dateOption(option, value);
        } else if (option == "--plate") {
            options.plate = plateOption(value);
        } else {
            throw UsageError(QStringLiteral("unknown option %1").arg(option).toStdString());
        }
    }
    if (options.batch()) {
        if (id) throw UsageError("--id prints one certificate; --from and --to print a batch");
        if (!options.company) throw UsageError("a batch needs --company");
        if (!options.from.isValid() || !options.to.isValid()) throw UsageError("a batch needs both --from and --to");
        if (options.from > options.to) throw UsageError("--from is after --to");
    } else {
        if (!id) throw UsageError("--id is required (or --company, --from and --to for a batch)");
        // plateOption() refuses blank text, so a null plate means --plate was not given.
        if (!options.plate.isNull()) throw UsageError("--plate goes with a batch (--from and --to)");
    }
    if (options.pdf.isEmpty()) throw UsageError("--pdf is required");
    return options;
}

qint64 companyOf(qint64 id)
{
    TQuery query;
    query.DatabaseName = "Data_Base";
    query.SQL.setText("select codigo_empresa from vorel_fro.equipamento_ctl_temperatura"
                      " where id_equipamento_ctl_temperatura = :id");
    query.ParamByName("id").setAsInteger(id);
    query.Open();
    // A runtime_error and not a UsageError: the command line was well formed, but the row does not
    // exist.
    if (query.IsEmpty()) throw std::runtime_error(QStringLiteral("measurement %1 does not exist").arg(id).toStdString());
    return query.FieldByName("codigo_empresa").AsInteger();
}

// "certificates: 120/1000" on standard error: in place on a terminal, a few
// times a second; one line per tenth of the batch otherwise (a log).
class Progress {
public:
    explicit Progress(int total) : total_(total), terminal_(isatty(fileno(stderr))) {}
    void operator()(int done, int)
    {
        const bool last = done == total_;
        if (terminal_) {
            // The first call prints at once because timer_ starts expired. Later ones wait out the
            // 250 ms, except the last, which must print to leave the full count and end the line.
            if (!last && !timer_.hasExpired()) return;
            std::cerr << "\rcertificates: " << done << "/" << total_ << (last ? "\n" : "") << std::flush;
            timer_.setRemainingTime(250);
        } else if (last || done * 10 / total_ != (done - 1) * 10 / total_) {
            // Integer division gives the tenth reached, and a line is due when it differs from
            // that of done - 1. With 25 certificates, done = 3 gives 30 / 25 = 1 against 20 / 25 =
            // 0 and prints; done = 4 gives 1 both times and does not. total_ must not be zero,
            // which runBatch() ensures by throwing on an empty list.
            std::cerr << "certificates: " << done << "/" << total_ << "\n" << std::flush;
        }
    }

private:
    int total_;
    bool terminal_;
    QDeadlineTimer timer_{0};
};

int runBatch(const CertificateOptions& options, Output& out)
{
    const double company = double(*options.company);
    const QList<double> ids =
        LoteCertificados::afericoes(company, options.scope, options.plate, options.from, options.to);
    if (ids.isEmpty())
        throw std::runtime_error(QStringLiteral("no measurement of company %1 dated from %2 to %3%4")
                                     .arg(*options.company)
                                     .arg(options.from.toString(Qt::ISODate), options.to.toString(Qt::ISODate),
                                          options.plate.isEmpty() ? QString() : " with plate " + options.plate)
                                     .toStdString());
    Progress progress(int(ids.size()));
    // std::ref keeps the timer's state in this one object instead of a copy.
    const int pages = LoteCertificados::imprime(ids, company, options.scope, out, std::ref(progress));
    out.commit();
    // Fewer pages than ids is a notice, not a failure: 1000 ids and 998 pages report 2, and the
    // exit status stays 0.
    if (pages < ids.size())
        std::cerr << "certificates: " << ids.size() - pages << " of the measurements were no longer listed when printed\n";
    return 0;
}

}  // namespace

int runCertificate(const QStringList& arguments)
{
    const CertificateOptions options = parse(arguments);
    const ConnectionSettings settings = ConnectionSettings::resolve(options.conninfo);
    // A target that cannot be written, or replaced as it is, costs no query.
    const std::unique_ptr<Output> out = Output::file(options.pdf);

    TDatabase database;
    database.DatabaseName = "Data_Base";
    configureDatabase(database, settings);

    if (options.batch()) {
        checkCompanyPermission(*options.company);
        DefineEmpresaSessao(double(*options.company));
        return runBatch(options, *out);
    }

    // A given --company is used as it stands, so Abre() searches within it; without one, the
    // measurement's own row supplies the code.
    const qint64 company = options.company ? *options.company : companyOf(options.id);
    checkCompanyPermission(company);
    // The logo is the session's current company's: the one printed for.
    DefineEmpresaSessao(company);

    TRelatorioAfericao relatorio;
    if (!relatorio.Abre(MeasurementSql::medicao(), double(company), options.scope, double(options.id)))
        throw std::runtime_error(QStringLiteral("measurement %1 is not listed for company %2 in scope %3")
                                     .arg(options.id)
                                     .arg(company)
                                     .arg(options.scope == MeasurementSql::Todas ? "all" : "latest")
                                     .toStdString());
    const vorel::report::ReportDocument certificate = relatorio.ppRelatorio.generate();
    vorel::report::PdfPages pdf(out.get(), certificate.title);
    pdf.add(certificate);
    // finish() has to end the PDF before commit() completes the output.
    pdf.finish();
    out->commit();
    return 0;
}
