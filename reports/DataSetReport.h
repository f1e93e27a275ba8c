#pragma once
#include "report/ReportDocument.h"

class TDataSet;
namespace vorel::report {
class Report;
}

// Generates a report whose pipeline reads `dataSet` in place. Its grids neither follow
// the cursor row by row nor lose the row the user was on.
vorel::report::ReportDocument generateOverDataSet(vorel::report::Report& report, TDataSet* dataSet);
