// The helper the window tests drive their windows with: a window that does not come
// up, or is left open, fails the test, and nothing stays armed afterwards.
#include "ModalWindows.h"
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// exec() blocks until the dialog closes, so accept() inside the callback is what lets quandoModal
// return.
TEST(QuandoModal, RunsOnTheWindowThatComesUp)
{
    QDialog dialogo;
    QWidget* vista = nullptr;
    EXPECT_TRUE(quandoModal([&] { dialogo.exec(); },
                            [&](QWidget* janela) {
                                vista = janela;
                                dialogo.accept();
                            }));
    EXPECT_EQ(vista, &dialogo);
}

TEST(QuandoModal, FailsAtOnceWhenNoWindowComesUpAndStaysUnarmed)
{
    bool rodou = false;
    QElapsedTimer relogio;
    relogio.start();
    // The inner expectation checks the false result, while the outer macro absorbs the one failure
    // that quandoModal reports.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(quandoModal([] {}, [&](QWidget*) { rodou = true; })),
                            "no modal window came up");
    // Well under the 15 s limit, which shows that the call ended with its action and did not wait
    // for the deadline.
    EXPECT_LT(relogio.elapsed(), 1000);

    QDialog depois;
    // The dialog stays up for 200 ms, about 40 ticks of a 5 ms watch, enough for one left armed to
    // find it.
    QTimer::singleShot(200, &depois, [&] { depois.reject(); });
    depois.exec();
    EXPECT_FALSE(rodou) << "a window opened later was taken for the one expected before";
}

TEST(QuandoModal, AWindowLeftOpenFailsAndIsClosed)
{
    QDialog dialogo;
    // The callback does nothing, so the helper waits out its 2 s grace before rejecting the
    // dialog, which is what ends exec().
    EXPECT_NONFATAL_FAILURE(quandoModal([&] { dialogo.exec(); }, [](QWidget*) {}), "was left open");
    EXPECT_FALSE(dialogo.isVisible());
}

TEST(QuandoModal, AWindowOpenedFromAnotherIsTheNewOne)
{
    QDialog primeiro, segundo(&primeiro);
    QWidget* vista = nullptr;
    quandoModal([&] { primeiro.exec(); },
                [&](QWidget* janela) {
                    // The outer watch is stopped while its callback runs. Passing janela keeps the
                    // inner one from taking the first dialog for the second.
                    quandoModal([&] { segundo.exec(); },
                                [&](QWidget* interna) {
                                    vista = interna;
                                    segundo.accept();
                                },
                                janela);
                    primeiro.accept();
                });
    EXPECT_EQ(vista, &segundo);
}

int main(int argc, char** argv)
{
    // Qt needs the application object before any widget is built, hence a main of its own.
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
