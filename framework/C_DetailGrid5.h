#pragma once
#include "SavedObjects.h"
#include "SomenteLeitura.h"
#include "db/Query.h"
#include "ui/Form.h"
#include "ui/Menu.h"
#include "ui/SpeedButton.h"
#include <QPointer>
#include <functional>

class TBevel;
class TColumn;
class TDatabase;
class TPanel;
class TToolBar;
class TToolButton;
class TsiLang;

// The record editor of a list form. It owns no data: its data-aware
// controls, bound by the descendant to the list's DS_MainTable, edit the
// list's current row. Each save or delete runs in one database transaction
// (an open one is used as is); a user without the change right gets the
// read-only pass, which locks the tool buttons, menu items and data grids
// until the next NovoRegistro puts them back, and shows the record read-only
// (its data-aware controls locked and greyed, the caption saying so) for that
// showing.
//
// A descendant adds its controls, may rebind OnShow to initialise a new or
// changed row (called again after B_Novo saves and inserts), may set
// OnCommit and FirstTabField. The list form creates one instance and calls
// NovoRegistro, AlteraRegistro, ExcluiRegistro or ConsultaRegistro with its
// MainTable.
class TF_DetailGrid5 : public TForm {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QObject* owner);
    ~TF_DetailGrid5() override;

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TToolButton* Template_Separator1;
    TSpeedButton* B_Novo;
    TSpeedButton* B_Grava;
    TToolButton* Template_Separator2;
    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu1;
    TMenuItem* Novo1;
    TMenuItem* Grava1;
    TMenuItem* N1;
    TMenuItem* Sair1;
    TPopupMenu* PopupMenu2;  // for a descendant's detail grid; no handlers here
    TMenuItem* Adiciona1;
    TMenuItem* Modifica1;
    TMenuItem* Exclui1;
    TsiLang* siLang_F_DetailGrid5;

    TQuery* MainTable = nullptr;          // the list query being edited
    QPointer<QWidget> FirstTabField;      // focused when the form shows
    // Runs inside the save (false) and delete (true) transactions after the
    // cached updates are applied; throwing rolls the transaction back.
    std::function<void(bool Exclusao)> OnCommit;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Entry operations.
    void NovoRegistro(TQuery* MTable);
    void AlteraRegistro(TQuery* MTable);
    // Retorno: the confirmation's answer when Pergunta, else the caller's (6 deletes).
    void ExcluiRegistro(TQuery* MTable, bool Pergunta, int& Retorno);
    void ConsultaRegistro(TQuery* MTable);

    // Record operations.
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();

    // For a descendant's detail grid: ascending by the column's field.
    void CliqueTitulo(TColumn* Column);

    // Design handlers; a descendant's handler of the same name calls these first.
    void B_NovoClick(QObject* Sender);
    void B_GravaClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void Novo1Click(QObject* Sender);
    void Grava1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormClose(QObject* Sender, TCloseAction& Action);
    void FormKeyPress(QObject* Sender, QChar& Key);

protected:
    TF_DetailGrid5(QObject* owner, TInheritedTag);

private:
    void LeDireitosDoUsuario();
    TDatabase* bancoDe() const;

    TSavedObjects SavedObjects;
    bool SaveObjectsNow = false;
    SomenteLeitura somenteLeitura_;
};
