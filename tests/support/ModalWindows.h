#pragma once
#include <functional>

class QWidget;

// Runs `acao` once a visible modal window other than `abaixo` is up (made the
// active window, since offscreen windows are not activated by themselves);
// a test failure when none comes up within 15 s.
void quandoModal(std::function<void(QWidget*)> acao, QWidget* abaixo = nullptr);
