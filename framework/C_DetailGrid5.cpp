/*
 * Inserts, changes, deletes or shows one row of a query that the caller passes in. The entry
 * operations set MainTable before anything that saves, opens a transaction or closes, since all of
 * these read it. The save buttons go through ExecutaOnExit, so that the value being typed is taken
 * over, and then Grava, which posts, applies and commits as one unit. If that fails, the exception
 * travels on, so the button handler neither starts a new row nor closes the form. NO_Update
 * decides whether FormActivate locks a form opened for change and whether FormClose asks about
 * unsaved changes.
 */
#include "C_DetailGrid5.h"
#include "C_Form5.h"
#include "Direitos.h"
#include "FormParts.h"
#include "data/Contexto.h"
#include "db/Database.h"
#include "db/DataSource.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "grid/DBGrid.h"
#include "lang/Lang.h"
#include "ui/Application.h"
#include "ui/Bevel.h"
#include "ui/Component.h"
#include "ui/DBEdit.h"
#include "ui/Menu.h"
#include "ui/MessageBox.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include "ui/ToolStripFrame.h"
#include <QScopeGuard>
#include <stdexcept>
#include <utility>

namespace {

bool editando(const TDataSet* dataSet) { return dataSet->State() == dsEdit || dataSet->State() == dsInsert; }

// Null is accepted, so an unset FirstTabField or a control deleted in the meantime simply gets no
// focus.
bool podeFocar(const QWidget* control)
{
    return control && control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}

}  // namespace

// The create handler runs after the delegated constructor has built the parts, because FormCreate
// reads the active control. The protected constructor leaves that call to the class that uses it.
TF_DetailGrid5::TF_DetailGrid5(QObject* owner) : TF_DetailGrid5(owner, Inherited)
{
    runCreateHandler();
}

TF_DetailGrid5::TF_DetailGrid5(QObject* owner, TInheritedTag) : TForm(owner)
{
    setObjectName("F_DetailGrid5");
    setCaption("F_DetailGrid5");
    setClientSize(525, 347);
    setBorderStyle(bsSingle);
    setBorderIcons(true, false);
    Position = poScreenCenter;
    KeyPreview = true;

    const ToolStripFrame strip = makeToolStripFrame(this, this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Bevel_Panel = strip.Bevel_Panel;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;

    Template_Separator1 = new TToolButton(this, "Template_Separator1", ToolBar1, tbsSeparator, 5);
    // The numbers rise by 65 from button to button and by 8 more across the divider, which is
    // itself given 8: 5, then 70, then 70 + 65 + 8 = 143.
    B_Novo = addStripButton(this, ToolBar1, "B_Novo", 5, "&Novo", "Gravar e inserir um registro", "new");
    B_Grava = addStripButton(this, ToolBar1, "B_Grava", 70, "&Grava", "Gravar e fechar a tela", "save");
    Template_Separator2 = new TToolButton(this, "Template_Separator2", ToolBar1, tbsDivider, 8);
    B_Sair = addStripButton(this, ToolBar1, "B_Sair", 143, "&Sair", "Fechar a janela", "exit");

    PopupMenu1 = new TPopupMenu(this, "PopupMenu1", this);
    Novo1 = addMenuItem(this, PopupMenu1, "Novo1", "&Novo", QKeySequence(Qt::Key_Insert));
    Grava1 = addMenuItem(this, PopupMenu1, "Grava1", "&Grava", QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = addMenuItem(this, PopupMenu1, "N1", "-");
    Sair1 = addMenuItem(this, PopupMenu1, "Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
    PopupMenu = PopupMenu1;

    PopupMenu2 = new TPopupMenu(this, "PopupMenu2", this);
    Adiciona1 = addMenuItem(this, PopupMenu2, "Adiciona1", "&Adiciona", QKeySequence(Qt::Key_Insert));
    Modifica1 = addMenuItem(this, PopupMenu2, "Modifica1", "&Modifica", QKeySequence(Qt::Key_Return));
    Exclui1 = addMenuItem(this, PopupMenu2, "Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));

    siLang_F_DetailGrid5 = Own(this, new TsiLang(this), "siLang_F_DetailGrid5");
    TsiLang* lang = siLang_F_DetailGrid5;
    lang->addString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    lang->addString("IDS_1",
                    {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"});
    for (const char* name : {"B_Novo", "Novo1"}) lang->addProperty(name, "caption", {"&Novo", "&Nuevo", "&New"});
    for (const char* name : {"B_Sair", "Sair1"}) lang->addProperty(name, "caption", {"&Sair", "&Salir", "E&xit"});
    lang->addProperty("Adiciona1", "caption", {"&Adiciona", "&Añade", "&Adds"});
    lang->addProperty("Exclui1", "caption", {"&Exclui", "&Borra", "&Delete"});
    // The design gave these in Portuguese only: a clerk working in Spanish or
    // English reads them in his language too, and the hints with them.
    for (const char* name : {"B_Grava", "Grava1"}) lang->addProperty(name, "caption", {"&Grava", "&Graba", "&Save"});
    lang->addProperty("Modifica1", "caption", {"&Modifica", "&Modifica", "&Change"});
    lang->addProperty("B_Novo", "hint", {"Gravar e inserir um registro", "Graba e inserta otro registro", "Save and add another record"});
    lang->addProperty("B_Grava", "hint", {"Gravar e fechar a tela", "Graba y cierra la pantalla", "Save and close"});
    lang->addProperty("B_Sair", "hint", {"Fechar a janela", "Cierra la ventana", "Close the window"});
    // The message boxes' texts as the design holds them: the platform's
    // English in the first column, nothing in the others. The platform's
    // boxes take their captions from the dispatcher's language, not from here.
    lang->addString("SMsgDlgConfirm", {"Confirm", {}, {}});
    lang->addString("SMsgDlgError", {"Error", {}, {}});
    lang->addString("SMsgDlgInformation", {"Information", {}, {}});
    lang->addString("SMsgDlgWarning", {"Warning", {}, {}});
    lang->addString("SMsgDlgYes", {"&Yes", {}, {}});
    lang->addString("SMsgDlgNo", {"&No", {}, {}});
    lang->addString("SMsgDlgCancel", {"Cancel", {}, {}});
    lang->addString("SMsgDlgOK", {"OK", {}, {}});
    lang->addString("SMsgDlgAbort", {"&Abort", {}, {}});

    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    Novo1->OnClick = [this](QObject* s) { Novo1Click(s); };
    Grava1->OnClick = [this](QObject* s) { Grava1Click(s); };
    Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnActivate = [this](QObject* s) { FormActivate(s); };
    OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

// Called here, while this class's members still exist; a descendant's own part is already
// destroyed by now.
TF_DetailGrid5::~TF_DetailGrid5() { runDestroyHandler(); }

// MainTable must be set. An unknown name raises EDatabaseError, and since Grava and ExcluiRegistro
// call this inside their try block, it is handled there like a failed save or delete.
TDatabase* TF_DetailGrid5::bancoDe() const
{
    TDatabase* banco = TDatabase::find(MainTable->DatabaseName);
    if (!banco) throw EDatabaseError(("Banco de dados desconhecido: " + MainTable->DatabaseName).toStdString());
    return banco;
}

void TF_DetailGrid5::LeDireitosDoUsuario()
{
    const TDireitos direitos = LeDireitos();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
}

// Opens the form on a new row. The states saved by an earlier read-only pass are put back first
// and SaveObjectsNow is cleared, so FormActivate does not lock this showing. If the form closes
// with the row still in insert or edit state, Cancel drops it.
void TF_DetailGrid5::NovoRegistro(TQuery* MTable)
{
    MainTable = MTable;
    LeDireitosDoUsuario();
    SavedObjects.Restaura(OnShow);
    SaveObjectsNow = false;
    somenteLeitura_.libera();
    Novo();
    ShowModal();
    if (editando(MainTable)) MainTable->Cancel();
}

// Opens the form on the current row. Without the change right SaveObjectsNow is only armed here;
// the locking itself waits for FormActivate.
void TF_DetailGrid5::AlteraRegistro(TQuery* MTable)
{
    MainTable = MTable;
    LeDireitosDoUsuario();
    // An empty OnShow is taken from the first saved entry, in time for ShowModal to run it.
    if (!OnShow && SavedObjects.Count() > 0) OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    // Released before the showing as well as after it, because an exception out of ShowModal skips
    // the second call.
    somenteLeitura_.libera();
    Altera();
    ShowModal();
    somenteLeitura_.libera();
    if (editando(MainTable)) MainTable->Cancel();
}

// Without Pergunta the caller's Retorno decides, so it must arrive as mrYes for the row to go; any
// other value returns before MainTable is touched.
void TF_DetailGrid5::ExcluiRegistro(TQuery* MTable, bool Pergunta, int& Retorno)
{
    if (Pergunta) Retorno = MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_0"), mtConfirmation, mbYesNo);
    if (Retorno != mrYes) return;
    MainTable = MTable;
    try {
        // Leaving the try block destroys the transaction object before the catch body starts,
        // which is what puts the rollback ahead of Cancela.
        TTransaction transacao(*bancoDe());
        MainTable->Delete();
        MainTable->ApplyUpdates();
        if (OnCommit) OnCommit(true);
        transacao.Commit();
    } catch (...) {
        Cancela();  // after the rollback: the deleted row comes back
        throw;
    }
    MainTable->CommitUpdates();
}

// Shows the current row without putting it into edit state or reading the rights. The enabled
// states are remembered rather than set to true afterwards, as a read-only pass may already have
// switched them off. The menu items are disabled along with the buttons, so that their shortcuts
// do not fire.
void TF_DetailGrid5::ConsultaRegistro(TQuery* MTable)
{
    MainTable = MTable;
    const bool grava = Grava1->isEnabled();
    const bool novo = Novo1->isEnabled();
    for (QAction* item : {static_cast<QAction*>(Grava1), static_cast<QAction*>(Novo1)}) item->setEnabled(false);
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    ShowModal();
    B_Grava->setEnabled(grava);
    Grava1->setEnabled(grava);
    B_Novo->setEnabled(novo);
    Novo1->setEnabled(novo);
}

void TF_DetailGrid5::Novo() { MainTable->Insert(); }

void TF_DetailGrid5::Altera() { MainTable->Edit(); }

// Posts the row, applies it, lets OnCommit add its own work and then commits, so an exception from
// OnCommit still undoes the row on the server. CommitUpdates waits until the commit has succeeded.
void TF_DetailGrid5::Grava()
{
    try {
        TTransaction transacao(*bancoDe());
        MainTable->Post();
        MainTable->ApplyUpdates();
        if (OnCommit) OnCommit(false);
        transacao.Commit();
    } catch (...) {
        Altera();  // after the rollback: back into edit with what the user typed
        throw;
    }
    MainTable->CommitUpdates();
}

void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

// Makes the focused control finish before a save. Taking the focus away hands its value to the
// field; then the exit handler of a TDBEdit is called directly, so an exception it throws reaches
// the caller and stops the save. The guard gives back handler and focus on either way out, and the
// QPointers turn null if the control is deleted meanwhile.
void TF_DetailGrid5::ExecutaOnExit()
{
    QPointer<QWidget> focado = ActiveControl();
    QPointer<TDBEdit> edit = qobject_cast<TDBEdit*>(focado.data());
    // The exit handler runs once, below, not again when the focus leaves.
    TNotifyEvent aoSair;
    if (edit) aoSair = std::exchange(edit->OnExit, nullptr);
    auto restaura = qScopeGuard([&] {
        if (edit) edit->OnExit = aoSair;
        if (podeFocar(focado)) focado->setFocus(Qt::OtherFocusReason);
    });
    setActiveControl(nullptr);
    if (edit && aoSair) aoSair(edit);
}

void TF_DetailGrid5::CliqueTitulo(TColumn* Column)
{
    TCursorGuard cursor(Qt::WaitCursor);
    const QString campo = Column->FieldName();
    ordenaPeloTitulo(Column->Grid()->DataSource(), campo, {}, OrdemTitulo::RegraWhere::SemSecaoDeOrdem);
}

void TF_DetailGrid5::B_NovoClick(QObject*)
{
    ExecutaOnExit();
    Grava();
    Novo();
    // The form is already visible, so no show event comes; the handler is called by hand to
    // initialise the new row, with B_Novo as sender.
    if (OnShow) OnShow(B_Novo);
}

void TF_DetailGrid5::B_GravaClick(QObject*)
{
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(QObject*) { Close(); }

void TF_DetailGrid5::Novo1Click(QObject*) { B_Novo->Click(); }
void TF_DetailGrid5::Grava1Click(QObject*) { B_Grava->Click(); }
void TF_DetailGrid5::Sair1Click(QObject*) { B_Sair->Click(); }

void TF_DetailGrid5::FormCreate(QObject*)
{
    OnCommit = [](bool) {};
    // Only the default: a descendant may choose another control later, and FormShow copes with
    // null.
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(QObject*)
{
    if (podeFocar(FirstTabField)) FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::FormActivate(QObject*)
{
    if (!SaveObjectsNow) return;
    // Disarmed first: bringing the form to the front may activate it again.
    SaveObjectsNow = false;
    Show();
    // A second pass on the same instance would record the locked states as
    // the ones to put back: the first record is put back before recording.
    if (SavedObjects.Count() > 0) SavedObjects.Restaura(OnShow);
    // B_Sair and Sair1 are named as exceptions, so the user can still leave the locked form.
    SavedObjects.Grava(OnShow, ownedComponents(this), {"B_Sair", "Sair1"});
    // Nothing typed here can be saved: the record must not look editable.
    somenteLeitura_.trava(this);
}

void TF_DetailGrid5::FormClose(QObject*, TCloseAction& Action)
{
    if (!MainTable || NO_Update) return;
    // Moves a value still being typed into its field, or the check on the next line could miss it.
    if (editando(MainTable)) ExecutaOnExit();
    // Without cached updates, or with nothing pending and the record unmodified, the form closes
    // without a question.
    if (!MainTable->CachedUpdates || !(MainTable->UpdatesPending() || RegistroModificado(MainTable))) return;
    switch (MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), mtConfirmation, mbYesNoCancel)) {
    case mrCancel: Action = caNone; break;
    case mrYes: Grava(); break;
    case mrNo: Cancela(); break;
    default: break;
    }
}

void TF_DetailGrid5::FormKeyPress(QObject*, QChar& Key) { applyEnterRule(this, Key, true); }
