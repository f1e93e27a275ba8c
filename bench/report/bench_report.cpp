// Renders the 1,000-row, 6-column listing of a list form (TF_Listagem5) to PDF and the
// same table with Qt's QTextDocument printing, and prints pages per second of each.
#include "report/MemoryPipeline.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "reports/U_Listagem5.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>

using namespace vorel::report;

namespace {

constexpr int kRows = 1000;
constexpr int kRuns = 3;

struct Row {
    int code;
    QDate date;
    QString plate, driver, status;
    double temperature;
};

// Depends on the index alone, so both renderers and all runs get identical data. Row 40, for
// instance, has code 1040, date 2024-01-11, plate ABC0D50 and temperature -20 + 3 * 0.75 = -17.75.
// The plate's last part stays within 10 to 98, always two digits.
std::vector<Row> makeRows()
{
    const char* drivers[] = {"João Carlos da Silva", "Maria Aparecida Souza", "Antônio Pereira Lima"};
    std::vector<Row> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back({1000 + i, QDate(2024, 1, 1).addDays(i / 4),
                        QStringLiteral("ABC%1D%2").arg(i % 10).arg(10 + i % 89),
                        QString::fromUtf8(drivers[i % 3]), i % 2 ? "Aprovado" : "Reprovado",
                        -20.0 + (i % 37) * 0.75});
    return rows;
}

struct Column {
    const char* caption;
    const char* field;
    // Used by the listing alone; the HTML table leaves column widths to Qt's layout.
    double width;
    Alignment alignment;
};
const Column kColumns[] = {
    {"Código", "codigo", 60, Alignment::Right},     {"Data", "data", 80, Alignment::Left},
    {"Placa", "placa", 80, Alignment::Left},        {"Motorista", "motorista", 210, Alignment::Left},
    {"Temperatura", "temperatura", 100, Alignment::Right}, {"Situação", "situacao", 118, Alignment::Left},
};

// Building the rows, laying out the listing and writing the PDF all happen inside the time
// measured by the caller.
int engineRun(const std::vector<Row>& data, const QString& path)
{
    // The order of these names must match the values passed to addRow: temperature comes before
    // status, unlike in Row. The pipeline is declared before the listing, which is given a pointer
    // to it, and so outlives it.
    MemoryPipeline rows({"codigo", "data", "placa", "motorista", "temperatura", "situacao"});
    for (const Row& r : data)
        rows.addRow({r.code, r.date, r.plate, r.driver, r.temperature, r.status});
    // The list forms' listing, as the print command builds it from a grid's columns.
    TF_Listagem5 listing;
    // Supplies no image, so loading a logo adds nothing to the measured work.
    listing.LoadLogo = [] { return std::optional<QImage>(); };
    listing.setPipeline(&rows);
    for (const Column& c : kColumns) {
        ListingColumn column;
        column.caption = QString::fromUtf8(c.caption);
        column.fieldName = QString::fromLatin1(c.field);
        column.width = int(c.width);
        // Alignment doubles as the number flag, so code and temperature are the numeric columns.
        column.numeric = c.alignment == Alignment::Right;
        // Matches the one decimal and the suffix that the HTML version writes by hand.
        if (QByteArray(c.field) == "temperatura")
            column.displayFormat = QStringLiteral("0.0 Cº");
        listing.AddColumn(column);
    }
    listing.QRLabel1->caption = QStringLiteral("Listagem Aferição Temperatura Veicular");
    const ReportDocument doc = listing.generate();
    writePdf(doc, path);
    return doc.pageCount();
}

int textDocumentRun(const std::vector<Row>& data, const QString& path)
{
    QString html = QStringLiteral("<h3 align=right>Listagem Aferição Temperatura Veicular</h3>"
                                  "<table width=100% cellspacing=0 cellpadding=2><thead><tr bgcolor=#c0c0c0>");
    for (const Column& c : kColumns)
        html += QStringLiteral("<th align=%1>%2</th>")
                    .arg(c.alignment == Alignment::Right ? "right" : "left", QString::fromUtf8(c.caption));
    html += "</tr></thead>";
    // Takes the default locale set in main, so -18.5 is written with a decimal comma, as -18,5.
    const QLocale locale;
    for (const Row& r : data)
        html += QStringLiteral("<tr><td align=right>%1</td><td>%2</td><td>%3</td><td>%4</td>"
                               "<td align=right>%5 Cº</td><td>%6</td></tr>")
                    .arg(r.code)
                    .arg(r.date.toString("dd/MM/yyyy"), r.plate, r.driver.toHtmlEscaped(),
                         locale.toString(r.temperature, 'f', 1), r.status);
    html += "</table>";
    QTextDocument doc;
    doc.setDefaultFont(QFont("Liberation Sans", 10));
    doc.setHtml(html);
    // Paginated at 96 dpi like the screen, inside the same 190 x 277 mm as the engine's.
    doc.setDocumentMargin(0);
    // Millimetres become pixels through 25.4 mm to the inch: about 718 by 1047. An explicit page
    // size fixes the page breaks before printing.
    doc.setPageSize(QSizeF(190 / 25.4 * 96, 277 / 25.4 * 96));
    QPdfWriter writer(path);
    // A4 is 210 x 297 mm; 10 mm off each side leaves the 190 x 277 mm used above, so the pages
    // keep their proportions when scaled to the writer.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    doc.print(&writer);
    return doc.pageCount();
}

// When empty, the files go to a temporary folder that is deleted as measure returns.
QString keepFolder;   // where the PDFs stay when given on the command line

template <class F>
void measure(const char* name, F run, double& bestPerSecond)
{
    QTemporaryDir temporary;
    const QString folder = keepFolder.isEmpty() ? temporary.path() : keepFolder;
    // Built once, outside the timed loop.
    const std::vector<Row> data = makeRows();
    // Higher than a real run would take in seconds, so the first run replaces it.
    double best = 1e9;
    int pages = 0;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        // Each run overwrites the same file, so a kept folder ends up with one PDF per renderer.
        pages = run(data, folder + "/" + name + ".pdf");
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    // Uses the fastest run, the one least disturbed by other work; the page count is the last
    // run's, and the data is the same in each. 50 pages in 0.2 s give 250 pages/s.
    bestPerSecond = pages / best;
    std::printf("%s: %d pages in %.3f s (%.1f pages/s)\n", name, pages, best, bestPerSecond);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Must come before the measurements, because the HTML version formats its temperatures with
    // the default locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (argc > 1)
        keepFolder = QString::fromLocal8Bit(argv[1]);
    double engine = 0, baseline = 0;
    measure("listing", engineRun, engine);
    measure("qtextdocument", textDocumentRun, baseline);
    // Above 1 the listing is faster: 300 pages/s against 200 prints 1.50.
    std::printf("ratio listing/baseline: %.2f\n", engine / baseline);
    return 0;
}
