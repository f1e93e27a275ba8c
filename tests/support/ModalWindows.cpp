#include "ModalWindows.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

void quandoModal(std::function<void(QWidget*)> acao, QWidget* abaixo)
{
    auto* timer = new QTimer;
    const QDeadlineTimer prazo(15000);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool pronto = modal && modal != abaixo && modal->isVisible();
        if (!pronto && !prazo.hasExpired()) return;
        timer->stop();
        timer->deleteLater();
        if (!pronto) {
            ADD_FAILURE() << "no modal window came up";
            return;
        }
        QApplication::setActiveWindow(modal);
        acao(modal);
    });
    timer->start(5);
}
