#pragma once
#include "framework/C_Form5.h"

class TDataSource;
class TLabel;
class TPanel;
class TQuery;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
class TsiLang;

// "Histórico de alterações" of one measurement: every change the server
// recorded, oldest first, one line per field (when, who logged in, what, old
// value, new value), and whether the record chain still holds.
class TF_HistoricoAlteracoes : public TF_Single_Form5 {
    Q_OBJECT
public:
    // `descricao` names the measurement in the window ("1234 - ABC-1234").
    TF_HistoricoAlteracoes(QObject* owner, int idAfericao, const QString& descricao);
    ~TF_HistoricoAlteracoes() override;

    TPanel* pnlAfericao;
    TLabel* lblAfericao;
    TLabel* lblDescricao;
    TLabel* lblIntegridade;
    TQuery* Q_Alteracoes;
    TQuery* Q_Verificacao;
    TDataSource* DS_Alteracoes;
    TcxGrid* cxGrid1;
    TcxGridLevel* cxGrid1Level1;
    TcxGridDBTableView* grdAlteracoes;
    TsiLang* siLang_F_HistoricoAlteracoes;

    const int IdAfericao;

    // Reads the records and checks the chain again.
    void Carrega();
    void FormShow(QObject* Sender);

private:
    int idioma() const;
};
