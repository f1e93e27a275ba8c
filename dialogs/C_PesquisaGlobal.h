#pragma once
#include "ui/Form.h"
#include <QVariant>
#include <QVariantList>

class TColumn;
class TDataSource;
class TDBGrid;
class TEdit;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TRadioButton;
class TSpeedButton;
class TToolBar;

// The first lookup generation: the caller puts into Query a statement whose
// condition uses the parameter :WordSearch and sets ResultField and
// WordSearch; the search box fills that parameter.
class TF_PesquisaGlobal : public TForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QObject* owner);
    ~TF_PesquisaGlobal() override;

    int ResultField = 1;      // 1-based column whose value Open returns
    bool WordSearch = false;  // offer the search panel

    TQuery* Query;
    TDataSource* DataSource1;
    TPanel* Panel_ToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TPanel* Panel1;
    TLabel* Label1;
    TRadioButton* RadioConteudo;
    TRadioButton* RadioIniciado;
    TRadioButton* RadioFinalizado;
    TEdit* Word_Search;
    TSpeedButton* B_Pesquisa;
    TDBGrid* DBGrid1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Pesquisar1;
    TMenuItem* OK1;
    TMenuItem* Cancela1;
    TPopupMenu* PopupMenu2;
    TMenuItem* Pesquisar2;

    QVariant Open();
    // Column `index` (1-based) of the row chosen by the last confirmed Open;
    // Null when that row has no such column.
    QVariant GetResults(int index) const;

    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void Pesquisar1Click(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);
    void DBGrid1TitleClick(TColumn* Column);
    void B_PesquisaClick(QObject* Sender);
    void Pesquisar2Click(QObject* Sender);
    void FormShow(QObject* Sender);

private:
    void defineParametro();
    QVariantList Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
