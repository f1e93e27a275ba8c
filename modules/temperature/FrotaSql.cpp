#include "FrotaSql.h"
#include "MeasurementSql.h"
#include "data/SqlSections.h"
#include "db/Query.h"
#include <QFile>
#include <stdexcept>

namespace FrotaSql {

namespace {

QString textoDoArquivo(const QString& nome)
{
    QFile arquivo(QStringLiteral(":/vorel/sql/") + nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::logic_error("statement missing from the library's resources: " + nome.toStdString());
    return QString::fromUtf8(arquivo.readAll());
}

QStringList linhas(const QString& texto)
{
    QStringList linhas = texto.split(QLatin1Char('\n'));
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
    return linhas;
}

QStringList linhasDoArquivo(const QString& nome) { return linhas(textoDoArquivo(nome)); }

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
    return linhas(textoDoArquivo(QStringLiteral("vencimentos.sql")).arg(MeasurementSql::resultado(), MeasurementSql::faixas()));
}
QStringList desvioPorVeiculo() { return linhasDoArquivo(QStringLiteral("desvio_veiculo.sql")); }
QStringList desvioPorMarca() { return linhasDoArquivo(QStringLiteral("desvio_marca.sql")); }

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
    if (!codigoEquipamento.isNull()) query.ParamByName("codigo_equipamento").setAsFloat(codigoEquipamento.toDouble());
    query.ParamByName("codigo_empresa").setAsFloat(codigoEmpresa);
    defineData(query, "data_inicial", inicio);
    defineData(query, "data_final", fim);
}

}  // namespace FrotaSql
