/*
 * Builds the white strip with its bottom line, top margin and tool bar. The outer panel goes into
 * the given parent and the other three into that panel, so hiding or moving it takes the whole
 * strip along; the starting widths come from the form, not from the parent.
 */
#include "ToolStripFrame.h"
#include "Bevel.h"
#include "Form.h"
#include "Panel.h"
#include "SpeedButton.h"
#include "ToolBar.h"

ToolStripFrame makeToolStripFrame(TForm* form, QWidget* parent)
{
    ToolStripFrame strip;
    strip.Panel_ToolBar = new TPanel(form, "Panel_ToolBar", parent);
    // A TPanel starts with a raised bevel, which would draw a border around the strip.
    strip.Panel_ToolBar->setBevelOuter(bvNone);
    strip.Panel_ToolBar->setColor(Qt::white);
    strip.Panel_ToolBar->resize(form->width(), kToolStripHeight);
    strip.Panel_ToolBar->setAlign(alTop);

    strip.Bevel_Panel = new TBevel(form, "Bevel_Panel", strip.Panel_ToolBar);
    strip.Bevel_Panel->Shape = bsBottomLine;
    strip.Bevel_Panel->resize(form->width(), 3);
    strip.Bevel_Panel->setAlign(alBottom);

    strip.Panel_TopToolBar = new TPanel(form, "Panel_TopToolBar", strip.Panel_ToolBar);
    strip.Panel_TopToolBar->setBevelOuter(bvNone);
    strip.Panel_TopToolBar->setColor(Qt::white);
    strip.Panel_TopToolBar->resize(form->width(), 5);
    strip.Panel_TopToolBar->setAlign(alTop);

    strip.ToolBar1 = new TToolBar(form, "ToolBar1", strip.Panel_ToolBar);
    strip.ToolBar1->ButtonHeight = kToolStripButtonHeight;
    strip.ToolBar1->ButtonWidth = 70;
    strip.ToolBar1->Flat = false;
    strip.ToolBar1->setColor(Qt::white);
    // The bar sets its buttons at its top edge, so the 4 extra pixels stay free below them.
    strip.ToolBar1->resize(form->width(), kToolStripButtonHeight + 4);
    strip.ToolBar1->setAlign(alTop);
    return strip;
}
