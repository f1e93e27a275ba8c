/*
 * Implements a flat, focusless button and the common look of the tool strip's buttons. A user's
 * click passes through the application's dispatch to Click and on to OnClick; code that calls
 * Click itself skips the dispatch. Caption, glyph and layout all affect the button style, so the
 * order in which they are set matters.
 */
#include "SpeedButton.h"
#include "Application.h"
#include "Component.h"
#include "Glyphs.h"
#include "ToolBar.h"
#include <QEvent>

TSpeedButton::TSpeedButton(QObject* owner, const QString& name, QWidget* parent)
    : QToolButton(parent), TControlBase(this)
{
    registerComponent(owner, this, name);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setClicksFromMouse(false);
    connect(this, &QToolButton::clicked, this, [this] { Application()->dispatch(this, [this] { Click(); }); });
    created();
}

void TSpeedButton::setCaption(const QString& caption) { setText(caption); }

void TSpeedButton::setLayout(TButtonLayout layout)
{
    setToolButtonStyle(layout == blGlyphTop ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::setGlyph(const QString& glyphName)
{
    setIcon(glyphIcon(glyphName));
    // Looks at the caption as it is now: a caption set later stays hidden until setLayout chooses
    // a style with text.
    if (text().isEmpty()) setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TSpeedButton::setFont(const QFont& font, const QColor& color)
{
    QToolButton::setFont(font);
    QPalette pal = palette();
    // Only the active and inactive groups are changed, so a disabled button keeps its own greyed
    // text colour.
    pal.setColor(QPalette::Active, QPalette::ButtonText, color);
    pal.setColor(QPalette::Inactive, QPalette::ButtonText, color);
    setPalette(pal);
}

void TSpeedButton::Click()
{
    if (OnClick) OnClick(this);
}

bool TSpeedButton::event(QEvent* event)
{
    // Reporting the event as handled stops Qt from showing the hint, while the text stays stored.
    if (event->type() == QEvent::ToolTip && !ShowHint) return true;
    return QToolButton::event(event);
}

void makeToolStripButton(TSpeedButton* button, int left, const QString& caption, const QString& hint,
                         const QString& glyph)
{
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font, QColor(0, 0, 128));
    button->setCaption(caption);
    button->setHint(hint);
    button->setGlyph(glyph);
    // Comes after setGlyph, so its style wins even when the caption is empty.
    button->setLayout(blGlyphTop);
    button->setIconSize(QSize(16, 16));
    button->setFlat(true);
    if (auto* bar = qobject_cast<TToolBar*>(button->parentWidget())) {
        // The bar keeps each control's width, so the size must be set before it is added; three
        // such buttons alone in a bar stand at 0, 65 and 130, whatever `left` says.
        button->resize(65, kToolStripButtonHeight);
        bar->addControl(button);  // a bar places its buttons in order
    } else {
        button->setGeometry(left, 0, 65, kToolStripButtonHeight);
    }
}
