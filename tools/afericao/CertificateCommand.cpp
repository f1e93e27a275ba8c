#include "CommandLine.h"
#include "Commands.h"
#include "ConnectionSettings.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/Query.h"
#include "modules/temperature/MeasurementSql.h"
#include "modules/temperature/RelatorioAfericao.h"
#include <optional>

const char* const kCertificateUsage =
    "certificate --id N --pdf FILE [--company N] [--scope all|latest] [--conninfo C]";

namespace {

struct CertificateOptions {
    qint64 id = 0;
    QString pdf;
    std::optional<qint64> company;  // none: the measurement's own company
    int scope = MeasurementSql::Todas;
    QString conninfo;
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
        } else {
            throw UsageError(QStringLiteral("unknown option %1").arg(option).toStdString());
        }
    }
    if (!id) throw UsageError("--id is required");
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
    if (query.IsEmpty()) throw std::runtime_error(QStringLiteral("measurement %1 does not exist").arg(id).toStdString());
    return query.FieldByName("codigo_empresa").AsInteger();
}

}  // namespace

int runCertificate(const QStringList& arguments)
{
    const CertificateOptions options = parse(arguments);
    const ConnectionSettings settings = ConnectionSettings::resolve(options.conninfo);

    TDatabase database;
    database.DatabaseName = "Data_Base";
    configureDatabase(database, settings);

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
    relatorio.ppRelatorio.writePdf(options.pdf);
    return 0;
}
