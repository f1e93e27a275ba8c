/*
 * Draws a line or a frame in two colours, one pixel apart, so that it looks sunken or raised.
 * paintEvent reads Shape and Style at each paint; setting those fields does not itself ask for a
 * repaint.
 */
#include "Bevel.h"
#include "Component.h"
#include <QPainter>

TBevel::TBevel(QObject* owner, const QString& name, QWidget* parent) : QWidget(parent), TControlBase(this)
{
    registerComponent(owner, this, name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    created();
}

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor dark = palette().color(QPalette::Mid), light = palette().color(QPalette::Light);
    const QColor first = Style == bsLowered ? dark : light, second = Style == bsLowered ? light : dark;
    const int r = width() - 1, b = height() - 1;
    auto line = [&](int x1, int y1, int x2, int y2, int dx, int dy) {
        p.setPen(first);
        p.drawLine(x1, y1, x2, y2);
        p.setPen(second);
        p.drawLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
    };
    switch (Shape) {
    case bsTopLine: line(0, 0, r, 0, 0, 1); break;
    // The pair takes the last two rows: at height 10, b is 9, the first colour lies on row 8 and
    // the second on row 9.
    case bsBottomLine: line(0, b - 1, r, b - 1, 0, 1); break;
    case bsLeftLine: line(0, 0, 0, b, 1, 0); break;
    case bsRightLine: line(r - 1, 0, r - 1, b, 1, 0); break;
    case bsBox:
    case bsFrame:
        // Each rectangle is one pixel smaller than the widget, so the second, shifted by one,
        // still fits inside.
        p.setPen(first);
        p.drawRect(0, 0, r - 1, b - 1);
        p.setPen(second);
        p.drawRect(1, 1, r - 1, b - 1);
        break;
    case bsSpacer: break;
    }
}
