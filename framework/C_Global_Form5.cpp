#include "C_Global_Form5.h"
#include "ui/SpeedButton.h"

TF_Global_Form5::TF_Global_Form5(QObject* owner) : TF_Global_Form5(owner, Inherited)
{
    runCreateHandler();
}

TF_Global_Form5::TF_Global_Form5(QObject* owner, TInheritedTag) : TForm(owner)
{
    setObjectName("F_Global_Form5");
    setCaption("<Inserir um Título>");
    setBorderStyle(bsSingle);
    Position = poScreenCenter;
    setClientSize(398, 210);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    Panel_ToolBar = new TPanel(this, "Panel_ToolBar", this);
    Panel_ToolBar->setBevelOuter(bvNone);
    Panel_ToolBar->setColor(Qt::white);
    Panel_ToolBar->resize(width(), kToolStripHeight);
    Panel_ToolBar->setAlign(alTop);

    Bevel_Panel = new TBevel(this, "Bevel_Panel", Panel_ToolBar);
    Bevel_Panel->Shape = bsBottomLine;
    Bevel_Panel->resize(width(), 3);
    Bevel_Panel->setAlign(alBottom);

    Panel_TopToolBar = new TPanel(this, "Panel_TopToolBar", Panel_ToolBar);
    Panel_TopToolBar->setBevelOuter(bvNone);
    Panel_TopToolBar->setColor(Qt::white);
    Panel_TopToolBar->resize(width(), 5);
    Panel_TopToolBar->setAlign(alTop);

    ToolBar1 = new TToolBar(this, "ToolBar1", Panel_ToolBar);
    ToolBar1->ButtonHeight = kToolStripButtonHeight;
    ToolBar1->ButtonWidth = 70;
    ToolBar1->Flat = false;
    ToolBar1->setColor(Qt::white);
    ToolBar1->resize(width(), kToolStripButtonHeight + 4);
    ToolBar1->setAlign(alTop);

    Panel_Separator_1 = new TPanel(this, "Panel_Separator_1", ToolBar1);
    Panel_Separator_1->setBevelOuter(bvNone);
    Panel_Separator_1->setColor(Qt::white);
    Panel_Separator_1->resize(1, kToolStripButtonHeight);
    Bevel_Panel->raise();
}
