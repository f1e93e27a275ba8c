/*
 * Runs the list of records: toolbar, menu, filter strip and the query behind the grid. FormShow
 * reads the user's rights and then opens MainTable; opening, posting and deleting each lead back
 * to Ativa_Desativa_Botoes, which sets the buttons from rows and rights. After an open, a timer
 * fetches further rows packet by packet between user events. Q_Criterio_Filtro2 holds the filter
 * in force: the filter dialog works on a copy, mostraFiltroAtivo puts the criteria into words, and
 * LimpaFiltro empties them and rebuilds the statement.
 */
#include "C_EntryGrid5.h"
#include "C_Form5.h"
#include "Direitos.h"
#include "FormParts.h"
#include "data/Contexto.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "dialogs/C_FiltroGlobal2.h"
#include "dialogs/FiltroSql.h"
#include "grid/CxGridBandedTableView.h"
#include "grid/DBGrid.h"
#include "lang/Lang.h"
#include "reports/ListingPreview.h"
#include "ui/Application.h"
#include "ui/Bevel.h"
#include "ui/Component.h"
#include "ui/Label.h"
#include "ui/Menu.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include "ui/ToolStripFrame.h"
#include <QHBoxLayout>
#include <algorithm>
#include <QScopeGuard>
#include <QTimer>
#include <stdexcept>

namespace {

// Copies every row, field by position, into `destino` emptied by reopening.
void copiaCriterios(TDataSet* origem, TDataSet* destino)
{
    destino->Close();
    destino->Open();
    // The source is walked to its end and left there; a caller that needs a current row has to
    // move it back.
    origem->First();
    while (!origem->Eof()) {
        destino->Append();
        // The target must have the same field order as the source and at least as many fields,
        // since names are not compared.
        for (int i = 0; i < origem->FieldCount(); ++i) destino->Fields(i)->setValue(origem->Fields(i)->Value());
        destino->Post();
        origem->Next();
    }
}

}  // namespace

// Runs the create handler once the parts and handlers below are in place; the protected
// constructor leaves that to the class that calls it.
TF_EntryGrid5::TF_EntryGrid5(QObject* owner) : TF_EntryGrid5(owner, Inherited)
{
    runCreateHandler();
}

TF_EntryGrid5::TF_EntryGrid5(QObject* owner, TInheritedTag) : TForm(owner)
{
    setObjectName("F_EntryGrid5");
    setCaption("EntryGrid5");
    setClientSize(619, 323);
    Position = poScreenCenter;
    KeyPreview = false;

    Template_Panel1 = new TPanel(this, "Template_Panel1", this);
    Template_Panel1->setBevelOuter(bvNone);
    Template_Panel1->resize(width(), kToolStripHeight + 4);
    Template_Panel1->setAlign(alTop);

    pnlFiltroAtivo = new TPanel(this, "pnlFiltroAtivo", this);
    pnlFiltroAtivo->setBevelOuter(bvNone);
    pnlFiltroAtivo->setColor(QColor(255, 243, 191));
    pnlFiltroAtivo->resize(width(), 26);
    pnlFiltroAtivo->setAlign(alTop);
    // Stays hidden until mostraFiltroAtivo finds a criterion to show.
    pnlFiltroAtivo->hide();
    B_LimpaFiltro = new TSpeedButton(this, "B_LimpaFiltro", pnlFiltroAtivo);
    B_LimpaFiltro->setCaption(tr("Limpar filtro"));
    B_LimpaFiltro->setGlyph("cancel");
    B_LimpaFiltro->setLayout(blGlyphLeft);
    B_LimpaFiltro->setToolTip(tr("Mostra de novo todas as linhas (o filtro some)"));
    B_LimpaFiltro->OnClick = [this](QObject*) { LimpaFiltro(); };
    lblFiltroAtivo = new TLabel(this, "lblFiltroAtivo", pnlFiltroAtivo);
    lblFiltroAtivo->setBold(true);
    lblFiltroAtivo->setFontColor(QColor(120, 70, 0));
    auto* linhaFiltro = new QHBoxLayout(pnlFiltroAtivo);
    linhaFiltro->setContentsMargins(8, 2, 8, 2);
    // The stretch of 1 gives the label the spare width, so the button keeps its size at the right.
    linhaFiltro->addWidget(lblFiltroAtivo, 1);
    linhaFiltro->addWidget(B_LimpaFiltro);

    const ToolStripFrame strip = makeToolStripFrame(this, Template_Panel1);
    Panel_ToolBar = strip.Panel_ToolBar;
    Bevel_Panel = strip.Bevel_Panel;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;

    Template_Separator1 = new TToolButton(this, "Template_Separator1", ToolBar1, tbsSeparator, 5);
    // The numbers rise by 65 a button and by 8 more across a divider: 5, 70, 135, then 135 + 65 +
    // 8 = 208, and later 403 + 65 + 8 = 476. The step to 273 belongs to B_Pesquisa_Principal even
    // while it is hidden.
    B_Novo = addStripButton(this, ToolBar1, "B_Novo", 5, "&Novo", "Cria um novo registro", "new");
    B_Novo->ShowHint = false;
    B_Altera = addStripButton(this, ToolBar1, "B_Altera", 70, "&Altera", "Altera o registro corrente", "edit");
    B_Exclui = addStripButton(this, ToolBar1, "B_Exclui", 135, "&Exclui", "Exclui o registro corrente", "delete");
    Template_Separator2 = new TToolButton(this, "Template_Separator2", ToolBar1, tbsDivider, 8);
    B_Localiza = addStripButton(this, ToolBar1, "B_Localiza", 208, "&Localiza", "Localiza um registro", "find");
    B_Localiza->ShowHint = false;
    B_Pesquisa_Principal =
        addStripButton(this, ToolBar1, "B_Pesquisa_Principal", 273, "&Pesquisa", "Localiza um registro", "find");
    B_Pesquisa_Principal->ShowHint = false;
    // No click handler is wired to it here, so a form that shows this button must also set its
    // OnClick.
    B_Pesquisa_Principal->hide();
    B_Filtro = addStripButton(this, ToolBar1, "B_Filtro", 338, "&Filtro", "Filtra os dados", "filter");
    B_Print = addStripButton(this, ToolBar1, "B_Print", 403, "&Imprime", "Imprime relatório de conferência", "print");
    Template_Separator3 = new TToolButton(this, "Template_Separator3", ToolBar1, tbsDivider, 8);
    B_Sair = addStripButton(this, ToolBar1, "B_Sair", 476, "&Sair", "Fechar a janela", "exit");

    PopupMenu1 = new TPopupMenu(this, "PopupMenu1", this);
    Novo1 = addMenuItem(this, PopupMenu1, "Novo1", "&Novo", QKeySequence(Qt::Key_Insert));
    Altera1 = addMenuItem(this, PopupMenu1, "Altera1", "&Altera", QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = addMenuItem(this, PopupMenu1, "Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    N1 = addMenuItem(this, PopupMenu1, "N1", "-");
    Filtro1 = addMenuItem(this, PopupMenu1, "Filtro1", "&Filtro", QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = addMenuItem(this, PopupMenu1, "Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = addMenuItem(this, PopupMenu1, "N2", "-");
    Sair1 = addMenuItem(this, PopupMenu1, "Sair1", "&Sair", QKeySequence(Qt::ALT | Qt::Key_F4));
    PopupMenu = PopupMenu1;

    UPD_MainTable = Own(this, new TUpdateSQL(this), "UPD_MainTable");
    MainTable = Own(this, new TQuery(this), "MainTable");
    MainTable->DatabaseName = "Data_Base";
    // Changes stay in the client until ApplyUpdates, which lets the record editor apply them
    // inside a transaction and take them back when it fails.
    MainTable->CachedUpdates = true;
    MainTable->UpdateObject = UPD_MainTable;
    // Open need not bring the whole result: while the query still reports Reading, the timer below
    // asks for the next packet.
    MainTable->PacketRecords = kLinhasPorLeitura;
    leitura_ = new QTimer(this);
    // Single shot with interval 0: it fires once the waiting window events are handled, and
    // leProximoPacote starts it again for each further packet. Painting and clicks therefore get
    // their turn during a long read.
    leitura_->setSingleShot(true);
    leitura_->setInterval(0);
    connect(leitura_, &QTimer::timeout, this, [this] { Application()->dispatch(this, [this] { leProximoPacote(); }); });
    DS_MainTable = Own(this, new TDataSource(this), "DS_MainTable");
    DS_MainTable->setDataSet(MainTable);

    // The criteria in force live in the form, because the filter dialog is created anew for each
    // use.
    const ListaCriterios criterios = criaListaCriterios(this, "Q_Criterio_Filtro2", "Upd_Criterio");
    Q_Criterio_Filtro2 = criterios.query;
    Upd_Criterio = criterios.atualizacao;

    siLang_F_EntryGrid5 = Own(this, new TsiLang(this), "siLang_F_EntryGrid5");
    TsiLang* lang = siLang_F_EntryGrid5;
    // The texts stand in the order Portuguese, Spanish, English. A button and its menu item share
    // one set, so their captions stay alike.
    const Texts novo{"&Novo", "&Nuevo", "&New"}, altera{"&Altera", "&Edita", "&Edit"},
        exclui{"&Exclui", "&Borra", "&Delete"}, filtro{"&Filtro", "&Filtro", "&Filter"},
        imprime{"&Imprime", "&Imprime", "&Print"}, sair{"&Sair", "&Salir", "E&xit"};
    for (const char* name : {"B_Novo", "Novo1"}) lang->addProperty(name, "caption", novo);
    for (const char* name : {"B_Altera", "Altera1"}) lang->addProperty(name, "caption", altera);
    for (const char* name : {"B_Exclui", "Exclui1"}) lang->addProperty(name, "caption", exclui);
    lang->addProperty("B_Localiza", "caption", {"&Localiza", "En&contra", "&Find"});
    for (const char* name : {"B_Filtro", "Filtro1"}) lang->addProperty(name, "caption", filtro);
    for (const char* name : {"B_Print", "Imprime1"}) lang->addProperty(name, "caption", imprime);
    for (const char* name : {"B_Sair", "Sair1"}) lang->addProperty(name, "caption", sair);
    lang->addString("IDS_0", {"Listagem ", "Listado", "Report"});
    // The hints, given by the design in Portuguese only.
    lang->addProperty("B_Novo", "hint", {"Cria um novo registro", "Crea un registro nuevo", "Create a new record"});
    lang->addProperty("B_Altera", "hint", {"Altera o registro corrente", "Edita el registro actual", "Change the current record"});
    lang->addProperty("B_Exclui", "hint", {"Exclui o registro corrente", "Borra el registro actual", "Delete the current record"});
    lang->addProperty("B_Localiza", "hint", {"Localiza um registro", "Busca un registro", "Find a record"});
    lang->addProperty("B_Filtro", "hint", {"Filtra os dados", "Filtra los datos", "Filter the data"});
    lang->addProperty("B_Print", "hint", {"Imprime relatório de conferência", "Imprime el informe de control", "Print the check report"});
    lang->addProperty("B_Sair", "hint", {"Fechar a janela", "Cierra la ventana", "Close the window"});
    // The message boxes' texts as the design holds them (the platform's
    // English where a language gives none).
    lang->addString("SMsgDlgConfirm", {"Confirmação", "Confirm", "Confirm"});
    lang->addString("SMsgDlgError", {"Erro", "Error", "Error"});
    lang->addString("SMsgDlgInformation", {"Informação", "Informacíon", "Information"});
    lang->addString("SMsgDlgWarning", {"Advertência", "Warning", "Warning"});
    lang->addString("SMsgDlgYes", {"&Sim", "&Si", "&Yes"});
    lang->addString("SMsgDlgNo", {"&Não", "&No", "&No"});
    lang->addString("SMsgDlgCancel", {"Cancela", "Cancela", "Cancel"});
    lang->addString("SMsgDlgOK", {"OK", "OK", "OK"});
    lang->addString("SMsgDlgAbort", {"&Aborta", "&Abort", "&Abort"});

    // B_Novo gets no handler in this block: it must be set by the form built on this one, and
    // Novo1 then reaches it through B_Novo->Click().
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    B_Filtro->OnClick = [this](QObject* s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](QObject* s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    Novo1->OnClick = [this](QObject* s) { Novo1Click(s); };
    Altera1->OnClick = [this](QObject* s) { Altera1Click(s); };
    Exclui1->OnClick = [this](QObject* s) { Exclui1Click(s); };
    Filtro1->OnClick = [this](QObject* s) { Filtro1Click(s); };
    Imprime1->OnClick = [this](QObject* s) { Imprime1Click(s); };
    Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
    MainTable->AfterOpen = [this](TDataSet* d) { MainTableAfterOpen(d); };
    MainTable->AfterPost = [this](TDataSet* d) { MainTableAfterPost(d); };
    MainTable->AfterDelete = [this](TDataSet* d) { MainTableAfterDelete(d); };
    // Bound during construction, before the create handler runs, so that a descendant's
    // constructor can still replace them.
    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
    OnDestroy = [this](QObject* s) { FormDestroy(s); };
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

// The destroy handler leads to FormDestroy, which closes MainTable; the query is freed with its
// owner, so it still exists at this point.
TF_EntryGrid5::~TF_EntryGrid5() { runDestroyHandler(); }

void TF_EntryGrid5::FormCreate(QObject*) {}

// The rights must be read before MainTable opens: opening calls Ativa_Desativa_Botoes, which uses
// them, and in the other order the buttons would first be set from old values.
void TF_EntryGrid5::FormShow(QObject*)
{
    Q_Criterio_Filtro2->Open();
    // Lets waiting events, such as the window's first painting, run before the main query keeps
    // the thread busy.
    ProcessMessages();
    const TDireitos direitos = LeDireitos();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

// Closing the form drops the filter criteria, as that list is empty when reopened. MainTable stays
// open until FormDestroy.
void TF_EntryGrid5::FormClose(QObject*, TCloseAction&) { Q_Criterio_Filtro2->Close(); }

void TF_EntryGrid5::FormDestroy(QObject*) { MainTable->Close(); }

void TF_EntryGrid5::FormKeyPress(QObject*, QChar& Key) { applyEnterRule(this, Key, false); }

// Sets the buttons from the rows and the rights. B_Altera does not look at NO_Update, since the
// record editor opens read-only for a user without that right. With an empty table and no
// restriction, B_Novo is enabled while B_Altera, B_Print and B_Exclui, if visible, are disabled.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    // A hidden button keeps whatever state its descendant gave it.
    const bool temLinhas = MainTable->Active() && !MainTable->IsEmpty();
    if (B_Altera->Visible()) B_Altera->setEnabled(temLinhas);
    if (B_Print->Visible()) B_Print->setEnabled(temLinhas);
    if (B_Exclui->Visible()) B_Exclui->setEnabled(temLinhas && !NO_Delete);
    // The menu items copy the buttons last, after their states are settled, so that a shortcut is
    // refused whenever its button is disabled.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::MainTableAfterOpen(TDataSet*)
{
    Ativa_Desativa_Botoes();
    // Starting a timer that is already waiting only restarts it, so reopening in the middle of a
    // read leaves one chain of reads, not two.
    if (MainTable->Reading()) leitura_->start();
}

// Reads one packet and arms the timer again while rows remain. An exception from GetNextPacket
// skips the restart, so this chain of reads ends there.
void TF_EntryGrid5::leProximoPacote()
{
    MainTable->GetNextPacket();
    if (MainTable->Reading()) leitura_->start();
}
void TF_EntryGrid5::MainTableAfterPost(TDataSet*) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(TDataSet*) { Ativa_Desativa_Botoes(); }

// Passes an empty direction, unlike CliqueTituloCxGrid, which chooses between ASC and DESC. The
// guard puts the cursor back even if reordering throws.
void TF_EntryGrid5::CliqueTitulo(TColumn* Column)
{
    TCursorGuard cursor(Qt::WaitCursor);
    const QString campo = Column->FieldName();
    ordenaPeloTitulo(Column->Grid()->DataSource(), campo, {}, OrdemTitulo::RegraWhere::SemMarcaNoTexto);
}

// Reorders the list by a column of the view and turns the direction round on a repeated click.
// Column may be null; pGrid may not, as its name is needed further down.
void TF_EntryGrid5::CliqueTituloCxGrid(TcxGridDBTableView* pGrid, TcxGridDBColumn* Column)
{
    TCursorGuard cursor(Qt::WaitCursor);
    // The clicked title decides, as the arrow the view then draws on it; the
    // focused column only when no title was clicked.
    TcxGridDBColumn* coluna = Column ? Column : pGrid->FocusedColumn();
    // A view with no focused column has nothing to sort by.
    if (!coluna) return;
    // The name as the server returned it, whatever case the column was bound with.
    const QString campo = coluna->Field() ? coluna->Field()->FieldName() : coluna->FieldName();
    // Only a column now sorted ascending asks for DESC; an unsorted or descending one asks for
    // ASC. Repeated clicks on a new title thus give ASC, DESC, ASC, as long as the view records
    // each order.
    const QString direcao = Iif(coluna->SortOrder() == soAscending, "DESC", "ASC").toString();
    // The view is looked up by object name among this form's components, so it must be named and
    // belong to the form. A name that leads to nothing, or to another type, ends in the exception.
    auto* view = qobject_cast<TcxGridDBTableView*>(FindComponent(this, pGrid->objectName()));
    if (!view) throw std::runtime_error("A grade não é um componente do formulário.");
    ordenaPeloTitulo(view->DataSource(), campo, direcao, OrdemTitulo::RegraWhere::SemMarcaNoTexto);
}

// The base list has no editor to open, so this and B_ExcluiClick do nothing until a form built on
// it supplies the action.
void TF_EntryGrid5::B_AlteraClick(QObject*) {}

void TF_EntryGrid5::B_ExcluiClick(QObject*) {}

// A control being edited hands its value to its field before the search.
void TF_EntryGrid5::B_LocalizaClick(QObject*) { setActiveControl(nullptr); }

// Lets the user edit the filter in a dialog. The criteria are copied in and, only when OK is set,
// copied back, so a cancelled dialog leaves the form's own list and the strip as they were.
// Rotulos has to be filled before Filtro runs the dialog on MainTable.
void TF_EntryGrid5::B_FiltroClick(QObject*)
{
    F_FiltroGlobal2 = new TF_FiltroGlobal2(this);
    // Runs on an exception too, so F_FiltroGlobal2 does not keep pointing at a released dialog.
    // The null check covers a pointer cleared while the dialog was open.
    auto release = qScopeGuard([this] {
        if (F_FiltroGlobal2) F_FiltroGlobal2->Release();
        F_FiltroGlobal2 = nullptr;
    });
    copiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
    F_FiltroGlobal2->Rotulos = rotulosDaGrade();
    F_FiltroGlobal2->Filtro(MainTable);
    if (F_FiltroGlobal2->OK) {
        copiaCriterios(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
        mostraFiltroAtivo();
    }
}

// Turns the criteria rows into one sentence for the strip: field, operator in lower case, then the
// values that are filled in. With VALOR1 10 and VALOR2 20 the piece ends in "10 e 20". No rows
// give an empty list, and that hides the strip.
void TF_EntryGrid5::mostraFiltroAtivo()
{
    QStringList criterios;
    for (Q_Criterio_Filtro2->First(); !Q_Criterio_Filtro2->Eof(); Q_Criterio_Filtro2->Next()) {
        auto valor = [this](const char* campo) { return Q_Criterio_Filtro2->FieldByName(campo).AsString().trimmed(); };
        // The first criterion has nothing before it to be joined to, so its CONECTOR is left out.
        QString texto = criterios.isEmpty() ? QString() : FiltroSql::palavraTraduzida(valor("CONECTOR")) + ' ';
        texto += valor("CAMPO") + ' ' + FiltroSql::palavraTraduzida(valor("OPERADOR")).toLower();
        if (!valor("VALOR1").isEmpty()) texto += ' ' + valor("VALOR1");
        if (!valor("VALOR2").isEmpty()) texto += ' ' + tr("e") + ' ' + valor("VALOR2");
        criterios << texto;
    }
    // The loop stops past the last row; this puts the list back on a real one.
    Q_Criterio_Filtro2->First();
    // The joined text goes in through a single arg call, so a value containing %1 is shown as
    // typed and not taken for a place marker.
    lblFiltroAtivo->setCaption(tr("Filtro ativo: %1").arg(criterios.join(' ')));
    // The strip is one line high, so a long filter can be read in full in the hint.
    lblFiltroAtivo->setToolTip(lblFiltroAtivo->Caption());
    pnlFiltroAtivo->setVisible(!criterios.isEmpty());
}

// Removes the filter in three steps: empty the criteria by reopening their list, run the statement
// without conditions, refresh the strip. The criteria must go before mostraFiltroAtivo, which
// hides the strip only when it finds none. Opening MainTable also resets the buttons and the
// packet reading through AfterOpen.
void TF_EntryGrid5::LimpaFiltro()
{
    TCursorGuard cursor(Qt::WaitCursor);
    Q_Criterio_Filtro2->Close();
    Q_Criterio_Filtro2->Open();
    // No criteria: the statement loses its WHERE section and keeps its order.
    const FiltroSql::Resultado semFiltro =
        FiltroSql::monta(MainTable->SQL.lines(), {}, [](const QString& c) { return FiltroSql::Campo{c, {}}; });
    MainTable->SQL.Assign(semFiltro.linhas);
    MainTable->Open();
    mostraFiltroAtivo();
}

// Gives the filter dialog pairs of label and field name taken from the grid's columns. The banded
// view is preferred, then the plain view, then Grid; a form with none of them gets an empty list.
QList<QPair<QString, QString>> TF_EntryGrid5::rotulosDaGrade() const
{
    struct Coluna {
        QString titulo, grupo, campo;
    };
    QList<Coluna> colunas;
    if (cxGridBandTV) {
        for (int i = 0; i < cxGridBandTV->ColumnCount(); ++i) {
            auto* c = qobject_cast<TcxGridDBBandedColumn*>(cxGridBandTV->Columns(i));
            // Hidden columns, image columns and columns without a field are skipped, as there is
            // nothing the user could recognise and filter by. The cast also drops a column of
            // another type.
            if (!c || !c->Visible() || c->isImageColumn() || c->FieldName().isEmpty()) continue;
            colunas.append({c->Caption(), cxGridBandTV->Bands(c->BandIndex()).Caption, c->FieldName()});
        }
    } else if (cxGridTV) {
        for (int i = 0; i < cxGridTV->ColumnCount(); ++i) {
            TcxGridDBColumn* c = cxGridTV->Columns(i);
            if (c->Visible() && !c->isImageColumn() && !c->FieldName().isEmpty())
                colunas.append({c->Caption(), QString(), c->FieldName()});
        }
    } else if (Grid) {
        for (int i = 0; i < Grid->ColumnCount(); ++i)
            colunas.append({Grid->Columns(i)->Caption(), QString(), Grid->Columns(i)->FieldName()});
    }
    QList<QPair<QString, QString>> rotulos;
    for (const Coluna& c : colunas) {
        // The count includes the column itself, so 1 means the title is unique. Two columns titled
        // "Peso" in the bands "Entrada" and "Saída" become "Entrada - Peso" and "Saída - Peso";
        // only the banded view supplies a band name.
        const auto repetidos = std::count_if(colunas.begin(), colunas.end(), [&](const Coluna& o) { return o.titulo == c.titulo; });
        const QString rotulo = repetidos > 1 && !c.grupo.isEmpty() ? c.grupo + " - " + c.titulo : c.titulo;
        // The cut at 30 characters counts the band too: "Entrada - " uses 10 and leaves 20 for the
        // title.
        rotulos.append({rotulo.left(30), c.campo});
    }
    return rotulos;
}

void TF_EntryGrid5::B_PrintClick(QObject*)
{
    MainTable->FetchAll();  // the listing shows every row
    ImprimeListagem(Grid, cxGridTV, cxGridBandTV, siLang_F_EntryGrid5->GetTextOrDefault("IDS_0") + Caption(), this);
}

void TF_EntryGrid5::B_SairClick(QObject*) { Close(); }

// The menu items press their buttons instead of calling the handlers, so an OnClick that a
// descendant puts on a button serves the menu and its shortcut as well.
void TF_EntryGrid5::Novo1Click(QObject*) { B_Novo->Click(); }
void TF_EntryGrid5::Altera1Click(QObject*) { B_Altera->Click(); }
void TF_EntryGrid5::Exclui1Click(QObject*) { B_Exclui->Click(); }
void TF_EntryGrid5::Filtro1Click(QObject*) { B_Filtro->Click(); }
void TF_EntryGrid5::Imprime1Click(QObject*) { B_Print->Click(); }
void TF_EntryGrid5::Sair1Click(QObject*) { B_Sair->Click(); }
