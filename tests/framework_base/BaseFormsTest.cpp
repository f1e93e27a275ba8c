/*
 * Checks the keyboard and closing rules of the base form with real key events: Enter moves between
 * controls, Esc goes through the Sair1 item to the click handler of B_Sair, and closing asks
 * OnCloseQuery. The SingleForm fixture shows one form with four controls and waits until it is
 * active, as focus depends on that. The last tests cover the modal result and the creation order
 * that a derived form must follow.
 */
#include "framework/C_Form5.h"
#include "grid/DBGrid.h"
#include "ui/Application.h"
#include "ui/Component.h"
#include "ui/Edit.h"
#include "ui/Memo.h"
#include "ui/MessageBox.h"
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// A single form with two edits, a memo and a data grid of three columns.
class SingleForm : public testing::Test {
protected:
    void SetUp() override
    {
        first->setGeometry(10, 50, 100, 22);
        second->setGeometry(10, 80, 100, 22);
        memo->setGeometry(10, 110, 200, 60);
        grid->setGeometry(220, 50, 170, 120);
        for (const char* name : {"A", "B", "C"}) grid->AddColumn(name);
        form.Show();
        // Stops the test here if the window never becomes active, since the focus checks would
        // then fail for the wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Must stay the first member: the controls below are constructed with its address, and it owns
    // them, so they need no delete. Their creation order also gives Qt's default tab order, which
    // the Enter test follows.
    TF_Single_Form5 form{nullptr};
    TEdit* first = new TEdit(&form, "first", &form);
    TEdit* second = new TEdit(&form, "second", &form);
    TMemo* memo = new TMemo(&form, "memo", &form);
    TDBGrid* grid = new TDBGrid(&form, "grid", &form);
};

TEST_F(SingleForm, HasItsDesign)
{
    EXPECT_STREQ(form.metaObject()->className(), "TF_Single_Form5");
    EXPECT_EQ(form.B_Sair->Caption(), "&Sair");
    EXPECT_EQ(form.B_Sair->Hint(), "Fechar a tela");
    EXPECT_EQ(form.B_Sair->geometry(), QRect(1, 0, 65, kToolStripButtonHeight));
    EXPECT_EQ(form.Sair1->ShortCut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(form.PopupMenu, form.PopupMenu3);
    EXPECT_TRUE(form.KeyPreview);
    EXPECT_EQ(form.Panel_ToolBar->geometry(), QRect(0, 0, form.ClientWidth(), kToolStripHeight));
    EXPECT_EQ(form.ToolBar1->geometry().top(), 5);
    const QList<QObject*> owned = ownedComponents(&form);
    // Stops before the fixed positions are read if the list is too short. Those positions depend
    // on creation order, so a component added earlier in the form shifts them.
    ASSERT_GE(owned.size(), 8);
    EXPECT_EQ(owned[0]->objectName(), "Panel_ToolBar");
    EXPECT_EQ(owned[5]->objectName(), "B_Sair");
    EXPECT_EQ(owned[7]->objectName(), "Sair1");
}

TEST_F(SingleForm, EnterInAnEditMovesToTheNextControlWithoutACharacter)
{
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(first->text(), "");
    // The keypad's Enter is a different key code and has to behave like Return.
    QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(memo->hasFocus());
}

TEST_F(SingleForm, EnterInAMemoIsANewLine)
{
    memo->setFocus();
    QTest::keyClicks(memo, "a");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "b");
    EXPECT_EQ(memo->toPlainText(), "a\nb");
    EXPECT_TRUE(memo->hasFocus());
}

TEST_F(SingleForm, EnterInADataGridAdvancesTheColumnAndWrapsOnTheSameRow)
{
    // Rows come from a model of our own: the rule looks only at columns.
    QStandardItemModel rows(2, 3);
    grid->setModel(&rows);
    grid->setFocus();
    // Starts in the middle of the second row: Enter goes from column 1 to 2, then wraps to column
    // 0 and stays on row 1.
    grid->setCurrentIndex(rows.index(1, 1));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), rows.index(1, 2));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), rows.index(1, 0));
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(SingleForm, EscRunsTheButtonsCurrentClickEvenWhileItIsDisabledAndOnlyADisabledItemStopsIt)
{
    int rebound = 0;
    // Replaces the handler to show that Esc looks it up at the moment of the key press. This one
    // does not close the form, so it stays visible.
    form.B_Sair->OnClick = [&](QObject*) { ++rebound; };
    form.B_Sair->setEnabled(false);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_EQ(rebound, 1);
    EXPECT_TRUE(form.isVisible());

    // With the item itself disabled, Esc does nothing and the counter stays at 1.
    form.Sair1->setEnabled(false);
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_EQ(rebound, 1);

    form.Sair1->setEnabled(true);
    // Puts the base behaviour back while the button is still disabled, so the closing below again
    // comes through the item alone.
    form.B_Sair->OnClick = [this](QObject* sender) { form.B_SairClick(sender); };
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible()) << "the base handler closes the form";
}

TEST(SingleFormClose, EscClosesThroughCloseQueryAndAModalFormReturnsCancel)
{
    TF_Single_Form5 form(nullptr);
    int asked = 0;
    // Refuses the first request, when asked becomes 1, and agrees to the second, when it becomes
    // 2.
    form.OnCloseQuery = [&](QObject*, bool& canClose) { canClose = ++asked > 1; };
    // Queued before ShowModal, because that call blocks until the second Esc closes the form.
    QTimer::singleShot(0, &form, [&] {
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible()) << "the first question says no";
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(asked, 2);
}

// A descendant binds its own show handler and calls the base one first; its
// creation handler runs once, after its whole design is built.
class TF_Descendant : public TF_Single_Form5 {
public:
    explicit TF_Descendant(QObject* owner) : TF_Single_Form5(owner, Inherited)
    {
        edit = new TEdit(this, "edtSomething", this);
        OnCreate = [this](QObject* sender) { FormCreate(sender); };
        // Comes last so that the handler finds edit already set; run any earlier, it would log
        // "create without design".
        runCreateHandler();
    }
    void FormCreate(QObject* sender)
    {
        TF_Single_Form5::FormCreate(sender);
        log << (edit ? "create with design" : "create without design");
    }
    TEdit* edit = nullptr;
    QStringList log;
};

TEST(SingleFormDescendant, RunsItsOwnCreationHandlerOnceAfterItsDesign)
{
    TF_Descendant form(nullptr);
    // A single entry proves both points: the handler ran once, and after the edit was made.
    EXPECT_EQ(form.log, QStringList{"create with design"});
}
