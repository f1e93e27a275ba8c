/*
 * Draws the status pictures with a painter instead of loading image files. desenha prepares a
 * transparent square and passes it to the triangle or the tick, whose shapes follow the requested
 * side and so work at other sizes.
 */
#include "IconesAfericao.h"
#include <QPainter>
#include <QPainterPath>

namespace IconesAfericao {

namespace {

// The outline is inset so its pen stays inside the picture: with a side of 16 the tip is at (8, 1)
// and the base at 14.5.
void triangulo(QPainter& p, qreal lado, const QColor& fundo, const QColor& borda)
{
    QPainterPath forma;
    forma.moveTo(lado / 2, 1);
    forma.lineTo(lado - 1, lado - 1.5);
    forma.lineTo(1, lado - 1.5);
    forma.closeSubpath();
    p.setPen(QPen(borda, 1));
    p.setBrush(fundo);
    p.drawPath(forma);
    // The exclamation mark: a bar and a dot.
    const QColor marca = fundo.lightness() > 140 ? Qt::black : Qt::white;
    p.setPen(QPen(marca, lado / 8.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(lado / 2, lado * 0.38), QPointF(lado / 2, lado * 0.62));
    p.drawPoint(QPointF(lado / 2, lado * 0.78));
}

// Sets no brush and relies on the painter having none; with one, the open path would be filled
// across its bend.
void visto(QPainter& p, qreal lado)
{
    p.setPen(QPen(QColor(0, 150, 0), lado / 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath forma;
    forma.moveTo(lado * 0.15, lado * 0.55);
    forma.lineTo(lado * 0.4, lado * 0.8);
    forma.lineTo(lado * 0.85, lado * 0.2);
    p.drawPath(forma);
}

}  // namespace

QPixmap desenha(Icone icone, int lado)
{
    QPixmap imagem(lado, lado);
    // A new pixmap has undefined contents until it is filled.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    switch (icone) {
    case TrianguloVermelho: triangulo(p, lado, QColor(220, 30, 30), QColor(140, 0, 0)); break;
    case TrianguloAmarelo: triangulo(p, lado, QColor(255, 210, 0), QColor(170, 120, 0)); break;
    case VistoVerde: visto(p, lado); break;
    }
    return imagem;
}

}  // namespace IconesAfericao
