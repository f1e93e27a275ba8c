#pragma once
#include <QFont>

// The font the windows are laid out for: the design's "MS Sans Serif" 8 at
// 96 dpi, 11 pixels, in Liberation Sans (Debian fonts-liberation2), whose
// metrics match the Arial family the design's captions were measured in. The
// host sets it for the whole application rather than trusting the desktop's
// default, which on a bare machine may be a wide or monospace fallback that
// cuts captions sized to the pixel.
inline QFont designFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}
