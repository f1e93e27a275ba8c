/*
 * Checks how a report's bands are spread over pages and where each one lands, using rows held in
 * memory. The parameterized cases compare the band order with a short text made by describe(); the
 * geometry tests read the rectangles of the generated document, which are in millimetres whatever
 * unit the report was designed in. The later tests cover content that does not fit its design
 * size: memos that grow and run on over pages, and single lines that shrink. The layout is checked
 * on the document from generate(), with no output file involved.
 */
#include "MemoryPipeline.h"
#include "Report.h"
#include "ReportTestUtil.h"
#include "TextMeasure.h"
#include <gtest/gtest.h>

using namespace vorel::report;
using vorel::report::test::describe;

namespace {

// A4 portrait, 10 mm margins: 277 mm inside. Page header 20, column header 10, footer 10
// leave 237 mm, so 23 details of 10 mm on a page with the header.
struct PaginationCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only characters
    // googletest accepts there.
    const char* name;
    int rows;
    bool title = false;
    bool summary = false;
    bool headerOnFirst = true;
    bool footerOnLast = true;
    bool printIfEmpty = true;
    bool skipOddRows = false;
    // Pages are separated by a bar, and D23 stands for 23 details in a row. An empty text means no
    // pages at all.
    const char* expected = "";
};

class PaginationTest : public ::testing::TestWithParam<PaginationCase> {};

// Builds a report from the switches of one case and compares its whole band order. Title and
// summary are added after the footer here but still print in their own places, so the order of the
// addBand calls does not decide the order on the page.
TEST_P(PaginationTest, PlacesBandsInPageOrder)
{
    const PaginationCase& c = GetParam();
    Report report;
    report.pageHeaderOnFirstPage = c.headerOnFirst;
    report.pageFooterOnLastPage = c.footerOnLast;
    report.printIfEmpty = c.printIfEmpty;
    report.addBand(BandKind::PageHeader, "Header", 20);
    report.addBand(BandKind::ColumnHeader, "Columns", 10);
    ReportBand& detail = report.addBand(BandKind::Detail, "Detail", 10);
    report.addBand(BandKind::PageFooter, "Footer", 10);
    if (c.title)
        report.addBand(BandKind::Title, "Title", 15);
    if (c.summary)
        report.addBand(BandKind::Summary, "Summary", 15);
    MemoryPipeline rows({"n"});
    for (int i = 0; i < c.rows; ++i)
        rows.addRow({i});
    report.pipeline = &rows;
    // The handler sees the row about to print as the pipeline's current row, and clearing print
    // drops that band. Rows 0 to 29 leave the 15 even ones.
    if (c.skipOddRows)
        detail.BeforePrint = [&rows](bool& print) { print = rows.value("N").toInt() % 2 == 0; };

    EXPECT_EQ(describe(report.generate()).toStdString(), c.expected);
}

// The row counts sit on the edges of the room available. With 237 mm, 23 details use 230 and leave
// 7, so row 24 starts a page, as does a 15 mm summary; after 22 details 17 mm remain and the
// summary fits. A 15 mm title leaves 222 mm for 22 details, and a first page without its header
// has 257 mm for 25.
INSTANTIATE_TEST_SUITE_P(Cases, PaginationTest, ::testing::Values(
    PaginationCase{"empty", 0, true, true, true, true, true, false, "PH T CH S PF"},
    PaginationCase{"emptyNotPrinted", 0, true, true, true, true, false, false, ""},
    PaginationCase{"onePageFull", 23, false, false, true, true, true, false, "PH CH D23 PF"},
    PaginationCase{"oneRowOver", 24, false, false, true, true, true, false,
                   "PH CH D23 PF | PH CH D1 PF"},
    PaginationCase{"threePages", 50, false, false, true, true, true, false,
                   "PH CH D23 PF | PH CH D23 PF | PH CH D4 PF"},
    PaginationCase{"titleTakesRoomOnFirstPage", 23, true, false, true, true, true, false,
                   "PH T CH D22 PF | PH CH D1 PF"},
    PaginationCase{"noHeaderOnFirstPage", 26, false, false, false, true, true, false,
                   "CH D25 PF | PH CH D1 PF"},
    PaginationCase{"noFooterOnLastPage", 24, false, false, true, false, true, false,
                   "PH CH D23 PF | PH CH D1"},
    PaginationCase{"summaryMovesWhole", 23, false, true, true, true, true, false,
                   "PH CH D23 PF | PH CH S PF"},
    PaginationCase{"summaryFits", 22, false, true, true, true, true, false,
                   "PH CH D22 S PF"},
    PaginationCase{"skippedRowsTakeNoRoom", 30, false, false, true, true, true, true,
                   "PH CH D15 PF"}),
    [](const auto& info) { return std::string(info.param.name); });

// Adds header, detail and footer without a column header, so a page has 277 - 20 - 10 = 247 mm for
// details.
Report& listing(Report& report)
{
    report.addBand(BandKind::PageHeader, "Header", 20);
    report.addBand(BandKind::Detail, "Detail", 10);
    report.addBand(BandKind::PageFooter, "Footer", 10);
    return report;
}

TEST(PaginationGeometry, DetailsFollowEachOtherAndTheFooterSitsAtTheBottom)
{
    Report report;
    listing(report);
    MemoryPipeline rows({"n"});
    for (int i = 0; i < 30; ++i)
        rows.addRow({i});
    report.pipeline = &rows;
    const ReportDocument doc = report.generate();
    // 24 details of 10 mm fit into 247 mm, so 30 rows split into 24 and 6.
    ASSERT_EQ(doc.pageCount(), 2);
    for (const ReportPage& page : doc.pages) {
        // Runs down the page as the expected top of the next band, starting at the 10 mm margin.
        double y = 10;
        for (const PlacedBand& band : page.bands) {
            if (band.kind == BandKind::PageFooter) {
                // The footer is tied to the bottom margin, 297 - 10 = 287 mm, and not to the band
                // before it. It is left out of the running y, since the second page has a gap
                // above it.
                EXPECT_DOUBLE_EQ(band.rect.bottom(), 287);
                continue;
            }
            EXPECT_NEAR(band.rect.top(), y, 1e-9);
            EXPECT_DOUBLE_EQ(band.rect.left(), 10);
            EXPECT_DOUBLE_EQ(band.rect.width(), 190);
            y = band.rect.bottom();
        }
        // The last band above the footer has to end by 287 - 10 = 277 mm, where the footer begins.
        EXPECT_LE(y, 277 + 1e-9);
    }
}

// In pixel units 718 design pixels span the 190 mm between the margins of portrait A4. The label
// ends at 561 + 157 = 718 pixels, so its right edge falls on the right margin at 200 mm.
TEST(PaginationGeometry, ScreenPixelsMapSoThat718PixelsAre190Mm)
{
    Report report;
    report.unit = ReportUnit::ScreenPixels;
    EXPECT_NEAR(report.bandWidth(), 718, 1e-9);
    ReportBand& header = report.addBand(BandKind::PageHeader, "QRBand2", 56);
    auto& title = header.add<ReportLabel>("QRLabel1");
    title.caption = "Listagem";
    title.left = 561;
    title.top = 26;
    title.width = 157;
    title.height = 23;
    const ReportDocument doc = report.generate();
    const PlacedItem* item = vorel::report::test::findItem(doc.pages[0], "QRLabel1");
    ASSERT_TRUE(item);
    EXPECT_NEAR(item->rect.right(), 200, 1e-9);   // 10 mm margin + 718 px
    EXPECT_NEAR(doc.pages[0].bands[0].rect.height(), 56 * 190.0 / 718, 1e-9);

    report.orientation = QPageLayout::Landscape;
    // Turning the paper widens the band but keeps the scale: 297 - 20 = 277 mm at the same 718 /
    // 190 pixels per millimetre.
    EXPECT_NEAR(report.bandWidth(), 277 * 718 / 190.0, 1e-9);
}

// A detail whose memo is taller than its design height.
struct StretchFixture {
    Report report;
    MemoryPipeline rows{{"texto"}};
    // Points to the memo created inside the detail band, so tests can read its font and change its
    // settings before generating.
    ReportMemo* memo;
    StretchFixture()
    {
        report.addBand(BandKind::PageHeader, "Header", 20);
        ReportBand& detail = report.addBand(BandKind::Detail, "Detail", 5);
        report.addBand(BandKind::PageFooter, "Footer", 10);
        memo = &detail.add<ReportMemo>("ppDBMemo1");
        memo->fieldName = "TEXTO";
        memo->left = 100;
        memo->width = 80;
        memo->height = 5;
        memo->font.pointSize = 8;
        report.pipeline = &rows;
    }
    // Builds numbered lines with no line break after the last, so a lost, repeated or swapped line
    // shows up in a comparison.
    static QString text(int lines)
    {
        QStringList l;
        for (int i = 1; i <= lines; ++i)
            l << QStringLiteral("linha %1").arg(i);
        return l.join('\n');
    }
};

TEST(Stretching, BandGrowsWithItsMemoAndMovesWholeWhenItDoesNotFit)
{
    StretchFixture f;
    const double lh = lineHeightMm(f.memo->font);
    const int fitting = int(247 / lh);   // lines of one page below the header
    // A first row that leaves little room, then one that needs a third of a page.
    f.rows.addRow({StretchFixture::text(fitting - 3)});
    // The first row leaves less than four lines free on its page, so this one has to move to the
    // next page.
    f.rows.addRow({StretchFixture::text(fitting / 3)});
    const ReportDocument doc = f.report.generate();
    EXPECT_EQ(describe(doc).toStdString(), "PH D1 PF | PH D1 PF");
    const PlacedBand& second = doc.pages[1].bands[1];
    EXPECT_NEAR(second.rect.height(), (fitting / 3) * lh, 1e-6);
    // The band was moved as a whole and not split, so it is not marked as the continuation of an
    // earlier part.
    EXPECT_FALSE(second.continued);
}

TEST(Stretching, AMemoTallerThanAPageGoesOnOnTheNextPagesWithoutLosingLines)
{
    struct Case {
        int pagesOfText;
        bool stretch;
        int expectedPages;
        bool allLines;
    } cases[] = {{1, true, 2, true}, {3, true, 4, true}, {3, false, 1, false}};
    for (const Case& c : cases) {
        StretchFixture f;
        f.memo->stretch = c.stretch;
        const double lh = lineHeightMm(f.memo->font);
        // Whole pages of text plus five lines spill onto one further page: 1 gives 2 pages and 3
        // gives 4. Without stretch the same long text stays in its 5 mm band on a single page.
        const int total = int(c.pagesOfText * 247 / lh) + 5;
        f.rows.addRow({StretchFixture::text(total)});
        const ReportDocument doc = f.report.generate();
        EXPECT_EQ(doc.pageCount(), c.expectedPages) << c.pagesOfText;
        QStringList printed;
        for (const ReportPage& page : doc.pages) {
            for (const PlacedBand& band : page.bands) {
                if (band.kind != BandKind::Detail)
                    continue;
                EXPECT_LE(band.rect.bottom(), 287 - 10 + 1e-6);   // never under the footer
                // The memo is the only element in the detail band, so joining the lines of its
                // parts in page order gives back the printed text.
                for (const PlacedItem& item : band.items)
                    printed << item.lines;
            }
        }
        if (c.allLines)
            EXPECT_EQ(printed.join('\n'), StretchFixture::text(total)) << c.pagesOfText;
        else
            EXPECT_EQ(doc.pages[0].bands[1].rect.height(), 5);   // kept at its design height
    }
}

// A single line set to shrink keeps its box and prints whole in a smaller
// font; one that fits, or one not set to shrink, keeps its size.
TEST(Shrinking, ALineWiderThanItsBoxShrinksToFitIt)
{
    Report report;
    ReportBand& band = report.addBand(BandKind::Detail, "Detail", 10);
    const QString texto = QStringLiteral("Temperatura esperada de -18,5 à -12,5 Cº  Variação: -10,25 Cº");
    struct Case {
        const char* name;
        double width;
        bool shrink;
    } cases[] = {{"narrow", 40, true}, {"wide", 150, true}, {"narrow, clipped", 40, false}};
    // The three labels overlap at the same left edge, which does no harm because each is looked up
    // by name and not by position.
    for (const Case& c : cases) {
        auto& l = band.add<ReportLabel>(c.name);
        l.caption = texto;
        l.left = 10, l.width = c.width;
        l.font.pointSize = 9, l.font.italic = true;
        l.shrinkToFit = c.shrink;
    }
    ReportFont desenho;
    desenho.pointSize = 9, desenho.italic = true;
    const double natural = textWidthMm(desenho, texto);
    // The natural width must lie between the two box widths; otherwise the narrow case would have
    // nothing to shrink or the wide one would not fit.
    ASSERT_GT(natural, 40);
    ASSERT_LT(natural, 150);
    // No pipeline is set, and the detail band still prints, so a fixed label can be tested without
    // rows.
    const ReportDocument doc = report.generate();
    for (const Case& c : cases) {
        const PlacedItem* item = test::findItem(doc.pages[0], c.name);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->lines, QStringList{texto}) << c.name;
        EXPECT_DOUBLE_EQ(item->rect.width(), c.width) << c.name;
        if (c.shrink) EXPECT_LE(textWidthMm(item->font, texto), c.width) << c.name;
        // The font may be smaller only where shrinking is on and the text is too wide: true for
        // the 40 mm box, false for the 150 mm box and for the clipped one.
        EXPECT_EQ(item->font.pointSize < 9, c.shrink && natural > c.width) << c.name;
    }
}

} // namespace
