#include "Commands.h"
#include "ConnectionSettings.h"
#include "db/Database.h"
#include "db/Query.h"
#include "modules/temperature/MeasurementSql.h"
#include "modules/temperature/RelatorioAfericao.h"
#include <QSet>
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

qint64 integer(const QString& option, const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < INT32_MIN || value > INT32_MAX)
        throw UsageError(QStringLiteral("%1 needs an integer, not \"%2\"").arg(option, text).toStdString());
    return value;
}

CertificateOptions parse(const QStringList& arguments)
{
    CertificateOptions options;
    QSet<QString> seen;
    for (int i = 0; i < arguments.size(); ++i) {
        QString option = arguments[i];
        QString value;
        const qsizetype eq = option.indexOf('=');
        if (!option.startsWith("--"))
            throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(option).toStdString());
        if (eq > 0) {
            value = option.mid(eq + 1);
            option = option.left(eq);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            throw UsageError(QStringLiteral("%1 needs a value").arg(option).toStdString());
        }
        if (seen.contains(option)) throw UsageError(QStringLiteral("%1 given twice").arg(option).toStdString());
        seen.insert(option);

        if (option == "--id") options.id = integer(option, value);
        else if (option == "--pdf") options.pdf = value;
        else if (option == "--company") options.company = integer(option, value);
        else if (option == "--conninfo") options.conninfo = value;
        else if (option == "--scope" && value == "all") options.scope = MeasurementSql::Todas;
        else if (option == "--scope" && value == "latest") options.scope = MeasurementSql::UltimaPorPlaca;
        else if (option == "--scope")
            throw UsageError(QStringLiteral("--scope is all or latest, not \"%1\"").arg(value).toStdString());
        else throw UsageError(QStringLiteral("unknown option %1").arg(option).toStdString());
    }
    if (!seen.contains("--id")) throw UsageError("--id is required");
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

// The logo is the session's current company's; here that is the company the
// certificate is printed for.
void setSessionCompany(qint64 company)
{
    TQuery query;
    query.DatabaseName = "Data_Base";
    query.SQL.setText("call vorel.set_empresa(:empresa)");
    query.ParamByName("empresa").setAsInteger(company);
    query.ExecSQL();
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
    setSessionCompany(company);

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
