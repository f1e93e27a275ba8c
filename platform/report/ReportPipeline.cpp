/*
 * Defines the row source's virtual destructor out of line, in one place.
 */
#include "ReportPipeline.h"

namespace vorel::report {

ReportPipeline::~ReportPipeline() = default;

} // namespace vorel::report
