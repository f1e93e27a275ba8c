#pragma once
#include "framework/C_EntryGrid5.h"
#include <memory>

class TDBLookupComboBox;
class TEdit;
class TImageList;
class TLabel;
class TRadioGroup;
class TRelatorioAfericao;
class TcxGrid;
class TcxGridLevel;
class TcxGridDBBandedColumn;
class TcxGridTableViewStyleSheet;
class TF_AfericaoTemperaturaVeicularDetalhe;
class TToolButton;
class TsiLang;

// The measurement list: the measurements of one company (all, or the latest
// per vehicle), optionally of one plate; new, change and delete through the
// entry form; the certificate of the current row.
class TF_AfericaoTemperaturaVeicular : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_AfericaoTemperaturaVeicular(QObject* owner);
    ~TF_AfericaoTemperaturaVeicular() override;

    TPanel* pnlTemp;
    TLabel* lblEmpresa;
    TDBLookupComboBox* cbEmpresas;
    TLabel* Label5;
    TEdit* edtPlaca;
    TSpeedButton* btnVeiculo;
    TLabel* lblPlaca;
    TLabel* lblLeitura;  // shown while the list's rows are still being read
    TLabel* Label1;
    TRadioGroup* rdgAfericoes;

    TcxGrid* cxGrid1;
    TcxGridLevel* cxGrid1Level1;
    TcxGridDBBandedTableView* grdPrincipal;
    TImageList* imgList;
    TcxGridTableViewStyleSheet* GridTableViewStyleSheetWindowsStandard;

    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    TQuery* Q_Parametros;
    std::unique_ptr<TRelatorioAfericao> Relatorio;  // Q_Relatorio, PPL_Relatorio, ppRelatorio

    TF_AfericaoTemperaturaVeicularDetalhe* F_AfericaoTemperaturaVeicularDetalhe = nullptr;

    // The fleet windows, after the inherited strip and menu; their texts in
    // their own translation component.
    TToolButton* Separador_Frota;
    TSpeedButton* B_Vencimentos;
    TSpeedButton* B_Historico;
    TSpeedButton* B_Desvios;
    TMenuItem* N_Frota;
    TMenuItem* Vencimentos1;
    TMenuItem* Historico1;
    TMenuItem* Desvios1;
    TsiLang* siLang_Frota;

    // The selected measurement's change history, after the fleet windows.
    TSpeedButton* B_Alteracoes;
    TMenuItem* Alteracoes1;
    TsiLang* siLang_Alteracoes;

    // CODIGO_EMPRESA of Q_Empresa's current row.
    double EmpresaSelecionada() const;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender);
    void B_ExcluiClick(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void B_PrintClick(QObject* Sender);
    void rdgAfericoesClick(QObject* Sender);
    void edtPlacaExit(QObject* Sender);
    void btnVeiculoClick(QObject* Sender);
    void grdPrincipalDblClick(QObject* Sender);
    void MainTableAfterOpen(TDataSet* DataSet);
    void MainTableAfterPost(TDataSet* DataSet);
    void MainTableAfterDelete(TDataSet* DataSet);
    // The inherited button states, then the module's buttons that act on the
    // selected row ("Histórico", "Alterações"), disabled on an empty list.
    void Ativa_Desativa_BotoesDaLinha();
    void MainTableAfterRowsRead(TDataSet* DataSet);
    void MainTableAfterInsert(TDataSet* DataSet);
    void MainTableBeforePost(TDataSet* DataSet);
    void B_VencimentosClick(QObject* Sender);
    void B_HistoricoClick(QObject* Sender);
    void B_DesviosClick(QObject* Sender);
    void B_AlteracoesClick(QObject* Sender);

private:
    void criaPainel();
    void criaGrade();
    void criaBotoesFrota();
    void criaBotaoAlteracoes();
    QString NomeEmpresaSelecionada() const;
    void reabreLista();
    void leParametros(double empresa);

    QVariantList novas_;  // identifiers given to new rows during one "&Novo"
};
