#pragma once
#include "FrotaSql.h"
#include "JanelaFrota.h"
#include <memory>

class QDateEdit;
class TDataSource;
class TLabel;
class TQuery;
class TRadioGroup;
class TcxGridDBTableView;
class TsiLang;

// Sensor drift of a company over a period: per vehicle or per refrigeration-unit
// brand, how many measurements compared the display with the thermometer, the
// mean and the largest difference, how many exceed the company's tolerance, and
// the trend; printable as a listing.
class TF_DesvioSensores : public TF_JanelaFrota {
    Q_OBJECT
public:
    TF_DesvioSensores(QObject* owner, double codigoEmpresa, const QString& nomeEmpresa);
    ~TF_DesvioSensores() override;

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
    TcxGridDBTableView* grdVeiculos;
    TcxGridDBTableView* grdMarcas;
    TsiLang* siLang_F_DesvioSensores;


    FrotaSql::Agrupamento Agrupamento() const;
    TcxGridDBTableView* GradeAtual() const;
    // Runs the statement of the chosen grouping over the chosen period.
    void Atualiza() override;

    std::unique_ptr<TF_Listagem5> Listagem() const override;
    void rdgAgrupamentoClick(QObject* Sender);
};
