/*
 * Shows the rows of a statement the caller has put into Query and returns a value from the row the
 * user confirms. Open shows the window, whose FormShow runs the first listing; each search then
 * refills :WordSearch and reopens the query, and a click on a column title rewrites the statement
 * for that column. The statement, ResultField and WordSearch must be set before Open. The query is
 * closed when Open ends, so the confirmed row lives on in Results for GetResults.
 */
#include "C_PesquisaGlobal.h"
#include "JanelaPesquisa.h"
#include "PesquisaSql.h"
#include "db/DataSource.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "grid/DBGrid.h"
#include "ui/Application.h"
#include "ui/Component.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/Menu.h"
#include "ui/MessageBox.h"
#include "ui/Panel.h"
#include "ui/RadioGroup.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include "ui/ToolStripFrame.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

struct ParametroGuardado {
    QString nome;
    TFieldType tipo;
    QVariant valor;
};

// Copies name, type and value, so the list stays valid after the statement and its parameters are
// replaced.
QList<ParametroGuardado> guarda(const TQuery& q)
{
    QList<ParametroGuardado> lista;
    for (int i = 0; i < q.Params.Count(); ++i) lista.append({q.Params[i].Name(), q.Params[i].DataType(), q.Params[i].Value()});
    return lista;
}

// Matches by name, not by position, and skips a saved parameter that the present statement lacks.
// The type is set before the value.
void devolve(TQuery& q, const QList<ParametroGuardado>& lista)
{
    for (const ParametroGuardado& p : lista)
        if (TParam* param = q.Params.FindParam(p.nome)) {
            param->setDataType(p.tipo);
            param->setValue(p.valor);
        }
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QObject* owner) : TF_JanelaPesquisa(owner, "F_PesquisaGlobal", 426, 336, 78)
{
    Position = poScreenCenter;
    Label1 = new TLabel(this, "Label1", Panel1);
    Label1->setCaption("Modo de Pesquisa:");
    Label1->move(8, 6);
    RadioConteudo = new TRadioButton(this, "RadioConteudo", Panel1);
    RadioConteudo->setCaption("Conteúdo");
    RadioConteudo->setGeometry(8, 24, 90, 20);
    RadioConteudo->setChecked(true);
    RadioIniciado = new TRadioButton(this, "RadioIniciado", Panel1);
    RadioIniciado->setCaption("Iniciado por");
    RadioIniciado->setGeometry(100, 24, 100, 20);
    RadioFinalizado = new TRadioButton(this, "RadioFinalizado", Panel1);
    RadioFinalizado->setCaption("Finalizado por");
    RadioFinalizado->setGeometry(204, 24, 112, 20);
    Word_Search = new TEdit(this, "Word_Search", Panel1);
    Word_Search->setGeometry(8, 48, 308, 24);
    B_Pesquisa = new TSpeedButton(this, "B_Pesquisa", Panel1);
    makeToolStripButton(B_Pesquisa, 330, "&Pesquisar", QString(), "find");
    B_Pesquisa->setGeometry(328, 20, 88, 40);

    montaGrade("&Pesquisar");
    Pesquisar2 = new TMenuItem(this, "Pesquisar2", PopupMenu2);
    Pesquisar2->setCaption("&Localizar");
    Pesquisar2->setShortCut(QKeySequence(Qt::Key_Return));
    Panel1->PopupMenu = PopupMenu2;

    setTabOrder(RadioConteudo, Word_Search);
    setTabOrder(Word_Search, DBGrid1);

    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
    Pesquisar1->OnClick = [this](QObject* s) { Pesquisar1Click(s); };
    Pesquisar2->OnClick = [this](QObject* s) { Pesquisar2Click(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    runCreateHandler();
}

TF_PesquisaGlobal::~TF_PesquisaGlobal()
{
    runDestroyHandler();
    // Cleared only if it points to this window, so destroying another instance leaves the shared
    // pointer alone.
    if (F_PesquisaGlobal == this) F_PesquisaGlobal = nullptr;
}

// Gives Null on cancel or when no row is listed, and Results then still holds the row of an
// earlier call. ResultField must lie between 1 and the number of fields; 1 reads Fields(0).
QVariant TF_PesquisaGlobal::Open()
{
    QVariant resultado;
    if (ShowModal() == mrOk && Query->Active() && !Query->IsEmpty()) {
        resultado = Query->Fields(ResultField - 1)->Value();
        // Copied before the Close below, because the current row is gone after it.
        Results.clear();
        for (int i = 0; i < Query->FieldCount(); ++i) Results.append(Query->Fields(i)->Value());
    }
    Query->Close();
    return resultado;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    return index >= 1 && index <= Results.size() ? Results.at(index - 1) : QVariant();
}

// Conteúdo is the fallback when neither of the other two buttons is checked. The statement must
// contain :WordSearch.
void TF_PesquisaGlobal::defineParametro()
{
    const auto modo = RadioIniciado->Checked()     ? PesquisaSql::Modo::IniciadoPor
                      : RadioFinalizado->Checked() ? PesquisaSql::Modo::FinalizadoPor
                                                   : PesquisaSql::Modo::Conteudo;
    Query->ParamByName("WordSearch").setAsString(PesquisaSql::valorWordSearch(Word_Search->Text(), modo));
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject*) { B_Pesquisa->Click(); }

void TF_PesquisaGlobal::B_PesquisaClick(QObject*)
{
    // Checked before anything changes, so refused text leaves the parameter and the present
    // listing as they were.
    JanelaPesquisa::recusaControle(Word_Search->Text());
    TCursorGuard ampulheta;
    defineParametro();
    // An open query would keep its old rows; closing and opening it runs the statement with the
    // new value.
    Query->Close();
    Query->Open();
}

// Moves to the grid only after the search, so the user can go through the rows at once. If the
// search raises an exception, the focus stays.
void TF_PesquisaGlobal::Pesquisar2Click(QObject* Sender)
{
    B_PesquisaClick(Sender);
    DBGrid1->setFocus();
}

// Without WordSearch the parameter is not set, so such a statement can do without it.
void TF_PesquisaGlobal::FormShow(QObject*)
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus();
        defineParametro();  // the empty box: the first listing shows every row
    } else {
        Panel1->hide();
    }
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn* Column)
{
    // A grid with no data source, or with a dataset that is not a TQuery, gives null and the click
    // is ignored.
    auto* q = qobject_cast<TQuery*>(Column->Grid()->DataSource() ? Column->Grid()->DataSource()->DataSet() : nullptr);
    if (!q) return;
    TCursorGuard ampulheta;
    const QString campo = Column->FieldName();  // the column goes when the query closes
    const QString antigo = q->SQL.Text();
    // Saved before the text is cleared, so the values do not depend on what the change does to the
    // parameter list.
    const QList<ParametroGuardado> parametros = guarda(*q);
    try {
        q->SQL.Clear();
        q->SQL.Add(PesquisaSql::reordenaTexto(antigo, campo));
        devolve(*q, parametros);
        q->Close();
        q->Open();
    } catch (const EDatabaseError&) {
        // The rewrite split a statement it cannot handle: back to the old one.
        MessageDlg("Erro no filtro!", mtError, mbOK);
        // Repeats the same order as above with the old text: statement, parameters, reopen. A
        // database error in this second Open is not caught here.
        q->SQL.setText(antigo);
        devolve(*q, parametros);
        q->Close();
        q->Open();
        // Ends the click silently, as the user has already seen the message.
        Abort();
    }
}
