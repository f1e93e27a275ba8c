/*
 * Drives the preview window with simulated keys, focus changes and timers, then checks what its
 * viewer, page box, zoom list and status label show. The fixture attaches a small in-memory report
 * to the viewer before the form is shown, because focus reaching the page box in a new showing is
 * what starts generation. Tests then send keys to the page box and read page and scroll position
 * back from the viewer. Exceptions passed to the application hook are collected and fail a fixture
 * test at teardown. Tests of modal use, of very large reports and of a direct handler call build
 * their own form.
 */
#include "reports/PreviewKeys.h"
#include "reports/U_Preview.h"
#include "db/Errors.h"
#include "report/MemoryPipeline.h"
#include "report/Report.h"
#include "ui/Application.h"
#include <QApplication>
#include <QPrintDialog>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vorel::report;

namespace {

// Rows of 60 mm, four to a page: ten rows make three pages.
struct ThreePages {
    explicit ThreePages(int count = 10) : rows({"linha"})
    {
        for (int i = 1; i <= count; ++i) rows.addRow({QStringLiteral("Linha %1").arg(i)});
        report.pipeline = &rows;
        // Counts generation runs. The lambda holds this, so the object has to stay where it was
        // built.
        report.BeforePrint = [this](bool&) { ++generated; };
        auto& field = report.addBand(BandKind::Detail, "detalhe", 60).add<ReportDataField>("linha");
        field.fieldName = "linha";
        field.width = 100;
    }
    // Declared before report, so it is destroyed after it: report.pipeline points here.
    MemoryPipeline rows;
    Report report;
    int generated = 0;
};

class Preview : public ::testing::Test {
protected:
    // The hook goes in before the form is built, so that errors raised while it opens are
    // collected too. Key and focus checks need an active window; if activation fails, the test
    // body is skipped but TearDown still runs.
    void SetUp() override
    {
        Application()->OnException = [this](QObject*, const std::exception& e) { errors << e.what(); };
        form = new TF_Preview(nullptr);
        form->ppViewer1->setReport(&pages.report);
        form->Show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override
    {
        // The form goes first, while the hook and the report it shows still exist. The hook refers
        // to this fixture, so it is cleared before the fixture ends.
        delete form;
        Application()->OnException = nullptr;
        EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    }

    // Sends the key to the page box itself, wherever the focus is.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(form->NumEdit1, Qt::Key(k), m); }
    QScrollBar* vertical() const { return form->ppViewer1->verticalScrollBar(); }
    int page() const { return form->ppViewer1->absolutePageNo(); }
    // The width of the widget inside the scroll area, used as a measure of the zoom that was
    // really applied.
    int viewerCanvasWidth() const { return static_cast<QScrollArea*>(form->ppViewer1)->widget()->width(); }

    ThreePages pages;
    TF_Preview* form = nullptr;
    QStringList errors;
};

}  // namespace

// Generation belongs to a showing and not to a focus change: coming back to the box leaves the
// counter at 1, while hide and Show raise it to 2.
TEST_F(Preview, OpensOnThePageBoxAndGeneratesOncePerShowing)
{
    EXPECT_TRUE(form->NumEdit1->hasFocus());
    EXPECT_TRUE(form->Executed());
    EXPECT_EQ(pages.generated, 1);
    EXPECT_EQ(form->ppViewer1->pageCount(), 3);
    EXPECT_EQ(form->L_Status->Caption(), "Página 1 de 3");
    EXPECT_EQ(form->AdrockComboBox1->Text(), "Largura da Página");
    EXPECT_EQ(form->ppViewer1->zoomSetting(), ZoomSetting::PageWidth);

    form->AdrockComboBox1->setFocus();
    form->NumEdit1->setFocus();
    EXPECT_EQ(pages.generated, 1);

    form->hide();
    form->Show();
    // Dropping the focus first makes the next setFocus a real focus change, even if Show already
    // put the focus in the box.
    form->NumEdit1->clearFocus();
    form->NumEdit1->setFocus();
    EXPECT_EQ(pages.generated, 2) << "a new showing generates again";
}

// The cases form one continuous walk: each starts where the one before left the viewer, so moving
// or removing a case changes what the next one must expect.
TEST_F(Preview, KeysInThePageBoxSteerTheViewerAcrossPageEnds)
{
    ASSERT_GT(vertical()->maximum(), 0) << "the page must be taller than the window";
    // Read once on the first page and used for the others too, which relies on equal page heights
    // and an unchanged zoom during the loop.
    const int bottom = vertical()->maximum();
    const int step = vertical()->singleStep();
    struct Case {
        const char* what;
        std::function<void()> keys;
        int page;
        int position;  // -1: the bottom of the page
    } cases[] = {
        {"3 and Enter", [&] { form->NumEdit1->selectAll(); QTest::keyClicks(form->NumEdit1, "3"); key(Qt::Key_Return); }, 3, 0},
        {"Ctrl+Home", [&] { key(Qt::Key_Home, Qt::ControlModifier); }, 1, 0},
        {"Down", [&] { key(Qt::Key_Down); }, 1, step},
        {"Up", [&] { key(Qt::Key_Up); }, 1, 0},
        {"Page Down inside a page", [&] { key(Qt::Key_PageDown); }, 1, std::min(bottom, 10 * step)},
        {"End", [&] { key(Qt::Key_End); }, 1, -1},
        {"Page Down at the bottom", [&] { key(Qt::Key_PageDown); }, 2, 0},
        {"Page Up at the top", [&] { key(Qt::Key_PageUp); }, 1, -1},
        {"Home", [&] { key(Qt::Key_Home); }, 1, 0},
        {"Shift+Ctrl+End is only End", [&] { key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier); }, 1, -1},
        {"Ctrl+End", [&] { key(Qt::Key_End, Qt::ControlModifier); }, 3, -1},
        {"Page Down at the bottom of the last page", [&] { key(Qt::Key_PageDown); }, 3, -1},
        {"Ctrl+Home then Page Up at the top of the first", [&] { key(Qt::Key_Home, Qt::ControlModifier); vertical()->setValue(0); key(Qt::Key_PageUp); }, 1, 0},
    };
    // A position of -1 stands for bottom. Page Down from the bottom of page 1 lands on page 2 at
    // 0, and Page Up from there returns to page 1 at bottom, not at its top. The box and the
    // status text have to follow each move.
    for (const Case& c : cases) {
        c.keys();
        EXPECT_EQ(page(), c.page) << c.what;
        EXPECT_EQ(vertical()->value(), c.position < 0 ? bottom : c.position) << c.what;
        EXPECT_EQ(int(form->NumEdit1->Value()), c.page) << c.what;
        EXPECT_EQ(form->L_Status->Caption(), QStringLiteral("Página %1 de 3").arg(c.page)) << c.what;
    }
    form->ppViewer1->setZoomPercentage(400);  // wide enough to scroll sideways
    const int sideways = form->ppViewer1->horizontalScrollBar()->value();
    key(Qt::Key_Right);
    EXPECT_GT(form->ppViewer1->horizontalScrollBar()->value(), sideways);
    key(Qt::Key_Left);
    EXPECT_EQ(form->ppViewer1->horizontalScrollBar()->value(), sideways);
}

TEST_F(Preview, ZoomItemsSetTheViewerAndGiveTheKeyboardBack)
{
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so the
    // signal is emitted by hand. Focus is put on the list first, so that finding it in the page
    // box afterwards proves the form moved it.
    const auto pick = [&](const QString& item) {
        const int index = form->AdrockComboBox1->Items().indexOf(item);
        EXPECT_GE(index, 0) << item.toStdString();
        form->AdrockComboBox1->setFocus();
        form->AdrockComboBox1->setCurrentIndex(index);
        emit form->AdrockComboBox1->activated(index);
        EXPECT_TRUE(form->NumEdit1->hasFocus()) << item.toStdString();
    };
    EXPECT_EQ(form->AdrockComboBox1->Items(), previewZoomItems());
    pick("Tamanho Normal");
    EXPECT_EQ(form->ppViewer1->zoomPercentage(), 100);
    // Baseline for "100%": after the detour over 50% the canvas must return to exactly this width.
    const int normalWidth = viewerCanvasWidth();
    pick("50%");
    EXPECT_EQ(form->ppViewer1->zoomPercentage(), 50);
    pick("100%");
    EXPECT_EQ(viewerCanvasWidth(), normalWidth);
    pick("Página Inteira");
    EXPECT_EQ(form->ppViewer1->zoomSetting(), ZoomSetting::WholePage);
    EXPECT_EQ(vertical()->maximum(), 0) << "a whole page needs no scrolling";
    pick("Largura da Página");
    EXPECT_EQ(form->ppViewer1->zoomSetting(), ZoomSetting::PageWidth);
    // A refused zoom text returns false and leaves the earlier setting in force.
    EXPECT_FALSE(applyPreviewZoom(*form->ppViewer1, "200%"));
    EXPECT_EQ(form->ppViewer1->zoomSetting(), ZoomSetting::PageWidth);
}

TEST_F(Preview, MenuShortcutsReachThePageBoxTheZoomListAndThePrinter)
{
    QTest::keyClick(form->NumEdit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form->AdrockComboBox1->hasFocus());
    QTest::keyClick(form->AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(form->NumEdit1->hasFocus());

    bool printDialog = false;
    // The print dialog runs its own event loop, so the Ctrl+P key click does not return until the
    // dialog closes. The timer fires inside that loop and rejects the dialog; without it the test
    // would hang.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            printDialog = true;
            dialog->reject();
        }
    });
    poll.start(20);
    QTest::keyClick(form->NumEdit1, Qt::Key_P, Qt::ControlModifier);
    poll.stop();
    EXPECT_TRUE(printDialog);
}

// Execute blocks until the window closes, so the timer has to press Escape from inside it. It
// keeps running over both calls, and each call must add one showing and one generation.
TEST(PreviewWindow, ExecuteShowsModallyUntilEscAndTheWindowCanBeShownAgain)
{
    ThreePages pages;
    TF_Preview form(nullptr);
    int shown = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Waits for the focus as well as for the modal window, so Escape is not sent before the
        // page box can take it.
        if (QApplication::activeModalWidget() == &form && form.NumEdit1->hasFocus()) {
            ++shown;
            QTest::keyClick(form.NumEdit1, Qt::Key_Escape);
        }
    });
    poll.start(20);
    form.Execute(&pages.report);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(form.isVisible());
    form.Execute(&pages.report);
    poll.stop();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(pages.generated, 2);
}

// Under a locale that groups thousands the box shows "1.000": the page is
// still its value.
TEST(PreviewWindow, PagesFromAThousandOnAreReachedThroughTheBox)
{
    // At four rows a page, 4820 rows fill exactly 1205 pages.
    ThreePages pages(4 * 1205);
    QStringList errors;
    Application()->OnException = [&](QObject*, const std::exception& e) { errors << e.what(); };
    TF_Preview form(nullptr);
    form.ppViewer1->setReport(&pages.report);
    form.Show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(form.ppViewer1->pageCount(), 1205);
    form.NumEdit1->selectAll();
    QTest::keyClicks(form.NumEdit1, "1000");
    QTest::keyClick(form.NumEdit1, Qt::Key_Return);
    EXPECT_EQ(form.ppViewer1->absolutePageNo(), 1000);
    QTest::keyClick(form.NumEdit1, Qt::Key_PageDown);
    QTest::keyClick(form.NumEdit1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(form.ppViewer1->absolutePageNo(), 1205);
    form.AdrockComboBox1->setFocus();  // leaving the box goes to its page again
    // The grouped text must still be read as 1205 on the next Return; taking the dot for a decimal
    // point would lead to page 1.
    EXPECT_EQ(form.NumEdit1->DisplayText(), "1.205");
    form.NumEdit1->setFocus();
    QTest::keyClick(form.NumEdit1, Qt::Key_Return);
    EXPECT_EQ(form.ppViewer1->absolutePageNo(), 1205);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    Application()->OnException = nullptr;
}

TEST(PreviewWindow, APageBoxThatIsNoIntegerRaisesAConversionError)
{
    ThreePages pages;
    TF_Preview form(nullptr);
    form.ppViewer1->setReport(&pages.report);
    // The window is not shown here, so nothing else starts the generation.
    form.ppViewer1->generate();
    // 1e20 is finite, so the box accepts it, but it lies beyond a 64-bit integer, which ends near
    // 9.22e18.
    form.NumEdit1->SetValue(1e20L);
    // Called directly, so that the exception reaches the test instead of the application hook. The
    // viewer must stay on page 1.
    EXPECT_THROW(form.NumEdit1Exit(form.NumEdit1), EConvertError);
    EXPECT_EQ(form.ppViewer1->absolutePageNo(), 1);
}
