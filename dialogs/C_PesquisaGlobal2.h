#pragma once
#include "PgStyle.h"
#include "ui/Form.h"
#include <QHash>
#include <QVariant>

class TColumn;
class TComboBox;
class TDataSource;
class TDBGrid;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TRadioButton;
class TSpeedButton;
class TToolBar;

// The previous lookup generation: as TF_PesquisaGlobal5 without the initial
// order, the single-match close and the hidden ROWID; the search button
// stands on the search panel and is always enabled.
class TF_PesquisaGlobal2 : public TForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QObject* owner);
    ~TF_PesquisaGlobal2() override;

    int ResultField = 0;      // not read by this class
    bool WordSearch = false;  // not read by this class

    TQuery* Query;
    TDataSource* DataSource1;
    TPanel* Panel_ToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TPanel* Panel1;
    TComboBox* ComboBox1;
    TComboBox* ComboBox2;
    TEdit* Word_Search;
    TRadioButton* RadioMaiuscula;
    TRadioButton* RadioMinuscula;
    TRadioButton* RadioIdentico;
    TSpeedButton* B_Pesquisa;
    TDBGrid* DBGrid1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Pesquisar1;
    TMenuItem* OK1;
    TMenuItem* Cancela1;
    TPopupMenu* PopupMenu2;
    TMenuItem* Localizar1;

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    // The comparison's right-hand side; the word travels as the parameter named.
    QString Predicado(const QString& operador, const QString& parametro);

    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void DBGrid1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Pesquisar1Click(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);
    void DBGrid1TitleClick(TColumn* Column);
    void B_PesquisaClick(QObject* Sender);
    void Localizar1Click(QObject* Sender);
    void Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormShow(QObject* Sender);

private:
    QHash<QString, bool> camposTexto_;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
