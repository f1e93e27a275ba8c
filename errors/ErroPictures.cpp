/*
 * Paints the message form's pictures in code at fixed pixel sizes; each call builds a new pixmap
 * and keeps no state. The background is laid down from back to front: shaded band, rings, the two
 * lines of text, and last the frame, which has to lie over the band's edge.
 */
#include "ErroPictures.h"
#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kFrame(0x9c, 0xc3, 0xe8);
const QColor kBand(0x1f, 0x5f, 0xae);
const QColor kBandDark(0x17, 0x48, 0x86);
const QColor kNavy(0x00, 0x00, 0x80);
}  // namespace

QPixmap drawErroBackground(const QString& productName)
{
    QPixmap pixmap(479, 209);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    const QRect band(0, 0, 150, 209);
    QLinearGradient shade(band.topLeft(), band.bottomRight());
    shade.setColorAt(0, kBand);
    shade.setColorAt(1, kBandDark);
    p.fillRect(band, shade);

    // Faint rings behind the name, so the band is not a flat block.
    p.setPen(QPen(QColor(255, 255, 255, 40), 10));
    p.drawEllipse(QPoint(20, 190), 70, 70);
    p.drawEllipse(QPoint(20, 190), 110, 110);

    QFont name("Sans");
    name.setPixelSize(26);
    name.setBold(true);
    p.setFont(name);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 60, 150, 40), Qt::AlignCenter, productName);
    QFont small("Sans");
    small.setPixelSize(11);
    p.setFont(small);
    p.drawText(QRect(0, 98, 150, 20), Qt::AlignCenter, QStringLiteral("Transportes"));

    p.setPen(QPen(kFrame, 3));
    p.setBrush(Qt::NoBrush);
    // A 3-pixel pen is centred on the line it follows, so the rectangle is inset by 1.5: the
    // stroke covers 0 to 3 on the left and 476 to 479 on the right, all inside the pixmap.
    p.drawRect(QRectF(1.5, 1.5, 479 - 3, 209 - 3));
    return pixmap;
}

QPixmap drawErroExclamation()
{
    QPixmap pixmap(48, 49);
    // A new pixmap starts with undefined pixels; this also keeps the corners around the disc
    // see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawEllipse(QRectF(1, 1, 46, 46));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(20.5, 9, 7, 21), 3, 3);
    p.drawEllipse(QRectF(20.5, 33, 7, 7));
    return pixmap;
}
