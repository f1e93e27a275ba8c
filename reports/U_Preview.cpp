/*
 * Shows a report in a modal window and ties the page box, zoom list, buttons and menu to one page
 * viewer. Execute hands the report to the viewer and shows the form; FormShow then focuses the
 * page box, and that first focus is what generates the pages. From there, keys typed in the box
 * and button clicks drive the viewer, while the viewer's page and status events write back to the
 * box and the status label. Executed_ keeps later focus changes from generating again until the
 * form is next shown.
 */
#include "U_Preview.h"
#include "PreviewKeys.h"
#include "db/Errors.h"
#include "ui/Application.h"
#include "ui/Component.h"
#include <algorithm>
#include <cmath>
#include <limits>

using vorel::report::ReportPageViewer;

namespace {

const QColor kNavy(0x00, 0x00, 0x80);

TSpeedButton* navigationButton(TF_Preview* form, const QString& name, QWidget* parent, int left,
                               const QString& hint, const QString& glyph)
{
    auto* b = new TSpeedButton(form, name, parent);
    b->setGeometry(left, 20, 25, 25);
    b->setFlat(true);
    b->setHint(hint);
    b->ShowHint = true;
    b->setGlyph(glyph);
    return b;
}

TLabel* groupLabel(TF_Preview* form, const QString& name, QWidget* parent, const QString& caption)
{
    auto* l = new TLabel(form, name, parent);
    l->setFontColor(kNavy);
    l->setGeometry(7, 2, 0, 15);
    l->setCaption(caption);
    return l;
}

TMenuItem* menuItem(TF_Preview* form, const QString& name, TPopupMenu* menu, const QString& caption,
                    const QKeySequence& shortCut = {})
{
    auto* item = new TMenuItem(form, name, menu);
    item->setCaption(caption);
    // Separators and other items without a shortcut pass an empty sequence and are left without
    // one.
    if (!shortCut.isEmpty()) item->setShortCut(shortCut);
    return item;
}

}  // namespace

TppViewer::TppViewer(QObject* owner, const QString& name, QWidget* parent)
    : ReportPageViewer(parent), TControlBase(this)
{
    // The component gets its owner and name before created() runs.
    registerComponent(owner, this, name);
    // The page box is the viewer's keyboard; the viewer itself takes no focus.
    setFocusPolicy(Qt::NoFocus);
    created();
}

// Builds the controls parent first, gives them their starting values, and wires the events
// afterwards, so setting those values does not run this form's handlers. The create handler runs
// last, when every control it could use exists.
TF_Preview::TF_Preview(QObject* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Preview"));
    setCaption(tr("Visualização"));
    Position = poScreenCenter;
    setClientSize(979, 692);
    setWindowState(Qt::WindowMaximized);
    QFont designFont = font();  // MS Sans Serif of height -11 in the design
    designFont.setPixelSize(11);
    setFont(designFont);

    ToolBar1 = new TToolBar(this, QStringLiteral("ToolBar1"), this);
    ToolBar1->ButtonHeight = 50;
    ToolBar1->ButtonWidth = 87;
    ToolBar1->Flat = false;
    ToolBar1->resize(width(), 55);
    ToolBar1->setAlign(alTop);

    B_Sair = new TSpeedButton(this, QStringLiteral("B_Sair"), ToolBar1);
    makeToolStripButton(B_Sair, 0, tr("&Sair"), tr("Fechar a janela"), QStringLiteral("exit"));
    B_Sair->resize(65, 50);
    B_Imprime = new TSpeedButton(this, QStringLiteral("B_Imprime"), ToolBar1);
    makeToolStripButton(B_Imprime, 65, tr("&Imprime"), tr("Imprimir o relatório"),
                        QStringLiteral("print"));
    B_Imprime->resize(65, 50);
    for (TSpeedButton* b : {B_Sair, B_Imprime}) b->setIconSize(QSize(24, 24));
    ToolButton7 = new TToolButton(this, QStringLiteral("ToolButton7"), ToolBar1, tbsDivider, 8);

    Panel4 = new TPanel(this, QStringLiteral("Panel4"), ToolBar1);
    Panel4->setBevelOuter(bvNone);
    Panel4->resize(543, 50);

    Panel2 = new TPanel(this, QStringLiteral("Panel2"), Panel4);
    Panel2->setBevelOuter(bvLowered);
    Panel2->setGeometry(0, 0, 155, 49);
    Label2 = groupLabel(this, QStringLiteral("Label2"), Panel2, tr("Paginação"));
    SpeedButton3 = navigationButton(this, QStringLiteral("SpeedButton3"), Panel2, 7, tr("Primeira página"),
                                    QStringLiteral("first"));
    SpeedButton4 = navigationButton(this, QStringLiteral("SpeedButton4"), Panel2, 34, tr("Página anterior"),
                                    QStringLiteral("prior"));
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    registerComponent(this, NumEdit1, QStringLiteral("NumEdit1"));
    NumEdit1->setGeometry(61, 19, 34, 24);
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    NumEdit1->SetAlignment(Qt::AlignHCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->SetValue(1);
    QFont numFont = NumEdit1->font();
    numFont.setPixelSize(13);
    numFont.setBold(true);
    NumEdit1->setFont(numFont);
    SpeedButton5 = navigationButton(this, QStringLiteral("SpeedButton5"), Panel2, 98, tr("Próxima página"),
                                    QStringLiteral("next"));
    SpeedButton6 = navigationButton(this, QStringLiteral("SpeedButton6"), Panel2, 125, tr("Última página"),
                                    QStringLiteral("last"));

    Panel3 = new TPanel(this, QStringLiteral("Panel3"), Panel4);
    Panel3->setBevelOuter(bvLowered);
    Panel3->setGeometry(158, 0, 138, 49);
    Label3 = groupLabel(this, QStringLiteral("Label3"), Panel3, tr("Zoom"));
    AdrockComboBox1 = new TComboBox(this, QStringLiteral("AdrockComboBox1"), Panel3);
    AdrockComboBox1->setStyle(csDropDownList);
    AdrockComboBox1->setToolTip(tr("Zoom"));
    // Shown in the user's language, applied by position.
    QStringList zoom;
    // Order and length must match previewZoomItems(), because the change handler takes the
    // selected position back to that untranslated list.
    for (const QString& item : previewZoomItems()) zoom << tr(item.toUtf8().constData());
    AdrockComboBox1->setItems(zoom);
    // "Largura da Página" whole: the list and its group as wide as it needs.
    AdrockComboBox1->setGeometry(7, 21, std::max(124, AdrockComboBox1->ContentsWidth()), 22);
    // QRect::right() is left + width - 1. At the minimum width of 124 the list ends at 7 + 123 =
    // 130, so the group is 138 wide, as set above. A list 150 wide ends at 156 and makes the group
    // 164. Panel4 grows only if the group would pass its right edge.
    Panel3->resize(AdrockComboBox1->geometry().right() + 8, Panel3->height());
    Panel4->resize(std::max(Panel4->width(), Panel3->geometry().right() + 1), Panel4->height());

    Panel1 = new TPanel(this, QStringLiteral("Panel1"), this);
    Panel1->setBevelOuter(bvNone);
    Panel1->resize(width(), 15);
    Panel1->setAlign(alBottom);
    L_Status = new TLabel(this, QStringLiteral("L_Status"), Panel1);
    L_Status->setBold(true);
    L_Status->setFontColor(Qt::black);
    L_Status->setGeometry(11, 0, 0, 15);
    L_Status->setCaption(QStringLiteral("..."));

    ppViewer1 = new TppViewer(this, QStringLiteral("ppViewer1"), this);
    // Takes the space left between the toolbar at the top and the status panel at the bottom.
    ppViewer1->setAlign(alClient);

    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"), this);
    Imprime1 = menuItem(this, QStringLiteral("Imprime1"), PopupMenu1, tr("Imprime"),
                        QKeySequence(Qt::CTRL | Qt::Key_P));
    N1 = menuItem(this, QStringLiteral("N1"), PopupMenu1, QStringLiteral("-"));
    Irparapgina1 = menuItem(this, QStringLiteral("Irparapgina1"), PopupMenu1, tr("Ir para página ..."),
                            QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = menuItem(this, QStringLiteral("Zoom1"), PopupMenu1, tr("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    N3 = menuItem(this, QStringLiteral("N3"), PopupMenu1, QStringLiteral("-"));
    Sair1 = menuItem(this, QStringLiteral("Sair1"), PopupMenu1, tr("Sair"), QKeySequence(Qt::Key_Escape));
    PopupMenu = PopupMenu1;

    // The design's bindings. The page box and the viewer are no platform controls, so
    // their events go through the application's wrapper here.
    OnShow = [this](QObject* s) { FormShow(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](QObject* s) { SpeedButton5Click(s); };
    SpeedButton6->OnClick = [this](QObject* s) { SpeedButton6Click(s); };
    // The inner lambdas here and below for the box capture by reference, so they depend on
    // dispatch running them before it returns. In the key event this also means that a handler
    // writing to key changes the caller's variable.
    NumEdit1->OnEnter = [this](TNumEdit* s) { Application()->dispatch(s, [&] { NumEdit1Enter(s); }); };
    NumEdit1->OnExit = [this](TNumEdit* s) { Application()->dispatch(s, [&] { NumEdit1Exit(s); }); };
    NumEdit1->OnKeyDown = [this](TNumEdit* s, int& key, Qt::KeyboardModifiers shift) {
        Application()->dispatch(s, [&] { NumEdit1KeyDown(s, key, shift); });
    };
    AdrockComboBox1->OnChange = [this](QObject* s) { AdrockComboBox1Change(s); };
    ppViewer1->OnPageChange = [this] { Application()->dispatch(ppViewer1, [this] { ppViewer1PageChange(ppViewer1); }); };
    ppViewer1->OnStatusChange = [this] {
        Application()->dispatch(ppViewer1, [this] { ppViewer1StatusChange(ppViewer1); });
    };
    Imprime1->OnClick = [this](QObject* s) { Imprime1Click(s); };
    Irparapgina1->OnClick = [this](QObject* s) { Irparapgina1Click(s); };
    Zoom1->OnClick = [this](QObject* s) { Zoom1Click(s); };
    Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };

    // Tab leads from the page box to the zoom list. Leaving the box runs NumEdit1Exit, so tabbing
    // away also goes to the typed page.
    setTabOrder(NumEdit1, AdrockComboBox1);
    runCreateHandler();
}

// Runs while the members of this class still exist; in the base destructor they would already be
// gone.
TF_Preview::~TF_Preview() { runDestroyHandler(); }

void TF_Preview::Execute(vorel::report::Report* Report)
{
    // The report must be set before the window shows, because showing it focuses the page box and
    // that generates the pages. ShowModal returns when the window is closed.
    ppViewer1->setReport(Report);
    ShowModal();
}

void TF_Preview::FormShow(QObject*)
{
    // Cleared before the focus call below: entering the box generates the pages only while this
    // flag is false. Clearing it on each show makes a reused window generate again for the report
    // it has now.
    Executed_ = false;
    // Set from code: the change event stays quiet, the viewer starts at page width.
    AdrockComboBox1->setItemIndex(0);
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_SairClick(QObject*) { Close(); }

void TF_Preview::B_ImprimeClick(QObject*) { ppViewer1->print(); }

void TF_Preview::SpeedButton3Click(QObject*) { ppViewer1->firstPage(); }
void TF_Preview::SpeedButton4Click(QObject*) { ppViewer1->priorPage(); }
void TF_Preview::SpeedButton5Click(QObject*) { ppViewer1->nextPage(); }
void TF_Preview::SpeedButton6Click(QObject*) { ppViewer1->lastPage(); }

void TF_Preview::NumEdit1Enter(QObject*)
{
    // The box is entered many times, for example after each zoom change, but generates once per
    // show. The flag is set after generate(), so if that throws, the next entry tries again.
    if (Executed_) return;
    ppViewer1->generate();
    Executed_ = true;
}

void TF_Preview::NumEdit1Exit(QObject*)
{
    // The page is the box's value; its text groups thousands ("1.000").
    const long double value = NumEdit1->Value();
    // Fractions, NaN and values outside int are refused before the cast, since converting an
    // out-of-range floating value to int is undefined. So 2.5 fails the first test, and 3000000000
    // passes it but fails the last. Zero, negative numbers and pages past the end are valid
    // integers and go on to gotoPage.
    if (value != std::trunc(value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        QLocale locale;
        // Without this option the message would show 3000000000 with group separators. The decimal
        // sign still follows the default locale.
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value")
                                .arg(locale.toString(double(value), 'g', 15))
                                .toStdString());
    }
    ppViewer1->gotoPage(int(value));
}

void TF_Preview::NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    // Enter goes to the page without moving the focus, by the same path as leaving the box. Other
    // keys are offered to the viewer, which has no focus of its own.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        NumEdit1Exit(Sender);
    else
        applyPreviewKey(*ppViewer1, Key, Shift);
}

void TF_Preview::AdrockComboBox1Change(QObject*)
{
    // Looks the zoom up by position, so it works in any display language. When the index is
    // outside the list, such as -1 with nothing selected, value() falls back to the text shown.
    applyPreviewZoom(*ppViewer1, previewZoomItems().value(AdrockComboBox1->currentIndex(), AdrockComboBox1->Text()));
    // Gives the keyboard back to the viewer through the page box. NumEdit1Enter runs again here
    // but returns at once when the pages are already generated.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// Keeps the box on the viewer's current page, so leaving it untouched asks for the page already
// shown.
void TF_Preview::ppViewer1PageChange(QObject*) { NumEdit1->SetValue(ppViewer1->absolutePageNo()); }

void TF_Preview::ppViewer1StatusChange(QObject*) { L_Status->setCaption(ppViewer1->status()); }

// Goes through the button's Click, so the menu item and the button share one path.
void TF_Preview::Imprime1Click(QObject*) { B_Imprime->Click(); }
// Focusing the box is the whole action: the user types a number, and Enter or leaving the box
// performs the jump.
void TF_Preview::Irparapgina1Click(QObject*) { NumEdit1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::Zoom1Click(QObject*) { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::Sair1Click(QObject*) { B_Sair->Click(); }
