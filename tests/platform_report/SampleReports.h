#pragma once
#include "MemoryPipeline.h"
#include "Report.h"
#include <memory>

namespace vorel::report::sample {

// A company logo drawn in code, as a BMP from the database would look.
QImage sampleLogo();

// The generated listing's page (screen pixels, 718 = 190 mm): logo, title, column
// titles, one detail per row, footer with issue date and page number.
std::unique_ptr<MemoryPipeline> measurementRows(int count);
void buildListing(Report& report, ReportPipeline& rows, const QString& title);

// The one-page measurement certificate in millimetres.
std::unique_ptr<MemoryPipeline> certificateRow();
void buildCertificate(Report& report, ReportPipeline& row);

} // namespace vorel::report::sample
