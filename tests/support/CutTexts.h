#pragma once
#include <QStringList>

class QWidget;

// What a window shows cut, as "object name: text": combo box items (every
// item, not only the current one) wider than the box's text field, labels
// narrower than their single-line text, buttons narrower than their caption.
// Only visible widgets count.
QStringList cutTexts(const QWidget* window);
