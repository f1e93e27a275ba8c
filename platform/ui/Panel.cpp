/*
 * Paints a framed panel whose caption is drawn by hand over what QFrame has painted, centred
 * inside the frame.
 */
#include "Panel.h"
#include "Component.h"
#include <QPainter>

TPanel::TPanel(QObject* owner, const QString& name, QWidget* parent) : QFrame(parent), TControlBase(this)
{
    registerComponent(owner, this, name);
    setBevelOuter(bvRaised);
    created();
}

void TPanel::setCaption(const QString& caption)
{
    caption_ = caption;
    // QFrame knows nothing of the caption, so the repaint must be requested here.
    update();
}

void TPanel::setBevelOuter(TBevelCut cut)
{
    bevelOuter_ = cut;
    setFrameStyle(cut == bvNone ? QFrame::NoFrame : QFrame::Panel | (cut == bvRaised ? QFrame::Raised : QFrame::Sunken));
}

void TPanel::setColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    // Without this a child widget leaves its background unpainted and the colour would not show.
    setAutoFillBackground(true);
}

void TPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter p(this);
    p.drawText(contentsRect(), Qt::AlignCenter, caption_);
}
