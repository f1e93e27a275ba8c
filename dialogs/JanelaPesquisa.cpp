/*
 * Builds the lookup dialogs and runs their searches. The free functions make the buttons, grid,
 * menus and search panel, and rewrite the query's SQL through PesquisaSql before opening it again;
 * the two form classes put these parts together and wire the events. A derived form first runs the
 * constructors, then calls montaGrade or montaGradeDoPainel, which create the grid and menus. A
 * lookup then goes through abre, which opens the statement and notes its text fields, and escolhe,
 * which shows the form and reads the chosen value.
 */
#include "JanelaPesquisa.h"
#include "PesquisaSql.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/DBGrid.h"
#include "ui/Application.h"
#include "ui/ComboBox.h"
#include "ui/Component.h"
#include "ui/Edit.h"
#include "ui/Menu.h"
#include "ui/MessageBox.h"
#include "ui/Panel.h"
#include "ui/RadioGroup.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include "ui/ToolStripFrame.h"
#include <QAbstractItemModel>
#include <QHeaderView>

namespace JanelaPesquisa {

TSpeedButton* botao(TForm* form, TToolBar* barra, const QString& nome, const QString& legenda,
                    const QString& figura, int esquerda)
{
    auto* b = new TSpeedButton(form, nome, barra);
    makeToolStripButton(b, esquerda, legenda, QString(), figura);
    return b;
}

TDBGrid* grade(TForm* form, QWidget* pai)
{
    auto* g = new TDBGrid(form, "DBGrid1", pai);
    g->Options = dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgTitleClick;
    g->setReadOnly(true);
    // Starts from the header's present font, so only the weight changes.
    QFont negrito = g->horizontalHeader()->font();
    negrito.setBold(true);
    g->horizontalHeader()->setFont(negrito);
    g->setAlign(alClient);
    // Columns as wide as what they show (within reason); the last one fills the rest.
    g->horizontalHeader()->setStretchLastSection(true);
    // Runs after each reset of the model the grid has at this moment, as when a query brings new
    // columns. A column needing 500 pixels is cut to 320 and one needing 180 keeps it. With g as
    // the context object, Qt drops the connection when the grid is destroyed.
    QObject::connect(g->model(), &QAbstractItemModel::modelReset, g, [g] {
        g->resizeColumnsToContents();
        for (int i = 0; i < g->ColumnCount(); ++i)
            if (g->columnWidth(i) > 320) g->setColumnWidth(i, 320);
        g->horizontalHeader()->setStretchLastSection(false);  // sized by hand: stretch again
        g->horizontalHeader()->setStretchLastSection(true);
    });
    return g;
}

// The items come without handlers: montaGrade sets those of OK1 and Cancela1, and Pesquisar1 still
// needs one from the form.
MenuDaGrade menuDaGrade(TForm* form, const QString& pesquisar)
{
    MenuDaGrade m;
    m.menu = new TPopupMenu(form, "PopupMenu1", form);
    m.pesquisar = new TMenuItem(form, "Pesquisar1", m.menu);
    m.pesquisar->setCaption(pesquisar);
    m.pesquisar->setShortCut(QKeySequence(Qt::Key_F3));
    (new TMenuItem(form, "N1", m.menu))->setCaption("-");
    m.ok = new TMenuItem(form, "OK1", m.menu);
    m.ok->setCaption("OK");
    m.ok->setShortCut(QKeySequence(Qt::Key_Return));
    m.cancela = new TMenuItem(form, "Cancela1", m.menu);
    m.cancela->setCaption("Cancela");
    m.cancela->setShortCut(QKeySequence(Qt::Key_Escape));
    return m;
}

// When two columns carry the same name, the later one decides, as insert overwrites the entry.
QHash<QString, bool> camposTexto(const TDataSet& consulta)
{
    QHash<QString, bool> campos;
    for (int i = 0; i < consulta.FieldCount(); ++i) {
        const TField* f = consulta.Fields(i);
        campos.insert(f->FieldName(), f->DataType() == ftString || f->DataType() == ftMemo);
    }
    return campos;
}

// Returns quietly for an acceptable word; otherwise Abort leaves the caller's work undone after
// the message.
void recusaControle(const QString& palavra)
{
    // Only inside the word: the ends are trimmed before it is used.
    if (!PesquisaSql::temCaractereDeControle(SecoesSql::apara(palavra))) return;
    MessageDlg("Erro no filtro!", mtError, mbOK);
    Abort();
}

// Replaces the previous search instead of adding to it, and keeps the ORDER BY section.
void pesquisa(TQuery& consulta, const QHash<QString, bool>& camposTexto, const PainelPesquisa& painel)
{
    // Comes first, so that a refused word leaves the SQL as it was and the message appears before
    // the cursor guard is set.
    recusaControle(painel.palavra->Text());
    TCursorGuard ampulheta;
    const QString campo = painel.campo->Text();
    // Maiusculas is what remains when neither of the other two is checked.
    const auto caixa = painel.minusculas->Checked() ? PesquisaSql::Caixa::Minusculas
                       : painel.identico->Checked() ? PesquisaSql::Caixa::Identico
                                                    : PesquisaSql::Caixa::Maiusculas;
    QStringList linhas = consulta.SQL.lines();
    // The one name goes into the condition text and to ParamByName below; the two must agree or
    // the value finds no marker.
    const QString parametro = PesquisaSql::parametroDaPesquisa(linhas);
    // A field missing from the table counts as text, so condicao adds no CAST for it.
    const PesquisaSql::Condicao c = PesquisaSql::condicao(campo, camposTexto.value(campo, true), caixa,
                                                          painel.operador->Text(), painel.palavra->Text(), parametro);
    PesquisaSql::aplicaPesquisa(linhas, c.texto);
    // The marker exists only in the new text, so the lines are assigned before the parameter is
    // looked up, and the value is set before Open sends it.
    consulta.SQL.Assign(linhas);
    consulta.ParamByName(parametro).setAsString(c.valor);
    consulta.Open();
}

// The field box is left without items, while the operator box is filled at once. Heights fit the
// 64 pixel panel that TF_JanelaPesquisaPainel asks for: the case choices stand 19 apart, and the
// last ends at 42 + 18 = 60.
PainelPesquisa criaPainel(TForm* form, QWidget* pai, const QStringList& operadores, const Posicoes& posicoes)
{
    PainelPesquisa p;
    p.campo = new TComboBox(form, "ComboBox1", pai);
    p.campo->setStyle(csDropDownList);
    p.campo->setGeometry(posicoes.campo, 20, posicoes.larguraCampo, 24);
    p.operador = new TComboBox(form, "ComboBox2", pai);
    // A drop-down list takes no typed text. That matters here because PesquisaSql::predicado
    // writes any operator other than its three LIKE words into the statement as it stands.
    p.operador->setStyle(csDropDownList);
    p.operador->setItems(operadores);
    p.operador->setGeometry(posicoes.operador, 20, posicoes.larguraOperador, 24);
    p.palavra = new TEdit(form, "Word_Search", pai);
    p.palavra->setGeometry(posicoes.palavra, 20, posicoes.larguraPalavra, 24);
    p.maiusculas = new TRadioButton(form, "RadioMaiuscula", pai);
    p.maiusculas->setCaption("&Maiúsculas");
    p.maiusculas->setGeometry(posicoes.caixaDeLetras, 4, 96, 18);
    p.maiusculas->setChecked(true);
    p.minusculas = new TRadioButton(form, "RadioMinuscula", pai);
    p.minusculas->setCaption("Mi&núsculas");
    p.minusculas->setGeometry(posicoes.caixaDeLetras, 23, 96, 18);
    p.identico = new TRadioButton(form, "RadioIdentico", pai);
    p.identico->setCaption("&Idêntico");
    p.identico->setGeometry(posicoes.caixaDeLetras, 42, 96, 18);
    return p;
}

void acomodaCaixas(const PainelPesquisa& painel)
{
    // The design geometry is noted once: each Open fits the boxes to its own fields.
    const char* projeto = "geometriaProjeto";
    QWidget* caixas[] = {painel.campo, painel.operador, painel.palavra};
    for (QWidget* w : caixas)
        if (!w->property(projeto).isValid()) w->setProperty(projeto, w->geometry());
    // Positions are worked out from the noted design, not from the present geometry, so repeated
    // calls do not add up.
    int x = painel.campo->property(projeto).toRect().x();
    int fimAnterior = x;  // where the previous box ended in the design
    for (QWidget* w : caixas) {
        // Each box keeps its design gap to the one before. Take boxes designed at 8 to 108, 116 to
        // 196 and 204 to 404, with contents needing 150 and 90: the first becomes 8 to 158, the
        // second 166 to 256, and the word box 264 to 404.
        const QRect r = w->property(projeto).toRect();
        x += r.x() - fimAnterior;
        // What is left up to the design's right edge. Below 60 pixels the minimum wins, and the
        // word box then passes that edge.
        int largura = std::max(60, r.x() + r.width() - x);
        if (auto* caixa = qobject_cast<TComboBox*>(w)) largura = std::max(r.width(), caixa->ContentsWidth());
        w->setGeometry(x, r.y(), largura, r.height());
        x += largura;
        fimAnterior = r.x() + r.width();
    }
}

// A search made earlier stays in the statement, since aplicaOrdem replaces only what stands from
// the ORDER BY marker on. A second click on the same title gives the same ascending order.
void ordena(TQuery& consulta, QString campo)
{
    TCursorGuard ampulheta;
    QStringList linhas = consulta.SQL.lines();
    PesquisaSql::aplicaOrdem(linhas, campo);
    consulta.SQL.Assign(linhas);
    consulta.Open();
}

}  // namespace JanelaPesquisa

// Makes the query and the parts above the grid. DBGrid1 and the menus stay null until montaGrade
// runs, so a derived constructor must not use them earlier.
TF_JanelaPesquisa::TF_JanelaPesquisa(QObject* owner, const QString& nome, int largura, int altura,
                                     int alturaPainel)
    : TForm(owner)
{
    setObjectName(nome);
    setCaption("Pesquisa ");
    setClientSize(largura, altura);

    Query = Own(this, new TQuery(this), "Query");
    Query->DatabaseName = "Data_Base";
    DataSource1 = Own(this, new TDataSource(this), "DataSource1");
    DataSource1->setDataSet(Query);

    const ToolStripFrame barra = makeToolStripFrame(this, this);
    Panel_ToolBar = barra.Panel_ToolBar;
    ToolBar1 = barra.ToolBar1;
    B_OK = JanelaPesquisa::botao(this, ToolBar1, "B_OK", "&OK", "ok", 0);
    B_Cancela = JanelaPesquisa::botao(this, ToolBar1, "B_Cancela", "&Cancela", "cancel", 65);

    Panel1 = new TPanel(this, "Panel1", this);
    Panel1->resize(width(), alturaPainel);
    Panel1->setAlign(alTop);
}

// Needs the buttons and DataSource1 from the constructor. Both the form and the grid get
// PopupMenu1; PopupMenu2 is created but attached to nothing here.
void TF_JanelaPesquisa::montaGrade(const QString& pesquisar)
{
    DBGrid1 = JanelaPesquisa::grade(this, this);
    DBGrid1->setDataSource(DataSource1);
    const auto menu = JanelaPesquisa::menuDaGrade(this, pesquisar);
    PopupMenu1 = menu.menu;
    Pesquisar1 = menu.pesquisar;
    OK1 = menu.ok;
    Cancela1 = menu.cancela;
    PopupMenu2 = new TPopupMenu(this, "PopupMenu2", this);
    PopupMenu = PopupMenu1;
    DBGrid1->PopupMenu = PopupMenu1;

    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    OK1->OnClick = [this](QObject* s) { OK1Click(s); };
    Cancela1->OnClick = [this](QObject* s) { Cancela1Click(s); };
}

// Setting the modal result ends ShowModal. Whether there is a row to hand back is checked later,
// in escolhe.
void TF_JanelaPesquisa::B_OKClick(QObject*) { setModalResult(mrOk); }

void TF_JanelaPesquisa::B_CancelaClick(QObject*) { setModalResult(mrCancel); }

// Double click and the menu items go through the buttons' Click, so whatever handler a button
// holds serves every way of closing.
void TF_JanelaPesquisa::DBGrid1DblClick(QObject*) { B_OK->Click(); }

void TF_JanelaPesquisa::OK1Click(QObject*) { B_OK->Click(); }

void TF_JanelaPesquisa::Cancela1Click(QObject*) { B_Cancela->Click(); }

// The base constructor runs before painel_ is initialised, which is why Panel1 already exists when
// criaPainel puts the boxes on it.
TF_JanelaPesquisaPainel::TF_JanelaPesquisaPainel(QObject* owner, const QString& nome, int largura, int altura,
                                                 const QStringList& operadores,
                                                 const JanelaPesquisa::Posicoes& posicoes)
    : TF_JanelaPesquisa(owner, nome, largura, altura, 64),
      painel_(JanelaPesquisa::criaPainel(this, Panel1, operadores, posicoes))
{
    // The public members name the same widgets as painel_, which JanelaPesquisa::pesquisa reads;
    // pointing one of them elsewhere would leave the other behind.
    ComboBox1 = painel_.campo;
    ComboBox2 = painel_.operador;
    Word_Search = painel_.palavra;
    RadioMaiuscula = painel_.maiusculas;
    RadioMinuscula = painel_.minusculas;
    RadioIdentico = painel_.identico;
}

void TF_JanelaPesquisaPainel::montaGradeDoPainel(const QString& pesquisar, const QString& localizar)
{
    // Must come first: PopupMenu2 and DBGrid1, used below, are null until it has run.
    montaGrade(pesquisar);
    Localizar1 = new TMenuItem(this, "Localizar1", PopupMenu2);
    Localizar1->setCaption(localizar);
    Localizar1->setShortCut(QKeySequence(Qt::Key_Return));
    // setTabOrder places its second widget after its first, so the pairs are chained from the
    // front. Of the case choices only RadioMaiuscula is named in the chain.
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);
    setTabOrder(Word_Search, RadioMaiuscula);
    setTabOrder(RadioMaiuscula, DBGrid1);
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
}

void TF_JanelaPesquisaPainel::abre(const QStringList& sql)
{
    Query->Close();
    Query->SQL.Assign(sql);
    Query->Open();
    // The field types are known only once the query is open. One reading serves the later
    // searches, because they change the WHERE section and not the columns.
    camposTexto_ = JanelaPesquisa::camposTexto(*Query);
}

// resultField must lie between 1 and the number of fields, as it is not checked; 1 reads
// Fields(0). The value is taken before Close, while the row is still there, and an untouched
// QVariant is the Null result.
QVariant TF_JanelaPesquisaPainel::escolhe(int resultField)
{
    QVariant resultado;
    if (ShowModal() == mrOk && Query->Active() && !Query->IsEmpty())
        resultado = Query->Fields(resultField - 1)->Value();
    Query->Close();
    return resultado;
}

QString TF_JanelaPesquisaPainel::Predicado(const QString& operador, const QString& parametro)
{
    return PesquisaSql::predicado(operador, parametro);
}

void TF_JanelaPesquisaPainel::DBGrid1TitleClick(TColumn* Column) { JanelaPesquisa::ordena(*Query, Column->FieldName()); }

