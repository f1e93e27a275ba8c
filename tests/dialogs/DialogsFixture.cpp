/*
 * Gives each dialog test its own database component, answered message boxes and recorded errors
 * over one database shared by the suite, along with the user's gestures: running a modal form,
 * clicking a title, typing. SetUp installs hooks that write into the fixture's members, so
 * TearDown has to remove them, after checking the canary table through the same connection.
 */
#include "DialogsFixture.h"
#include "ModalWindows.h"
#include "db/Query.h"
#include "grid/DBGrid.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/MessageBox.h"
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTest>

TestDatabase* DialogsTest::server = nullptr;

void DialogsTest::SetUpTestSuite()
{
    server = new TestDatabase;
    server->exec("CREATE TABLE public.canario (n integer); INSERT INTO public.canario VALUES (1), (2), (3)");
}

void DialogsTest::TearDownTestSuite()
{
    delete server;
    server = nullptr;
}

void DialogsTest::SetUp()
{
    db.DatabaseName = "Data_Base";
    db.setParams({"SERVER NAME=" + server->conninfo("postgres")});
    setMessageBoxAnswerer([this](const MessageBoxCall& call) {
        mensagens << call.message;
        return int(mrOk);
    });
    Application()->OnException = [this](QObject*, const std::exception& e) {
        // EAbort ends an operation silently, so it is not recorded as an error.
        if (!dynamic_cast<const EAbort*>(&e)) erros << QString::fromUtf8(e.what());
    };
}

void DialogsTest::TearDown()
{
    esperaCanarioIntacto();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "hourglass left on";
    setMessageBoxAnswerer({});
    Application()->OnException = nullptr;
}

void DialogsTest::duranteModal(TForm* form, const std::function<void()>& abre, const std::function<void()>& acao)
{
    quandoModal(abre, [&](QWidget* janela) {
        EXPECT_EQ(janela, form);
        acao();
        // A form left open would keep `abre` from returning. If the action already closed it, its
        // result must stand, hence the test.
        if (form->isVisible()) form->setModalResult(mrCancel);
    });
}

long long DialogsTest::conta(const QString& sql, const QVariantList& valores)
{
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.setText(sql);
    // Values are bound by position, so they must follow the order of the statement's parameters.
    for (int i = 0; i < valores.size(); ++i) q.Params[i].setValue(valores[i]);
    q.Open();
    return q.Fields(0)->AsInteger();
}

void DialogsTest::esperaCanarioIntacto()
{
    // Both counts are needed: changing 3 to 4 keeps the total at 3 but drops this count to 2,
    // while an added row shows only in the total.
    EXPECT_EQ(conta("SELECT count(*) FROM public.canario WHERE n IN (1, 2, 3)"), 3);
    EXPECT_EQ(conta("SELECT count(*) FROM public.canario"), 3);
}

void DialogsTest::clicaTitulo(TDBGrid* grid, int coluna)
{
    QHeaderView* titulos = grid->horizontalHeader();
    const QPoint meio(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2, titulos->height() / 2);
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, meio);
}

void DialogsTest::digita(QWidget* caixa, const QString& texto)
{
    for (const QChar c : texto) {
        QKeyEvent aperta(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(caixa, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(caixa, &solta);
    }
}
