/*
 * Drives the page viewer over a generated listing and checks its page number, status text, zoom
 * and scroll range. The fixture hands the viewer a report and records both callbacks in one list,
 * so their relative order can be compared too. Pages exist only after generate(), which is why the
 * tests that navigate or zoom call it first.
 */
#include "ReportPageViewer.h"
#include "SampleReports.h"
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace vorel::report;

namespace {

// Members are destroyed in reverse order, so the viewer goes before the report it was given, and
// the report before its rows.
struct ViewerFixture : ::testing::Test {
    std::unique_ptr<MemoryPipeline> rows = sample::measurementRows(120);   // three pages
    Report report;
    ReportPageViewer viewer;
    QStringList events;
    ViewerFixture()
    {
        sample::buildListing(report, *rows, QStringLiteral("Listagem"));
        viewer.resize(1000, 700);
        viewer.show();   // scroll bars and the viewport get their sizes when shown
        viewer.OnPageChange = [this] { events << QStringLiteral("page %1").arg(viewer.absolutePageNo()); };
        viewer.OnStatusChange = [this] { events << viewer.status(); };
        viewer.setReport(&report);
    }
};

TEST_F(ViewerFixture, NavigatesThePagesAndReportsEachChange)
{
    EXPECT_EQ(viewer.pageCount(), 0);   // nothing until generated
    viewer.generate();
    ASSERT_EQ(viewer.pageCount(), 3);
    // Generating lands on page 1 and counts as a change; the status callback runs before the page
    // callback.
    EXPECT_EQ(events, (QStringList{"Página 1 de 3", "page 1"}));

    struct Step {
        std::function<void()> action;
        int expected;
    } steps[] = {
        {[&] { viewer.nextPage(); }, 2},  {[&] { viewer.nextPage(); }, 3},
        {[&] { viewer.nextPage(); }, 3},  {[&] { viewer.priorPage(); }, 2},
        {[&] { viewer.firstPage(); }, 1}, {[&] { viewer.priorPage(); }, 1},
        {[&] { viewer.lastPage(); }, 3},  {[&] { viewer.gotoPage(2); }, 2},
        {[&] { viewer.gotoPage(9); }, 3}, {[&] { viewer.gotoPage(0); }, 1},
    };
    // The steps build on each other, each starting from the page the last one left. Targets
    // outside 1 to 3 are clamped: 9 gives page 3 and 0 gives page 1.
    for (const Step& s : steps) {
        s.action();
        EXPECT_EQ(viewer.absolutePageNo(), s.expected);
        EXPECT_EQ(viewer.status(), QStringLiteral("Página %1 de 3").arg(s.expected));
    }
    // Staying on a page is no change.
    events.clear();
    viewer.gotoPage(1);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(ViewerFixture, ZoomSettingsSizeThePage)
{
    viewer.generate();
    auto pageWidth = [&] { return viewer.widget()->width() - 2 * ReportPageViewer::kDeadSpace; };

    viewer.setZoomPercentage(100);
    EXPECT_EQ(viewer.zoomSetting(), ZoomSetting::Percentage);
    EXPECT_EQ(pageWidth(), 794);   // A4 at 96 dpi
    viewer.setZoomPercentage(50);
    // 210 mm at 96 dpi is 793.7 pixels; half of that is 396.85, rounded to 397.
    EXPECT_EQ(pageWidth(), 397);

    viewer.setZoomSetting(ZoomSetting::PageWidth);
    EXPECT_LE(viewer.widget()->width(), viewer.viewport()->width());
    // The upper bound alone would accept a tiny page, so the width must also come within 20 pixels
    // of the viewport.
    EXPECT_GT(viewer.widget()->width(), viewer.viewport()->width() - 20);
    const int widthZoom = viewer.zoomPercentage();

    viewer.setZoomSetting(ZoomSetting::WholePage);
    EXPECT_LE(viewer.widget()->height(), viewer.height());
    EXPECT_LT(viewer.zoomPercentage(), widthZoom);

    // A page taller than the window scrolls; the preview drives these bars.
    viewer.setZoomPercentage(150);
    EXPECT_GT(viewer.verticalScrollBar()->maximum(), 0);
    viewer.nextPage();
    // 793.7 * 1.5 = 1190.55, rounded to 1191.
    EXPECT_EQ(pageWidth(), 1191);   // the zoom stays across pages
}

TEST_F(ViewerFixture, WithoutAReportGeneratingIsAnError)
{
    ReportPageViewer empty;
    EXPECT_THROW(empty.generate(), ReportError);
    empty.nextPage();   // no pages: nothing happens
    EXPECT_EQ(empty.absolutePageNo(), 0);
}

} // namespace
