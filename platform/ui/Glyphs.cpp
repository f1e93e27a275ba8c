/*
 * Draws named pictures as vectors, so one description serves every size. A table maps each name to
 * a function that paints on a 16 x 16 grid; drawGlyph looks the name up, scales a painter to the
 * size asked and runs the function on a transparent image. The greyed form is worked out from the
 * finished pixels, so no picture needs a second drawing. glyphIcon joins both forms in one icon.
 * Within a picture later shapes cover earlier ones, so the order of the calls matters.
 */
#include "Glyphs.h"
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>
#include <stdexcept>

namespace {

using Draw = std::function<void(QPainter&)>;

// Each picture is drawn on a 16 x 16 grid; the painter is scaled to the size asked.
void page(QPainter& p, const QColor& fold)
{
    QPainterPath sheet;
    sheet.moveTo(3, 1.5);
    sheet.lineTo(10, 1.5);
    sheet.lineTo(13, 4.5);
    sheet.lineTo(13, 14.5);
    sheet.lineTo(3, 14.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setBrush(fold);
    // The fold fills the inner side of the cut corner and is drawn after the sheet, so that it
    // lies on top.
    p.drawPolygon(QPolygonF({QPointF(10, 1.5), QPointF(10, 4.5), QPointF(13, 4.5)}));
}

void triangle(QPainter& p, const QColor& fill)
{
    // darker(150) divides the brightness by 1.5, which gives the outline a deeper shade of the
    // fill.
    p.setPen(QPen(fill.darker(150), 1));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5)}));
    p.setPen(QPen(Qt::black, 1.6));
    p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
    // A point takes the pen's width, so this is a dot 1.6 across under the stroke, completing the
    // exclamation mark.
    p.drawPoint(QPointF(8, 12.3));
}

void arrow(QPainter& p, bool right, bool bar)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    // The two directions mirror each other about x = 8: the tip is at 11 or 5 and the back at 5 or
    // 11.
    const double tip = right ? 11 : 5, back = right ? 5 : 11;
    p.drawPolygon(QPolygonF({QPointF(back, 3), QPointF(tip, 8), QPointF(back, 13)}));
    // The bar stands just beyond the tip: from 11.5 to 13.5 on the right, from 2.5 to 4.5 on the
    // left.
    if (bar) p.drawRect(QRectF(right ? 11.5 : 2.5, 3, 2, 10));
}

const std::map<QString, Draw>& painters()
{
    // Built on the first call and kept for the program's life, so references and iterators into it
    // stay valid between calls.
    static const std::map<QString, Draw> table = {
        {"new", [](QPainter& p) {
             page(p, QColor(220, 220, 220));
             p.setPen(QPen(QColor(0, 140, 0), 2));
             // The plus is centred on (8, 10), below the middle of the grid, to stay clear of the
             // folded corner.
             p.drawLine(QPointF(8, 7), QPointF(8, 13));
             p.drawLine(QPointF(5, 10), QPointF(11, 10));
         }},
        {"edit", [](QPainter& p) {
             page(p, QColor(220, 220, 220));
             p.setPen(QPen(QColor(200, 120, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
             // Shaft and black tip lie on one diagonal, where x + y is 18; moving one means moving
             // the other.
             p.drawLine(QPointF(6, 12), QPointF(13.5, 4.5));
             p.setPen(QPen(Qt::black, 1));
             p.drawLine(QPointF(4.5, 13.5), QPointF(6, 12));
         }},
        {"delete", [](QPainter& p) {
             page(p, QColor(220, 220, 220));
             p.setPen(QPen(QColor(200, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(5, 6), QPointF(11, 12));
             p.drawLine(QPointF(11, 6), QPointF(5, 12));
         }},
        {"find", [](QPainter& p) {
             p.setPen(QPen(QColor(60, 60, 60), 1.5));
             p.setBrush(QColor(200, 225, 255));
             // The lens spans 2 to 11. The handle starts at (10, 10), about 4.95 from the centre,
             // so it meets the rim of radius 4.5 without crossing the glass.
             p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
             p.setPen(QPen(QColor(120, 70, 20), 2.6, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(10, 10), QPointF(14, 14));
         }},
        {"filter", [](QPainter& p) {
             p.setPen(QPen(QColor(0, 0, 110), 1));
             p.setBrush(QColor(70, 120, 220));
             // A funnel: the mouth is 13 wide, narrows at y = 8.5 to a stem 3 wide and ends in a
             // slanted cut.
             p.drawPolygon(QPolygonF({QPointF(1.5, 2.5), QPointF(14.5, 2.5), QPointF(9.5, 8.5), QPointF(9.5, 14),
                                      QPointF(6.5, 12.5), QPointF(6.5, 8.5)}));
         }},
        {"print", [](QPainter& p) {
             p.setPen(QPen(QColor(70, 70, 70), 1));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4.5, 1.5, 7, 5));
             p.setBrush(QColor(170, 170, 170));
             p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
             p.setBrush(Qt::white);
             // The lower sheet must follow the body: it covers the body from 10.5 to 12.5 and
             // hangs out below it to 14.5.
             p.drawRect(QRectF(4.5, 10.5, 7, 4));
             p.setPen(QColor(0, 160, 0));
             p.drawPoint(QPointF(12.5, 8.5));
         }},
        {"save", [](QPainter& p) {
             p.setPen(QPen(QColor(0, 0, 90), 1));
             p.setBrush(QColor(40, 80, 170));
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             p.setBrush(Qt::white);
             // Shutter and label are painted over the body, each with one side on the body's edge.
             p.drawRect(QRectF(4.5, 1.5, 7, 5));
             p.setBrush(QColor(200, 200, 200));
             p.drawRect(QRectF(3.5, 9.5, 9, 5));
         }},
        {"cancel", [](QPainter& p) {
             p.setPen(QPen(QColor(200, 0, 0), 2.6, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
             p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
         }},
        {"ok", [](QPainter& p) {
             p.setPen(QPen(QColor(0, 150, 0), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
         }},
        {"exit", [](QPainter& p) {
             p.setPen(QPen(QColor(90, 60, 30), 1));
             p.setBrush(QColor(160, 110, 60));
             p.drawRect(QRectF(2.5, 1.5, 8, 13));
             p.setBrush(QColor(0, 0, 0, 0));
             p.setPen(QPen(QColor(0, 130, 0), 2, Qt::SolidLine, Qt::RoundCap));
             // The arrow starts inside the door, which ends at 10.5, and points out to 14, so it
             // has to be drawn after the door.
             p.drawLine(QPointF(8, 8), QPointF(14, 8));
             p.drawLine(QPointF(11.5, 5.5), QPointF(14, 8));
             p.drawLine(QPointF(11.5, 10.5), QPointF(14, 8));
         }},
        {"first", [](QPainter& p) { arrow(p, false, true); }},
        {"prior", [](QPainter& p) { arrow(p, false, false); }},
        {"next", [](QPainter& p) { arrow(p, true, false); }},
        {"last", [](QPainter& p) { arrow(p, true, true); }},
        {"insert", [](QPainter& p) {
             p.setPen(QPen(QColor(0, 0, 128), 2.4));
             p.drawLine(QPointF(8, 3), QPointF(8, 13));
             p.drawLine(QPointF(3, 8), QPointF(13, 8));
         }},
        {"remove", [](QPainter& p) {
             p.setPen(QPen(QColor(0, 0, 128), 2.4));
             p.drawLine(QPointF(3, 8), QPointF(13, 8));
         }},
        {"calendar", [](QPainter& p) {
             p.setPen(QPen(QColor(70, 70, 70), 1));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(1.5, 2.5, 13, 12));
             p.setBrush(QColor(200, 40, 40));
             p.drawRect(QRectF(1.5, 2.5, 13, 3));
             p.setPen(QColor(90, 90, 90));
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 4; ++c) p.drawPoint(QPointF(3.5 + 3 * c, 7.5 + 2.5 * r));
         }},
        {"chart", [](QPainter& p) {
             p.setPen(QPen(QColor(70, 70, 70), 1));
             p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
             p.drawLine(QPointF(1.5, 14.5), QPointF(15, 14.5));
             p.setPen(QPen(QColor(0, 90, 200), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             // y grows downwards, so the curve's highest value is the last point, at 3.5.
             p.drawPolyline(QPolygonF({QPointF(3, 11), QPointF(6.5, 7), QPointF(9.5, 9.5), QPointF(14, 3.5)}));
             p.setPen(QPen(QColor(220, 60, 40), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawPolyline(QPolygonF({QPointF(3, 12.5), QPointF(6.5, 10), QPointF(9.5, 11.5), QPointF(14, 7.5)}));
         }},
        {"thermometer", [](QPainter& p) {
             p.setPen(QPen(QColor(70, 70, 70), 1));
             p.setBrush(Qt::white);
             p.drawRoundedRect(QRectF(6, 1.5, 4, 10), 2, 2);
             p.setBrush(QColor(220, 40, 30));
             // The bulb reaches from 9.2 to 15.2 and hides the lower end of the tube, which stops
             // at 11.5.
             p.drawEllipse(QPointF(8, 12.2), 3, 3);
             p.setPen(Qt::NoPen);
             // The brush is still the bulb's red. Without a pen the column joins the bulb with no
             // outline between them.
             p.drawRect(QRectF(7.2, 5, 1.6, 6));
             p.setPen(QPen(QColor(0, 0, 128), 1));
             for (double y : {3.5, 6.0, 8.5}) p.drawLine(QPointF(11, y), QPointF(13, y));
         }},
        {"history", [](QPainter& p) {
             // A clock whose rim turns back: what was before.
             p.setPen(QPen(QColor(0, 0, 128), 1.4, Qt::SolidLine, Qt::RoundCap));
             p.setBrush(Qt::NoBrush);
             // Angles are in sixteenths of a degree, counterclockwise from three o'clock. Starting
             // at 120 and turning 300 ends at 60, leaving a gap at the top; the arrowhead sits at
             // its left end.
             p.drawArc(QRectF(2, 2, 12, 12), 120 * 16, 300 * 16);
             p.setBrush(QColor(0, 0, 128));
             p.setPen(Qt::NoPen);
             p.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(5.5, 3), QPointF(3, 7)}));
             p.setPen(QPen(QColor(70, 70, 70), 1.3, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(8, 8), QPointF(8, 4.5));
             p.drawLine(QPointF(8, 8), QPointF(10.5, 10));
         }},
        {"warning-red", [](QPainter& p) { triangle(p, QColor(230, 40, 30)); }},
        {"warning-yellow", [](QPainter& p) { triangle(p, QColor(250, 205, 20)); }},
        {"check-green", [](QPainter& p) {
             p.setPen(QPen(QColor(0, 150, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             // The same three points as "ok" with a wider pen; the two ticks are separate, so a
             // new shape has to be entered in both.
             p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
         }},
    };
    return table;
}

}  // namespace

QStringList glyphNames()
{
    QStringList names;
    // The map is sorted by key, so the names come out in alphabetical order, not in the order of
    // the table.
    for (const auto& entry : painters()) names << entry.first;
    return names;
}

QPixmap drawGlyph(const QString& name, int size, bool disabled)
{
    const auto it = painters().find(name);
    if (it == painters().end()) throw std::invalid_argument("unknown glyph: " + name.toStdString());
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill, whatever the picture leaves bare
    // would show them.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is converted or copied below.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Dividing by 16.0 keeps the fraction: size 24 scales by 1.5, where whole numbers would
        // give 1.
        p.scale(size / 16.0, size / 16.0);
        it->second(p);
    }
    if (disabled) {
        // In the premultiplied format no colour may exceed its alpha, which the light greys below
        // would do on faint edge pixels; plain ARGB keeps the two apart.
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Colours are squeezed into a pale range: black becomes 128 and white 128 + 85 =
                // 213. Alpha drops to two thirds, so 255 becomes 170, and clear pixels stay clear.
                const int grey = 128 + qGray(line[x]) / 3;
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 3);
            }
        }
    }
    return QPixmap::fromImage(image);
}

QIcon glyphIcon(const QString& name, int size)
{
    QIcon icon;
    icon.addPixmap(drawGlyph(name, size, false), QIcon::Normal);
    // Given its own picture, the disabled state does not fall back on the look Qt would generate.
    icon.addPixmap(drawGlyph(name, size, true), QIcon::Disabled);
    return icon;
}
