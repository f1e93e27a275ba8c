#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

class TQuery;

// The statements of the measurement module, as lines, in the server's dialect,
// from the module's SQL files (sql/). The list form, the report and the export
// tool take them from here.
namespace MeasurementSql {

inline const QString SecaoPlaca = QStringLiteral("F_PLACA");
inline const QString SecaoId = QStringLiteral("F_ID_EQUIPAMENTO_CTL_TEMPERATURA");
inline const QString SecaoDataInicial = QStringLiteral("F_DATA_INICIAL");
inline const QString SecaoDataFinal = QStringLiteral("F_DATA_FINAL");

// Scope of the list: the index of its radio group.
enum Escopo { Todas = 0, UltimaPorPlaca = 1 };

// Measurement rows with the whole classification (MainTable, Q_Relatorio).
// Stored with both optional sections on. Parameters: codigo_empresa,
// ultima_placa, PLACA, id_equipamento_ctl_temperatura.
QStringList medicao();
// The range tests of measurement "ctl" against its company's parameters "p"
// (the select list of a lateral "r": resfriado, congelado_mi, congelado_me and
// each frozen range's two directions), and the verdict ("Aprovado Resfriado -
// MI", ..., "Reprovado") those tests give; the due list shares them.
QString faixas();
QString resultado();
// The company's six range bounds (Q_Parametros); parameter codigo_empresa.
QStringList parametros();
// Companies the session user may use and that have parameters (Q_Empresa).
QStringList empresas();
// UPD_MainTable: the fourteen stored columns; keys through :old_.
QStringList insercao();
QStringList alteracao();
QStringList exclusao();

// The list's search on a query holding the measurement statement: both sections
// off, the plate section on when the plate has more than blanks (the plate is
// bound as typed), then the company and the scope.
void preparaPesquisa(TQuery& query, double codigoEmpresa, int escopo, const QString& placa);

// The report's fetch of one measurement, on a query holding the list's current
// statement text: both sections off, the identifier section on.
void preparaRelatorio(TQuery& query, double codigoEmpresa, int escopo, double idMedicao);

// `instrucao` (the measurement statement) narrowed to a period of DATA_CONFERENCIA,
// in date and identifier order: an outer select with the sections F_DATA_INICIAL
// and F_DATA_FINAL, parameters data_inicial and data_final. Prepare the inner
// statement as usual, then preparaPeriodo.
QStringList noPeriodo(const QStringList& instrucao);
// Each bound's section on when the date is valid, off otherwise (open-ended).
void preparaPeriodo(TQuery& query, const QDate& inicio, const QDate& fim);

}  // namespace MeasurementSql
