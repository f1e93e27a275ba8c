/*
 * Shows one page of a document in a scroll area, on a canvas that paints a ready-made image. Page
 * changes, zoom changes and, under the fitted zooms, resizes end in refresh(), which renders the
 * current page at zoomFactor() and hands the image to the canvas. pageNo_ is 0 while there is no
 * page and 1-based otherwise, so the renderer gets it minus one. Callbacks run once the canvas
 * holds the new page.
 */
#include "ReportPageViewer.h"
#include "Report.h"
#include "ReportOutput.h"
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

namespace vorel::report {

// The page with its dead space; holds the one rendered page.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(QWidget* parent) : QWidget(parent) {}

    void setPage(QImage page)
    {
        page_ = std::move(page);
        const int dead = ReportPageViewer::kDeadSpace;
        // The fixed size drives the scroll range: an image 800 pixels wide gives a canvas of 860,
        // and no page gives nothing to scroll.
        setFixedSize(page_.isNull() ? QSize(0, 0) : page_.size() + QSize(2 * dead, 2 * dead));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        if (!page_.isNull())
            p.drawImage(ReportPageViewer::kDeadSpace, ReportPageViewer::kDeadSpace, page_);
    }

private:
    QImage page_;
};

ReportPageViewer::ReportPageViewer(QWidget* parent)
    : QScrollArea(parent), canvas_(new PageCanvas(this))
{
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(canvas_);
    setWidgetResizable(false);
    // Page width assumes the vertical bar is there; keeping it avoids resizing in a loop.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

ReportPageViewer::~ReportPageViewer() = default;

void ReportPageViewer::setReport(Report* report) { report_ = report; }

void ReportPageViewer::generate()
{
    if (!report_)
        throw ReportError(QStringLiteral("The page viewer has no report"));
    setDocument(report_->generate());
}

void ReportPageViewer::setDocument(ReportDocument document)
{
    document_ = std::move(document);
    // Going through 0 makes showPage(1) count as a change, so OnPageChange also runs when page 1
    // of the previous document was showing.
    pageNo_ = 0;
    if (pageCount() > 0) {
        showPage(1);
    } else {
        canvas_->setPage({});
        setStatus(QStringLiteral("Relatório sem páginas"));
        if (OnPageChange)
            OnPageChange();
    }
}

void ReportPageViewer::firstPage() { gotoPage(1); }
void ReportPageViewer::priorPage() { gotoPage(pageNo_ - 1); }
void ReportPageViewer::nextPage() { gotoPage(pageNo_ + 1); }
void ReportPageViewer::lastPage() { gotoPage(pageCount()); }

void ReportPageViewer::gotoPage(int pageNo)
{
    if (pageCount() == 0)
        return;
    // priorPage() on page 1 asks for 0 and gets 1 again, without OnPageChange. The clamp needs at
    // least one page, hence the check above.
    showPage(std::clamp(pageNo, 1, pageCount()));
}

void ReportPageViewer::showPage(int pageNo)
{
    const bool changed = pageNo != pageNo_;
    pageNo_ = pageNo;
    refresh();
    setStatus(QStringLiteral("Página %1 de %2").arg(pageNo_).arg(pageCount()));
    if (changed && OnPageChange)
        OnPageChange();
}

void ReportPageViewer::setStatus(const QString& text)
{
    if (text == status_)
        return;
    status_ = text;
    if (OnStatusChange)
        OnStatusChange();
}

double ReportPageViewer::zoomFactor() const
{
    if (zoomSetting_ == ZoomSetting::Percentage || document_.paperMm.isEmpty())
        return percentage_ / 100.0;
    // Pixels at 96 dpi: paper 210 mm wide is about 794, so a viewport of 854 less 60 of dead space
    // gives a zoom of about 1.0.
    const QSizeF page100 = document_.paperMm / 25.4 * 96.0;
    // The vertical bar is always there, so the viewport's width is the room for the page.
    const double byWidth = (viewport()->width() - 2 * kDeadSpace) / page100.width();
    if (zoomSetting_ == ZoomSetting::PageWidth)
        return std::max(0.05, byWidth);
    // Taken from the outer height, not the viewport's, so a horizontal bar coming or going does
    // not change the zoom.
    const double byHeight = (height() - 2 * frameWidth() - 2 * kDeadSpace) / page100.height();
    return std::max(0.05, std::min(byWidth, byHeight));
}

int ReportPageViewer::zoomPercentage() const { return int(std::lround(zoomFactor() * 100)); }

void ReportPageViewer::setZoomSetting(ZoomSetting setting)
{
    zoomSetting_ = setting;
    refresh();
}

void ReportPageViewer::setZoomPercentage(int percentage)
{
    percentage_ = std::clamp(percentage, 5, 800);
    zoomSetting_ = ZoomSetting::Percentage;
    refresh();
}

void ReportPageViewer::refresh()
{
    // Without a page a new zoom setting is only stored; it takes effect when a document is shown.
    if (pageNo_ < 1 || pageNo_ > pageCount())
        return;
    canvas_->setPage(renderPageImage(document_, pageNo_ - 1, zoomFactor()));
}

void ReportPageViewer::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (zoomSetting_ != ZoomSetting::Percentage)
        refresh();
}

bool ReportPageViewer::print() { return printWithDialog(document_, this); }

} // namespace vorel::report
