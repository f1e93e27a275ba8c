/*
 * Checks how on-screen grids become printed listings. The fixture opens a 60-row query on a
 * connection shared by the suite, and each test builds one or more grids and hands them to
 * CriaRelatorio, or to ImprimeListagem for the whole print command. The outcome is then read at
 * different depths: the elements of the column header, the generated document, the text of a PDF
 * or the preview dialog. CriaRelatorio has to run before generate(), since it is what takes
 * columns and data set from the grid.
 */
#include "PdfText.h"
#include "TestDatabase.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"
#include "grid/CxGridBandedTableView.h"
#include "grid/DBGrid.h"
#include "reports/ListingPreview.h"
#include "reports/U_Listagem5.h"
#include "report/ReportOutput.h"
#include "report/TextMeasure.h"
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vorel::report;

namespace {

// One column per field type the suite's lists show, plus one the query lacks.
const char* const kSql =
    "select n codigo, CAST(n AS numeric) / 4 valor, CAST('Texto ' || n AS varchar(20)) texto,"
    "       DATE '2024-01-01' + n dia, TIMESTAMP '2024-01-01 10:00:00' + n * INTERVAL '1 hour' momento"
    "  from generate_series(1, 60) n order by n";

// The expectation for one field: `gridNumeric` is compared with the TDBGrid listing and
// `cxNumeric` with the table view's, where true means right-aligned. The field name in capitals
// serves as the caption.
struct Expected {
    const char* field;
    bool gridNumeric;
    bool cxNumeric;
};
// Every kind of grid prints numbers right and text and dates left.
const Expected kColumns[] = {
    {"codigo", true, true}, {"valor", true, true},      {"texto", false, false},
    {"dia", false, false},  {"momento", false, false}, {"nada", false, false},
};

class GridListing : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The server comes first because the connection string is taken from it; teardown goes the
        // other way and drops the connection before its server.
        server = new TestDatabase;
        database = new TDatabase;
        database->DatabaseName = "Data_Base";
        database->setParams({"SERVER NAME=" + server->conninfo("postgres")});
    }
    static void TearDownTestSuite()
    {
        delete database;
        delete server;
    }

    void SetUp() override
    {
        query.DatabaseName = "Data_Base";
        query.SQL.setText(kSql);
        query.Open();
        source.setDataSet(&query);
    }

    // (caption, alignment) of each title in the listing's column header.
    static std::vector<std::pair<QString, Alignment>> titles(const TF_Listagem5& listing)
    {
        std::vector<std::pair<QString, Alignment>> out;
        // Elements that are not labels are passed over. Order is kept, so the n-th title belongs
        // to the n-th printed column.
        for (const auto& e : listing.ColumnHeaderBand1->elements())
            if (auto* l = dynamic_cast<const ReportLabel*>(e.get())) out.emplace_back(l->caption, l->alignment);
        return out;
    }

    static TestDatabase* server;
    static TDatabase* database;
    // Parent of the grids. They are locals of the tests and are destroyed before it, which matters
    // because a QObject parent deletes the children it still has.
    QWidget window;
    TQuery query;
    TDataSource source;
};
TestDatabase* GridListing::server = nullptr;
TDatabase* GridListing::database = nullptr;

}  // namespace

TEST_F(GridListing, EachKindOfGridHasItsNumericRuleAndItsHiddenColumns)
{
    TDBGrid grid(&window, "Grid", &window);
    grid.setDataSource(&source);
    TcxGridDBTableView table(&window, "cxGridTV", &window);
    table.setDataSource(&source);
    TcxGridDBBandedTableView banded(&window, "cxGridBDTV", &window);
    banded.setDataSource(&source);
    // The band has to exist before the loop, where the banded columns refer to it by index 0.
    banded.AddBand("Dados", 400);
    int i = 0;
    for (const Expected& c : kColumns) {
        grid.AddColumn(c.field, QString::fromLatin1(c.field).toUpper(), 60);
        auto* t = new TcxGridDBColumn(&window, QStringLiteral("t%1").arg(i), &table);
        auto* b = new TcxGridDBBandedColumn(&window, QStringLiteral("b%1").arg(i), &banded, 0);
        // A braced list needs a single element type, hence the cast of the banded column to its
        // base class.
        for (TcxGridDBColumn* column : {t, static_cast<TcxGridDBColumn*>(b)}) {
            column->setCaption(QString::fromLatin1(c.field).toUpper());
            column->setFieldName(c.field);
            column->setWidth(60);
        }
        ++i;
    }
    grid.Columns(1)->setVisible(false);
    table.Columns(1)->setVisible(false);
    banded.Columns(1)->setVisible(false);  // only the banded view leaves it out

    TF_Listagem5 fromGrid, fromTable, fromBanded;
    fromGrid.CriaRelatorio(&grid);
    fromTable.CriaRelatorio(&table);
    fromBanded.CriaRelatorio(&banded);
    const auto g = titles(fromGrid), t = titles(fromTable), b = titles(fromBanded);
    // The sizes are asserted before the loop indexes into the vectors: six titles each from the
    // plain grid and the table view, five from the banded view.
    ASSERT_EQ(g.size(), std::size(kColumns));
    ASSERT_EQ(t.size(), std::size(kColumns));
    ASSERT_EQ(b.size(), std::size(kColumns) - 1);
    for (size_t k = 0; k < std::size(kColumns); ++k) {
        const Expected& c = kColumns[k];
        const QString caption = QString::fromLatin1(c.field).toUpper();
        EXPECT_EQ(g[k].first, caption);
        EXPECT_EQ(g[k].second == Alignment::Right, c.gridNumeric) << c.field;
        EXPECT_EQ(t[k].second == Alignment::Right, c.cxNumeric) << c.field;
        // Index 1, `valor`, is missing from the banded listing, so later titles sit one place
        // lower: k = 0 reads b[0], k = 2 reads b[1] and k = 5 reads b[4].
        if (k != 1) {
            EXPECT_EQ(b[k < 1 ? k : k - 1].first, caption);
        }
    }
    // The listing works on the grid's own query, not on a copy, which is why printing could
    // disturb the user's position in it.
    EXPECT_EQ(fromGrid.DataSet(), &query);
    EXPECT_EQ(fromBanded.DataSet(), &query);
}

TEST_F(GridListing, PrintsTheRowsOfTheGridAndKeepsTheUsersRow)
{
    TDBGrid grid(&window, "Grid", &window);
    grid.setDataSource(&source);
    grid.AddColumn("codigo", "Código", 60);
    grid.AddColumn("valor", "Valor", 80);
    grid.AddColumn("dia", "Dia", 90);
    // The query has no such field; the column still prints its title.
    grid.AddColumn("nada", "Sem campo", 90);
    // In the pattern the comma groups thousands and the point marks decimals, while the printed
    // number uses a decimal comma: 0.25 comes out as 0,25.
    query.FieldByName("valor").DisplayFormat = "#,##0.00";
    // Printing has to visit the rows from the first to the last, so the cursor is put in the
    // middle to show that it is brought back.
    query.setRecNo(7);

    TF_Listagem5 listing;
    listing.LoadLogo = [] { return std::optional<QImage>(); };
    listing.CriaRelatorio(&grid);
    QTemporaryDir dir;
    writePdf(listing.generate(), dir.filePath("grid.pdf"));
    const QStringList pages = pdf::pages(dir.filePath("grid.pdf"));
    ASSERT_EQ(pages.size(), 2);  // 60 rows, 54 to a page
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Código\\s+Valor\\s+Dia\\s+Sem campo")));
    EXPECT_TRUE(pages[0].contains(QRegularExpression("\\b1\\s+0,25\\s+02/01/2024")));
    // For n = 60, `valor` is 60 / 4 = 15 and `dia` is 60 days after 1 January 2024, which is 1
    // March in a leap year. The last row therefore stands on the second page with the remaining
    // six.
    EXPECT_TRUE(pages[1].contains(QRegularExpression("\\b60\\s+15,00\\s+01/03/2024")));
    EXPECT_EQ(query.RecNo(), 7);
}

// Columns narrower on screen than their titles or values print as wide as the
// widest of them: nothing is cut while the page has room.
TEST_F(GridListing, ColumnsPrintAsWideAsTheirWidestValueOrTitle)
{
    TcxGridDBTableView table(&window, "cxGridTV", &window);
    table.setDataSource(&source);
    // The first column has a title wider than its values, the second a one-letter title over
    // longer values, so each side of the rule decides a width once.
    const struct {
        const char* field;
        const char* caption;
    } colunas[] = {{"codigo", "Acima da Tolerância"}, {"texto", "T"}, {"momento", "Momento"}};
    int i = 0;
    for (const auto& c : colunas) {
        auto* column = new TcxGridDBColumn(&window, QStringLiteral("c%1").arg(i++), &table);
        column->setCaption(QString::fromUtf8(c.caption));
        column->setFieldName(c.field);
        // Twelve pixels hold none of the titles with several letters, so a printed width that fits
        // must come from measuring the text.
        column->setWidth(12);
    }
    TF_Listagem5 listing;
    listing.LoadLogo = [] { return std::optional<QImage>(); };
    listing.CriaRelatorio(&table);
    const ReportDocument doc = listing.generate();
    ASSERT_FALSE(doc.pages.empty());
    int conferidos = 0;
    for (const PlacedBand& band : doc.pages[0].bands)
        for (const PlacedItem& item : band.items) {
            // "Coluna" in the element name marks the items made for grid columns, titles and
            // values alike; the fixed items of the page are not measured.
            if (item.lines.isEmpty() || !(item.elementName.contains("Coluna"))) continue;
            for (const QString& linha : item.lines) {
                EXPECT_LE(textWidthMm(item.font, linha), item.rect.width()) << linha.toStdString();
                ++conferidos;
            }
        }
    // Guards against a loop that compared nothing. A full page gives 3 titles and 3 * 54 values,
    // 165 lines when none wraps, against a threshold of 150.
    EXPECT_GT(conferidos, 3 * 50);
    EXPECT_EQ(listing.QuickRep.orientation, QPageLayout::Portrait) << "three columns fit a portrait page";
}

// The grid has a column but no data source. The listing then takes no columns from it, yet still
// generates one page.
TEST_F(GridListing, WithoutADataSetTheListingHasNoColumns)
{
    TDBGrid grid(&window, "Grid", &window);
    grid.AddColumn("codigo", "Código", 60);
    TF_Listagem5 listing;
    listing.LoadLogo = [] { return std::optional<QImage>(); };
    listing.CriaRelatorio(&grid);
    EXPECT_TRUE(listing.ColumnHeaderBand1->elements().empty());
    EXPECT_EQ(listing.generate().pageCount(), 1);
}

TEST_F(GridListing, ThePrintCommandPreviewsTheTitledListingAndFreesIt)
{
    TcxGridDBTableView table(&window, "cxGridTV", &window);
    table.setDataSource(&source);
    for (const char* f : {"codigo", "texto", "momento"}) {
        auto* c = new TcxGridDBColumn(&window, QStringLiteral("c_") + f, &table);
        c->setFieldName(f);
        c->setCaption(f);
        c->setWidth(300);  // wide on screen; printed as wide as their values
    }
    // Filled in while the dialog is open and read after ImprimeListagem has returned, when the
    // dialog can no longer be asked.
    struct Seen {
        bool shown = false, maximised = false;
        QSize size;
        QString title;
        int pages = 0;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
    } seen;
    QTimer poll;
    // ImprimeListagem blocks in the modal preview, so this runs from the dialog's own event loop.
    // Ticks before the dialog is up return without effect.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* view = dialog->findChild<QPrintPreviewWidget*>();
        seen.shown = true;
        seen.title = dialog->windowTitle();
        seen.maximised = dialog->isMaximized();
        seen.size = dialog->size();
        seen.pages = view->pageCount();
        seen.orientation = view->orientation() == QPageLayout::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        // Comes last because it ends the modal loop and lets the command return.
        dialog->reject();
    });
    poll.start(20);
    // Of the three grid arguments only the one for the table view is given; the other two are
    // null.
    ImprimeListagem(nullptr, &table, nullptr, "Listagem Teste", &window);
    poll.stop();
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Visualização");
    EXPECT_TRUE(seen.maximised);
    // Offscreen there is no window manager to maximise it: it takes the screen itself.
    const QSize tela = window.screen()->availableGeometry().size();
    EXPECT_GE(seen.size.width(), tela.width() * 9 / 10) << seen.size.width() << "x" << seen.size.height();
    EXPECT_GE(seen.size.height(), tela.height() * 9 / 10) << seen.size.width() << "x" << seen.size.height();
    EXPECT_EQ(seen.pages, 2);  // 60 rows, 54 to a portrait page
    // On screen the columns take 3 * 300 = 900 pixels, more than a portrait page holds, so this
    // orientation shows that those widths were not used for printing.
    EXPECT_EQ(seen.orientation, QPageLayout::Portrait);

    // No grid given: nothing is shown and nothing fails.
    seen.shown = false;
    // The timer runs again so that a preview opened by mistake would be recorded and closed,
    // failing the check below instead of blocking the test.
    poll.start(20);
    ImprimeListagem(nullptr, nullptr, nullptr, "Nada", &window);
    QApplication::processEvents();
    poll.stop();
    EXPECT_FALSE(seen.shown);
}
