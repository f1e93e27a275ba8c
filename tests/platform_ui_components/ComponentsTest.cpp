/*
 * Tests the form, menu, tool bar, panel and grid components through what calling code relies on:
 * class names, ownership, shortcuts, placement, handler errors and modal closing. Components are
 * built with an owner, a name and a parent; the owner, here the form, is what lookup by name and
 * the creation order go by, while the parent may be a panel, a bar or a grid. Tests that set the
 * shared application's OnException clear it again themselves, because their lambdas refer to local
 * variables.
 */
#include "grid/CxGrid.h"
#include "grid/CxGridBandedTableView.h"
#include "grid/DBGrid.h"
#include "ui/Application.h"
#include "ui/Bevel.h"
#include "ui/ComboBox.h"
#include "ui/Component.h"
#include "ui/DBComboBox.h"
#include "ui/DBCtrlGrid.h"
#include "ui/DBDateEdit.h"
#include "ui/DBEdit.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBMemo.h"
#include "ui/DBNavigator.h"
#include "ui/DBRadioGroup.h"
#include "ui/DBText.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Glyphs.h"
#include "ui/Label.h"
#include "ui/Menu.h"
#include "ui/MessageBox.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Key presses and focus need an active window. The assertion returns from this helper alone: a
// failure is recorded, but the calling test runs on.
void showAndActivate(TForm& form)
{
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

}  // namespace

TEST(Components, ReportTheirExactClassNamesNamesAndOwnerInCreationOrder)
{
    TForm form(nullptr);
    // These five come first because later components need them as parents.
    auto* panel = new TPanel(&form, "Panel1", &form);
    auto* bar = new TToolBar(&form, "ToolBar1", panel);
    auto* menu = new TPopupMenu(&form, "PopupMenu1", &form);
    auto* grid = new TcxGrid(&form, "cxGrid1", &form);
    auto* banded = new TcxGridDBBandedTableView(&form, "grdPrincipal", grid);
    // Braced lists are evaluated from left to right, so the components created inside the table
    // follow the five above in table order. The order checks at the end depend on that.
    const std::vector<std::pair<QObject*, const char*>> made = {
        {panel, "TPanel"},
        {bar, "TToolBar"},
        {new TSpeedButton(&form, "B_Sair", bar), "TSpeedButton"},
        {new TToolButton(&form, "Template_Separator2", bar, tbsDivider, 8), "TToolButton"},
        {new TBevel(&form, "Bevel_Panel", panel), "TBevel"},
        {new TLabel(&form, "lblEmpresa", panel), "TLabel"},
        {menu, "TPopupMenu"},
        {new TMenuItem(&form, "Sair1", menu), "TMenuItem"},
        {new TEdit(&form, "edtPlaca", panel), "TEdit"},
        {new TComboBox(&form, "ComboBox1", panel), "TComboBox"},
        {new TRadioGroup(&form, "rdgAfericoes", panel), "TRadioGroup"},
        {new TDBEdit(&form, "edtEquipamento", panel), "TDBEdit"},
        {new TDBText(&form, "txtEmpresa", panel), "TDBText"},
        {new TDBMemo(&form, "DBMemo1", panel), "TDBMemo"},
        {new TcxDBDateEdit(&form, "edtData", panel), "TcxDBDateEdit"},
        {new TDBRadioGroup(&form, "DBRadioGroup1", panel), "TDBRadioGroup"},
        {new TcxDBRadioGroup(&form, "cxDBRadioGroup1", panel), "TcxDBRadioGroup"},
        {new TDBLookupComboBox(&form, "cbEmpresas", panel), "TDBLookupComboBox"},
        {new TDBComboBox(&form, "DBComboBox1", panel), "TDBComboBox"},
        {new TDBCtrlGrid(&form, "DBCtrlGrid1", panel), "TDBCtrlGrid"},
        {new TDBNavigator(&form, "DBNavigator1", panel), "TDBNavigator"},
        {new TDBGrid(&form, "DBGrid1", &form), "TDBGrid"},
        {grid, "TcxGrid"},
        {banded, "TcxGridDBBandedTableView"},
        {new TcxGridDBTableView(&form, "cxGrid1DBTableView1", grid), "TcxGridDBTableView"},
        {new TcxGridDBBandedColumn(&form, "grdPrincipalPLACA", banded, 0), "TcxGridDBBandedColumn"},
        {new TcxGridDBColumn(&form, "cxGrid1DBTableView1CODIGO_EMPRESA", banded), "TcxGridDBColumn"},
    };
    for (const auto& [component, className] : made) {
        SCOPED_TRACE(component->objectName().toStdString());
        EXPECT_STREQ(component->metaObject()->className(), className);
        EXPECT_EQ(componentOwner(component), &form);
        // The search is recursive by default, so it also reaches components that sit below a
        // panel, a bar or a grid.
        EXPECT_EQ(form.findChild<QObject*>(component->objectName()), component);
    }
    EXPECT_STREQ(form.metaObject()->className(), "TForm");
    // Creation order, though the owner is not every component's parent.
    const QList<QObject*> owned = ownedComponents(&form);
    // Equal sizes mean that no component is missing and that none registers an extra one with the
    // owner.
    ASSERT_EQ(owned.size(), qsizetype(made.size()));
    // The grid and the view were created before the table, so they come fourth and fifth here
    // although the table lists them near its end; made[2] is the first one created inside it.
    EXPECT_EQ(owned.mid(0, 6), (QList<QObject*>{panel, bar, menu, grid, banded, made[2].first}));
    EXPECT_EQ(owned.last(), made.back().first);
    // Found in spite of the different case, unlike findChild, which compares names exactly.
    EXPECT_EQ(FindComponent(&form, "b_sair"), made[2].first);
}

TEST(Components, AFormOwnedByANonWidgetGoesWithItsOwner)
{
    auto* owner = new QObject;
    // A plain QObject cannot be a widget's parent, so the form has to follow its owner in another
    // way. The QPointer turns null once the form is gone.
    QPointer<TForm> form = new TForm(owner);
    EXPECT_EQ(form->Owner(), owner);
    delete owner;
    EXPECT_TRUE(form.isNull());
}

// A form with an edit, a menu whose items carry shortcuts, and a second edit
// whose own menu holds a competing shortcut.
struct MenuFixture : testing::Test {
    // Declared first because the members below are built from its address, in the order they are
    // declared.
    TForm form{nullptr};
    TEdit* edit = new TEdit(&form, "edit", &form);
    TEdit* other = new TEdit(&form, "other", &form);
    TPopupMenu* menu = new TPopupMenu(&form, "PopupMenu1", &form);
    TMenuItem* novo = new TMenuItem(&form, "Novo1", menu);
    TPopupMenu* otherMenu = new TPopupMenu(&form, "PopupMenu2", &form);
    TMenuItem* localizar = new TMenuItem(&form, "Localizar1", otherMenu);
    int novoClicks = 0, localizarClicks = 0, keyDowns = 0;

    void SetUp() override
    {
        other->move(0, 40);
        form.PopupMenu = menu;
        other->PopupMenu = otherMenu;
        // Both items take the same key on purpose, so the focused control decides which one fires.
        novo->setShortCut(QKeySequence(Qt::Key_Insert));
        novo->OnClick = [this](QObject*) { ++novoClicks; };
        localizar->setShortCut(QKeySequence(Qt::Key_Insert));
        localizar->OnClick = [this](QObject*) { ++localizarClicks; };
        // Adds 1 for Insert and 0 for other keys; it shows whether the key got past the menu to
        // the control.
        edit->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) { keyDowns += key == Qt::Key_Insert; };
        // Handlers and shortcuts are in place before the form is shown, and focus is set after it,
        // once the window is active.
        showAndActivate(form);
        edit->setFocus();
    }
};

TEST_F(MenuFixture, AShortcutFiresOnlyWhileItsItemIsEnabledAndOnlyInItsMenusScope)
{
    QTest::keyClick(edit, Qt::Key_Insert);
    EXPECT_EQ(novoClicks, 1);
    EXPECT_EQ(keyDowns, 0) << "a fired shortcut is consumed";

    novo->setEnabled(false);
    QTest::keyClick(edit, Qt::Key_Insert);
    EXPECT_EQ(novoClicks, 1);
    EXPECT_EQ(keyDowns, 1) << "a disabled item lets the key through";
    novo->Click();
    EXPECT_EQ(novoClicks, 1) << "nor does its click run";

    // The focused control's own menu comes before the form's.
    novo->setEnabled(true);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Insert);
    EXPECT_EQ(localizarClicks, 1);
    EXPECT_EQ(novoClicks, 1);
}

TEST_F(MenuFixture, AnErrorInAHandlerReachesTheHookAndNotQt)
{
    QStringList seen;
    Application()->OnException = [&](QObject* sender, const std::exception& e) {
        seen << sender->objectName() + ": " + e.what();
    };
    // Replaces the handler from SetUp. The key press travels through Qt's event delivery, which
    // exceptions must not cross, so the error has to be caught around the handler, and it arrives
    // with the menu item as its sender.
    novo->OnClick = [](QObject*) { throw std::runtime_error("falhou"); };
    QTest::keyClick(edit, Qt::Key_Insert);
    Application()->OnException = nullptr;
    EXPECT_EQ(seen, QStringList{"Novo1: falhou"});
}

TEST(Components, SpeedButtonClickRunsTheCurrentHandlerWhateverItsState)
{
    TForm form(nullptr);
    auto* button = new TSpeedButton(&form, "B_Sair", &form);
    QStringList calls;
    button->OnClick = [&](QObject*) { calls << "first"; };
    button->setEnabled(false);
    button->hide();
    // Runs although the button is disabled and hidden; Click on a disabled menu item, by contrast,
    // does nothing.
    button->Click();
    // The handler is looked up at each click, so a new assignment takes effect at once.
    button->OnClick = [&](QObject*) { calls << "rebound"; };
    button->Click();
    EXPECT_EQ(calls, (QStringList{"first", "rebound"}));
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
}

TEST(Components, ToolBarPlacesButtonsInCreationOrderSkippingHiddenOnes)
{
    TForm form(nullptr);
    auto* bar = new TToolBar(&form, "ToolBar1", &form);
    bar->resize(400, 30);
    bar->ButtonHeight = kToolStripButtonHeight;
    bar->resize(400, kToolStripButtonHeight);
    // Five pixels wide and created first, so the first button starts at x = 5.
    auto* separator = new TToolButton(&form, "Template_Separator1", bar, tbsSeparator, 5);
    auto* novo = new TSpeedButton(&form, "B_Novo", bar);
    makeToolStripButton(novo, 5, "&Novo", "Cria um novo registro", "new");
    auto* hidden = new TSpeedButton(&form, "B_Pesquisa_Principal", bar);
    makeToolStripButton(hidden, 70, "&Pesquisa", "", "find");
    hidden->hide();
    auto* sair = new TSpeedButton(&form, "B_Sair", bar);
    makeToolStripButton(sair, 135, "&Sair", "Fechar a janela", "exit");
    Q_UNUSED(separator);
    // Each button is 65 wide: B_Novo covers 5 to 70, and since the hidden button takes no room,
    // B_Sair starts at 70. Showing the hidden one moves B_Sair to 70 + 65 = 135.
    EXPECT_EQ(novo->geometry(), QRect(5, 0, 65, kToolStripButtonHeight));
    EXPECT_EQ(sair->geometry(), QRect(70, 0, 65, kToolStripButtonHeight));
    hidden->show();
    EXPECT_EQ(sair->x(), 135);
}

// Top and bottom panels keep their height and get the full width, so the 10 given to them is
// replaced by 300. The client panel takes what is left: 200 - 37 - 20 = 143 high, starting at 37.
TEST(Components, AlignedPanelsShareTheRoomInAlignmentOrder)
{
    TForm form(nullptr);
    form.setClientSize(300, 200);
    auto* top = new TPanel(&form, "top", &form);
    top->resize(10, 37);
    top->setAlign(alTop);
    auto* bottom = new TPanel(&form, "bottom", &form);
    bottom->resize(10, 20);
    bottom->setAlign(alBottom);
    auto* client = new TPanel(&form, "client", &form);
    client->setAlign(alClient);
    form.Show();
    // Lets layout work that is still queued run before the geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(top->geometry(), QRect(0, 0, 300, 37));
    EXPECT_EQ(bottom->geometry(), QRect(0, 180, 300, 20));
    EXPECT_EQ(client->geometry(), QRect(0, 37, 300, 143));
}

TEST(Components, EveryGlyphDrawsANormalAndADifferentGreyedPicture)
{
    for (const QString& name : glyphNames()) {
        SCOPED_TRACE(name.toStdString());
        const QImage normal = drawGlyph(name, 16).toImage(), grey = drawGlyph(name, 16, true).toImage();
        // Made in the picture's own format, so that a difference comes from the pixels and not
        // from the format.
        QImage empty(16, 16, normal.format());
        empty.fill(Qt::transparent);
        EXPECT_NE(normal, empty);
        EXPECT_NE(normal, grey);
    }
    // An unknown name is an error, not an empty picture.
    EXPECT_THROW(drawGlyph("nothing"), std::invalid_argument);
}

TEST(Components, FormHandlerErrorsGoToTheHookAndTheFormIsStillCreatedAndShown)
{
    QStringList seen;
    Application()->OnException = [&](QObject*, const std::exception& e) { seen << e.what(); };
    TForm form(nullptr);
    form.OnCreate = [](QObject*) { throw std::runtime_error("create"); };
    form.OnShow = [](QObject*) { throw std::runtime_error("show"); };
    // OnCreate is assigned after the constructor has run, so the handler is started by hand here.
    form.runCreateHandler();
    form.Show();
    Application()->OnException = nullptr;
    EXPECT_EQ(seen, (QStringList{"create", "show"}));
    EXPECT_TRUE(form.isVisible());
}

TEST(Components, ModalResultClosesAModalFormUnlessCloseQueryRefuses)
{
    TForm form(nullptr);
    bool allow = false;
    int closes = 0;
    form.OnCloseQuery = [&](QObject*, bool& canClose) { canClose = allow; };
    form.OnClose = [&](QObject*, TCloseAction&) { ++closes; };
    // ShowModal does not return until the form closes, so the steps are queued beforehand and run
    // once its event loop is going.
    QTimer::singleShot(0, &form, [&] {
        form.setModalResult(mrOk);
        // A refusal sets the result back to mrNone and keeps the form open, which lets the second
        // attempt start afresh.
        EXPECT_EQ(form.ModalResult(), mrNone) << "refused";
        allow = true;
        form.setModalResult(mrOk);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    // OnClose runs for the accepted attempt alone; the refused one stops at OnCloseQuery.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form.isVisible());
}
