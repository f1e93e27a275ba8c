#pragma once
#include "PgStyle.h"
#include "ui/Form.h"
#include <QHash>
#include <QVariant>

class TColumn;
class TComboBox;
class TDataSet;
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

// The lookup the measurement module uses: rows of the caller's SELECT,
// narrowed by a search word, one column of the chosen row handed back.
class TF_PesquisaGlobal5 : public TForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QObject* owner);
    ~TF_PesquisaGlobal5() override;

    int ResultField = 0;      // not read by this class; Open takes the position
    bool WordSearch = false;  // not read by this class

    TQuery* Query;
    TDataSource* DataSource1;
    TPanel* Panel_ToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TSpeedButton* B_Localiza;
    TPanel* Panel1;
    TComboBox* ComboBox1;
    TComboBox* ComboBox2;
    TEdit* Word_Search;
    TRadioButton* RadioMaiuscula;
    TRadioButton* RadioMinuscula;
    TRadioButton* RadioIdentico;
    TDBGrid* DBGrid1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Pesquisar1;
    TMenuItem* OK1;
    TMenuItem* Cancela1;
    TPopupMenu* PopupMenu2;
    TMenuItem* Localizar1;

    // The chosen row's value of column ResultField (1-based), or Null when
    // the user cancels or no row is current.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);
    // The comparison's right-hand side; the word travels as the parameter named.
    QString Predicado(const QString& operador, const QString& parametro);

    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void Pesquisar1Click(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);
    void DBGrid1TitleClick(TColumn* Column);
    void B_LocalizaClick(QObject* Sender);
    void Localizar1Click(QObject* Sender);
    void Word_SearchChange(QObject* Sender);
    void Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormShow(QObject* Sender);
    void QueryAfterOpen(TDataSet* DataSet);

private:
    QHash<QString, bool> camposTexto_;  // field name -> held as text, from the unfiltered open
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
