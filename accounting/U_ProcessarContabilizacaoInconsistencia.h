#pragma once
#include "framework/C_Form5.h"
#include "report/DataSetPipeline.h"
#include "report/Report.h"
#include "ui/ToolBar.h"

class TQuery;
class TDataSource;
class TcxGrid;
class TcxGridLevel;
class TcxGridDBTableView;
class TcxGridDBColumn;

// The accounting inconsistencies recorded for the failed posting: a grid with a row
// count, and their printed list headed with the company and the period.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QObject* owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    TToolButton* ToolButton1;
    TSpeedButton* B_Imprime;
    TQuery* Q_Inconsistencia;
    TDataSource* DS_Inconsistencia;
    TcxGrid* cxGrid1;
    TcxGridLevel* cxGrid1Level1;
    TcxGridDBTableView* cxGrid1DBTableView1;
    TcxGridDBColumn* cxGrid1DBTableView1CODIGO_EMPRESA;
    TcxGridDBColumn* cxGrid1DBTableView1DATA;
    TcxGridDBColumn* cxGrid1DBTableView1CHAVE;
    TcxGridDBColumn* cxGrid1DBTableView1ESPECIE;
    TcxGridDBColumn* cxGrid1DBTableView1DOCUMENTO;
    TcxGridDBColumn* cxGrid1DBTableView1DESCRICAO;
    vorel::report::Report Relatorio;
    vorel::report::DataSetPipeline Q_Relatorio;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void RelatorioBeforePrint(QObject* Sender);

    // The pages as they would print now (RelatorioBeforePrint included).
    vorel::report::ReportDocument GeraRelatorio();
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
