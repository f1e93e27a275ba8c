#pragma once
#include "ReportDocument.h"
#include "ReportExport.h"
#include <QScrollArea>
#include <functional>

namespace vorel::report {

class Report;
class PageCanvas;

enum class ZoomSetting { PageWidth, WholePage, Percentage };

// Shows one page of a generated report at a zoom, with 30 pixels of dead space around
// it. Only the current page is rendered. The scroll bars are QScrollArea's own
// (verticalScrollBar(), horizontalScrollBar(), viewport()->height()).
class VOREL_REPORT_EXPORT ReportPageViewer : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kDeadSpace = 30;

    explicit ReportPageViewer(QWidget* parent = nullptr);
    ~ReportPageViewer() override;

    // Assigns the report (not owned); nothing is generated until generate().
    void setReport(Report* report);
    Report* report() const { return report_; }
    // Generates the report onto the viewer and shows its first page.
    void generate();
    // Shows an already generated document.
    void setDocument(ReportDocument document);
    const ReportDocument& document() const { return document_; }

    int pageCount() const { return document_.pageCount(); }
    // 1-based; 0 while nothing is generated.
    int absolutePageNo() const { return pageNo_; }
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // Numbers outside 1..pageCount() go to the nearest page.
    void gotoPage(int pageNo);

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting setting);
    // The zoom in effect, also under PageWidth and WholePage.
    int zoomPercentage() const;
    // Sets ZoomSetting::Percentage; clamped to 5..800.
    void setZoomPercentage(int percentage);

    // "Página 1 de 3"; "" before generation.
    QString status() const { return status_; }

    // Printer dialog, then the generated pages; false when cancelled.
    bool print();

    std::function<void()> OnPageChange;
    std::function<void()> OnStatusChange;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPage(int pageNo);
    void refresh();
    double zoomFactor() const;
    void setStatus(const QString& text);

    Report* report_ = nullptr;
    ReportDocument document_;
    PageCanvas* canvas_;
    int pageNo_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int percentage_ = 100;
    QString status_;
};

} // namespace vorel::report
