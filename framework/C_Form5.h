#pragma once
#include "C_Global_Form5.h"
#include "ui/Menu.h"
#include "ui/SpeedButton.h"

// A stand-alone window: the close button, Esc through Sair1, and the Enter
// rule (next control; next column in a data grid; a new line in a memo).
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QObject* owner);
    ~TF_Single_Form5() override;

    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu3;
    TMenuItem* Sair1;

    // Design handlers; a descendant's handler of the same name calls these first.
    void B_SairClick(QObject* Sender);
    void Sair1Click(QObject* Sender);
    void FormCreate(QObject* Sender);
    void FormKeyPress(QObject* Sender, QChar& Key);
    void FormShow(QObject* Sender);
    void FormDestroy(QObject* Sender);

protected:
    TF_Single_Form5(QObject* owner, TInheritedTag);
};

// The Enter rule shared by the framework's forms, for the focused control
// of `form`: true when the key was consumed. Memos count only when
// `memoTakesEnter` (single and detail forms; the list form sends them on).
bool applyEnterRule(TForm* form, QChar& key, bool memoTakesEnter);
