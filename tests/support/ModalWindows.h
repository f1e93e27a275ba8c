#pragma once
#include <functional>

class QWidget;

// Runs `abre` (a click, a key) and, once it has brought up a visible modal
// window other than `abaixo` (the window that was modal already, for a window
// opened from one), runs `naJanela` on it, made the active window since
// offscreen windows are not activated by themselves.
//
// The window must come up: the test fails at once when `abre` returns without
// one or when none is up within 15 s (one that comes later is closed), and the
// watch ends with the call, so nothing is left armed for a later window. A window that `naJanela` leaves
// open fails the test too, and is closed so that `abre` returns.
// Returns whether the window came up.
bool quandoModal(const std::function<void()>& abre, const std::function<void(QWidget*)>& naJanela,
                 QWidget* abaixo = nullptr);
