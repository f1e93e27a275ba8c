/*
 * Supplies the fleet statements and binds their parameters. The text functions read SQL through
 * StatementFiles; the prepara functions expect a query already holding the matching text, close it
 * and set its values, leaving the opening to the caller.
 */
#include "FrotaSql.h"
#include "MeasurementSql.h"
#include "StatementFiles.h"
#include "data/SqlSections.h"
#include "db/Query.h"

namespace FrotaSql {

namespace {

// An invalid QDate stands for no date and is bound as null.
void defineData(TQuery& query, const char* nome, const QDate& data)
{
    if (data.isValid())
        query.ParamByName(nome).setAsDate(data);
    else
        query.ParamByName(nome).Clear();
}

}  // namespace

QStringList vencimentos()
{
    // One arg call fills both places in a single pass, so a percent sequence inside the first text
    // is not replaced by the second. Splitting comes last so that the inserted texts are cut into
    // lines too.
    return StatementFiles::text(QStringLiteral("vencimentos.sql"))
        .arg(MeasurementSql::resultado(), MeasurementSql::faixas())
        .split(QLatin1Char('\n'));
}
QStringList desvioPorVeiculo() { return StatementFiles::lines(QStringLiteral("desvio_veiculo.sql")); }
QStringList desvioPorMarca() { return StatementFiles::lines(QStringLiteral("desvio_marca.sql")); }

void preparaVencimentos(TQuery& query, double codigoEmpresa, int diasAviso)
{
    query.Close();
    query.ParamByName("codigo_empresa").setAsFloat(codigoEmpresa);
    query.ParamByName("dias_aviso").setAsInteger(diasAviso);
}

void preparaDesvio(TQuery& query, double codigoEmpresa, const QDate& inicio, const QDate& fim,
                   const QVariant& codigoEquipamento)
{
    query.Close();
    // The per-brand statement has no such section: switching it changes nothing.
    AlternaTrechosSQL(query, {SecaoEquipamento}, !codigoEquipamento.isNull());
    // Bound only when the vehicle section has just been switched on.
    if (!codigoEquipamento.isNull()) query.ParamByName("codigo_equipamento").setAsFloat(codigoEquipamento.toDouble());
    query.ParamByName("codigo_empresa").setAsFloat(codigoEmpresa);
    defineData(query, "data_inicial", inicio);
    defineData(query, "data_final", fim);
}

}  // namespace FrotaSql
