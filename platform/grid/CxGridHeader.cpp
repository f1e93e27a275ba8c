/*
 * Paints the grid's column header, cells and footer with the colours and fonts of the view's style
 * sheet, falling back to the palette. The header reserves BandHeight pixels at its top: sections
 * are drawn below them, the bands over them afterwards, and presses there do not reach the base
 * class. The cell delegate asks the view for its current row and its columns. The footer is a
 * separate widget that works out each column's place from the view's header.
 */
#include "CxGridHeader.h"
#include "CxGridBandedTableView.h"
#include "CxGridStyle.h"
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Light lines at the top and left and dark ones at the bottom and right make the cell look raised.
// The painter keeps the last pen, so callers set their own before drawing text.
void raisedCell(QPainter* p, const QRect& r, const QColor& fill)
{
    p->fillRect(r, fill);
    p->setPen(fill.lighter(125));
    p->drawLine(r.topLeft(), r.topRight());
    p->drawLine(r.topLeft(), r.bottomLeft());
    p->setPen(fill.darker(140));
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->drawLine(r.topRight(), r.bottomRight());
}

// A null style is allowed, so callers without a style sheet pass one and get the fallback.
QColor styleColor(const TcxStyle* style, const QColor& fallback)
{
    return style && style->Color ? *style->Color : fallback;
}

}  // namespace

TcxGridHeader::TcxGridHeader(TcxGridDBTableView* view) : QHeaderView(Qt::Horizontal, view), view_(view)
{
    // Without clickable sections the header sends no sectionClicked, which the view's sorting
    // relies on.
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

QSize TcxGridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // The view fixes the header's height from this hint, so a change of BandHeight takes effect
    // only after applyStyle runs.
    size.setHeight(fontMetrics().height() + 8 + BandHeight);
    return size;
}

void TcxGridHeader::paintSection(QPainter* p, const QRect& full, int logical) const
{
    const QRect rect = full.adjusted(0, BandHeight, 0, 0);
    TcxGridTableViewStyleSheet* sheet = view_->StyleSheet();
    const TcxStyle* style = sheet ? &sheet->Header : nullptr;
    raisedCell(p, rect, styleColor(style, palette().color(QPalette::Button)));
    // A section without a column of its own keeps just the blank raised cell.
    if (logical >= view_->ColumnCount()) return;
    TcxGridDBColumn* column = view_->Columns(logical);
    p->save();
    if (style && style->Font) p->setFont(*style->Font);
    p->setPen(style && style->TextColor ? *style->TextColor : palette().color(QPalette::ButtonText));
    QRect text = rect.adjusted(3, 0, -3, 0);
    if (column->SortOrder() != soNone) {
        // The indicator: a small triangle at the right, up for ascending.
        const int cx = rect.right() - 8, cy = rect.center().y();
        // With the cell's right edge at 99, cx is 91, the triangle spans 87 to 95 and the caption
        // must end at 85.
        QPolygon tri;
        if (column->SortOrder() == soAscending) tri << QPoint(cx - 4, cy + 2) << QPoint(cx + 4, cy + 2) << QPoint(cx, cy - 3);
        else tri << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 3);
        p->setBrush(palette().color(QPalette::Dark));
        p->drawPolygon(tri);
        text.setRight(cx - 6);
    }
    p->drawText(text, int(column->HeaderAlignmentHorz | Qt::AlignVCenter),
                fontMetrics().elidedText(column->Caption(), Qt::ElideRight, text.width()));
    p->restore();
}

void TcxGridHeader::paintEvent(QPaintEvent* event)
{
    // The base class paints the sections first; the bands then cover the strip above them.
    QHeaderView::paintEvent(event);
    auto* banded = qobject_cast<TcxGridDBBandedTableView*>(view_);
    if (!banded || BandHeight == 0) return;
    QPainter p(viewport());
    TcxGridTableViewStyleSheet* sheet = view_->StyleSheet();
    const TcxStyle* style = sheet ? &sheet->BandHeader : nullptr;
    const QColor fill = styleColor(style, palette().color(QPalette::Button));
    p.fillRect(QRect(0, 0, viewport()->width(), BandHeight), fill);
    if (style && style->Font) p.setFont(*style->Font);
    for (int i = 0; i < banded->BandCount(); ++i) {
        const QRect r = banded->bandRect(i);
        // A band whose columns are all hidden has no rectangle to draw.
        if (r.isEmpty()) continue;
        raisedCell(&p, r, fill);
        p.setPen(style && style->TextColor ? *style->TextColor : palette().color(QPalette::ButtonText));
        p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignCenter,
                   QFontMetrics(p.font()).elidedText(banded->Bands(i).Caption, Qt::ElideRight, r.width() - 4));
    }
}

void TcxGridHeader::mousePressEvent(QMouseEvent* event)
{
    // Stopping the press here keeps a band from starting a sort or the drag of a column edge.
    if (event->position().y() >= BandHeight) QHeaderView::mousePressEvent(event);
}

void TcxGridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->position().y() >= BandHeight) QHeaderView::mouseReleaseEvent(event);
    else event->accept();
}

void TcxGridHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->position().y() >= BandHeight) QHeaderView::mouseDoubleClickEvent(event);
}

namespace {

class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(TcxGridDBTableView* view) : QStyledItemDelegate(view), view_(view) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TcxGridTableViewStyleSheet* sheet = view_->StyleSheet();
        // The highlight follows the data set's current row, not the view's own selection, so the
        // view has to repaint whenever that row moves.
        const bool selected = index.row() == view_->dataModel()->currentRow();
        const TcxStyle* base = sheet ? &sheet->Content : nullptr;
        const TcxStyle* alternate = sheet ? (index.row() % 2 ? &sheet->ContentOdd : &sheet->ContentEven) : nullptr;
        const TcxStyle* selection = sheet ? &sheet->Selection : nullptr;
        QColor fill = styleColor(base, option.palette.color(QPalette::Base));
        // Alternating rows change only the fill, and only where their style sets a colour; row 0
        // takes ContentEven. The selection, applied afterwards, overrides both fill and ink.
        if (alternate && alternate->Color) fill = *alternate->Color;
        QColor ink = base && base->TextColor ? *base->TextColor : option.palette.color(QPalette::Text);
        if (selected) {
            fill = styleColor(selection, option.palette.color(QPalette::Highlight));
            ink = selection && selection->TextColor ? *selection->TextColor
                                                    : option.palette.color(QPalette::HighlightedText);
        }
        p->fillRect(option.rect, fill);
        TcxGridDBColumn* column = index.column() < view_->ColumnCount() ? view_->Columns(index.column()) : nullptr;
        if (column && column->isImageColumn()) {
            const QPixmap picture = column->imageFor(index.data(Qt::EditRole));
            if (!picture.isNull()) {
                // A 32-pixel picture at a ratio of 2 takes 16 units on screen, so it is centred by
                // its logical size.
                QRect r(QPoint(), picture.size() / picture.devicePixelRatio());
                r.moveCenter(option.rect.center());
                p->drawPixmap(r, picture);
            }
        } else {
            p->save();
            if (base && base->Font) p->setFont(*base->Font);
            p->setPen(ink);
            const int align = index.data(Qt::TextAlignmentRole).toInt();
            const QRect r = option.rect.adjusted(3, 0, -3, 0);
            // An alignment of 0 means the model gave none.
            p->drawText(r, align ? align : int(Qt::AlignLeft | Qt::AlignVCenter),
                        QFontMetrics(p->font()).elidedText(column ? column->displayText(index.data().toString())
                                                                  : index.data().toString(),
                                                           Qt::ElideRight, r.width()));
            p->restore();
        }
        if (selected && index.column() == view_->currentIndex().column() && view_->hasFocus()) {
            p->setPen(QPen(ink, 1, Qt::DotLine));
            // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so
            // the rectangle is shrunk to stay inside the cell.
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }

private:
    TcxGridDBTableView* view_;
};

}  // namespace

// The delegate is a child of the view, which deletes it; setItemDelegate takes no ownership.
QStyledItemDelegate* makeCellDelegate(TcxGridDBTableView* view) { return new CellDelegate(view); }

TcxGridFooter::TcxGridFooter(TcxGridDBTableView* view) : QWidget(view->parentWidget()), view_(view)
{
    setObjectName(view->objectName() + "Footer");
    // Stays hidden until setFooter, or the grid on showing the view, makes it visible.
    hide();
}

QSize TcxGridFooter::sizeHint() const { return {100, fontMetrics().height() + 10}; }

void TcxGridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TcxGridTableViewStyleSheet* sheet = view_->StyleSheet();
    const TcxStyle* style = sheet ? &sheet->Footer : nullptr;
    const QColor fill = styleColor(style, palette().color(QPalette::Button));
    p.fillRect(rect(), fill);
    p.setPen(fill.darker(130));
    p.drawLine(0, 0, width(), 0);
    if (style && style->Font) p.setFont(*style->Font);
    QHeaderView* header = view_->horizontalHeader();
    // Header positions count from the view's viewport; this shift turns them into footer
    // coordinates. mapTo needs an ancestor, so view and footer must have the same parent.
    const int offset = view_->viewport()->mapTo(view_, QPoint(0, 0)).x() + view_->mapTo(parentWidget(), QPoint(0, 0)).x() -
                       mapTo(parentWidget(), QPoint(0, 0)).x();
    const QFontMetrics metrics(p.font());
    for (int i = 0; i < view_->ColumnCount(); ++i) {
        TcxGridDBColumn* column = view_->Columns(i);
        const QString text = view_->FooterText(column);
        if (text.isEmpty() || header->isSectionHidden(i)) continue;
        // A summary wider than its column takes the room of the columns after
        // it that show none.
        int width = header->sectionSize(i);
        // For a text that needs 130, a column of 80 followed by an empty one of 60 grows to 140
        // and stops.
        for (int j = i + 1; j < view_->ColumnCount() && width < metrics.horizontalAdvance(text) + 10; ++j) {
            if (!view_->FooterText(view_->Columns(j)).isEmpty()) break;
            if (!header->isSectionHidden(j)) width += header->sectionSize(j);
        }
        const QRect cell(offset + header->sectionViewportPosition(i) + 1, 3, width - 3, height() - 6);
        p.setPen(fill.darker(150));
        p.drawLine(cell.topLeft(), cell.topRight());
        p.drawLine(cell.topLeft(), cell.bottomLeft());
        p.setPen(fill.lighter(130));
        p.drawLine(cell.bottomLeft(), cell.bottomRight());
        p.drawLine(cell.topRight(), cell.bottomRight());
        p.setPen(style && style->TextColor ? *style->TextColor : palette().color(QPalette::WindowText));
        p.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    }
}
