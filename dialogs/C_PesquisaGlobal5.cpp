#include "C_PesquisaGlobal5.h"
#include "JanelaPesquisa.h"
#include "PesquisaSql.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/DBGrid.h"
#include "ui/Application.h"
#include "ui/Component.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Menu.h"
#include "ui/MessageBox.h"
#include "ui/Panel.h"
#include "ui/RadioGroup.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include "ui/ToolStripFrame.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

bool ehRowid(const QString& nome) { return nome.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0; }

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QObject* owner) : TForm(owner)
{
    setObjectName("F_PesquisaGlobal5");
    setCaption("Pesquisa ");
    setClientSize(540, 438);

    Query = Own(this, new TQuery(this), "Query");
    Query->DatabaseName = "Data_Base";
    DataSource1 = Own(this, new TDataSource(this), "DataSource1");
    DataSource1->setDataSet(Query);

    const ToolStripFrame barra = makeToolStripFrame(this, this);
    Panel_ToolBar = barra.Panel_ToolBar;
    ToolBar1 = barra.ToolBar1;
    B_OK = JanelaPesquisa::botao(this, ToolBar1, "B_OK", "&OK", "ok", 0);
    B_Cancela = JanelaPesquisa::botao(this, ToolBar1, "B_Cancela", "&Cancela", "cancel", 65);
    new TToolButton(this, "ToolButton1", ToolBar1, tbsDivider, 8);
    B_Localiza = JanelaPesquisa::botao(this, ToolBar1, "B_Localiza", "&Localizar", "find", 138);
    B_Localiza->setHint("Localiza um registro");
    B_Localiza->setEnabled(false);

    Panel1 = new TPanel(this, "Panel1", this);
    Panel1->resize(width(), 64);
    Panel1->setAlign(alTop);
    ComboBox1 = new TComboBox(this, "ComboBox1", Panel1);
    ComboBox1->setStyle(csDropDownList);
    ComboBox1->setGeometry(8, 20, 150, 24);
    ComboBox2 = new TComboBox(this, "ComboBox2", Panel1);
    ComboBox2->setStyle(csDropDownList);
    ComboBox2->setItems({"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"});
    ComboBox2->setGeometry(164, 20, 90, 24);
    Word_Search = new TEdit(this, "Word_Search", Panel1);
    Word_Search->setGeometry(260, 20, 170, 24);
    RadioMaiuscula = new TRadioButton(this, "RadioMaiuscula", Panel1);
    RadioMaiuscula->setCaption("&Maiúsculas");
    RadioMaiuscula->setGeometry(440, 4, 96, 18);
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new TRadioButton(this, "RadioMinuscula", Panel1);
    RadioMinuscula->setCaption("Mi&núsculas");
    RadioMinuscula->setGeometry(440, 23, 96, 18);
    RadioIdentico = new TRadioButton(this, "RadioIdentico", Panel1);
    RadioIdentico->setCaption("&Idêntico");
    RadioIdentico->setGeometry(440, 42, 96, 18);

    DBGrid1 = JanelaPesquisa::grade(this, this);
    DBGrid1->setDataSource(DataSource1);

    const auto menu = JanelaPesquisa::menuDaGrade(this, "&Localizar");
    PopupMenu1 = menu.menu;
    Pesquisar1 = menu.pesquisar;
    OK1 = menu.ok;
    Cancela1 = menu.cancela;
    PopupMenu2 = new TPopupMenu(this, "PopupMenu2", this);
    Localizar1 = new TMenuItem(this, "Localizar1", PopupMenu2);
    Localizar1->setCaption("Localizar");
    Localizar1->setShortCut(QKeySequence(Qt::Key_Return));
    PopupMenu = PopupMenu1;
    DBGrid1->PopupMenu = PopupMenu1;
    Word_Search->PopupMenu = PopupMenu2;

    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);
    setTabOrder(Word_Search, RadioMaiuscula);
    setTabOrder(RadioMaiuscula, DBGrid1);

    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
    Word_Search->OnChange = [this](QObject* s) { Word_SearchChange(s); };
    Word_Search->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { Word_SearchKeyDown(s, k, m); };
    Pesquisar1->OnClick = [this](QObject* s) { Pesquisar1Click(s); };
    OK1->OnClick = [this](QObject* s) { OK1Click(s); };
    Cancela1->OnClick = [this](QObject* s) { Cancela1Click(s); };
    Localizar1->OnClick = [this](QObject* s) { Localizar1Click(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    Query->AfterOpen = [this](TDataSet* d) { QueryAfterOpen(d); };
    runCreateHandler();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    runDestroyHandler();
    if (F_PesquisaGlobal5 == this) F_PesquisaGlobal5 = nullptr;
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    Query->Close();
    Query->SQL.Assign(PesquisaSql::inicial(SQL, OrderField));
    Query->Open();
    camposTexto_ = JanelaPesquisa::camposTexto(*Query);

    const bool pesquisa = Style == pgWordSearch;
    B_Localiza->setVisible(pesquisa);
    Panel1->setVisible(pesquisa);
    Pesquisar1->setEnabled(pesquisa);
    if (pesquisa) {
        const QStringList campos = Query->FieldNames();
        int rowid = -1;
        for (int i = 0; i < campos.size(); ++i)
            if (ehRowid(campos[i])) rowid = i;
        ComboBox1->setItems(campos);
        ComboBox1->setItemIndex(DefaultField - 1);
        // After the choice: DefaultField counts the ROWID column.
        if (rowid >= 0) ComboBox1->removeItem(rowid);
        ComboBox2->setItemIndex(DefaultOperator - 1);
        JanelaPesquisa::acomodaCaixas({ComboBox1, ComboBox2, Word_Search, RadioMinuscula, RadioIdentico});
    }
    Tag = pesquisa ? 1 : 0;

    QVariant resultado;
    if (ShowModal() == mrOk && Query->Active() && !Query->IsEmpty())
        resultado = Query->Fields(ResultField - 1)->Value();
    Query->Close();
    return resultado;
}

QString TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& parametro)
{
    return PesquisaSql::predicado(operador, parametro);
}

void TF_PesquisaGlobal5::B_OKClick(QObject*) { setModalResult(mrOk); }

void TF_PesquisaGlobal5::B_CancelaClick(QObject*) { setModalResult(mrCancel); }

void TF_PesquisaGlobal5::DBGrid1DblClick(QObject*) { B_OK->Click(); }

void TF_PesquisaGlobal5::Pesquisar1Click(QObject*) { B_Localiza->Click(); }

void TF_PesquisaGlobal5::OK1Click(QObject*) { B_OK->Click(); }

void TF_PesquisaGlobal5::Cancela1Click(QObject*) { B_Cancela->Click(); }

void TF_PesquisaGlobal5::DBGrid1TitleClick(TColumn* Column) { JanelaPesquisa::ordena(*Query, Column->FieldName()); }

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*)
{
    JanelaPesquisa::pesquisa(*Query, camposTexto_, {ComboBox1, ComboBox2, Word_Search, RadioMinuscula, RadioIdentico});

    if (Query->IsEmpty()) return;
    if (Query->RecordCount() > 1) {
        Query->First();
        Abort();  // stays open on the first row; also ends the command that searched
    }
    B_OK->Click();
}

void TF_PesquisaGlobal5::Localizar1Click(QObject*)
{
    B_Localiza->Click();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject*) { B_Localiza->setEnabled(!Word_Search->Text().isEmpty()); }

void TF_PesquisaGlobal5::Word_SearchKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) B_Localiza->Click();
}

void TF_PesquisaGlobal5::FormShow(QObject*)
{
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet* DataSet)
{
    for (int i = 0; i < DataSet->FieldCount(); ++i)
        if (ehRowid(DataSet->Fields(i)->FieldName())) DataSet->Fields(i)->Visible = false;
    for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
        if (ehRowid(DBGrid1->Columns(i)->FieldName())) DBGrid1->Columns(i)->setVisible(false);
}
