/*
 * Docks child widgets along the edges of a rectangle and gives what is left to the client
 * children. Widgets enter through addAligned, and setGeometry walks them in that order, cutting
 * each one's strip off a shrinking room. The layout owns its items and deletes them, but not the
 * widgets they stand for.
 */
#include "AlignLayout.h"
#include <QWidget>

TAlignLayout::TAlignLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

TAlignLayout::~TAlignLayout()
{
    while (!items_.isEmpty()) delete items_.takeFirst();
}

void TAlignLayout::addAligned(QWidget* widget)
{
    // Aligning a widget again keeps its first place in the order; a second item for it would take
    // room twice.
    for (QLayoutItem* item : items_)
        if (item->widget() == widget) return;
    addWidget(widget);
}

void TAlignLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* TAlignLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* TAlignLayout::takeAt(int index)
{
    // Qt calls takeAt until it answers null, so an index out of range is a normal case. The caller
    // owns the item it gets.
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize TAlignLayout::sizeHint() const
{
    return parentWidget() ? parentWidget()->size() : QSize();
}

void TAlignLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QRect room = rect;
    QList<QWidget*> clients;
    for (QLayoutItem* item : items_) {
        QWidget* w = item->widget();
        TControlBase* control = TControlBase::of(w);
        if (!w || !control || hiddenByOwner(w)) continue;
        switch (control->Align()) {
        case alTop:
            w->setGeometry(room.left(), room.top(), room.width(), w->height());
            room.setTop(room.top() + w->height());
            break;
        case alBottom:
            // QRect's bottom is the last row inside, hence the + 1: with a room of rows 0 to 99
            // and a height of 20, the child starts at 80 and the room then ends at 79.
            w->setGeometry(room.left(), room.bottom() + 1 - w->height(), room.width(), w->height());
            room.setBottom(room.bottom() - w->height());
            break;
        case alLeft:
            w->setGeometry(room.left(), room.top(), w->width(), room.height());
            room.setLeft(room.left() + w->width());
            break;
        case alRight:
            w->setGeometry(room.right() + 1 - w->width(), room.top(), w->width(), room.height());
            room.setRight(room.right() - w->width());
            break;
        case alClient: clients << w; break;
        case alNone: break;
        }
    }
    // Clients wait until the edge children have taken their strips, so their own place in the
    // order does not matter. Several clients get the same rectangle.
    for (QWidget* w : clients) w->setGeometry(room);
}
