/*
 * Gives the elements' common base class its virtual destructor.
 */
#include "ReportElements.h"

namespace vorel::report {

ReportElement::~ReportElement() = default;

} // namespace vorel::report
