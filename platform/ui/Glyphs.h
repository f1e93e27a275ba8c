#pragma once
#include <QIcon>
#include <QPixmap>
#include <QStringList>

// Pictures drawn with QPainter, for buttons and image lists:
// new, edit, delete, find, filter, print, save, cancel, exit, ok,
// first, prior, next, last, insert, remove, calendar, chart, thermometer, history,
// warning-red, warning-yellow, check-green.
QStringList glyphNames();
// Throws std::invalid_argument for an unknown name.
QPixmap drawGlyph(const QString& name, int size = 16, bool disabled = false);
// Normal and greyed pictures together (QIcon::Disabled).
QIcon glyphIcon(const QString& name, int size = 16);
