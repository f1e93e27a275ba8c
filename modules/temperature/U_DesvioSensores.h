#pragma once
#include "FrotaSql.h"
#include "framework/C_Form5.h"
#include <memory>

class QDateEdit;
class TDataSource;
class TLabel;
class TPanel;
class TQuery;
class TRadioGroup;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
class TsiLang;
class TF_Listagem5;

// Sensor drift of a company over a period: per vehicle or per refrigeration-unit
// brand, how many measurements compared the display with the thermometer, the
// mean and the largest difference, how many exceed the company's tolerance, and
// the trend; printable as a listing.
class TF_DesvioSensores : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_DesvioSensores(QObject* owner, double codigoEmpresa, const QString& nomeEmpresa);
    ~TF_DesvioSensores() override;

    TToolButton* ToolButton1;
    TSpeedButton* B_Atualiza;
    TSpeedButton* B_Imprime;
    TMenuItem* Atualiza1;
    TMenuItem* Imprime1;
    TPanel* pnlFiltro;
    TLabel* lblEmpresa;
    TLabel* lblNomeEmpresa;
    TLabel* lblPeriodo;
    QDateEdit* edtInicio;
    TLabel* lblAte;
    QDateEdit* edtFim;
    TRadioGroup* rdgAgrupamento;  // 0 per vehicle, 1 per brand
    TLabel* lblTolerancia;
    TQuery* Q_DesvioVeiculo;
    TQuery* Q_DesvioMarca;
    TDataSource* DS_DesvioVeiculo;
    TDataSource* DS_DesvioMarca;
    TcxGrid* cxGrid1;
    TcxGridLevel* cxGrid1Level1;
    TcxGridDBTableView* grdVeiculos;
    TcxGridDBTableView* grdMarcas;
    TsiLang* siLang_F_DesvioSensores;

    const double CodigoEmpresa;

    FrotaSql::Agrupamento Agrupamento() const;
    TcxGridDBTableView* GradeAtual() const;
    // Runs the statement of the chosen grouping over the chosen period.
    void Atualiza();

    // The printed listing of what the grid shows, headed by the window's summary.
    std::unique_ptr<TF_Listagem5> Listagem() const;

    void FormShow(QObject* Sender);
    void B_AtualizaClick(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void rdgAgrupamentoClick(QObject* Sender);
};
