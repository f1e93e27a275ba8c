/*
 * Finds the measurements of a period and prints their certificates into one PDF. afericoes gives
 * the identifiers and imprime takes them, opening the report again for each, so the two steps can
 * run apart and the caller knows the total beforehand.
 */
#include "LoteCertificados.h"
#include "MeasurementSql.h"
#include "RelatorioAfericao.h"
#include "db/Query.h"
#include "report/ReportOutput.h"

namespace LoteCertificados {

QList<double> afericoes(double codigoEmpresa, int escopo, const QString& placa, const QDate& inicio, const QDate& fim)
{
    TQuery lista;
    lista.DatabaseName = QStringLiteral("Data_Base");
    // The period wrapper goes into the text first, because the two prepare calls switch sections
    // and bind parameters that must already be there.
    lista.SQL.Assign(MeasurementSql::noPeriodo(MeasurementSql::medicao()));
    MeasurementSql::preparaPesquisa(lista, codigoEmpresa, escopo, placa);
    MeasurementSql::preparaPeriodo(lista, inicio, fim);
    lista.Open();
    QList<double> ids;
    for (lista.First(); !lista.Eof(); lista.Next()) ids << lista.FieldByName("ID_EQUIPAMENTO_CTL_TEMPERATURA").AsFloat();
    return ids;
}

int imprime(const QList<double>& ids, double codigoEmpresa, int escopo, QIODevice& saida,
            const std::function<void(int, int)>& progresso)
{
    // One report set for the whole batch: the logo is read once.
    TRelatorioAfericao relatorio;
    vorel::report::PdfPages pdf(&saida, QStringLiteral("Certificados de Aferição"));
    const QStringList instrucao = MeasurementSql::medicao();
    for (int i = 0; i < ids.size(); ++i) {
        // A measurement that is gone adds no page but still counts as progress, so ten identifiers
        // always end at 10 of 10.
        if (relatorio.Abre(instrucao, codigoEmpresa, escopo, ids[i])) pdf.add(relatorio.ppRelatorio.generate());
        if (progresso) progresso(i + 1, int(ids.size()));
    }
    pdf.finish();
    return pdf.pageCount();
}

}  // namespace LoteCertificados
