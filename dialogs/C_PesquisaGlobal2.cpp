#include "C_PesquisaGlobal2.h"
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

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QObject* owner) : TForm(owner)
{
    setObjectName("F_PesquisaGlobal2");
    setCaption("Pesquisa ");
    setClientSize(705, 440);
    Position = poScreenCenter;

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
    Panel1->resize(width(), 64);
    Panel1->setAlign(alTop);
    ComboBox1 = new TComboBox(this, "ComboBox1", Panel1);
    ComboBox1->setStyle(csDropDownList);
    ComboBox1->setGeometry(8, 20, 180, 24);
    ComboBox2 = new TComboBox(this, "ComboBox2", Panel1);
    ComboBox2->setStyle(csDropDownList);
    ComboBox2->setItems({"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"});
    ComboBox2->setGeometry(196, 20, 100, 24);
    Word_Search = new TEdit(this, "Word_Search", Panel1);
    Word_Search->setGeometry(304, 20, 200, 24);
    RadioMaiuscula = new TRadioButton(this, "RadioMaiuscula", Panel1);
    RadioMaiuscula->setCaption("&Maiúsculas");
    RadioMaiuscula->setGeometry(514, 4, 96, 18);
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new TRadioButton(this, "RadioMinuscula", Panel1);
    RadioMinuscula->setCaption("Mi&núsculas");
    RadioMinuscula->setGeometry(514, 23, 96, 18);
    RadioIdentico = new TRadioButton(this, "RadioIdentico", Panel1);
    RadioIdentico->setCaption("&Idêntico");
    RadioIdentico->setGeometry(514, 42, 96, 18);
    B_Pesquisa = new TSpeedButton(this, "B_Pesquisa", Panel1);
    makeToolStripButton(B_Pesquisa, 616, "&Pesquisar", QString(), "find");
    B_Pesquisa->setGeometry(616, 12, 80, 40);

    DBGrid1 = JanelaPesquisa::grade(this, this);
    DBGrid1->setDataSource(DataSource1);

    const auto menu = JanelaPesquisa::menuDaGrade(this, "&Pesquisar");
    PopupMenu1 = menu.menu;
    Pesquisar1 = menu.pesquisar;
    OK1 = menu.ok;
    Cancela1 = menu.cancela;
    PopupMenu2 = new TPopupMenu(this, "PopupMenu2", this);
    Localizar1 = new TMenuItem(this, "Localizar1", PopupMenu2);
    Localizar1->setCaption("&Localizar");
    Localizar1->setShortCut(QKeySequence(Qt::Key_Return));
    PopupMenu = PopupMenu1;
    DBGrid1->PopupMenu = PopupMenu1;
    Panel1->PopupMenu = PopupMenu2;

    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);
    setTabOrder(Word_Search, RadioMaiuscula);
    setTabOrder(RadioMaiuscula, DBGrid1);

    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    DBGrid1->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { DBGrid1KeyDown(s, k, m); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
    Word_Search->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { Word_SearchKeyDown(s, k, m); };
    Pesquisar1->OnClick = [this](QObject* s) { Pesquisar1Click(s); };
    OK1->OnClick = [this](QObject* s) { OK1Click(s); };
    Cancela1->OnClick = [this](QObject* s) { Cancela1Click(s); };
    Localizar1->OnClick = [this](QObject* s) { Localizar1Click(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    runCreateHandler();
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2()
{
    runDestroyHandler();
    if (F_PesquisaGlobal2 == this) F_PesquisaGlobal2 = nullptr;
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    Query->Close();
    Query->SQL.Assign(PesquisaSql::inicial(SQL));
    Query->Open();
    camposTexto_ = JanelaPesquisa::camposTexto(*Query);

    const bool pesquisa = Style == pgWordSearch;
    B_Pesquisa->setVisible(pesquisa);
    Panel1->setVisible(pesquisa);
    Pesquisar1->setEnabled(pesquisa);
    if (pesquisa) {
        ComboBox1->setItems(Query->FieldNames());
        ComboBox1->setItemIndex(DefaultField - 1);
        ComboBox2->setItemIndex(DefaultOperator - 1);
        JanelaPesquisa::acomodaCaixas({ComboBox1, ComboBox2, Word_Search, RadioMinuscula, RadioIdentico});
    }

    QVariant resultado;
    if (ShowModal() == mrOk && Query->Active() && !Query->IsEmpty())
        resultado = Query->Fields(ResultField - 1)->Value();
    Query->Close();
    return resultado;
}

QString TF_PesquisaGlobal2::Predicado(const QString& operador, const QString& parametro)
{
    return PesquisaSql::predicado(operador, parametro);
}

void TF_PesquisaGlobal2::B_OKClick(QObject*) { setModalResult(mrOk); }

void TF_PesquisaGlobal2::B_CancelaClick(QObject*) { setModalResult(mrCancel); }

void TF_PesquisaGlobal2::DBGrid1DblClick(QObject*) { B_OK->Click(); }

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) B_OK->Click();
}

void TF_PesquisaGlobal2::Pesquisar1Click(QObject*) { B_Pesquisa->Click(); }

void TF_PesquisaGlobal2::OK1Click(QObject*) { B_OK->Click(); }

void TF_PesquisaGlobal2::Cancela1Click(QObject*) { B_Cancela->Click(); }

void TF_PesquisaGlobal2::DBGrid1TitleClick(TColumn* Column) { JanelaPesquisa::ordena(*Query, Column->FieldName()); }

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*)
{
    JanelaPesquisa::pesquisa(*Query, camposTexto_, {ComboBox1, ComboBox2, Word_Search, RadioMinuscula, RadioIdentico});
}

void TF_PesquisaGlobal2::Localizar1Click(QObject*)
{
    B_Pesquisa->Click();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::Word_SearchKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) B_Pesquisa->Click();
}

void TF_PesquisaGlobal2::FormShow(QObject*)
{
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) Word_Search->setFocus();
    else DBGrid1->setFocus();
}
