/*
 * Places tool bar controls side by side and draws the dividers between them. The bar watches each
 * added control through an event filter and lays out the whole row again when one is moved,
 * resized, shown or hidden, or when the bar itself changes size.
 */
#include "ToolBar.h"
#include "Component.h"
#include <QEvent>
#include <QPainter>

TToolBar::TToolBar(QObject* owner, const QString& name, QWidget* parent) : QWidget(parent), TControlBase(this)
{
    registerComponent(owner, this, name);
    created();
}

void TToolBar::setColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(true);
}

void TToolBar::addControl(QWidget* control)
{
    // A control added again keeps its place in the row; the call then only lays out anew.
    if (!controls_.contains(control)) {
        controls_ << control;
        control->installEventFilter(this);
    }
    relayout();
}

bool TToolBar::eventFilter(QObject* watched, QEvent* event)
{
    // The bar decides where its controls stand, whatever they were told.
    const auto type = event->type();
    if (!laying_ && (type == QEvent::ShowToParent || type == QEvent::HideToParent || type == QEvent::Move ||
                     type == QEvent::Resize || type == QEvent::DeferredDelete))
        relayout();
    // The event goes on to the control, since the bar only observes it.
    return QWidget::eventFilter(watched, event);
}

void TToolBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TToolBar::relayout()
{
    // setGeometry below can send Move and Resize events straight back to eventFilter; the flag
    // keeps them from starting another layout inside this one.
    laying_ = true;
    int x = 0;
    // A destroyed control leaves a null QPointer behind, which the loop must not touch.
    controls_.removeAll(nullptr);
    for (QWidget* control : controls_) {
        // A skipped control does not advance x, so the next one closes the gap.
        if (hiddenByOwner(control)) continue;
        // Spacers and controls taller than the bar get its full height, others ButtonHeight, cut
        // to the bar: in a bar 40 high with ButtonHeight 36, a button gets 36 and a divider 40.
        const int h = qobject_cast<TToolButton*>(control) || control->height() > height() ? height()
                                                                                           : ButtonHeight;
        control->setGeometry(x, 0, control->width(), std::min(h, height()));
        x += control->width();
    }
    laying_ = false;
}

TToolButton::TToolButton(QObject* owner, const QString& name, QWidget* parent, TToolButtonStyle style, int width)
    : QWidget(parent), TControlBase(this), Style(style)
{
    registerComponent(owner, this, name);
    resize(width, parent ? parent->height() : 26);
    created();
}

void TToolButton::paintEvent(QPaintEvent*)
{
    if (Style != tbsDivider) return;
    QPainter p(this);
    // A dark line with a light one to its right makes the groove: at width 8 they stand at x = 3
    // and 4.
    const int x = width() / 2 - 1;
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(x, 2, x, height() - 3);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(x + 1, 2, x + 1, height() - 3);
}
