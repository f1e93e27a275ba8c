/*
 * Builds a closable window on top of the tool strip base and decides what Enter does in it. The
 * public constructor delegates to the protected one, which makes the controls and binds the
 * events, and only then runs the create handler; a descendant entering by the protected one gets
 * no such run here. With KeyPreview on, keys pass through FormKeyPress to applyEnterRule before
 * the focused control.
 */
#include "C_Form5.h"
#include "grid/DBGrid.h"
#include "ui/Memo.h"

TF_Single_Form5::TF_Single_Form5(QObject* owner) : TF_Single_Form5(owner, Inherited)
{
    runCreateHandler();
}

TF_Single_Form5::TF_Single_Form5(QObject* owner, TInheritedTag) : TF_Global_Form5(owner, Inherited)
{
    setObjectName("F_Single_Form5");
    setBorderStyle(bsSizeable);
    setBorderIcons(true, false);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    KeyPreview = true;

    B_Sair = new TSpeedButton(this, "B_Sair", ToolBar1);
    makeToolStripButton(B_Sair, 1, "&Sair", "Fechar a tela", "exit");
    B_Sair->ShowHint = true;

    PopupMenu3 = new TPopupMenu(this, "PopupMenu3", this);
    Sair1 = new TMenuItem(this, "Sair1", PopupMenu3);
    Sair1->setCaption("&Sair");
    Sair1->setShortCut(QKeySequence(Qt::Key_Escape));
    PopupMenu = PopupMenu3;

    // These handlers aren't virtual, so a descendant's method of the same name runs only once the
    // event is bound again.
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
    Sair1->OnClick = [this](QObject* sender) { Sair1Click(sender); };
    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnDestroy = [this](QObject* sender) { FormDestroy(sender); };
}

TF_Single_Form5::~TF_Single_Form5() { runDestroyHandler(); }

void TF_Single_Form5::B_SairClick(QObject*) { Close(); }

// Whatever the button's state: the button's current handler, as Esc's.
void TF_Single_Form5::Sair1Click(QObject*) { B_Sair->Click(); }

void TF_Single_Form5::FormCreate(QObject*) { ProcessMessages(); }

void TF_Single_Form5::FormKeyPress(QObject*, QChar& key) { applyEnterRule(this, key, true); }

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormDestroy(QObject*) {}

bool applyEnterRule(TForm* form, QChar& key, bool memoTakesEnter)
{
    if (key != QChar('\r')) return false;
    QWidget* focused = form->ActiveControl();
    // The key is left intact for the grid, hence false even though the column moved. With 4
    // columns, index 1 goes to 2 and 3 wraps to 0.
    if (auto* grid = qobject_cast<TDBGrid*>(focused)) {
        const int count = grid->ColumnCount();
        if (count > 0) grid->setSelectedIndex(grid->SelectedIndex() < count - 1 ? grid->SelectedIndex() + 1 : 0);
        return false;
    }
    if (memoTakesEnter && qobject_cast<TCustomMemo*>(focused)) return false;
    key = QChar();
    form->SelectNext(true);
    return true;
}
