/*
 * Generates a report over an open data set with its controls disabled, then returns the cursor to
 * its starting record.
 */
#include "DataSetReport.h"
#include "db/DataSet.h"
#include "report/Report.h"

vorel::report::ReportDocument generateOverDataSet(vorel::report::Report& report, TDataSet* dataSet)
{
    if (!dataSet || !dataSet->Active()) return report.generate();
    const int recNo = dataSet->RecNo();
    dataSet->DisableControls();
    // Enables the controls even if generate throws; normally that happens after the cursor is
    // back.
    struct EnableAgain {
        TDataSet* dataSet;
        ~EnableAgain() { dataSet->EnableControls(); }
    } enableAgain{dataSet};
    vorel::report::ReportDocument document = report.generate();
    if (recNo > 0) dataSet->setRecNo(recNo);
    return document;
}
