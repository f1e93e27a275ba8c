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
#include <QStyle>

namespace {

const char* const kCriterio = R"SQL(select  rpad(' ',2) conector,
        rpad(' ',30) campo,
        rpad(' ',15) operador,
        rpad(' ',40) valor1,
        rpad(' ',40) valor2
where 1 = 0)SQL";

QString texto(const TDataSet* d, int linha, const char* campo)
{
    return d->valueAt(linha, d->FieldByName(campo).Index()).toString();
}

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
    for (int i = 0; i < q->Params.Count() && i < valores.size(); ++i) q->Params[i].setValue(valores[i]);
    for (const auto& [nome, valor] : filtro.parametros) q->ParamByName(nome).setValue(valor);
}

}  // namespace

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

TF_FiltroGlobal2::TF_FiltroGlobal2(QObject* owner) : TForm(owner)
{
    setObjectName("F_FiltroGlobal2");
    setCaption("Filtro");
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
    QryTeste->DatabaseName = "Data_Base";

    const ToolStripFrame barra = makeToolStripFrame(this, this);
    Panel_ToolBar = barra.Panel_ToolBar;
    ToolBar1 = barra.ToolBar1;
    B_OK = JanelaPesquisa::botao(this, ToolBar1, "B_OK", "&OK", "ok", 0);
    B_Cancela = JanelaPesquisa::botao(this, ToolBar1, "B_Cancela", "&Cancela", "cancel", 65);

    Panel2 = new TPanel(this, "Panel2", this);
    Panel2->resize(width(), 50);
    Panel2->setAlign(alTop);
    Label1 = new TLabel(this, "Label1", Panel2);
    Label1->setBold(true);
    Label1->setCaption("Critério de Seleção");
    Label1->setGeometry(8, 6, 200, 18);
    Label2 = new TLabel(this, "Label2", Panel2);
    Label2->setCaption("Campo");
    Label2->setGeometry(58, 30, 80, 16);
    Label3 = new TLabel(this, "Label3", Panel2);
    Label3->setCaption("Operador");
    Label3->setGeometry(232, 30, 80, 16);
    Label4 = new TLabel(this, "Label4", Panel2);
    Label4->setCaption("Valor");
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
    auto combo = [&](const char* nome, const char* campo, int x, int w) {
        auto* c = new TDBComboBox(this, nome, painel);
        c->setStyle(csDropDownList);
        c->setDataSource(DS_Criterio);
        c->setDataField(campo);
        c->setGeometry(x, 3, w, 22);
        return c;
    };
    DBComboBox3 = combo("DBComboBox3", "CONECTOR", 4, 46);
    DBComboBox3->setItems({"E", "OU"});
    DBComboBox1 = combo("DBComboBox1", "CAMPO", 54, 170);
    DBComboBox2 = combo("DBComboBox2", "OPERADOR", 228, 110);
    DBComboBox2->setSorted(true);
    DBComboBox2->setItems(FiltroSql::operadores());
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
    DBEdit2->setCursor(Qt::ForbiddenCursor);

    B_OK->OnClick = [this](QObject* s) { B_OK1Click(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_Cancela1Click(s); };
    Q_Criterio->AfterInsert = [this](TDataSet* d) { Q_CriterioAfterInsert(d); };
    DBEdit1->OnClick = [this](QObject* s) { DBEdit1Click(s); };
    DBEdit2->OnClick = [this](QObject* s) { DBEdit2Click(s); };
    DBEdit2->OnDblClick = [this](QObject* s) { DBEdit2Click(s); };
    DBEdit2->OnEnter = [this](QObject* s) { DBEdit2Click(s); };
    DBComboBox2->OnChange = [this](QObject* s) { DBComboBox2Change(s); };
    runCreateHandler();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() { runDestroyHandler(); }

void TF_FiltroGlobal2::acomodaColunas()
{
    int x = DBComboBox3->x();
    for (QWidget* w : std::initializer_list<QWidget*>{DBComboBox3, DBComboBox1, DBComboBox2, DBEdit1, DBEdit2}) {
        int largura = w->width();
        if (auto* caixa = qobject_cast<TComboBox*>(w)) largura = std::max(largura, caixa->ContentsWidth());
        w->setGeometry(x, w->y(), largura, w->height());
        x += largura + 4;
    }
    Label2->move(DBComboBox1->x() + 4, Label2->y());
    Label3->move(DBComboBox2->x() + 4, Label3->y());
    Label4->move(DBEdit1->x() + 4, Label4->y());
    // The row and the grid's scroll bar.
    const int largura = x + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    if (largura > width()) resize(largura, height());
    DBNavigator1->move(width() - DBNavigator1->width() - 12, DBNavigator1->y());
}

void TF_FiltroGlobal2::Filtro(TQuery* MTable)
{
    DBComboBox1->setItems(MTable->FieldNames());
    acomodaColunas();
    CampoDefault = MTable->FieldCount() > 0 ? MTable->Fields(0)->FieldName() : QString();
    ParametersValues.clear();
    for (int i = 0; i < MTable->Params.Count(); ++i) ParametersValues.append(MTable->Params[i].Value());
    struct Limpa {
        QVariantList& valores;
        ~Limpa() { valores.clear(); }
    } limpa{ParametersValues};
    const QStringList linhas = MTable->SQL.lines();

    if (!Q_Criterio->Active()) Q_Criterio->Open();  // no criteria handed over: start empty
    Q_Criterio->First();
    OK = false;
    if (ShowModal() != mrOk) return;

    Q_Criterio->CheckBrowseMode();
    Q_Criterio->First();
    std::vector<FiltroSql::Criterio> criterios;
    for (int i = 0; i < Q_Criterio->RecordCount(); ++i)
        criterios.push_back({texto(Q_Criterio, i, "CONECTOR"), texto(Q_Criterio, i, "CAMPO"),
                             texto(Q_Criterio, i, "OPERADOR"), texto(Q_Criterio, i, "VALOR1"),
                             texto(Q_Criterio, i, "VALOR2")});

    FiltroSql::Resultado novo;
    try {
        novo = FiltroSql::monta(linhas, criterios, [MTable](const QString& campo) {
            const TField& f = MTable->FieldByName(campo);
            return FiltroSql::Campo{f.FieldName(), tipo(f.DataType())};
        });
    } catch (const FiltroSql::EDataInvalida&) {
        MessageDlg("Data Inválida!\n\rFormato válido : DD/MM/AAAA", mtError, mbOK);
        Abort();
    }

    if (!novo.valido || !statementValido(novo, MTable->DatabaseName)) {
        MessageDlg("Erro no Critério de Seleção!", mtError, mbOK);
        return;
    }
    MTable->SQL.Assign(novo.linhas);
    colocaParametros(MTable, ParametersValues, novo);
    MTable->Open();
    OK = true;
}

bool TF_FiltroGlobal2::statementValido(const FiltroSql::Resultado& novo, const QString& databaseName)
{
    QryTeste->DatabaseName = databaseName;
    QryTeste->SQL.Assign(novo.teste);
    colocaParametros(QryTeste, ParametersValues, novo);
    try {
        QryTeste->Open();
    } catch (const EDatabaseError&) {
        // The server refused the statement: the user hears the criteria are not valid.
    }
    const bool valido = QryTeste->Active();
    QryTeste->Close();
    return valido;
}

void TF_FiltroGlobal2::B_OK1Click(QObject*) { setModalResult(mrOk); }

void TF_FiltroGlobal2::B_Cancela1Click(QObject*) { setModalResult(mrCancel); }

void TF_FiltroGlobal2::Q_CriterioAfterInsert(TDataSet* DataSet)
{
    DataSet->FieldByName("CONECTOR").setAsString("E");
    DataSet->FieldByName("OPERADOR").setAsString("IGUAL");
    if (DBComboBox1->Text().isEmpty()) DataSet->FieldByName("CAMPO").setAsString(CampoDefault);
}

void TF_FiltroGlobal2::DBEdit1Click(QObject*)
{
    const bool nulo = Q_Criterio->Active() && Q_Criterio->FieldByName("OPERADOR").AsString().trimmed() == "NULO";
    DBEdit1->setReadOnly(nulo);
    DBEdit1->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

void TF_FiltroGlobal2::DBEdit2Click(QObject*)
{
    const bool entre = Q_Criterio->Active() && Q_Criterio->FieldByName("OPERADOR").AsString().trimmed() == "ENTRE";
    DBEdit2->setReadOnly(!entre);
    DBEdit2->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

void TF_FiltroGlobal2::DBComboBox2Change(QObject*)
{
    const QString operador = Q_Criterio->FieldByName("OPERADOR").AsString().trimmed();
    if (operador == "ENTRE") return;
    if (Q_Criterio->State() == dsBrowse) Q_Criterio->Edit();
    if (operador == "NULO") Q_Criterio->FieldByName("VALOR1").Clear();
    Q_Criterio->FieldByName("VALOR2").Clear();
}
