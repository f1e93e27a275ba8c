#pragma once
#include "report/ReportFont.h"
#include <QApplication>

// The font the windows are laid out for: the design's "MS Sans Serif" 8 at
// 96 dpi, 11 pixels, in its installed family (Liberation Sans, Debian
// fonts-liberation2, metrics of the Arial family the captions were measured in).
inline QFont designFont()
{
    QFont font(vorel::report::installedFamily(QStringLiteral("MS Sans Serif")));
    font.setPixelSize(11);
    return font;
}

// What the host does before any window opens, rather than trusting the
// desktop's default, which on a bare machine may be a wide or monospace
// fallback that cuts captions sized to the pixel.
inline void useDesignFonts()
{
    vorel::report::substituteDesignFamilies();
    QApplication::setFont(designFont());
}
