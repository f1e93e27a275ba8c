#pragma once
#include "ReportDocument.h"
#include "ReportExport.h"
#include <QImage>
#include <QString>
#include <memory>

class QIODevice;
class QPainter;
class QPdfWriter;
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

// The pages of several documents in one PDF, one document after the other, each
// page in its document's paper, written to `device` as they come (hand it a
// QSaveFile to get the file whole or not at all). Throws ReportError when the
// device refuses the PDF.
class VOREL_REPORT_EXPORT PdfPages {
public:
    PdfPages(QIODevice* device, const QString& title);
    ~PdfPages();
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    void add(const ReportDocument& document);
    // Ends the PDF; nothing may be added afterwards. A PDF of no pages has one blank page.
    void finish();
    int pageCount() const { return pages_; }

private:
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
};

// Prints the pages the printer asks for (its from/to page, all when 0).
VOREL_REPORT_EXPORT void printDocument(const ReportDocument& document, QPrinter& printer);

// Shows the printer dialog and prints; false when the user cancels.
VOREL_REPORT_EXPORT bool printWithDialog(const ReportDocument& document,
                                         QWidget* parent = nullptr);

} // namespace vorel::report
