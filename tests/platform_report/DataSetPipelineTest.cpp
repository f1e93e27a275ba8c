/*
 * Runs a query on a PostgreSQL test server, prints it to a PDF through a pipeline over the open
 * dataset, and reads the PDF back with pdftotext. The query is opened before the report is
 * written, since the report takes its rows from it. Halving 1, 2 and 3 gives three distinct values
 * whose presence and order can be found in the text.
 */
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Query.h"
#include "report/DataSetPipeline.h"
#include "report/Report.h"
#include "report/ReportElements.h"
#include "report/ReportOutput.h"
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vorel::report;

// A report over a real query prints one detail band per row, through the
// dataset's own cursor.
TEST(DataSetPipeline, PrintsEveryRowOfAQuery)
{
    // The default locale supplies the decimal comma: with it the mask 0.0 Cº turns 0.5 into "0,5
    // Cº".
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TestDatabase server;
    TDatabase db;
    db.DatabaseName = "Data_Base";
    db.setParams({"SERVER NAME=" + server.conninfo("postgres")});
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.setText("select n, CAST(n AS numeric) / 2 metade from generate_series(1, 3) n order by n");
    q.Open();

    DataSetPipeline pipeline(&q);
    Report report;
    report.pipeline = &pipeline;
    ReportBand& detail = report.addBand(BandKind::Detail, "detail", 6);
    auto* n = &detail.add<ReportDataField>("n");
    n->fieldName = "N";
    n->width = 20;
    auto* half = &detail.add<ReportDataField>("metade");
    half->fieldName = "metade";
    half->displayFormat = "0.0 Cº";
    half->left = 30;
    half->width = 30;

    QTemporaryDir dir;
    const QString pdf = dir.filePath("rows.pdf");
    report.writePdf(pdf);
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("0,5 Cº")) << printed.toStdString();
    // A missing text has index -1, which would satisfy the order check below, so presence is
    // checked first.
    EXPECT_GE(printed.indexOf("1,0 Cº"), 0) << printed.toStdString();
    EXPECT_LT(printed.indexOf("1,0 Cº"), printed.indexOf("1,5 Cº"));
    EXPECT_TRUE(q.Eof());

    EXPECT_FALSE(pipeline.hasField("nada"));
    EXPECT_THROW(pipeline.value("nada"), ReportError);
}
