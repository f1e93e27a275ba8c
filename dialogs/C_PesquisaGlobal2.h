#pragma once
#include "JanelaPesquisa.h"
#include "PgStyle.h"
#include <QVariant>

class TSpeedButton;

// The previous lookup generation: as TF_PesquisaGlobal5 without the initial
// order, the single-match close and the hidden ROWID; the search button
// stands on the search panel and is always enabled.
class TF_PesquisaGlobal2 : public TF_JanelaPesquisaPainel {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QObject* owner);
    ~TF_PesquisaGlobal2() override;

    int ResultField = 0;      // not read by this class
    bool WordSearch = false;  // not read by this class

    TSpeedButton* B_Pesquisa;

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void DBGrid1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Pesquisar1Click(QObject* Sender);
    void B_PesquisaClick(QObject* Sender);
    void Localizar1Click(QObject* Sender);
    void Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormShow(QObject* Sender);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
