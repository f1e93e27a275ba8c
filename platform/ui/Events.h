#pragma once
#include <QChar>
#include <QObject>
#include <functional>

// Event types as the design binds them. Keys are Qt key codes (Qt::Key_F3,
// Qt::Key_Return); a handler consumes a key by setting it to 0.
using TNotifyEvent = std::function<void(QObject* Sender)>;
using TKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;
