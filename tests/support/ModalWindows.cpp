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

void fecha(QWidget* janela)
{
    if (auto* dialogo = qobject_cast<QDialog*>(janela))
        dialogo->done(QDialog::Rejected);
    else
        janela->close();
}

}  // namespace

bool quandoModal(const std::function<void()>& abre, const std::function<void(QWidget*)>& naJanela, QWidget* abaixo)
{
    enum class Fase { Esperando, Atrasada, Fechando, Fim };
    Fase fase = Fase::Esperando;
    bool veio = false;
    QPointer<QWidget> janela;  // a form may be released once closed
    QDeadlineTimer prazo(15000);
    // Lives on this call's stack: whatever happens, nothing stays armed after it.
    QTimer relogio;
    relogio.setInterval(5);
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool veioAgora = modal && modal != abaixo && modal->isVisible();
        if (fase == Fase::Atrasada) {
            // Too late for the test's steps; closed so that `abre` returns.
            if (veioAgora) fecha(modal);
        } else if (fase == Fase::Esperando) {
            if (!veioAgora) {
                if (!prazo.hasExpired()) return;
                fase = Fase::Atrasada;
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
            fecha(janela);
        }
    });
    relogio.start();
    abre();
    relogio.stop();
    if (fase == Fase::Esperando) ADD_FAILURE() << "no modal window came up";
    return veio;
}
