#pragma once
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "ui/Form.h"
#include "ui/Menu.h"
#include "ui/SpeedButton.h"
#include <QPointer>

class TBevel;
class TColumn;
class TDBGrid;
class TF_FiltroGlobal2;
class TLabel;
class TPanel;
class TToolBar;
class TToolButton;
class TcxGridDBBandedTableView;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TsiLang;
class QTimer;
#include <QList>
#include <QPair>

// The list window every register derives from: tool strip and popup menu
// with New, Change, Delete, Find, Filter, Print and Close; MainTable (cached
// updates through UPD_MainTable) shown by the descendant's grid; rights read
// from the database at every show; sorting by title click; the filter
// dialog's criteria kept while the form stays open; the listing of the grid
// named in Grid, cxGridTV or cxGridBandTV.
//
// A descendant gives MainTable its text and UPD_MainTable its statements,
// puts a grid on DS_MainTable, and rebinds B_Novo, B_Altera, B_Exclui and
// B_Localiza's OnClick to its own handlers (calling the base ones first).
class TF_EntryGrid5 : public TForm {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QObject* owner);
    ~TF_EntryGrid5() override;

    TPanel* Template_Panel1;
    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TToolButton* Template_Separator1;
    TSpeedButton* B_Novo;
    TSpeedButton* B_Altera;
    TSpeedButton* B_Exclui;
    TToolButton* Template_Separator2;
    TSpeedButton* B_Localiza;
    TSpeedButton* B_Pesquisa_Principal;
    TSpeedButton* B_Filtro;
    TSpeedButton* B_Print;
    TToolButton* Template_Separator3;
    TSpeedButton* B_Sair;

    TPopupMenu* PopupMenu1;
    TMenuItem* Novo1;
    TMenuItem* Altera1;
    TMenuItem* Exclui1;
    TMenuItem* N1;
    TMenuItem* Filtro1;
    TMenuItem* Imprime1;
    TMenuItem* N2;
    TMenuItem* Sair1;

    TQuery* MainTable;
    TDataSource* DS_MainTable;
    TUpdateSQL* UPD_MainTable;
    TQuery* Q_Criterio_Filtro2;  // the filter criteria kept between uses of the dialog
    // Shown while a filter narrows the list: what it keeps, and the button that
    // takes it away.
    TPanel* pnlFiltroAtivo;
    TLabel* lblFiltroAtivo;
    TSpeedButton* B_LimpaFiltro;
    TUpdateSQL* Upd_Criterio;
    TsiLang* siLang_F_EntryGrid5;

    // What the listing prints: a descendant sets at most one.
    TDBGrid* Grid = nullptr;
    TcxGridDBTableView* cxGridTV = nullptr;
    TcxGridDBBandedTableView* cxGridBandTV = nullptr;

    void Ativa_Desativa_Botoes();
    // Takes the filter's criteria and WHERE section away and reads the list again.
    void LimpaFiltro();
    // For a data grid's OnTitleClick: ascending by the column's field.
    void CliqueTitulo(TColumn* Column);
    // For a table view's OnColumnHeaderClick: by the clicked column (the
    // focused one when Column is null), the opposite of its sort indicator.
    void CliqueTituloCxGrid(TcxGridDBTableView* pGrid, TcxGridDBColumn* Column);

    // Design handlers; a descendant's handler of the same name calls these first.
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender, TCloseAction& Action);
    void FormDestroy(QObject* Sender);
    void FormKeyPress(QObject* Sender, QChar& Key);
    void MainTableAfterOpen(TDataSet* DataSet);
    void MainTableAfterPost(TDataSet* DataSet);
    void MainTableAfterDelete(TDataSet* DataSet);
    void B_AlteraClick(QObject* Sender);
    void B_ExcluiClick(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void B_FiltroClick(QObject* Sender);
    void B_PrintClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void Novo1Click(QObject* Sender);
    void Altera1Click(QObject* Sender);
    void Exclui1Click(QObject* Sender);
    void Filtro1Click(QObject* Sender);
    void Imprime1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);

protected:
    TF_EntryGrid5(QObject* owner, TInheritedTag);

    // MainTable reads its rows in packets: the first screen shows after the
    // first one, the rest come while the user looks, one packet per turn of
    // the event loop. Whatever needs every row reads the rest at once.
    static constexpr int kLinhasPorLeitura = 500;

private:
    void leProximoPacote();
    void mostraFiltroAtivo();
    // The grid's columns by caption (with their band's when a caption repeats).
    QList<QPair<QString, QString>> rotulosDaGrade() const;
    QTimer* leitura_;
    QPointer<TF_FiltroGlobal2> F_FiltroGlobal2;
    bool NO_Insert = false;
    bool NO_Update = false;  // read, not acted on here: the detail form acts on its own copy
    bool NO_Delete = false;
};
