/*
 * Assembles the module's SQL from text files and prepares queries that hold it. The statements
 * carry optional sections, and the prepara functions switch these on or off in the query's own
 * text before binding values. The query must therefore already hold the matching statement, and it
 * is left closed and ready for the caller to open.
 */
#include "MeasurementSql.h"
#include "StatementFiles.h"
#include "data/SqlSections.h"
#include "db/Query.h"

namespace MeasurementSql {

// The list statement is put together from its pieces: the outer select over two
// branches that differ only in their scope, each with the verdict, the range tests
// and one deviation per range.
QStringList medicao()
{
    const QString ramo = StatementFiles::text(QStringLiteral("medicao_ramo.sql"));
    const QString variacao = StatementFiles::text(QStringLiteral("variacao.sql"));
    QStringList variacoes;
    for (const char* faixa : {"resfriado", "congelado_mi", "congelado_me"})
        variacoes << variacao.arg(QLatin1String(faixa));
    // The pieces are inserted in a single arg call, so a percent sign inside one piece is not read
    // as a placeholder for the next.
    const auto comEscopo = [&](const char* escopo) {
        return ramo.arg(StatementFiles::text(QLatin1String(escopo)), resultado(), faixas(), variacoes.join('\n'));
    };
    return StatementFiles::text(QStringLiteral("medicao.sql"))
        .arg(comEscopo("medicao_todas.sql"), comEscopo("medicao_ultimas.sql"))
        .split('\n');
}
QString faixas() { return StatementFiles::text(QStringLiteral("faixas.sql")); }
QString resultado() { return StatementFiles::text(QStringLiteral("resultado.sql")); }
QStringList parametros() { return StatementFiles::lines(QStringLiteral("parametros.sql")); }
QStringList empresas() { return StatementFiles::lines(QStringLiteral("empresas.sql")); }
QStringList insercao() { return StatementFiles::lines(QStringLiteral("insercao.sql")); }
QStringList alteracao() { return StatementFiles::lines(QStringLiteral("alteracao.sql")); }
QStringList exclusao() { return StatementFiles::lines(QStringLiteral("exclusao.sql")); }

// A query may be searched again and again, so both sections are reset first: after a search by
// plate, a blank plate must not leave the old filter on. PLACA is bound after its section is
// switched on, and not at all when the section is off.
void preparaPesquisa(TQuery& query, double codigoEmpresa, int escopo, const QString& placa)
{
    query.Close();
    AlternaTrechosSQL(query, {SecaoId, SecaoPlaca}, false);
    if (!placa.trimmed().isEmpty()) {
        AlternaTrechosSQL(query, {SecaoPlaca}, true);
        query.ParamByName("PLACA").setAsString(placa);
    }
    query.ParamByName("codigo_empresa").setAsFloat(codigoEmpresa);
    query.ParamByName("ultima_placa").setAsFloat(escopo);
}

// The plate section goes off even if the list was filtered by plate, so the identifier picks the
// row within the company and scope.
void preparaRelatorio(TQuery& query, double codigoEmpresa, int escopo, double idMedicao)
{
    query.Close();
    AlternaTrechosSQL(query, {SecaoId, SecaoPlaca}, false);
    AlternaTrechosSQL(query, {SecaoId}, true);
    query.ParamByName("codigo_empresa").setAsFloat(codigoEmpresa);
    query.ParamByName("ultima_placa").setAsFloat(escopo);
    query.ParamByName("ID_EQUIPAMENTO_CTL_TEMPERATURA").setAsFloat(idMedicao);
}

// The lines are joined because the whole statement fills one placeholder of the outer select, then
// split again to match the other statements.
QStringList noPeriodo(const QStringList& instrucao)
{
    return StatementFiles::text(QStringLiteral("medicao_periodo.sql")).arg(instrucao.join('\n')).split('\n');
}

// A parameter is bound only when its section is on. With a valid start and an invalid end,
// data_inicial alone is set and the period runs on without limit.
void preparaPeriodo(TQuery& query, const QDate& inicio, const QDate& fim)
{
    query.Close();
    AlternaTrechosSQL(query, {SecaoDataInicial}, inicio.isValid());
    AlternaTrechosSQL(query, {SecaoDataFinal}, fim.isValid());
    if (inicio.isValid()) query.ParamByName("data_inicial").setAsDate(inicio);
    if (fim.isValid()) query.ParamByName("data_final").setAsDate(fim);
}

}  // namespace MeasurementSql
