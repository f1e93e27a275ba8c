/*
 * Paints a finished ReportDocument on a painter, an image, a PDF or a printer. All of these go
 * through paintPage, which scales the painter from logical units to the device and hands each band
 * to paintBand, which paints its items in stored order. Lengths are converted from millimetres
 * just before drawing, so one layout serves every resolution. PdfPages collects the pages of one
 * or more documents: add() for each, then finish() once. Output that cannot be completed is
 * reported as a ReportError.
 */
#include "ReportOutput.h"
#include "ReportError.h"
#include "ReportUnits.h"
#include "TextMeasureInternal.h"
#include <QPainter>
#include <QBuffer>
#include <QPdfWriter>
#include <QSaveFile>
#include <QPrintDialog>
#include <QPrinter>

namespace vorel::report {

namespace {

// Painter coordinates are 1/kLogicalDpi inch from here on, on every device.
constexpr double kUnitsPerMm = kLogicalDpi / 25.4;

QRectF units(const QRectF& mm)
{
    return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm,
                  mm.height() * kUnitsPerMm);
}

// Qt sizes a font by the device's resolution; the painter is scaled to logical units,
// so the point size is corrected to land at the design size on paper.
QFont deviceFont(const ReportFont& font, const QPaintDevice* device)
{
    QFont f = toQFont(font);
    // paintPage's scale enlarges everything drawn, fonts included, so the device's own resolution
    // is divided out here; otherwise it would count twice.
    f.setPointSizeF(f.pointSizeF() * kLogicalDpi / device->logicalDpiY());
    return f;
}

Qt::Alignment qtAlignment(Alignment a)
{
    switch (a) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

void paintText(QPainter& p, const PlacedItem& item)
{
    const QRectF box = units(item.rect);
    if (item.background.isValid())
        p.fillRect(box, item.background);
    p.setFont(deviceFont(item.font, p.device()));
    p.setPen(item.font.color);
    const double lineHeight = item.lineHeightMm * kUnitsPerMm;
    const int flags = int(qtAlignment(item.alignment)) | Qt::AlignTop | Qt::TextSingleLine;
    // This clip is for lines running past the bottom, with one unit of tolerance for rounding.
    // Overwide lines are cut by drawText itself, as Qt::TextDontClip is not set.
    const bool clip = item.lines.size() * lineHeight > box.height() + 1;
    if (clip) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
    }
    double y = box.top();
    for (const QString& line : item.lines) {
        if (!line.isEmpty())
            p.drawText(QRectF(box.left(), y, box.width(), lineHeight), flags, line);
        // An empty line draws nothing but still takes its height, which keeps the blank lines of a
        // memo.
        y += lineHeight;
    }
    if (clip)
        p.restore();
}

void paintImage(QPainter& p, const PlacedItem& item)
{
    if (item.image.isNull())
        return;
    const QRectF box = units(item.rect);
    QSizeF size;
    if (item.stretch) {
        size = box.size();
        // A 200 by 100 pixel image in a 50 by 50 box becomes 50 by 25; centring then leaves 12.5
        // above and below.
        if (item.keepAspectRatio)
            size = QSizeF(item.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    } else {
        // Natural size counts 96 pixels to the inch, whatever resolution the image itself states.
        // What is larger than the box is cut by the clip below.
        size = QSizeF(item.image.width() / 96.0 * kLogicalDpi,
                      item.image.height() / 96.0 * kLogicalDpi);
    }
    QRectF target(box.topLeft(), size);
    if (item.center)
        target.moveCenter(box.center());
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    p.drawImage(target, item.image);
    p.restore();
}

void paintBand(QPainter& p, const PlacedBand& band)
{
    const QRectF bandBox = units(band.rect);
    if (band.background.isValid())
        p.fillRect(bandBox, band.background);
    // Items can reach below their band after splitBand cut it or when the design places them
    // there; the clip keeps them off the bands that follow.
    bool overflows = false;
    for (const PlacedItem& item : band.items)
        overflows = overflows || item.rect.bottom() > band.rect.bottom() + 1e-6;
    if (overflows) {
        p.save();
        p.setClipRect(bandBox, Qt::IntersectClip);
    }
    for (const PlacedItem& item : band.items) {
        switch (item.kind) {
        case PlacedItem::Kind::Text:
            paintText(p, item);
            break;
        case PlacedItem::Kind::Image:
            paintImage(p, item);
            break;
        case PlacedItem::Kind::Line: {
            // A point is 1/72 inch, hence the conversion to logical units. The flat cap ends the
            // line exactly at its end points, and an invalid colour prints black.
            QPen pen(item.pen.isValid() ? item.pen : QColor(Qt::black),
                     item.penWidthPt * kLogicalDpi / 72.0, Qt::SolidLine, Qt::FlatCap);
            p.setPen(pen);
            const QLineF l = item.line;
            p.drawLine(QLineF(l.x1() * kUnitsPerMm, l.y1() * kUnitsPerMm,
                              l.x2() * kUnitsPerMm, l.y2() * kUnitsPerMm));
            break;
        }
        case PlacedItem::Kind::Path: {
            // The path is in millimetres from the box's corner, so the painter is moved and scaled
            // for it; without the restore, later items would be scaled again.
            p.save();
            p.translate(units(item.rect).topLeft());
            p.scale(kUnitsPerMm, kUnitsPerMm);
            p.fillPath(item.path, item.fill);
            p.restore();
            break;
        }
        case PlacedItem::Kind::Rect: {
            const QRectF box = units(item.rect);
            if (item.fill.isValid())
                p.fillRect(box, item.fill);
            if (item.pen.isValid()) {
                p.setPen(QPen(item.pen, item.penWidthPt * kLogicalDpi / 72.0));
                p.setBrush(Qt::NoBrush);
                p.drawRect(box);
            }
            break;
        }
        }
    }
    if (overflows)
        p.restore();
}

// Page coordinates start at the paper's corner, so the painter's origin must lie there too. The
// resolution is passed in because an image's zoom is not part of its device resolution.
void paintPage(QPainter& painter, const ReportDocument& document, int pageIndex,
               double devicePixelsPerInchX, double devicePixelsPerInchY)
{
    const ReportPage& page = document.page(pageIndex);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    painter.scale(devicePixelsPerInchX / kLogicalDpi, devicePixelsPerInchY / kLogicalDpi);
    for (const PlacedBand& band : page.bands)
        paintBand(painter, band);
    painter.restore();
}

} // namespace

// The painter must already be active on its device, which supplies the resolution. A
// transformation set by the caller stays in force.
void renderPage(QPainter& painter, const ReportDocument& document, int pageIndex)
{
    const QPaintDevice* device = painter.device();
    paintPage(painter, document, pageIndex, device->logicalDpiX(), device->logicalDpiY());
}

QImage renderPageImage(const ReportDocument& document, int pageIndex, double zoom)
{
    document.page(pageIndex);   // throws for a page that does not exist
    const double dpi = 96.0 * zoom;
    // An A4 page of 210 by 297 mm at zoom 1 gives 794 by 1123 pixels. The minimum of 1 keeps the
    // image paintable at tiny zooms.
    const QSize size(qMax(1, qRound(document.paperMm.width() / 25.4 * dpi)),
                     qMax(1, qRound(document.paperMm.height() / 25.4 * dpi)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // At zoom 2 this passes 192 dpi, and text grows with the rest because deviceFont divides out
    // only the image's own resolution.
    paintPage(painter, document, pageIndex, dpi, dpi);
    return image;
}

void writePdf(const ReportDocument& document, const QString& path)
{
    // Painted in memory, then written under a temporary name and renamed into
    // place only when every byte reached the disk: a full disk or a missing
    // folder leaves no cut PDF behind and is an error.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The block ends the PDF before its bytes are read. A painting error leaves from here,
        // before the target file has been touched.
        PdfPages pages(&pdf, document.title);
        pages.add(document);
        pages.finish();
    }
    QSaveFile file(path);
    // The order matters: commit() renames the file and is reached only after a complete write.
    // Without it QSaveFile drops the temporary file, and an existing PDF stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf.data()) != pdf.data().size() || !file.commit())
        throw ReportError(QStringLiteral("Cannot write the PDF file %1: %2").arg(path, file.errorString()));
}

PdfPages::PdfPages(QIODevice* device, const QString& title)
    : writer_(std::make_unique<QPdfWriter>(device)), painter_(std::make_unique<QPainter>())
{
    // One device dot equals one logical unit, so paintPage scales by 1. The painter is begun
    // later, in add(), once the page layout is known.
    writer_->setResolution(int(kLogicalDpi));
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("VOREL - Sistemas Corporativos"));
}

PdfPages::~PdfPages()
{
    // After an exception finish() may not have run; the painter has to end while the writer still
    // exists.
    if (painter_->isActive())
        painter_->end();
}

void PdfPages::add(const ReportDocument& document)
{
    for (int i = 0; i < document.pageCount(); ++i) {
        // The layout applies to the page started next, so it is set before begin() or newPage().
        // Documents of different paper sizes can thus share a PDF.
        writer_->setPageLayout(QPageLayout(document.pageSize, document.orientation, QMarginsF()));
        // pages_ counts across calls: begin() opens the first page of the whole file, and each
        // later page, also of a further document, needs newPage().
        if (pages_ == 0) {
            if (!painter_->begin(writer_.get()))
                throw ReportError(QStringLiteral("Cannot write the PDF ") + writer_->title());
        } else if (!writer_->newPage()) {
            throw ReportError(QStringLiteral("Cannot write the PDF ") + writer_->title());
        }
        renderPage(*painter_, document, i);
        ++pages_;
    }
}

void PdfPages::finish()
{
    // Without any page the painter was never begun; beginning it here yields a valid PDF with one
    // blank page. Call finish() last and once, as it would begin again.
    if (!painter_->isActive() && !painter_->begin(writer_.get()))
        throw ReportError(QStringLiteral("Cannot write the PDF ") + writer_->title());
    if (!painter_->end())
        throw ReportError(QStringLiteral("Cannot write the PDF ") + writer_->title());
}

void printDocument(const ReportDocument& document, QPrinter& printer)
{
    // Full page puts the origin at the paper's corner instead of the printable area, matching the
    // document's coordinates.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(document.pageSize, document.orientation, QMarginsF()));
    if (printer.docName().isEmpty())
        printer.setDocName(document.title);
    // Zero means no range was chosen. For a 5-page document, a range of 2 to 9 prints pages 2 to
    // 5.
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int to = printer.toPage() > 0 ? qMin(printer.toPage(), document.pageCount())
                                        : document.pageCount();
    // Every step is checked: a printer that refuses a page or the end of the
    // job (full spool, printer gone) is an error, as a PDF that cannot be written is.
    const auto refused = [&](const QString& what) {
        return ReportError(QStringLiteral("Cannot print the report %1: %2").arg(document.title, what));
    };
    QPainter painter;
    if (!painter.begin(&printer))
        throw refused(QStringLiteral("the printer did not start the job"));
    for (int page = from; page <= to; ++page) {
        // begin() has already opened the first sheet, so a new page is requested only from the
        // second one on.
        if (page > from && !printer.newPage()) {
            painter.end();
            throw refused(QStringLiteral("the printer refused page %1").arg(page));
        }
        renderPage(painter, document, page - 1);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw refused(QStringLiteral("the printer did not finish the job"));
}

// Returns false only when the user cancels; a failed print job throws from printDocument.
bool printWithDialog(const ReportDocument& document, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    QPrintDialog dialog(&printer, parent);
    // The dialog stores the chosen range in the printer, where printDocument reads it. An empty
    // document still needs a valid range, hence at least 1.
    dialog.setMinMax(1, qMax(1, document.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printDocument(document, printer);
    return true;
}

} // namespace vorel::report
