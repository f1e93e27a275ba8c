#pragma once
#include "JanelaPesquisa.h"
#include <QVariant>
#include <QVariantList>

class TColumn;
class TEdit;
class TLabel;
class TMenuItem;
class TRadioButton;
class TSpeedButton;

// The first lookup generation: the caller puts into Query a statement whose
// condition uses the parameter :WordSearch and sets ResultField and
// WordSearch; the search box fills that parameter.
class TF_PesquisaGlobal : public TF_JanelaPesquisa {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QObject* owner);
    ~TF_PesquisaGlobal() override;

    int ResultField = 1;      // 1-based column whose value Open returns
    bool WordSearch = false;  // offer the search panel

    TLabel* Label1;
    TRadioButton* RadioConteudo;
    TRadioButton* RadioIniciado;
    TRadioButton* RadioFinalizado;
    TEdit* Word_Search;
    TSpeedButton* B_Pesquisa;
    TMenuItem* Pesquisar2;

    QVariant Open();
    // Column `index` (1-based) of the row chosen by the last confirmed Open;
    // Null when that row has no such column.
    QVariant GetResults(int index) const;

    void Pesquisar1Click(QObject* Sender);
    void DBGrid1TitleClick(TColumn* Column);
    void B_PesquisaClick(QObject* Sender);
    void Pesquisar2Click(QObject* Sender);
    void FormShow(QObject* Sender);

private:
    void defineParametro();
    QVariantList Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
