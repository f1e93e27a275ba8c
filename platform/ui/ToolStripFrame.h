#pragma once
class QWidget;
class TBevel;
class TForm;
class TPanel;
class TToolBar;

// The white strip the suite's forms and dialogs carry above their contents: the panel,
// the line under it, the margin above the buttons and the tool bar itself,
// owned by the form in this order.
struct ToolStripFrame {
    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
};
ToolStripFrame makeToolStripFrame(TForm* form, QWidget* parent);
