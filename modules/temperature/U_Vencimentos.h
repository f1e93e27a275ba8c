#pragma once
#include "Vencimentos.h"
#include "framework/C_Form5.h"
#include <memory>

class QSpinBox;
class TDataSource;
class TImageList;
class TLabel;
class TPanel;
class TQuery;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
class TsiLang;
class TF_Listagem5;

// "Vencimentos": every vehicle of a company in service with its latest
// measurement, when its next check is due and in which state it stands,
// overdue first, the count per state at the top; printable as a listing.
class TF_Vencimentos : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_Vencimentos(QObject* owner, double codigoEmpresa, const QString& nomeEmpresa);
    ~TF_Vencimentos() override;

    TToolButton* ToolButton1;
    TSpeedButton* B_Atualiza;
    TSpeedButton* B_Imprime;
    TMenuItem* Atualiza1;
    TMenuItem* Imprime1;
    TPanel* pnlFiltro;
    TLabel* lblEmpresa;
    TLabel* lblNomeEmpresa;
    TLabel* lblDias;
    QSpinBox* edtDias;
    TLabel* lblDiasSufixo;
    TLabel* lblVencidas;
    TLabel* lblAVencer;
    TLabel* lblEmDia;
    TLabel* lblNuncaAferidos;
    TQuery* Q_Vencimentos;
    TDataSource* DS_Vencimentos;
    TcxGrid* cxGrid1;
    TcxGridLevel* cxGrid1Level1;
    TcxGridDBTableView* grdVencimentos;
    TImageList* imgList;
    TsiLang* siLang_F_Vencimentos;

    const double CodigoEmpresa;
    ContagemSituacoes Contagem;

    // Runs the due list for the window's days and recounts the states.
    void Atualiza();
    // "Vencidas: 3" and the like, in the active language.
    QString TextoContagem(const char* id, int quantidade) const;

    // The printed listing of what the grid shows, headed by the window's summary.
    std::unique_ptr<TF_Listagem5> Listagem() const;

    void FormShow(QObject* Sender);
    void B_AtualizaClick(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);

private:
    QString resumo() const;
};
