/*
 * Turns criteria typed by the user into a new statement for a caller's list query, in a modal loop
 * that ends when the statement is accepted or the user cancels. The rows live in Q_Criterio, and
 * the grid's boxes edit them through DS_Criterio. Filtro collects the rows, FiltroSql::monta makes
 * statement lines and named values from them, and recusaDoServidor opens a test statement on the
 * caller's database before the caller's query is changed. ParametersValues, filled at the start of
 * Filtro, serves both the test and the final statement.
 */
#include "C_FiltroGlobal2.h"
#include "FiltroSql.h"
#include "JanelaPesquisa.h"
#include "db/DataSource.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "ui/Application.h"
#include "ui/Component.h"
#include "ui/DBComboBox.h"
#include "ui/DBCtrlGrid.h"
#include "ui/DBEdit.h"
#include "ui/DBNavigator.h"
#include "ui/Label.h"
#include "ui/MessageBox.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include "ui/ToolStripFrame.h"
#include <QKeySequence>
#include <QShortcut>
#include <QStyle>

namespace {

// The rpad lengths set the column widths, so they must hold what the dialog stores: 2 characters
// take "OU", and 40 is also the length limit of the two value boxes. Changing one side means
// changing the other.
const char* const kCriterio = R"SQL(select  rpad(' ',2) conector,
        rpad(' ',30) campo,
        rpad(' ',15) operador,
        rpad(' ',40) valor1,
        rpad(' ',40) valor2
where 1 = 0)SQL";

// Reads a cell by row number, so Filtro can go through the rows without moving the current record.
QString texto(const TDataSet* d, int linha, const char* campo)
{
    return d->valueAt(linha, d->FieldByName(campo).Index()).toString();
}

// Reduces the database types to the three kinds that FiltroSql::monta is told about. A date with
// or without time counts as Data, and a type not listed here, such as a number, falls into Outro.
FiltroSql::TipoCampo tipo(TFieldType t)
{
    switch (t) {
    case ftString: return FiltroSql::TipoCampo::Texto;
    case ftDate:
    case ftDateTime: return FiltroSql::TipoCampo::Data;
    default: return FiltroSql::TipoCampo::Outro;
    }
}

// The caller's values by position (they come first in the new statement),
// then the values of the criteria by name.
void colocaParametros(TQuery* q, const QVariantList& valores, const FiltroSql::Resultado& filtro)
{
    // Stops at the shorter list. With 2 saved values and 5 parameters, positions 0 and 1 are
    // filled here and the other 3 are left to the criteria's names.
    for (int i = 0; i < q->Params.Count() && i < valores.size(); ++i) q->Params[i].setValue(valores[i]);
    for (const auto& [nome, valor] : filtro.parametros) q->ParamByName(nome).setValue(valor);
}

}  // namespace

// Only builds and links the two components. The query is returned closed, and Filtro opens it if
// it is still closed by then.
ListaCriterios criaListaCriterios(QObject* owner, const QString& nomeQuery, const QString& nomeAtualizacao)
{
    auto* atualizacao = Own(owner, new TUpdateSQL(owner), nomeAtualizacao);
    atualizacao->ModifySQL.setText("/* inserido para permitir alterar */");
    atualizacao->InsertSQL.setText("/* inserido para permitir inserir */");
    atualizacao->DeleteSQL.setText("/* inserido para permitir excluir */");
    auto* query = Own(owner, new TQuery(owner), nomeQuery);
    query->DatabaseName = "Data_Base";
    query->SQL.setText(kCriterio);
    query->CachedUpdates = true;
    query->UpdateObject = atualizacao;
    return {query, atualizacao};
}

// The criteria query and its data source are built before the controls that bind to them, and the
// handlers are assigned before the create handler runs at the end.
TF_FiltroGlobal2::TF_FiltroGlobal2(QObject* owner) : TForm(owner)
{
    setObjectName("F_FiltroGlobal2");
    setCaption(tr("Filtro"));
    setClientSize(602, 309);
    setBorderStyle(bsSingle);
    setBorderIcons(false, false);
    Position = poScreenCenter;

    const ListaCriterios criterios = criaListaCriterios(this, "Q_Criterio", "Upd_Criterio");
    Q_Criterio = criterios.query;
    Upd_Criterio = criterios.atualizacao;
    DS_Criterio = Own(this, new TDataSource(this), "DS_Criterio");
    DS_Criterio->setDataSet(Q_Criterio);
    QryTeste = Own(this, new TQuery(this), "QryTeste");
    // Only a starting value: recusaDoServidor sets the database name of the caller's query before
    // each test.
    QryTeste->DatabaseName = "Data_Base";

    const ToolStripFrame barra = makeToolStripFrame(this, this);
    Panel_ToolBar = barra.Panel_ToolBar;
    ToolBar1 = barra.ToolBar1;
    B_OK = JanelaPesquisa::botao(this, ToolBar1, "B_OK", tr("&OK"), "ok", 0);
    B_Cancela = JanelaPesquisa::botao(this, ToolBar1, "B_Cancela", tr("&Cancela"), "cancel", 65);

    Panel2 = new TPanel(this, "Panel2", this);
    Panel2->resize(width(), 50);
    Panel2->setAlign(alTop);
    Label1 = new TLabel(this, "Label1", Panel2);
    Label1->setBold(true);
    Label1->setCaption(tr("Critério de Seleção"));
    Label1->setGeometry(8, 6, 200, 18);
    Label2 = new TLabel(this, "Label2", Panel2);
    Label2->setCaption(tr("Campo"));
    Label2->setGeometry(58, 30, 80, 16);
    Label3 = new TLabel(this, "Label3", Panel2);
    Label3->setCaption(tr("Operador"));
    Label3->setGeometry(232, 30, 80, 16);
    Label4 = new TLabel(this, "Label4", Panel2);
    Label4->setCaption(tr("Valor"));
    Label4->setGeometry(346, 30, 80, 16);
    DBNavigator1 = new TDBNavigator(this, "DBNavigator1", Panel2);
    DBNavigator1->setVisibleButtons({nbInsert, nbDelete});
    DBNavigator1->setFlat(true);
    DBNavigator1->ConfirmDelete = false;
    DBNavigator1->setDataSource(DS_Criterio);
    DBNavigator1->setGeometry(530, 12, 60, 26);

    DBCtrlGrid1 = new TDBCtrlGrid(this, "DBCtrlGrid1", this);
    DBCtrlGrid1->setRowCount(8);
    DBCtrlGrid1->setDataSource(DS_Criterio);
    DBCtrlGrid1->setAlign(alClient);
    QWidget* painel = DBCtrlGrid1->Panel();
    // Builds one box of the criteria row on the grid's panel. The drop-down list style keeps the
    // user to the listed items, so no free text reaches these columns.
    auto combo = [&](const char* nome, const char* campo, int x, int w) {
        auto* c = new TDBComboBox(this, nome, painel);
        c->setStyle(csDropDownList);
        c->setDataSource(DS_Criterio);
        c->setDataField(campo);
        c->setGeometry(x, 3, w, 22);
        return c;
    };
    DBComboBox3 = combo("DBComboBox3", "CONECTOR", 4, 46);
    // The first list is what the user reads, the second what the field stores. The rest of the
    // dialog works with the stored words, so a translation can change without touching the
    // comparisons.
    DBComboBox3->setItems({FiltroSql::palavraTraduzida("E"), FiltroSql::palavraTraduzida("OU")}, {"E", "OU"});
    DBComboBox1 = combo("DBComboBox1", "CAMPO", 54, 170);
    DBComboBox2 = combo("DBComboBox2", "OPERADOR", 228, 110);
    DBComboBox2->setSorted(true);
    QStringList operadores;
    for (const QString& o : FiltroSql::operadores()) operadores << FiltroSql::palavraTraduzida(o);
    DBComboBox2->setItems(operadores, FiltroSql::operadores());
    auto edit = [&](const char* nome, const char* campo, int x) {
        auto* e = new TDBEdit(this, nome, painel);
        e->setDataSource(DS_Criterio);
        e->setDataField(campo);
        e->setMaxLength(40);
        e->setGeometry(x, 3, 118, 22);
        return e;
    };
    DBEdit1 = edit("DBEdit1", "VALOR1", 342);
    DBEdit2 = edit("DBEdit2", "VALOR2", 464);
    // A new row starts with IGUAL, which takes no second value, so the box first looks forbidden.
    // DBEdit2Click corrects this when the operator is ENTRE.
    DBEdit2->setCursor(Qt::ForbiddenCursor);

    B_OK->OnClick = [this](QObject* s) { B_OK1Click(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_Cancela1Click(s); };
    Q_Criterio->AfterInsert = [this](TDataSet* d) { Q_CriterioAfterInsert(d); };
    DBEdit1->OnClick = [this](QObject* s) { DBEdit1Click(s); };
    DBEdit2->OnClick = [this](QObject* s) { DBEdit2Click(s); };
    DBEdit2->OnDblClick = [this](QObject* s) { DBEdit2Click(s); };
    // Entering by keyboard must check the operator too, or the box would keep the state of the row
    // visited before.
    DBEdit2->OnEnter = [this](QObject* s) { DBEdit2Click(s); };
    DBComboBox2->OnChange = [this](QObject* s) { DBComboBox2Change(s); };
    // Esc leaves as Cancela does (an open drop-down list takes it first).
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { B_Cancela->Click(); });
    runCreateHandler();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() { runDestroyHandler(); }

// Places the boxes from left to right, each starting 4 pixels after the end of the one before. A
// connector box at 4 with width 46 puts the next at 54, as in the constructor; if its items need
// 60, the next moves to 68. Boxes grow but do not shrink, so a width gained in one call stays for
// the next.
void TF_FiltroGlobal2::acomodaColunas()
{
    int x = DBComboBox3->x();
    for (QWidget* w : std::initializer_list<QWidget*>{DBComboBox3, DBComboBox1, DBComboBox2, DBEdit1, DBEdit2}) {
        int largura = w->width();
        if (auto* caixa = qobject_cast<TComboBox*>(w)) largura = std::max(largura, caixa->ContentsWidth());
        w->setGeometry(x, w->y(), largura, w->height());
        x += largura + 4;
    }
    // The captions keep the constructor's offset of 4 from their boxes, such as 58 over a box at
    // 54.
    Label2->move(DBComboBox1->x() + 4, Label2->y());
    Label3->move(DBComboBox2->x() + 4, Label3->y());
    Label4->move(DBEdit1->x() + 4, Label4->y());
    // The row and the grid's scroll bar.
    const int largura = x + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    // The window is only widened. The navigator then keeps its distance of 12 from the right edge:
    // 602 - 60 - 12 gives the 530 of the constructor.
    if (largura > width()) resize(largura, height());
    DBNavigator1->move(width() - DBNavigator1->width() - 12, DBNavigator1->y());
}

// Turns a caption back into its field name. The first match wins when two captions are equal, and
// text without a match is taken as a field name already, which covers an empty Rotulos.
QString TF_FiltroGlobal2::nomeDoCampo(const QString& campo) const
{
    for (const auto& [rotulo, nome] : Rotulos)
        if (rotulo == campo) return nome;
    return campo;
}

// MTable has to be open with its old statement, because the field list, the field types and the
// parameter values are read from it.
void TF_FiltroGlobal2::Filtro(TQuery* MTable)
{
    QStringList campos;
    for (const auto& par : Rotulos) campos << par.first;
    DBComboBox1->setItems(Rotulos.isEmpty() ? MTable->FieldNames() : campos);
    acomodaColunas();
    // Holds a caption, not a field name, when Rotulos is filled, because the CAMPO box offers
    // captions. It stays empty when the query has no fields.
    CampoDefault = !Rotulos.isEmpty() ? Rotulos.first().first
                   : MTable->FieldCount() > 0 ? MTable->Fields(0)->FieldName() : QString();
    ParametersValues.clear();
    for (int i = 0; i < MTable->Params.Count(); ++i) ParametersValues.append(MTable->Params[i].Value());
    // Empties ParametersValues on each way out of the method: cancel, success or an exception.
    struct Limpa {
        QVariantList& valores;
        ~Limpa() { valores.clear(); }
    } limpa{ParametersValues};
    // Taken once, before the loop, so that each new attempt starts from the original statement and
    // not from a rejected one.
    const QStringList linhas = MTable->SQL.lines();

    if (!Q_Criterio->Active()) Q_Criterio->Open();  // no criteria handed over: start empty
    Q_Criterio->First();
    // Set before the dialog shows, so cancelling or an exception leaves it false.
    OK = false;
    FiltroSql::Resultado novo;
    // Until the criteria hold or the user gives up: a mistake is named and the
    // dialog comes back with everything as typed.
    while (true) {
        if (ShowModal() != mrOk) return;
        // Ends an edit still in progress, so the row the user was typing when pressing OK is
        // counted too.
        Q_Criterio->CheckBrowseMode();
        Q_Criterio->First();
        std::vector<FiltroSql::Criterio> criterios;
        for (int i = 0; i < Q_Criterio->RecordCount(); ++i)
            criterios.push_back({texto(Q_Criterio, i, "CONECTOR"), texto(Q_Criterio, i, "CAMPO"),
                                 texto(Q_Criterio, i, "OPERADOR"), texto(Q_Criterio, i, "VALOR1"),
                                 texto(Q_Criterio, i, "VALOR2")});
        // The callback gives monta the real field name and kind for what the user picked. The kind
        // comes from MTable's current fields, another reason not to touch that query before the
        // loop ends.
        novo = FiltroSql::monta(linhas, criterios, [this, MTable](const QString& campo) {
            const TField& f = MTable->FieldByName(nomeDoCampo(campo));
            return FiltroSql::Campo{f.FieldName(), tipo(f.DataType())};
        });
        QString motivo;
        if (!novo.valido) {
            // novo.criterio counts from 1, so criterion 1 is element 0. In the message, the values
            // 10 and 20 appear as "10 / 20", and a blank second value drops the slash.
            const FiltroSql::Criterio& c = criterios.at(size_t(novo.criterio - 1));
            motivo = tr("Critério %1 (%2 %3 %4): %5.")
                         .arg(novo.criterio)
                         .arg(c.campo.trimmed(), FiltroSql::palavraTraduzida(c.operador),
                              (c.valor1.trimmed() + (c.valor2.trimmed().isEmpty() ? QString() : " / " + c.valor2.trimmed())),
                              novo.motivo);
        } else {
            // The server is asked only about criteria that monta has accepted.
            motivo = recusaDoServidor(novo, MTable->DatabaseName);
        }
        if (motivo.isEmpty()) break;
        MessageDlg(tr("Erro no Critério de Seleção!") + "\n\n" + motivo, mtError, mbOK);
        Q_Criterio->First();
    }
    // Reached only after the test passed. The text goes in before the values because they belong
    // to the new statement's parameters, and OK comes last so that a failing Open leaves it false.
    MTable->SQL.Assign(novo.linhas);
    colocaParametros(MTable, ParametersValues, novo);
    MTable->Open();
    OK = true;
}

// Gives the test statement the same values as the final one, so both are judged on the same data.
QString TF_FiltroGlobal2::recusaDoServidor(const FiltroSql::Resultado& novo, const QString& databaseName)
{
    QryTeste->DatabaseName = databaseName;
    QryTeste->SQL.Assign(novo.teste);
    colocaParametros(QryTeste, ParametersValues, novo);
    QString recusa;
    // Only a database error becomes a message for the user; other exceptions leave the method and
    // end Filtro.
    try {
        QryTeste->Open();
    } catch (const EDatabaseError& e) {
        // Told to the user as the reason the criteria are not valid.
        recusa = tr("O banco de dados não aceitou os critérios: %1").arg(QString::fromUtf8(e.what()));
    }
    // Covers an Open that raised nothing but left the query closed.
    if (recusa.isEmpty() && !QryTeste->Active()) recusa = tr("O banco de dados não aceitou os critérios.");
    QryTeste->Close();
    return recusa;
}

void TF_FiltroGlobal2::B_OK1Click(QObject*) { setModalResult(mrOk); }

void TF_FiltroGlobal2::B_Cancela1Click(QObject*) { setModalResult(mrCancel); }

// Stores the untranslated words, since the handlers below compare with them. CampoDefault comes
// from Filtro and is empty before its first call.
void TF_FiltroGlobal2::Q_CriterioAfterInsert(TDataSet* DataSet)
{
    DataSet->FieldByName("CONECTOR").setAsString("E");
    DataSet->FieldByName("OPERADOR").setAsString("IGUAL");
    if (DBComboBox1->Text().isEmpty()) DataSet->FieldByName("CAMPO").setAsString(CampoDefault);
}

// NULO takes no value, so the first box is locked for it. A closed query counts as not NULO and
// leaves the box editable.
void TF_FiltroGlobal2::DBEdit1Click(QObject*)
{
    const bool nulo = Q_Criterio->Active() && Q_Criterio->FieldByName("OPERADOR").AsString().trimmed() == "NULO";
    DBEdit1->setReadOnly(nulo);
    DBEdit1->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

// Works the other way round from DBEdit1Click: the second box is locked unless the operator is
// ENTRE, so a closed query leaves it read-only.
void TF_FiltroGlobal2::DBEdit2Click(QObject*)
{
    const bool entre = Q_Criterio->Active() && Q_Criterio->FieldByName("OPERADOR").AsString().trimmed() == "ENTRE";
    DBEdit2->setReadOnly(!entre);
    DBEdit2->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

// Drops the values the new operator has no use for: ENTRE keeps both, NULO clears both, and
// another operator such as IGUAL clears only VALOR2.
void TF_FiltroGlobal2::DBComboBox2Change(QObject*)
{
    const QString operador = Q_Criterio->FieldByName("OPERADOR").AsString().trimmed();
    if (operador == "ENTRE") return;
    // Fields can be written only in an editing state. A row already being inserted or edited keeps
    // its state.
    if (Q_Criterio->State() == dsBrowse) Q_Criterio->Edit();
    if (operador == "NULO") Q_Criterio->FieldByName("VALOR1").Clear();
    Q_Criterio->FieldByName("VALOR2").Clear();
}
