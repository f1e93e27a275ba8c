#pragma once
#include "ReportDocument.h"
#include "ReportExport.h"
#include <QImage>
#include <QString>

class QPainter;
class QPrinter;
class QWidget;

namespace vorel::report {

// The one paint routine of every device. Paints page `pageIndex` with the paper's
// top-left corner at the painter's origin, at the device's logical resolution.
VOREL_REPORT_EXPORT void renderPage(QPainter& painter, const ReportDocument& document,
                                    int pageIndex);

// Page `pageIndex` on white paper; zoom 1.0 is the page at 96 dpi.
VOREL_REPORT_EXPORT QImage renderPageImage(const ReportDocument& document, int pageIndex,
                                           double zoom);

// The file appears whole or not at all (written under a temporary name, renamed
// when complete). Throws ReportError when it cannot be written. A document with no
// pages gives a PDF with one blank page.
VOREL_REPORT_EXPORT void writePdf(const ReportDocument& document, const QString& path);

// Prints the pages the printer asks for (its from/to page, all when 0).
VOREL_REPORT_EXPORT void printDocument(const ReportDocument& document, QPrinter& printer);

// Shows the printer dialog and prints; false when the user cancels.
VOREL_REPORT_EXPORT bool printWithDialog(const ReportDocument& document,
                                         QWidget* parent = nullptr);

} // namespace vorel::report
