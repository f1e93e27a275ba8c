#include "ReportOutput.h"
#include "SampleReports.h"
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vorel::report;

namespace {

// A printer whose engine refuses what it is told to refuse: a new page, or the end
// of the job, as a printer that is gone or a spool that is full does.
class FailingPrinter : public QPrinter {
public:
    enum Refuses { Nothing, NewPage, End };
    explicit FailingPrinter(Refuses refuses) : engine_(refuses) { setEngines(&engine_, &engine_); }
    int pagesStarted() const { return engine_.pages; }

private:
    struct Engine : QPaintEngine, QPrintEngine {
        explicit Engine(Refuses r) : refuses(r) {}
        bool begin(QPaintDevice*) override
        {
            active = true;
            pages = 1;
            return true;
        }
        bool end() override
        {
            active = false;
            return refuses != End;
        }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        Type type() const override { return User; }
        void setProperty(PrintEnginePropertyKey, const QVariant&) override {}
        QVariant property(PrintEnginePropertyKey) const override { return {}; }
        bool newPage() override
        {
            if (refuses == NewPage) return false;
            ++pages;
            return true;
        }
        bool abort() override { return false; }
        int metric(QPaintDevice::PaintDeviceMetric metric) const override
        {
            switch (metric) {
            case QPaintDevice::PdmWidth: return 2480;
            case QPaintDevice::PdmHeight: return 3508;
            case QPaintDevice::PdmWidthMM: return 210;
            case QPaintDevice::PdmHeightMM: return 297;
            case QPaintDevice::PdmDpiX: case QPaintDevice::PdmDpiY:
            case QPaintDevice::PdmPhysicalDpiX: case QPaintDevice::PdmPhysicalDpiY: return 300;
            case QPaintDevice::PdmDepth: return 32;
            case QPaintDevice::PdmNumColors: return INT_MAX;
            case QPaintDevice::PdmDevicePixelRatio: return 1;
            case QPaintDevice::PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
            }
            return 0;
        }
        QPrinter::PrinterState printerState() const override { return active ? QPrinter::Active : QPrinter::Idle; }
        Refuses refuses;
        bool active = false;
        int pages = 0;
    };
    Engine engine_;
};

// Every step of a print is checked: a printer that refuses the job, a page or
// the end of the job is an error that names the report, as a PDF that cannot be
// written is; never a print reported as done.
TEST(PrintOutput, AFailingPrinterIsAnErrorAtEveryStep)
{
    auto rows = sample::measurementRows(120);  // three pages
    Report report;
    sample::buildListing(report, *rows, QStringLiteral("Listagem Aferições"));
    const ReportDocument document = report.generate();
    ASSERT_GE(document.pageCount(), 2);

    const struct {
        FailingPrinter::Refuses refuses;
        const char* says;  // empty: printed
    } cases[] = {
        {FailingPrinter::Nothing, ""},
        {FailingPrinter::NewPage, "Cannot print the report Visualização: the printer refused page 2"},
        {FailingPrinter::End, "Cannot print the report Visualização: the printer did not finish the job"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        FailingPrinter printer(c.refuses);
        try {
            printDocument(document, printer);
            EXPECT_STREQ(c.says, "");
            EXPECT_EQ(printer.pagesStarted(), document.pageCount());
        } catch (const ReportError& e) {
            EXPECT_STREQ(e.what(), c.says);
        }
    }

    // A printer writing to a PDF nobody may create never starts.
    QTemporaryDir dir;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath("no/such/folder/listing.pdf"));
    try {
        printDocument(document, pdf);
        ADD_FAILURE() << "printed";
    } catch (const ReportError& e) {
        EXPECT_STREQ(e.what(), "Cannot print the report Visualização: the printer did not start the job");
    }
}

}  // namespace
