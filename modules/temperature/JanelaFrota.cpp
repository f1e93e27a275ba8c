/*
 * Builds the parts the fleet windows have in common and leaves the query and the listing to the
 * derived window. The constructor creates the buttons, menu items and filter panel; the derived
 * window then adds its own filters and calls montaGrade for the grid. Showing the form or pressing
 * the refresh button ends in the virtual Atualiza, and printing passes the result of the virtual
 * Listagem to the preview. The free functions in the namespace make single pieces and keep no
 * state.
 */
#include "JanelaFrota.h"
#include "grid/CxGrid.h"
#include "grid/CxGridTableView.h"
#include "lang/Lang.h"
#include "reports/ListingColumns.h"
#include "reports/ListingPreview.h"
#include "reports/U_Listagem5.h"
#include "ui/Label.h"
#include "ui/Menu.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include <algorithm>
#include <memory>

namespace JanelaFrota {

// The given width is a minimum: with 65, a button whose hint is 80 becomes 80, and one whose hint
// is 50 stays at 65. The hint is read after the caption and picture are set, as it depends on
// them.
TSpeedButton* botao(TF_Single_Form5* form, const QString& nome, const QString& legenda, const QString& dica,
                    const QString& figura, int largura)
{
    auto* b = new TSpeedButton(form, nome, form->ToolBar1);
    makeToolStripButton(b, 0, legenda, dica, figura);
    b->resize(std::max(largura, b->sizeHint().width()), b->height());
    b->ShowHint = true;
    return b;
}

// The item clicks the button instead of holding a handler of its own, so menu, shortcut and button
// run the same code, even when the button's OnClick is assigned later. The button must live as
// long as the item.
TMenuItem* itemDeMenu(TF_Single_Form5* form, const QString& nome, const QString& legenda,
                      const QKeySequence& atalho, TSpeedButton* botao)
{
    auto* item = new TMenuItem(form, nome, form->PopupMenu3);
    item->setCaption(legenda);
    item->setShortCut(atalho);
    item->OnClick = [botao](QObject*) { botao->Click(); };
    return item;
}

// The component name joins the view's name and the field, so using the same field twice in one
// view would repeat a name.
TcxGridDBColumn* coluna(QObject* owner, TcxGridDBTableView* view, const QString& campo, const QString& titulo,
                        int largura)
{
    auto* c = new TcxGridDBColumn(owner, view->objectName() + campo, view);
    c->setCaption(titulo);
    c->setFieldName(campo);
    c->setWidth(largura);
    c->HeaderAlignmentHorz = Qt::AlignHCenter;
    return c;
}

std::unique_ptr<TF_Listagem5> listagemDaGrade(TcxGridDBTableView* view, const QString& titulo, const QString& cabecalho)
{
    auto listagem = std::make_unique<TF_Listagem5>();
    listagem->setDataSet(listingDataSet(*view));
    std::vector<ListingColumn> colunas;
    for (const ListingColumn& c : listingColumns(*view)) {
        const TcxGridDBColumn* coluna = view->GetColumnByFieldName(c.fieldName);
        // A listing column with no matching grid column is kept; what drops one is being known as
        // an image column.
        if (!coluna || !coluna->isImageColumn()) colunas.push_back(c);
    }
    // Sizing comes after the filter, so the columns left out take no part in it.
    for (const ListingColumn& c : listagem->sized(colunas)) listagem->AddColumn(c);
    listagem->QRLabel1->caption = titulo;
    auto& banda = listagem->QuickRep.addBand(vorel::report::BandKind::Title, QStringLiteral("TitleBand1"), 24);
    auto& linha = banda.add<vorel::report::ReportLabel>(QStringLiteral("QRLabelCabecalho"));
    linha.caption = cabecalho;
    // Starting at 1 and giving up 2 of the band's width leaves the same margin on both sides.
    linha.left = 1, linha.top = 4, linha.width = listagem->QuickRep.bandWidth() - 2;
    linha.font.pointSize = 9.75;
    linha.font.bold = true;
    linha.wordWrap = true;  // a long summary takes a second line rather than being cut
    return listagem;
}


}  // namespace JanelaFrota

// Order matters here: the menu items need their buttons, and the labels need pnlFiltro as parent.
// Atualiza is not called from here, because it is pure virtual and the derived window does not
// exist yet; the first refresh waits for FormShow. The grid pointers stay null until montaGrade.
TF_JanelaFrota::TF_JanelaFrota(QObject* owner, double codigoEmpresa, const QString& nomeEmpresa,
                               const Projeto& projeto)
    : TF_Single_Form5(owner, Inherited), CodigoEmpresa(codigoEmpresa)
{
    setObjectName(projeto.nome);
    setCaption(projeto.legenda);
    setBorderIcons(true, true);
    setClientSize(projeto.tamanho.width(), projeto.tamanho.height());

    ToolButton1 = new TToolButton(this, "ToolButton1", ToolBar1, tbsDivider, 8);
    B_Atualiza = JanelaFrota::botao(this, "B_Atualiza", "&Atualiza", projeto.dicaAtualiza, "find");
    B_Imprime = JanelaFrota::botao(this, "B_Imprime", "&Imprime", projeto.dicaImprime, "print");
    Atualiza1 = JanelaFrota::itemDeMenu(this, "Atualiza1", "&Atualiza", QKeySequence(Qt::Key_F5), B_Atualiza);
    Imprime1 = JanelaFrota::itemDeMenu(this, "Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P), B_Imprime);

    pnlFiltro = new TPanel(this, "pnlFiltro", this);
    pnlFiltro->setBevelOuter(bvNone);
    pnlFiltro->resize(width(), projeto.alturaFiltro);
    pnlFiltro->setAlign(alTop);
    lblEmpresa = rotulo("lblEmpresa", "Empresa", projeto.empresa);
    lblNomeEmpresa = rotulo("lblNomeEmpresa", nomeEmpresa, projeto.nomeEmpresa);
    lblNomeEmpresa->setFontColor(QColor(0, 0, 128));
    lblNomeEmpresa->setBold(true);

    B_Atualiza->OnClick = [this](QObject* s) { B_AtualizaClick(s); };
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
}

// AutoSize goes off before the caption is set, so the label keeps the given rectangle whatever the
// length of its text. pnlFiltro must already exist.
TLabel* TF_JanelaFrota::rotulo(const QString& nome, const QString& texto, const QRect& onde)
{
    auto* l = new TLabel(this, nome, pnlFiltro);
    l->AutoSize = false;
    l->setCaption(texto);
    l->setGeometry(onde);
    return l;
}

// The grid takes the client area left under the filter panel, which is aligned to the top.
void TF_JanelaFrota::montaGrade()
{
    cxGrid1 = new TcxGrid(this, "cxGrid1", this);
    cxGrid1->setAlign(alClient);
    cxGrid1Level1 = new TcxGridLevel(this, "cxGrid1Level1", cxGrid1);
}

// Texts come in the order Portuguese, Spanish, English. A button and its menu item are separate
// entries with the same caption, so both names go through each loop. lblNomeEmpresa has no entry,
// since it holds the company's name and not a translatable text.
void TF_JanelaFrota::traduzComuns(TsiLang* lang, const Texts& dicaAtualiza, const Texts& dicaImprime)
{
    for (const char* nome : {"B_Sair", "Sair1"}) lang->addProperty(nome, "caption", {"&Sair", "&Salir", "E&xit"});
    for (const char* nome : {"B_Atualiza", "Atualiza1"})
        lang->addProperty(nome, "caption", {"&Atualiza", "&Actualiza", "&Refresh"});
    lang->addProperty("B_Atualiza", "hint", dicaAtualiza);
    for (const char* nome : {"B_Imprime", "Imprime1"}) lang->addProperty(nome, "caption", {"&Imprime", "&Imprime", "&Print"});
    lang->addProperty("B_Imprime", "hint", dicaImprime);
    lang->addProperty("lblEmpresa", "caption", {"Empresa", "Empresa", "Company"});
}

// The base class handles the event first, then the grid is loaded, so the window opens with its
// data already queried.
void TF_JanelaFrota::FormShow(QObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    Atualiza();
}

void TF_JanelaFrota::B_AtualizaClick(QObject*) { Atualiza(); }

// The listing is a temporary that is destroyed when PreviewListagem returns.
void TF_JanelaFrota::B_ImprimeClick(QObject*) { PreviewListagem(*Listagem(), this); }

