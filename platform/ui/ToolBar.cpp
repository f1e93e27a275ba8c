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
    if (controls_.contains(control)) return;
    controls_ << control;
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this, control] {
        controls_.removeAll(control);
        relayout();
    });
    relayout();
}

bool TToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) relayout();
    return QWidget::eventFilter(watched, event);
}

void TToolBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TToolBar::relayout()
{
    int x = 0;
    for (QWidget* control : controls_) {
        if (control->isHidden()) continue;
        const int h = qobject_cast<TToolButton*>(control) || control->height() > height() ? height()
                                                                                           : ButtonHeight;
        control->setGeometry(x, 0, control->width(), std::min(h, height()));
        x += control->width();
    }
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
    const int x = width() / 2 - 1;
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(x, 2, x, height() - 3);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(x + 1, 2, x + 1, height() - 3);
}
