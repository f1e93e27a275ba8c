/*
 * Gives checked access to the pages: indexes start at 0 but the message counts from 1, so page(3)
 * of three reports page 4.
 */
#include "ReportDocument.h"
#include "ReportError.h"

namespace vorel::report {

const ReportPage& ReportDocument::page(int pageIndex) const
{
    if (pageIndex < 0 || pageIndex >= pageCount())
        throw ReportError(QStringLiteral("Page %1 does not exist; the report has %2 pages")
                              .arg(pageIndex + 1)
                              .arg(pageCount()));
    return pages[size_t(pageIndex)];
}

} // namespace vorel::report
