/*
 * A text label that fits its width to each new caption and changes colour and weight through
 * copies of its palette and font.
 */
#include "Label.h"
#include "Component.h"

TLabel::TLabel(QObject* owner, const QString& name, QWidget* parent) : QLabel(parent), TControlBase(this)
{
    registerComponent(owner, this, name);
    created();
}

void TLabel::setCaption(const QString& caption)
{
    setText(caption);
    if (AutoSize) {
        const QRect g = geometry();
        const int w = sizeHint().width();
        // A right-aligned label keeps its right edge, as the platform's does.
        if (alignment() & Qt::AlignRight) setGeometry(g.right() + 1 - w, g.top(), w, g.height());
        else resize(w, g.height());
    }
}

void TLabel::setFontColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
}

void TLabel::setBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}
