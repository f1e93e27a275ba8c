#include "ModalWindows.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

std::string nome(const QWidget* janela)
{
    const QString n = janela->objectName().isEmpty() ? janela->metaObject()->className() : janela->objectName();
    return n.toStdString();
}

}  // namespace

bool quandoModal(const std::function<void()>& abre, const std::function<void(QWidget*)>& naJanela, QWidget* abaixo)
{
    enum class Fase { Esperando, Fechando, Fim };
    Fase fase = Fase::Esperando;
    bool veio = false;
    QPointer<QWidget> janela;  // a form may be released once closed
    QDeadlineTimer prazo(15000);
    // Lives on this call's stack: whatever happens, nothing stays armed after it.
    QTimer relogio;
    relogio.setInterval(5);
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        if (fase == Fase::Esperando) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == abaixo || !modal->isVisible()) {
                if (!prazo.hasExpired()) return;
                relogio.stop();
                fase = Fase::Fim;
                ADD_FAILURE() << "no modal window came up within 15 s";
                return;
            }
            // The timer must not fire again inside the nested event loops of `naJanela`.
            relogio.stop();
            veio = true;
            janela = modal;
            QApplication::setActiveWindow(modal);
            naJanela(modal);
            if (!janela || !janela->isVisible()) {
                fase = Fase::Fim;
                return;
            }
            fase = Fase::Fechando;  // a close may still be on its way
            prazo.setRemainingTime(2000);
            relogio.start();
        } else if (fase == Fase::Fechando) {
            if (janela && janela->isVisible() && !prazo.hasExpired()) return;
            relogio.stop();
            fase = Fase::Fim;
            if (!janela || !janela->isVisible()) return;
            ADD_FAILURE() << "the modal window " << nome(janela) << " was left open";
            if (auto* dialogo = qobject_cast<QDialog*>(janela.data()))
                dialogo->done(QDialog::Rejected);
            else
                janela->close();
        }
    });
    relogio.start();
    abre();
    relogio.stop();
    if (!veio && fase == Fase::Esperando) ADD_FAILURE() << "no modal window came up";
    return veio;
}
