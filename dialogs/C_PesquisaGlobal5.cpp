/*
 * Offers a lookup over a statement with an optional initial order, and confirms by itself when a
 * search leaves exactly one row. Open loads the query and prepares the panel, then records in Tag
 * whether searching is on, which FormShow reads to place the focus. The searches started by menu
 * or Enter pass through B_Localiza, enabled only while the search box has text. Whenever Query
 * opens, QueryAfterOpen hides the ROWID column again.
 */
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

// DefaultOperator counts in this list from 1, so 1 is "Iniciado" and 3 is "Contendo"; reordering
// it changes what callers' numbers select.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QObject* owner)
    : TF_JanelaPesquisaPainel(owner, "F_PesquisaGlobal5", 540, 438,
                              {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"},
                              {8, 150, 164, 90, 260, 170, 440})
{
    new TToolButton(this, "ToolButton1", ToolBar1, tbsDivider, 8);
    B_Localiza = JanelaPesquisa::botao(this, ToolBar1, "B_Localiza", "&Localizar", "find", 138);
    B_Localiza->setHint("Localiza um registro");
    B_Localiza->setEnabled(false);

    montaGradeDoPainel("&Localizar", "Localizar");
    Word_Search->PopupMenu = PopupMenu2;

    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    Word_Search->OnChange = [this](QObject* s) { Word_SearchChange(s); };
    Word_Search->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { Word_SearchKeyDown(s, k, m); };
    Pesquisar1->OnClick = [this](QObject* s) { Pesquisar1Click(s); };
    Localizar1->OnClick = [this](QObject* s) { Localizar1Click(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    // Assigned here, before Open can load a statement, so that the first listing is covered as
    // well.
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
    abre(PesquisaSql::inicial(SQL, OrderField));

    const bool pesquisa = Style == pgWordSearch;
    B_Localiza->setVisible(pesquisa);
    Panel1->setVisible(pesquisa);
    Pesquisar1->setEnabled(pesquisa);
    if (pesquisa) {
        const QStringList campos = Query->FieldNames();
        // Stays -1 when the statement has no ROWID, and then nothing is removed from the box.
        int rowid = -1;
        for (int i = 0; i < campos.size(); ++i)
            if (ehRowid(campos[i])) rowid = i;
        ComboBox1->setItems(campos);
        // With the fields ROWID, CODIGO and NOME, a DefaultField of 3 selects item 2, NOME. Had
        // ROWID been removed first, only items 0 and 1 would be left and the 2 would point past
        // the end.
        ComboBox1->setItemIndex(DefaultField - 1);
        // After the choice: DefaultField counts the ROWID column.
        if (rowid >= 0) ComboBox1->removeItem(rowid);
        ComboBox2->setItemIndex(DefaultOperator - 1);
        JanelaPesquisa::acomodaCaixas(painel_);
    }
    // Must be set before escolhe, since FormShow reads it when the window appears.
    Tag = pesquisa ? 1 : 0;

    return escolhe(ResultField);
}

void TF_PesquisaGlobal5::Pesquisar1Click(QObject*) { B_Localiza->Click(); }

// Has three outcomes: no row leaves the window open on an empty list, several rows leave it open
// on the first, and a single row is confirmed as if OK had been pressed.
void TF_PesquisaGlobal5::B_LocalizaClick(QObject*)
{
    JanelaPesquisa::pesquisa(*Query, camposTexto_, painel_);

    if (Query->IsEmpty()) return;
    if (Query->RecordCount() > 1) {
        Query->First();
        Abort();  // stays open on the first row; also ends the command that searched
    }
    B_OK->Click();
}

// With several rows found, the Abort in B_LocalizaClick ends this command before the focus moves.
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
        // Text left from an earlier search is selected, so typing replaces it.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

// Hides both the field and the grid's column, as each has its own visibility. The field remains in
// the query, so the positions of the other fields do not shift.
void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet* DataSet)
{
    for (int i = 0; i < DataSet->FieldCount(); ++i)
        if (ehRowid(DataSet->Fields(i)->FieldName())) DataSet->Fields(i)->Visible = false;
    for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
        if (ehRowid(DBGrid1->Columns(i)->FieldName())) DBGrid1->Columns(i)->setVisible(false);
}
