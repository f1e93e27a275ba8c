/*
 * Lays out the base window: a fixed-size frame whose tool strip parts are copied into members, so
 * descendants can put their buttons on ToolBar1. White becomes the palette's text colour, which a
 * descendant with ordinary content has to set back.
 */
#include "C_Global_Form5.h"
#include "ui/SpeedButton.h"
#include "ui/ToolStripFrame.h"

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

    const ToolStripFrame strip = makeToolStripFrame(this, this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Bevel_Panel = strip.Bevel_Panel;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;

    Panel_Separator_1 = new TPanel(this, "Panel_Separator_1", ToolBar1);
    Panel_Separator_1->setBevelOuter(bvNone);
    Panel_Separator_1->setColor(Qt::white);
    Panel_Separator_1->resize(1, kToolStripButtonHeight);
    // Raised last, so the bevel stays above sibling widgets stacked before it.
    Bevel_Panel->raise();
}
