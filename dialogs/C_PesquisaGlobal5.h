#pragma once
#include "JanelaPesquisa.h"
#include "PgStyle.h"
#include <QVariant>

class TDataSet;
class TSpeedButton;

// The lookup the measurement module uses: rows of the caller's SELECT,
// narrowed by a search word, one column of the chosen row handed back.
class TF_PesquisaGlobal5 : public TF_JanelaPesquisaPainel {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QObject* owner);
    ~TF_PesquisaGlobal5() override;

    int ResultField = 0;      // not read by this class; Open takes the position
    bool WordSearch = false;  // not read by this class

    TSpeedButton* B_Localiza;

    // The chosen row's value of column ResultField (1-based), or Null when
    // the user cancels or no row is current.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);

    void Pesquisar1Click(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void Localizar1Click(QObject* Sender);
    void Word_SearchChange(QObject* Sender);
    void Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormShow(QObject* Sender);
    void QueryAfterOpen(TDataSet* DataSet);
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
