#pragma once
#include "ui/Bevel.h"
#include "ui/Form.h"
#include "ui/Panel.h"
#include "ui/ToolBar.h"

// The root of the simple windows: the white tool strip across the top.
class TF_Global_Form5 : public TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QObject* owner);

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TPanel* Panel_Separator_1;

protected:
    TF_Global_Form5(QObject* owner, TInheritedTag);
};
