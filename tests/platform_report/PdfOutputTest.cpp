/*
 * Writes reports to PDF files and reads them back with pdftotext and pdfinfo, and renders pages to
 * images whose size and pixels are checked. The first group covers text, page count and paper size
 * as they stand in the finished file. The image tests turn millimetres on paper into pixels at 96
 * dpi and probe single points, so they depend on the exact places the layout gives. A failing
 * command line tool yields empty text, which then fails the checks on the result.
 */
#include "ReportOutput.h"
#include "SampleReports.h"
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vorel::report;

namespace {

// Returns an empty string if the program cannot be started, takes longer than 30 seconds or exits
// with an error code.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text per page, as pdftotext lays it out.
QStringList pdfPages(const QString& path)
{
    // pdftotext ends each page with a form feed, so the split leaves an empty last piece that is
    // dropped below. Empty output from a failed run also splits into one empty piece, and the
    // result is then a list of no pages.
    QStringList pages = run("pdftotext", {"-layout", path, "-"}).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Gives the size in whole points, so A4 at about 595.28 x 841.89 reads "595x842". The result is
// empty when pdfinfo fails or prints no such line.
QString pdfPageSize(const QString& path)
{
    const auto match = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)")
                           .match(run("pdfinfo", {path}));
    return match.hasMatch() ? QStringLiteral("%1x%2").arg(qRound(match.captured(1).toDouble()))
                                  .arg(qRound(match.captured(2).toDouble()))
                            : QString();
}

class PdfOutput : public ::testing::Test {
protected:
    // Each test gets a fresh directory, which is removed with its files when the fixture is
    // destroyed.
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(PdfOutput, ListingPagesCarryTheirRowsInOrderWithHeaderAndFooter)
{
    auto rows = sample::measurementRows(120);
    Report report;
    sample::buildListing(report, *rows, QStringLiteral("Listagem Aferições"));
    // A fixed time makes the printed "Emissão" text predictable.
    report.printDateTime = QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9));
    report.writePdf(path("listing.pdf"));

    const QStringList pages = pdfPages(path("listing.pdf"));
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pdfPageSize(path("listing.pdf")), "595x842");
    // Kept across pages: the codes run from 1000 to 1119, and each page must go on where the last
    // one stopped.
    int nextRow = 1000;
    for (int i = 0; i < pages.size(); ++i) {
        const QString& text = pages[i];
        EXPECT_TRUE(text.contains("Listagem Aferições")) << i;
        EXPECT_LT(text.indexOf("Listagem Aferições"), text.indexOf("Código")) << i;
        EXPECT_TRUE(text.contains("Temperatura")) << i;
        EXPECT_TRUE(text.contains("VOREL - Sistemas Corporativos")) << i;
        EXPECT_TRUE(text.contains("Emissão: 07/03/2024 14:05:09")) << i;
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Página:\\s+%1\\s*$").arg(i + 1))))
            << text.right(200).toStdString();
        // Rows continue from the previous page, in order, each once.
        int at = 0;
        // Looks for each code from the place of the previous one, which enforces the order within
        // a page. The first code not found ends the page and is looked for again on the next;
        // after 120 rows the counter stands at 1120.
        for (;; ++nextRow) {
            const int found = int(text.indexOf(QString::number(nextRow), at));
            if (found < 0)
                break;
            at = found;
        }
    }
    EXPECT_EQ(nextRow, 1120);
    EXPECT_TRUE(pages[0].contains(QRegularExpression("1000\\s+01/01/2024\\s+ABC0D10\\s+João Carlos da Silva\\s+-20,0 Cº\\s+Aprovado")))
        << pages[0].left(1500).toStdString();
}

TEST_F(PdfOutput, LandscapeTurnWidensThePage)
{
    auto rows = sample::measurementRows(120);
    Report report;
    sample::buildListing(report, *rows, QStringLiteral("Listagem"));
    report.orientation = QPageLayout::Landscape;
    report.writePdf(path("landscape.pdf"));
    EXPECT_EQ(pdfPageSize(path("landscape.pdf")), "842x595");
    const QStringList pages = pdfPages(path("landscape.pdf"));
    EXPECT_EQ(pages.size(), 4);   // fewer rows fit the lower page
    EXPECT_TRUE(pages.last().contains("1119"));
}

TEST_F(PdfOutput, CertificateShowsFormattedValuesAndTheWholeObservation)
{
    auto row = sample::certificateRow();
    Report report;
    sample::buildCertificate(report, *row);
    // The caption is changed after the report is built and before it is written, since writing
    // uses the element as it is then.
    report.element<ReportLabel>("pplblNomeUsuario").caption = "vorel_operador";
    report.writePdf(path("certificate.pdf"));
    const QStringList pages = pdfPages(path("certificate.pdf"));
    ASSERT_EQ(pages.size(), 1);
    const QString& text = pages[0];
    // The -layout option pads columns with spaces and keeps line breaks; simplified() turns each
    // run of them into one space, so wrapped or spaced text still matches.
    for (const char* expected :
         {"Aferição Temperatura Veicular", "Temperatura Final do Veículo: 3,0 Cº",
          "Temperatura Final do Termômetro: -0,5 Cº", "Horário de Finalização: 07/03/2024 14:35:00",
          "Validade: 06/04/2024", "Congelado Mercado Interno REPROVADO", "Usuário: vorel_operador",
          "Página 1 de 1"})
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(expected))) << expected;
    // The expected text comes from the row itself and is simplified in the same way, so a cut or
    // missing line of the memo fails the check.
    const QString observation = row->value("OBSERVACAO").toString().simplified();
    EXPECT_TRUE(text.simplified().contains(observation)) << text.toStdString();
}

TEST_F(PdfOutput, ScreenImageMatchesThePaper)
{
    auto row = sample::certificateRow();
    Report report;
    sample::buildCertificate(report, *row);
    const ReportDocument doc = report.generate();
    const QImage page = renderPageImage(doc, 0, 1.0);
    EXPECT_EQ(page.size(), QSize(794, 1123));   // A4 at 96 dpi
    // The grey bar of "Aferição" is painted where the layout put it.
    const QPoint bar(qRound((6.35 + 5.0 + 2) / 25.4 * 96), qRound((6.35 + 48.7 + 0.5) / 25.4 * 96));
    // The point works out to pixel (50, 210): 13.35 mm across and 55.55 mm down, times 96 / 25.4.
    EXPECT_EQ(page.pixelColor(bar), QColor(195, 195, 195));
    // The scale is applied before rounding: 793.7 * 2 = 1587.4 gives 1587, not twice 794.
    EXPECT_EQ(renderPageImage(doc, 0, 2.0).size(), QSize(1587, 2245));
}

TEST_F(PdfOutput, ImagesStretchKeepTheirAspectAndCentre)
{
    // A 2:1 red picture in a 40 x 40 mm box at 10 mm from the paper's corner.
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    struct Case {
        bool stretch, keepAspect, center;
        // A centred 40 x 20 mm picture covers 10 to 30 mm of the box, so 5 misses it and 20 hits
        // it. Placed at the top it covers 0 to 20 mm, so 5 hits it and 30 misses.
        double probeY;    // mm inside the box, at its horizontal middle
        bool isRed;
    } cases[] = {
        {true, true, true, 5, false},     // 40 x 20 centred: empty above
        {true, true, true, 20, true},
        {true, true, false, 5, true},     // 40 x 20 at the top
        {true, true, false, 30, false},
        {true, false, true, 5, true},     // fills the box
        {false, true, true, 20, true},    // natural size (53 x 26 mm), clipped to the box
    };
    for (const Case& c : cases) {
        Report report;
        auto& image = report.addBand(BandKind::Detail, "Detail", 50).add<ReportImage>("Logo");
        image.image = red;
        image.width = image.height = 40;
        image.stretch = c.stretch;
        image.keepAspectRatio = c.keepAspect;
        image.center = c.center;
        const QImage page = renderPageImage(report.generate(), 0, 1.0);
        // The horizontal middle is 10 mm margin plus half of the 40 mm box, so 30 mm, or pixel
        // 113.
        const QPoint probe(qRound(30 / 25.4 * 96), qRound((10 + c.probeY) / 25.4 * 96));
        EXPECT_EQ(page.pixelColor(probe) == QColor(Qt::red), c.isRed)
            << c.stretch << c.keepAspect << c.center << " at " << c.probeY;
    }
}

// The temporary directory exists but the folders below it do not, and writing must throw instead
// of returning as if a file had been made.
TEST_F(PdfOutput, AnUnwritablePathIsAnError)
{
    Report report;
    report.addBand(BandKind::Detail, "Detail", 10);
    EXPECT_THROW(report.writePdf(path("missing/folder/out.pdf")), ReportError);
}

} // namespace
