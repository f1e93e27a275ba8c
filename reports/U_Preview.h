#pragma once
#include "NumEdit.h"
#include "report/ReportPageViewer.h"
#include "ui/ComboBox.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Menu.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"

// The engine's page viewer as a component of a form (name, owner, alignment).
class TppViewer : public vorel::report::ReportPageViewer, public TControlBase {
    Q_OBJECT
public:
    TppViewer(QObject* owner, const QString& name, QWidget* parent);
};

// The preview window of the band reports: the pages in the viewer, page navigation,
// a page box that is also the viewer's keyboard, a zoom list, printing and a status line.
class TF_Preview : public TForm {
    Q_OBJECT
public:
    explicit TF_Preview(QObject* owner);
    ~TF_Preview() override;

    TToolBar* ToolBar1;
    TSpeedButton* B_Sair;
    TSpeedButton* B_Imprime;
    TToolButton* ToolButton7;
    TPanel* Panel4;
    TPanel* Panel2;
    TLabel* Label2;
    TSpeedButton* SpeedButton3;
    TSpeedButton* SpeedButton4;
    TNumEdit* NumEdit1;
    TSpeedButton* SpeedButton5;
    TSpeedButton* SpeedButton6;
    TPanel* Panel3;
    TLabel* Label3;
    TComboBox* AdrockComboBox1;
    TppViewer* ppViewer1;
    TPanel* Panel1;
    TLabel* L_Status;
    TPopupMenu* PopupMenu1;
    TMenuItem* Imprime1;
    TMenuItem* N1;
    TMenuItem* Irparapgina1;
    TMenuItem* Zoom1;
    TMenuItem* N3;
    TMenuItem* Sair1;

    // Shows the report's pages modally; the caller keeps the report and the window.
    void Execute(vorel::report::Report* Report);

    bool Executed() const { return Executed_; }

    void FormShow(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void NumEdit1Enter(QObject* Sender);
    void NumEdit1Exit(QObject* Sender);
    void NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void AdrockComboBox1Change(QObject* Sender);
    void ppViewer1PageChange(QObject* Sender);
    void ppViewer1StatusChange(QObject* Sender);
    void Imprime1Click(QObject* Sender);
    void Irparapgina1Click(QObject* Sender);
    void Zoom1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);

private:
    bool Executed_ = false;
};
