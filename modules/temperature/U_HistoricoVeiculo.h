#pragma once
#include "HistoricoGrafico.h"
#include "framework/C_Form5.h"
#include <memory>

class QLabel;
class QSplitter;
class QTableWidget;
class TLabel;
class TPanel;
class TQuery;
class TF_Relatorio_Default5;
class TsiLang;

// A vehicle's history within a company: its measured temperature and the
// thermometer's over time, the company's three ranges as bands, the same rows
// in a table beside the chart, and how far the display drifts from the
// thermometer. The chart can be saved as PNG or printed.
class TF_HistoricoVeiculo : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_HistoricoVeiculo(QObject* owner, double codigoEmpresa, int codigoEquipamento, const QString& placa);
    ~TF_HistoricoVeiculo() override;

    TToolButton* ToolButton1;
    TSpeedButton* B_SalvaPng;
    TSpeedButton* B_Imprime;
    TMenuItem* SalvaPng1;
    TMenuItem* Imprime1;
    TPanel* pnlVeiculo;
    TLabel* lblVeiculo;
    TLabel* lblDesvio;
    QSplitter* splHistorico;
    QWidget* pnlGrafico;  // the chart with its legend under it
    TGraficoHistorico* grfHistorico;
    QLabel* lblLegenda;
    QTableWidget* tblHistorico;
    TQuery* Q_Historico;  // the list's measurement statement, every measurement of the plate
    TQuery* Q_Desvio;     // the drift statement for this vehicle
    TsiLang* siLang_F_HistoricoVeiculo;

    const double CodigoEmpresa;
    const int CodigoEquipamento;
    const QString Placa;
    QList<PontoHistorico> Pontos;

    // Reads the measurements and the drift figures, and fills chart, table and summary.
    void Carrega();
    // The chart as a picture of the given size.
    QImage ImagemDoGrafico(const QSize& tamanho) const;
    // Writes the chart as a PNG file, whole or not at all.
    void SalvaPng(const QString& arquivo) const;
    // The printed page: header, the chart, the drift summary.
    std::unique_ptr<TF_Relatorio_Default5> Relatorio() const;

    void FormShow(QObject* Sender);
    void B_SalvaPngClick(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);

private:
    TextosGrafico textos() const;
    QString texto(const char* id) const;
    void preencheTabela(double tolerancia);
};
