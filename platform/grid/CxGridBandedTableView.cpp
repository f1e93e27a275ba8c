/*
 * Adds bands to the table view: columns carry a band index, and the header asks bandRect where to
 * draw each band. Rectangles come from the live header sections, so they follow resizing, hiding
 * and scrolling.
 */
#include "CxGridBandedTableView.h"
#include "CxGridHeader.h"

TcxGridDBBandedColumn::TcxGridDBBandedColumn(QObject* owner, const QString& name, TcxGridDBTableView* view,
                                             int bandIndex)
    : TcxGridDBColumn(owner, name, view), bandIndex_(bandIndex)
{
}

TcxGridDBBandedTableView::TcxGridDBBandedTableView(QObject* owner, const QString& name, QWidget* grid)
    : TcxGridDBTableView(owner, name, grid)
{
}

int TcxGridDBBandedTableView::AddBand(const QString& caption, int width)
{
    bands_.push_back({caption, width});
    header_->BandHeight = header_->fontMetrics().height() + 8;
    // The header's fixed height includes BandHeight, so it must be set again.
    applyStyle();
    return int(bands_.size()) - 1;
}

QRect TcxGridDBBandedTableView::bandRect(int index) const
{
    int left = INT_MAX, right = INT_MIN;
    for (int i = 0; i < columns_.size(); ++i) {
        auto* column = qobject_cast<TcxGridDBBandedColumn*>(columns_[i]);
        if (!column || column->BandIndex() != index || header_->isSectionHidden(i)) continue;
        const int x = header_->sectionViewportPosition(i);
        left = std::min(left, x);
        right = std::max(right, x + header_->sectionSize(i) - 1);
    }
    // Sections at 40 (60 wide) and 100 (50 wide) give 40 to 149, a width of 110.
    if (left > right) return {};
    return QRect(left, 0, right - left + 1, header_->BandHeight);
}
