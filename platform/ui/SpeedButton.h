#pragma once
#include "Control.h"
#include <QToolButton>

enum TButtonLayout { blGlyphLeft, blGlyphTop };

// A flat button that never takes the focus. Its glyph is one of the drawn
// pictures (Glyphs.h), normal and greyed.
class TSpeedButton : public QToolButton, public TControlBase {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)
public:
    TSpeedButton(QObject* owner, const QString& name, QWidget* parent);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    QString Hint() const { return toolTip(); }
    void setHint(const QString& hint) { setToolTip(hint); }
    bool ShowHint = true;
    bool Flat() const { return autoRaise(); }
    void setFlat(bool flat) { setAutoRaise(flat); }
    void setLayout(TButtonLayout layout);
    void setGlyph(const QString& glyphName);
    void setFont(const QFont& font, const QColor& color);

    // The platform's click: runs OnClick whatever the enabled or visible state.
    void Click();

protected:
    bool event(QEvent* event) override;  // hints only with ShowHint
};

// The tool strip's look: 65 wide, bold navy caption under the picture; in a
// tool bar the bar decides the place (creation order), elsewhere `left`.
// The designed 26 pixels cannot hold a 16-pixel picture over a caption in
// this platform's font: the strip is taller.
inline constexpr int kToolStripButtonHeight = 36;
inline constexpr int kToolStripHeight = kToolStripButtonHeight + 11;  // margin above, line below
void makeToolStripButton(TSpeedButton* button, int left, const QString& caption, const QString& hint,
                         const QString& glyph);
