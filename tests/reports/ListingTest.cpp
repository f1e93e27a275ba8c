/*
 * Tests the listing report without a database, from the arithmetic of its columns to the finished
 * PDF. ListingPlacement and fitListingWidths are checked on plain numbers with tables of cases.
 * The `Listing` helper joins an in-memory pipeline to a real TF_Listagem5 with three columns, and
 * its PDF is read back as text and word positions. Columns are placed, and the page turned to
 * landscape, while they are being added, so position checks can come before generate().
 */
#include "PdfText.h"
#include "reports/ListingPlacement.h"
#include "reports/ListingWidths.h"
#include "reports/U_Listagem5.h"
#include "report/MemoryPipeline.h"
#include "report/ReportOutput.h"
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vorel::report;

namespace {

constexpr double kPortrait = 718;
const double kLandscape = fromMm(277, ReportUnit::ScreenPixels);

// -1 stands for a column left out.
struct PlacementCase {
    const char* name;
    // Column widths in the order they are offered; `lefts` has one entry for each of them.
    std::vector<double> widths;
    std::vector<double> lefts;
    int turnsAt;  // index of the column that turns the page, -1 for none
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, PlacesColumnsTenPixelsApartAndTurnsOnce)
{
    const PlacementCase& c = GetParam();
    ListingPlacement placement(kPortrait, kLandscape);
    int turned = -1;
    for (size_t i = 0; i < c.widths.size(); ++i) {
        // The placement remembers earlier columns, so each answer depends on the calls before it
        // and the order of the widths matters.
        const auto d = placement.place(c.widths[i]);
        if (d.turnsLandscape) {
            EXPECT_EQ(turned, -1) << "turned twice";
            turned = int(i);
        }
        // A negative expected position means that the column must be refused; its `left` is then
        // not looked at.
        EXPECT_EQ(d.kept, c.lefts[i] >= 0) << "column " << i;
        if (d.kept) {
            EXPECT_DOUBLE_EQ(d.left, c.lefts[i]) << "column " << i;
        }
    }
    EXPECT_EQ(turned, c.turnsAt);
    EXPECT_EQ(placement.landscape(), c.turnsAt >= 0);
}

// The first column starts at 1 and each next one at left + width + 10: widths 100 and 200 put the
// third column at 1 + 110 + 210 = 321. A column may end exactly on 718, so 1 + 717 fits and 1 +
// 718 turns the page. In the fifth case the second column ends at 811 and turns it; 300 at 821
// would end at 1121, beyond landscape too, so it is dropped and 100 takes position 821. A column
// too wide for both still turns the page, as the last case shows.
INSTANTIATE_TEST_SUITE_P(
    Listing, Placement,
    ::testing::Values(PlacementCase{"FitsPortrait", {100, 200, 300}, {1, 111, 321}, -1},
                      PlacementCase{"EndsExactlyAtTheEdge", {717}, {1}, -1},
                      PlacementCase{"OnePixelTooWideTurns", {718}, {1}, 0},
                      PlacementCase{"TurnsAtTheFirstOverflowOnly", {400, 400, 200}, {1, 411, 821}, 1},
                      PlacementCase{"TooWideForBothIsLeftOutAndTheNextTakesItsPlace",
                                    {400, 400, 300, 100, 2000, 90},
                                    {1, 411, -1, 821, -1, 931},
                                    1},
                      PlacementCase{"FirstColumnTooWideLeavesTheNextAtTheStart", {1100, 50}, {-1, 1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

ListingColumn column(const char* caption, const char* field, int width, bool numeric)
{
    ListingColumn c;
    c.caption = QString::fromUtf8(caption);
    c.fieldName = QString::fromLatin1(field);
    c.width = width;
    c.numeric = numeric;
    return c;
}

// A listing of `rows` rows over three columns, the last one `lastWidth` wide.
struct Listing {
    // With the default width the columns end at 1 + 70 + 10 + 90 + 10 + 300 = 481, well inside a
    // portrait page.
    explicit Listing(int rows, int lastWidth = 300)
        : data({"codigo", "placa", "motorista"})
    {
        // Row 7 becomes 1007, PLA0007, Motorista 7, so the three cells of a row can be recognised
        // together in the PDF text.
        for (int i = 1; i <= rows; ++i)
            data.addRow({1000 + i, QStringLiteral("PLA%1").arg(i, 4, 10, QLatin1Char('0')),
                         QStringLiteral("Motorista %1").arg(i)});
        // Captures `this` to count the calls, so a Listing must stay where it was built and not be
        // copied.
        listing.LoadLogo = [this]() -> std::optional<QImage> {
            ++logoLoads;
            return std::nullopt;
        };
        listing.setPipeline(&data);
        // A fixed print time makes the issue line predictable: 05/03/2024 14:30:00.
        listing.QuickRep.printDateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0));
        listing.AddColumn(column("Código", "codigo", 70, true));
        listing.AddColumn(column("Placa", "placa", 90, false));
        listing.AddColumn(column("Motorista", "motorista", lastWidth, false));
        listing.QRLabel1->caption = QStringLiteral("Listagem Veículos");
    }

    QString writePdf()
    {
        const QString path = dir.filePath("listagem.pdf");
        // The qualified name is needed because this member hides the namespace function of the
        // same name.
        vorel::report::writePdf(listing.generate(), path);
        return path;
    }

    // Declared before `listing`, which is given its address, so the data is destroyed after the
    // report that reads it.
    MemoryPipeline data;
    TF_Listagem5 listing;
    int logoLoads = 0;
    // Removes its files when destroyed; a path returned by writePdf() is good only while this
    // object lives.
    QTemporaryDir dir;
};

}  // namespace

TEST(Listing, PrintsTitleColumnsRowsAndPageNumbersOnEveryPage)
{
    Listing l(120);  // 54 rows fit a portrait page
    const QString path = l.writePdf();
    const QStringList pages = pdf::pages(path);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_FALSE(pdf::landscape(path));
    // Kept across pages: 120 rows fill pages of 54, 54 and 12, and each page goes on from the row
    // where the previous one stopped.
    int row = 1;
    for (int p = 0; p < pages.size(); ++p) {
        const QString& text = pages[p];
        EXPECT_TRUE(text.contains("Listagem Veículos")) << p;
        EXPECT_TRUE(text.contains(QRegularExpression("Código\\s+Placa\\s+Motorista"))) << p;
        EXPECT_TRUE(text.contains("VOREL - Sistemas Corporativos")) << p;
        EXPECT_TRUE(text.contains(QRegularExpression("Emissão:\\s+05/03/2024 14:30:00"))) << p;
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Página:\\s+%1\\s*$").arg(p + 1),
                                                     QRegularExpression::MultilineOption)))
            << text.toStdString();
        // Rows continue in order from one page to the next.
        int last = -1;
        // The first row not found ends the search on this page and is tried again on the next, so
        // row 55 fails on page one and is found on page two.
        for (; row <= 120; ++row) {
            // The closing word boundary keeps "Motorista 1" from matching inside "Motorista 12".
            const int at = text.indexOf(QRegularExpression(QStringLiteral("%1\\s+PLA%2\\s+Motorista %3\\b")
                                                               .arg(1000 + row)
                                                               .arg(row, 4, 10, QLatin1Char('0'))
                                                               .arg(row)));
            if (at < 0) break;
            EXPECT_GT(at, last);
            last = at;
        }
    }
    // A missing row would hold `row` at its number through the remaining pages, so 121 is reached
    // only if every row was found in sequence.
    EXPECT_EQ(row, 121) << "rows missing or out of order";
    // The logo step runs before the report and before every page header, and loads once.
    EXPECT_EQ(l.logoLoads, 1);
}

TEST(Listing, TurnsToLandscapeAndMovesTheFooterItemsOnce)
{
    Listing l(3, 700);  // 1 + 70 + 10 + 90 + 10 + 700 is wider than 718
    EXPECT_EQ(l.listing.QuickRep.orientation, QPageLayout::Landscape);
    // Each footer item stands 328 pixels to the right of its portrait position.
    EXPECT_DOUBLE_EQ(l.listing.QRLabel5->left, 393 + 328);
    EXPECT_DOUBLE_EQ(l.listing.QRSysData1->left, 451 + 328);
    EXPECT_DOUBLE_EQ(l.listing.QRLabel6->left, 624 + 328);
    EXPECT_DOUBLE_EQ(l.listing.QRSysData2->left, 672 + 328);
    // Too wide even for landscape, so AddColumn returns false. The page is already turned, and the
    // footer must not be moved a second time.
    EXPECT_FALSE(l.listing.AddColumn(column("Largo demais", "placa", 2000, false)));
    EXPECT_DOUBLE_EQ(l.listing.QRLabel5->left, 393 + 328);
    EXPECT_TRUE(l.listing.AddColumn(column("Placa de novo", "placa", 80, false)));

    const QString path = l.writePdf();
    EXPECT_TRUE(pdf::landscape(path));
    const auto words = pdf::words(path);
    const pdf::Word* emissao = pdf::find(words, 1, "Emissão:");
    const pdf::Word* again = pdf::find(words, 1, "Placa");
    ASSERT_TRUE(emissao && again);
    // Page positions are 10 mm plus the item's left edge converted from pixels, then turned into
    // PDF points; 1.5 points of difference are allowed.
    EXPECT_NEAR(emissao->xMin, (10 + toMm(393 + 328, ReportUnit::ScreenPixels)) * pdf::kPtPerMm, 1.5);
    EXPECT_FALSE(pdf::pages(path).first().contains("Largo demais"));
    EXPECT_TRUE(pdf::pages(path).first().contains("Placa de novo"));
    // The column left out leaves no gap: the next one stands where it would have.
    const pdf::Word* placaDeNovo = nullptr;
    // The new column's title also begins with "Placa", so it is told apart by standing more than
    // one point to the right of the first match. The cells hold PLA0001 and the like and do not
    // match.
    for (const auto& w : words)
        if (w.text == "Placa" && w.xMin > again->xMin + 1) placaDeNovo = &w;
    ASSERT_TRUE(placaDeNovo);
    EXPECT_NEAR(placaDeNovo->xMin, (10 + toMm(1 + 70 + 10 + 90 + 10 + 700 + 10, ReportUnit::ScreenPixels)) * pdf::kPtPerMm,
                1.5);
}

// Columns wider together than a landscape page: numbers keep their widths, text
// columns share the rest by need, never narrower than their titles, and wrap.
TEST(Listing, TooWideForLandscapeTheTextColumnsShareTheRoomAndWrap)
{
    // Empty `larguras` means that exact widths are not compared and only the general limits below
    // apply.
    struct Caso {
        const char* nome;
        std::vector<ListingWidth> colunas;
        std::vector<double> larguras;
        std::vector<bool> quebra;
    };
    // In the second case 1000 - 1 - 2 * 10 - 100 leaves 879 for the text columns. Shared in the
    // ratio 800 to 400 that gives 586 and 293, and the total comes to exactly 1000.
    const Caso casos[] = {
        {"fits: as measured", {{300, 50, false}, {80, 40, true}}, {300, 80}, {false, false}},
        {"too wide: text shares what the number leaves",
         {{800, 60, false}, {100, 40, true}, {400, 60, false}},
         {std::floor(800.0 * 879 / 1200), 100, std::floor(400.0 * 879 / 1200)},
         {true, false, true}},
        {"a title is the least a column keeps", {{1200, 50, false}, {10, 300, false}, {0, 0, true}}, {}, {true, false, false}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const ListingFit fit = fitListingWidths(c.colunas, 1000, 10);
        EXPECT_EQ(fit.wrap, c.quebra);
        if (!c.larguras.empty()) EXPECT_EQ(fit.widths, c.larguras);
        // Starts with the pixel before the first column and the gaps of 10 between columns; the
        // widths are added in the loop.
        double total = 10.0 * (c.colunas.size() - 1) + 1;
        for (size_t i = 0; i < fit.widths.size(); ++i) {
            total += fit.widths[i];
            // The smaller of the two is the floor: a column measured at 10 with a minimum of 300
            // need not grow beyond 10.
            EXPECT_GE(fit.widths[i], std::min(c.colunas[i].minimum, c.colunas[i].natural));
        }
        EXPECT_LE(total, 1000);
    }
}

TEST(Listing, NumbersAlignRightAndTextLeft)
{
    Listing l(1);
    const ReportDocument doc = l.listing.generate();
    std::map<QString, Alignment> seen;
    // Keys join band and element name, since a title and its value differ in band. The numbers
    // after "Coluna" count from 1, so column 1 is the numeric `codigo`.
    for (const PlacedBand& band : doc.page(0).bands)
        for (const PlacedItem& item : band.items)
            if (item.elementName.contains("Coluna")) seen[band.bandName + item.elementName] = item.alignment;
    EXPECT_EQ(seen["ColumnHeaderBand1QRLabelColuna1"], Alignment::Right);
    EXPECT_EQ(seen["DetailBand1QRDBTextColuna1"], Alignment::Right);
    EXPECT_EQ(seen["ColumnHeaderBand1QRLabelColuna2"], Alignment::Left);
    EXPECT_EQ(seen["DetailBand1QRDBTextColuna3"], Alignment::Left);
}

TEST(Listing, TheLogoStepKeepsTheDesignPictureWhenTheLogoFails)
{
    const QImage logo = [] {
        QImage i(40, 20, QImage::Format_RGB32);
        i.fill(Qt::red);
        return i;
    }();
    // `company` tells whether the loaded picture is expected. Returning no picture and throwing
    // must end alike: the report is still generated, with the design picture in place.
    const struct {
        const char* name;
        std::function<std::optional<QImage>()> load;
        bool company;
    } cases[] = {
        {"logo", [&] { return std::optional<QImage>(logo); }, true},
        {"none", [] { return std::optional<QImage>(); }, false},
        {"fails", []() -> std::optional<QImage> { throw std::runtime_error("sem conexão"); }, false},
    };
    for (const auto& c : cases) {
        TF_Listagem5 listing;
        listing.LoadLogo = c.load;
        const ReportDocument doc = listing.generate();  // no data set: header and footer only
        ASSERT_EQ(doc.pageCount(), 1) << c.name;
        const PlacedItem* image = nullptr;
        for (const PlacedBand& band : doc.page(0).bands)
            for (const PlacedItem& item : band.items)
                if (item.elementName == "QRImage1") image = &item;
        // Ends the test before the comparisons below would follow a null pointer.
        ASSERT_TRUE(image) << c.name;
        // QImage compares by content, so a copy inside the document still equals the picture that
        // was loaded.
        EXPECT_EQ(image->image == logo, c.company) << c.name;
        EXPECT_EQ(image->image == TF_Relatorio_Default5::designLogo(), !c.company) << c.name;
    }
}
