#pragma once
#include <QHeaderView>

class TcxGridDBTableView;

// The views' column header: centred captions on the style sheet's colours,
// the sort indicator drawn by us, and for a banded view a row of bands above
// the columns (clicks there are no column clicks).
class TcxGridHeader : public QHeaderView {
public:
    explicit TcxGridHeader(TcxGridDBTableView* view);
    int BandHeight = 0;
    QSize sizeHint() const override;
    int columnTop() const { return BandHeight; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TcxGridDBTableView* view_;
};

// Cells: the style sheet's colours (alternating rows, the selected row) and
// image-only columns.
class QStyledItemDelegate;
QStyledItemDelegate* makeCellDelegate(TcxGridDBTableView* view);

// The footer row with the summaries, aligned to the columns.
class TcxGridFooter : public QWidget {
public:
    explicit TcxGridFooter(TcxGridDBTableView* view);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TcxGridDBTableView* view_;
};
