/*
 * Checks when the BeforePrint handlers run, what they can change, and which design mistakes raise
 * an error. The shared fixture logs each handler call into one list, so the sequence over both
 * pages can be compared as text. Its three rows do not fit on one page, which brings the page
 * break into the order of calls. Handlers and element settings are changed between runs of
 * generate(), and each run prints the report as it then stands.
 */
#include "MemoryPipeline.h"
#include "Report.h"
#include "ReportTestUtil.h"
#include <gtest/gtest.h>

using namespace vorel::report;
using vorel::report::test::findItem;

namespace {

struct EventFixture {
    Report report;
    MemoryPipeline rows{{"CODIGO", "NOME"}};
    QStringList log;
    EventFixture()
    {
        report.pipeline = &rows;
        ReportBand& header = report.addBand(BandKind::PageHeader, "ppHeaderBand1", 30);
        header.add<ReportLabel>("pplblNomeUsuario").caption = "NomeUsuario";
        // Header 30 and footer 10 leave 237 of the 277 mm, enough for two details of 100 mm; the
        // third goes to page 2.
        ReportBand& detail = report.addBand(BandKind::Detail, "ppDetailBand1", 100);
        auto& code = detail.add<ReportDataField>("ppDBText1");
        code.fieldName = "codigo";   // names match without regard to case
        code.width = 20;
        report.addBand(BandKind::PageFooter, "ppFooterBand1", 10);
        report.BeforePrint = [this](bool&) { log << "report"; };
        header.BeforePrint = [this](bool&) { log << "header"; };
        // Reading the row here shows that the pipeline already stands on the row whose band is
        // about to print.
        detail.BeforePrint = [this](bool&) { log << "detail " + rows.value("Codigo").toString(); };
        report.band(BandKind::PageFooter)->BeforePrint = [this](bool&) { log << "footer"; };
        for (int i = 1; i <= 3; ++i)
            rows.addRow({i, QStringLiteral("Nome %1").arg(i)});
    }
};

TEST(ReportEvents, RunInPageOrderOncePerBandPrinted)
{
    EventFixture f;
    const ReportDocument doc = f.report.generate();
    ASSERT_EQ(doc.pageCount(), 2);   // two 100 mm details fit a page
    // The handler for row 3 runs before the break, because the band is prepared before it turns
    // out not to fit. It then prints on page 2 without a second call, after the footer of page 1
    // and the header of page 2.
    EXPECT_EQ(f.log.join(", ").toStdString(),
              "report, header, detail 1, detail 2, detail 3, footer, header, footer");
    // Generating again starts from the first row.
    f.log.clear();
    f.report.generate();
    EXPECT_TRUE(f.log.contains("detail 1"));
}

TEST(ReportEvents, HandlersChangeWhatPrintsAndCanSkipTheReport)
{
    EventFixture f;
    int headers = 0;
    // Replaces the fixture's handler. Each page takes the caption as it is when its header prints,
    // so the first page keeps "usuario1" after the second has changed it.
    f.report.band(BandKind::PageHeader)->BeforePrint = [&](bool&) {
        f.report.element<ReportLabel>("PPLBLNOMEUSUARIO").caption =
            QStringLiteral("usuario%1").arg(++headers);
    };
    ReportDocument doc = f.report.generate();
    EXPECT_EQ(findItem(doc.pages[0], "pplblNomeUsuario")->lines.value(0), "usuario1");
    EXPECT_EQ(findItem(doc.pages[1], "pplblNomeUsuario")->lines.value(0), "usuario2");
    EXPECT_EQ(findItem(doc.pages[1], "ppDBText1")->lines.value(0), "3");

    f.report.BeforePrint = [](bool& print) { print = false; };
    // Refusing the whole report gives a document with no pages and raises no error.
    EXPECT_EQ(f.report.generate().pageCount(), 0);
}

TEST(ReportEvents, DesignFaultsAreReportedNotPrintedBlank)
{
    EventFixture f;
    // The pipeline has no such column, and the fault surfaces when the report is generated, not
    // when the name is set.
    f.report.element<ReportDataField>("ppDBText1").fieldName = "CODIGO_EMPRESA";
    EXPECT_THROW(f.report.generate(), ReportError);

    EXPECT_THROW(f.report.element<ReportLabel>("ppDBText1"), ReportError);   // another kind
    EXPECT_THROW(f.report.element<ReportLabel>("QRLabel99"), ReportError);
    // The fixture already has a detail band, and a second one is refused.
    EXPECT_THROW(f.report.addBand(BandKind::Detail, "DetailBand2", 10), ReportError);
    // A row must bring a value for each column; here there is one value for two columns.
    EXPECT_THROW(f.rows.addRow({1}), ReportError);
    EXPECT_THROW(f.report.generate().page(5), ReportError);
}

TEST(ReportEvents, DisabledAndRemovedElementsDoNotPrint)
{
    EventFixture f;
    ReportBand& detail = *f.report.band(BandKind::Detail);
    auto& extra = detail.add<ReportLabel>("QRLabel7");
    extra.caption = "extra";
    extra.left = 50;
    extra.width = 30;
    // The right edge is left plus width: 50 + 30 = 80, beyond the 20 mm of the data field.
    EXPECT_DOUBLE_EQ(detail.rightmostEdge(), 80);
    // A disabled element stays in its band but is left out of the generated page.
    f.report.element<ReportDataField>("ppDBText1").enabled = false;
    ReportDocument doc = f.report.generate();
    EXPECT_EQ(findItem(doc.pages[0], "ppDBText1"), nullptr);
    EXPECT_NE(findItem(doc.pages[0], "QRLabel7"), nullptr);

    EXPECT_TRUE(detail.remove(&extra));
    // Removal works by address: the first call takes the label out, and the second finds nothing
    // and returns false.
    EXPECT_FALSE(detail.remove(&extra));
    EXPECT_EQ(f.report.findElement("QRLabel7"), nullptr);
    doc = f.report.generate();
    EXPECT_EQ(findItem(doc.pages[0], "QRLabel7"), nullptr);
}

} // namespace
