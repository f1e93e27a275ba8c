/*
 * Opens a statement passed as an argument, lets the user narrow it through the search panel and
 * returns a value of the chosen row. Open loads the query and sets up the panel before escolhe
 * takes over. The menu items and the Enter key in the search box all go through B_Pesquisa, so
 * there is one search path, which works on Query, camposTexto_ and painel_.
 */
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

// The order of the operators is part of the interface, because DefaultOperator counts in this list
// from 1: here 1 is "Contendo" and 4 is "=". In TF_PesquisaGlobal5 the list begins with
// "Iniciado", so the same number can mean another operator there.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QObject* owner)
    : TF_JanelaPesquisaPainel(owner, "F_PesquisaGlobal2", 705, 440,
                              {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"},
                              {8, 180, 196, 100, 304, 200, 514})
{
    Position = poScreenCenter;
    B_Pesquisa = new TSpeedButton(this, "B_Pesquisa", Panel1);
    makeToolStripButton(B_Pesquisa, 616, "&Pesquisar", QString(), "find");
    B_Pesquisa->setGeometry(616, 12, 80, 40);

    montaGradeDoPainel("&Pesquisar", "&Localizar");
    Panel1->PopupMenu = PopupMenu2;

    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    DBGrid1->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { DBGrid1KeyDown(s, k, m); };
    Word_Search->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { Word_SearchKeyDown(s, k, m); };
    Pesquisar1->OnClick = [this](QObject* s) { Pesquisar1Click(s); };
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
    // Comes first, since the field names offered below are read from Query.
    abre(PesquisaSql::inicial(SQL));

    const bool pesquisa = Style == pgWordSearch;
    B_Pesquisa->setVisible(pesquisa);
    Panel1->setVisible(pesquisa);
    Pesquisar1->setEnabled(pesquisa);
    if (pesquisa) {
        ComboBox1->setItems(Query->FieldNames());
        // Both defaults count from 1 and the boxes from 0, so a DefaultField of 1 selects item 0.
        ComboBox1->setItemIndex(DefaultField - 1);
        ComboBox2->setItemIndex(DefaultOperator - 1);
        JanelaPesquisa::acomodaCaixas(painel_);
    }

    return escolhe(ResultField);
}

// Enter on the grid confirms the row, while in the search box it starts a search. Both the main
// and the keypad key count.
void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) B_OK->Click();
}

void TF_PesquisaGlobal2::Pesquisar1Click(QObject*) { B_Pesquisa->Click(); }

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*)
{
    JanelaPesquisa::pesquisa(*Query, camposTexto_, painel_);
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
    // isVisibleTo asks about the box within this form, including its parents up to it. With the
    // panel hidden by Open the answer is false, and the grid gets the focus.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) Word_Search->setFocus();
    else DBGrid1->setFocus();
}
