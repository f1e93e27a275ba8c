#pragma once
#include "ReportBand.h"
#include "ReportElements.h"
#include "ReportExport.h"
#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <vector>

namespace vorel::report {

// A generated report: what each page shows, resolved and placed in millimetres from
// the paper's top-left corner. Painting it needs neither the report nor its data.
struct VOREL_REPORT_EXPORT PlacedItem {
    enum class Kind { Text, Image, Line, Rect, Path };
    Kind kind = Kind::Text;
    QString elementName;
    QRectF rect;                    // the box; text and images are clipped to it

    // Text: one entry per printed line, each lineHeightMm high from the box's top.
    QStringList lines;
    ReportFont font;
    Alignment alignment = Alignment::Left;
    double lineHeightMm = 0;
    QColor background;              // invalid: transparent

    QImage image;
    bool stretch = true;
    bool keepAspectRatio = true;
    bool center = true;

    QLineF line;                    // Line
    QPainterPath path;              // Path: mm from the box's top-left corner, filled
    QColor fill;                    // Rect, Path; invalid: not filled
    QColor pen;                     // Line, Rect; invalid: no outline
    double penWidthPt = 0;
};

struct VOREL_REPORT_EXPORT PlacedBand {
    BandKind kind = BandKind::Detail;
    QString bandName;
    QRectF rect;                    // mm on the paper
    QColor background;
    std::vector<PlacedItem> items;
    bool continued = false;         // the rest of a band that did not fit its page
};

struct VOREL_REPORT_EXPORT ReportPage {
    std::vector<PlacedBand> bands;
};

struct VOREL_REPORT_EXPORT ReportDocument {
    QString title;
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF paperMm;                 // as oriented: width > height in landscape
    std::vector<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    // Throws ReportError for an index outside 0..pageCount()-1.
    const ReportPage& page(int pageIndex) const;
};

} // namespace vorel::report
