/*
 * Implements a small register: a list form over public.cor and the detail form that edits its
 * rows. The list holds the dataset and its insert, update and delete statements; the detail has
 * none and binds its editors and grid to the data source passed in, so both forms work on the same
 * current row. The list's buttons hand MainTable to the detail, which does the inserting, changing
 * and deleting.
 */
#include "Cores.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "grid/DBGrid.h"
#include "ui/DBEdit.h"
#include "ui/Label.h"

TF_CoresDetalhe::TF_CoresDetalhe(QObject* owner, TDataSource* fonte) : TF_DetailGrid5(owner, Inherited)
{
    setObjectName("F_CoresDetalhe");
    setCaption("Cores - Detalhe");
    setClientSize(420, 260);

    lblCodigo = new TLabel(this, "lblCodigo", this);
    lblCodigo->setText("Código");
    lblCodigo->setGeometry(12, 58, 60, 16);
    edtCodigo = new TDBEdit(this, "edtCodigo", this);
    edtCodigo->setGeometry(12, 76, 80, 21);
    edtCodigo->setDataSource(fonte);
    edtCodigo->setDataField("codigo");

    lblNome = new TLabel(this, "lblNome", this);
    lblNome->setText("Nome");
    lblNome->setGeometry(104, 58, 60, 16);
    edtNome = new TDBEdit(this, "edtNome", this);
    edtNome->setGeometry(104, 76, 300, 21);
    edtNome->setDataSource(fonte);
    edtNome->setDataField("nome");

    grdCores = new TDBGrid(this, "grdCores", this);
    grdCores->setGeometry(12, 108, 396, 140);
    grdCores->setDataSource(fonte);
    grdCores->AddColumn("codigo", "Código", 60);
    grdCores->AddColumn("nome", "Nome", 280);
    grdCores->setFocusPolicy(Qt::NoFocus);

    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    // Comes last, because FormCreate uses edtCodigo, which must exist by then, and OnCreate must
    // already be set.
    runCreateHandler();
}

void TF_CoresDetalhe::FormCreate(QObject* Sender)
{
    TF_DetailGrid5::FormCreate(Sender);
    FirstTabField = edtCodigo;
}

void TF_CoresDetalhe::FormShow(QObject* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    // Counts shows, not openings: save-and-new shows the form again and adds one.
    ++mostrado;
}

TF_Cores::TF_Cores(QObject* owner) : TF_EntryGrid5(owner, Inherited)
{
    setObjectName("F_Cores");
    setCaption("Cores");

    MainTable->SQL.setText("select codigo, nome from public.cor");
    UPD_MainTable->InsertSQL.setText("insert into public.cor (codigo, nome) values (:codigo, :nome)");
    // old_codigo is the key as it was read, so a change of key from 2 to 7 still finds row 2.
    UPD_MainTable->ModifySQL.setText("update public.cor set codigo = :codigo, nome = :nome where codigo = :old_codigo");
    UPD_MainTable->DeleteSQL.setText("delete from public.cor where codigo = :old_codigo");

    grdCores = new TDBGrid(this, "grdCores", this);
    grdCores->setDataSource(DS_MainTable);
    grdCores->AddColumn("codigo", "Código", 60);
    grdCores->AddColumn("nome", "Nome", 250);
    grdCores->Options |= dgTitleClick;
    grdCores->setAlign(alClient);
    grdCores->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };

    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    OnCreate = [this](QObject* s) { FormCreate(s); };
    runCreateHandler();
}

void TF_Cores::FormCreate(QObject* Sender)
{
    TF_EntryGrid5::FormCreate(Sender);
    // The base form prints from Grid; while it is null, the print button does nothing.
    Grid = grdCores;
    F_CoresDetalhe = new TF_CoresDetalhe(this, DS_MainTable);
}

void TF_Cores::B_NovoClick(QObject*) { F_CoresDetalhe->NovoRegistro(MainTable); }

void TF_Cores::B_AlteraClick(QObject* Sender)
{
    // The inherited step comes first; if it throws, nothing is counted and the detail stays
    // closed.
    TF_EntryGrid5::B_AlteraClick(Sender);
    ++alteracoes;
    F_CoresDetalhe->AlteraRegistro(MainTable);
}

void TF_Cores::B_ExcluiClick(QObject* Sender)
{
    TF_EntryGrid5::B_ExcluiClick(Sender);
    int retorno = 0;
    // With true the user's answer decides; retorno would decide only if the question were skipped.
    F_CoresDetalhe->ExcluiRegistro(MainTable, true, retorno);
}
