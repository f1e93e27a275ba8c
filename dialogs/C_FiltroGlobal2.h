#pragma once
#include "FiltroSql.h"
#include "ui/Form.h"
#include <QList>
#include <QPair>
#include <QVariantList>

class TDataSet;
class TDataSource;
class TDBComboBox;
class TDBCtrlGrid;
class TDBEdit;
class TDBNavigator;
class TLabel;
class TPanel;
class TQuery;
class TSpeedButton;
class TToolBar;
class TUpdateSQL;

// The criteria dialog of the list forms: the user composes criteria, the
// dialog rewrites the WHERE section of the list's statement, tries the new
// statement on the server without fetching rows and, when it is valid,
// reopens the list with it.
class TF_FiltroGlobal2 : public TForm {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QObject* owner);
    ~TF_FiltroGlobal2() override;

    bool OK = false;  // the last Filtro applied a new statement
    // The fields the user picks from, by caption (the caller's grid), each with
    // its field's name; empty: the caller's field names as they are.
    QList<QPair<QString, QString>> Rotulos;

    TPanel* Panel_ToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TPanel* Panel2;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TDBNavigator* DBNavigator1;
    TDBCtrlGrid* DBCtrlGrid1;
    TDBComboBox* DBComboBox3;
    TDBComboBox* DBComboBox1;
    TDBComboBox* DBComboBox2;
    TDBEdit* DBEdit1;
    TDBEdit* DBEdit2;
    // The criteria, in memory only: cached updates whose statements are comments.
    TQuery* Q_Criterio;
    TUpdateSQL* Upd_Criterio;
    TDataSource* DS_Criterio;
    TQuery* QryTeste;

    // Shows the dialog for the caller's open query; on OK and valid criteria
    // MTable runs the new statement (OK true). Criteria that are not valid are
    // named with the reason and the dialog comes back with them as typed;
    // cancelling leaves MTable as it was.
    void Filtro(TQuery* MTable);

    void B_OK1Click(QObject* Sender);
    void B_Cancela1Click(QObject* Sender);
    void Q_CriterioAfterInsert(TDataSet* DataSet);
    void DBEdit1Click(QObject* Sender);
    void DBEdit2Click(QObject* Sender);
    void DBComboBox2Change(QObject* Sender);

private:
    // The row's boxes as wide as their longest item, the captions over them
    // and the window wide enough for the row.
    void acomodaColunas();
    // The server's refusal of the new statement, or empty when it takes it.
    QString recusaDoServidor(const FiltroSql::Resultado& novo, const QString& databaseName);
    QString nomeDoCampo(const QString& campo) const;
    QVariantList ParametersValues;
    QString CampoDefault;
};

// A list of filter criteria held in memory only, owned by `owner` under the
// names given: its statement fixes the columns (conector, campo, operador,
// valor1, valor2) and fetches no row; its update object, whose statements are
// comments, lets cached rows be inserted, changed and deleted.
struct ListaCriterios {
    TQuery* query;
    TUpdateSQL* atualizacao;
};
ListaCriterios criaListaCriterios(QObject* owner, const QString& nomeQuery, const QString& nomeAtualizacao);
