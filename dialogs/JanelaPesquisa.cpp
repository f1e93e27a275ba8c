#include "JanelaPesquisa.h"
#include "grid/DBGrid.h"
#include "ui/Bevel.h"
#include "ui/Form.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include <QHeaderView>

namespace JanelaPesquisa {

Barra barraDeFerramentas(TForm* form)
{
    auto* painel = new TPanel(form, "Panel_ToolBar", form);
    painel->setBevelOuter(bvNone);
    painel->setColor(Qt::white);
    painel->resize(form->width(), 37);
    painel->setAlign(alTop);
    auto* linha = new TBevel(form, "Bevel_Panel", painel);
    linha->Shape = bsBottomLine;
    linha->resize(painel->width(), 2);
    linha->setAlign(alBottom);
    auto* margem = new TPanel(form, "Panel_TopToolBar", painel);
    margem->setBevelOuter(bvNone);
    margem->setColor(Qt::white);
    margem->resize(painel->width(), 5);
    margem->setAlign(alTop);
    auto* barra = new TToolBar(form, "ToolBar1", painel);
    barra->ButtonHeight = 26;
    barra->ButtonWidth = 70;
    barra->setColor(Qt::white);
    barra->resize(painel->width(), 30);
    barra->setAlign(alTop);
    return {painel, barra};
}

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
    QFont negrito = g->horizontalHeader()->font();
    negrito.setBold(true);
    g->horizontalHeader()->setFont(negrito);
    g->setAlign(alClient);
    return g;
}

}  // namespace JanelaPesquisa
