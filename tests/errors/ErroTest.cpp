/*
 * Checks the error form: Translate takes an exception, asks the database function
 * vorel.mensagem_erro for a wording, shows that in the memo and keeps the raw text in
 * sMensagemTecnica. The form is modal, so the tests queue a zero timer first and do their checks
 * and the closing click from inside its loop. One test database serves the whole ErroTest suite,
 * while each of its tests gets a new data module and form. Accounting errors can bypass the form
 * through the static AccountingFlow, which has to be reset after use.
 */
#include "TestDatabase.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "errors/U_Erro.h"
#include "ui/Application.h"
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TestDatabase* server = nullptr;

class ErroTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The function is renamed and a new one takes its old name. The new one answers a single
        // text itself and hands the rest to the renamed original, so the other tests still see the
        // real wordings.
        server = new TestDatabase;
        // A wording of two lines, split by a bare CR, for one raw text.
        server->exec("ALTER FUNCTION vorel.mensagem_erro(text) RENAME TO mensagem_erro_suite;"
                     "CREATE FUNCTION vorel.mensagem_erro(texto text) RETURNS text LANGUAGE sql AS $$"
                     "  SELECT CASE WHEN texto = 'erro em duas linhas' THEN 'Primeira linha' || chr(13) || 'Segunda linha'"
                     "              ELSE vorel.mensagem_erro_suite(texto) END $$");
    }
    static void TearDownTestSuite() { delete server; }

    // Points the module's connection at the test database before the form looks up a wording.
    void SetUp() override { module.Database1->setParams({"SERVER NAME=" + server->conninfo()}); }

    // Translate shows the form modally: look at it, then close it the way given.
    struct Shown {
        bool visible = false;
        QString text;
    };
    // Returns what the form showed. Without a close function the OK button is clicked; a close
    // function that leaves the form open would keep Translate from returning.
    Shown translate(const std::exception& error, const std::function<void()>& close = {})
    {
        Shown shown;
        // Queued before Translate, it fires once the modal loop runs. The local result can be
        // captured by reference because Translate blocks until the form closes.
        QTimer::singleShot(0, &form, [&] {
            shown.visible = form.isVisible();
            shown.text = form.Memo1->toPlainText();
            if (!qEnvironmentVariableIsEmpty("VOREL_SCREENSHOT")) form.grab().save(qEnvironmentVariable("VOREL_SCREENSHOT"));
            if (close) close(); else form.SpeedButton1->click();
        });
        form.Translate(nullptr, error);
        return shown;
    }

    // Runs a statement that is expected to fail and returns a copy of the error, which stays
    // usable after the catch block. If the statement succeeds, the logic_error fails the test.
    static EDatabaseError serverError(const QString& sql)
    {
        TQuery query;
        query.DatabaseName = "Data_Base";
        query.SQL.setText(sql);
        try {
            query.ExecSQL();
        } catch (const EDatabaseError& e) {
            return e;
        }
        throw std::logic_error("the statement did not fail");
    }

    // Declared before the form, so the connection outlives it.
    TDataModule_Library module;
    TF_Erro form{nullptr};
};

TEST_F(ErroTest, ShowsTheDatabasesWordingAndKeepsTheRawText)
{
    // A null in a required column gives SQLSTATE 23502, the prefix expected in the raw text below,
    // while the memo shows the readable sentence.
    const EDatabaseError error = serverError(
        "insert into vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura) values (null)");
    const Shown shown = translate(error);
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.text, "O campo ID_EQUIPAMENTO_CTL_TEMPERATURA é de preenchimento obrigatório.");
    EXPECT_EQ(form.sMensagemTecnica, QString::fromUtf8(error.what()));
    EXPECT_TRUE(form.sMensagemTecnica.startsWith("23502: "));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ErroTest, WithoutWordingTheRawMessageIsShown)
{
    // Outside a transaction the failed division would leave the connection usable and the wording
    // query could succeed. Inside one, PostgreSQL refuses further statements until the rollback,
    // which forces the fallback to the raw text.
    module.Database1->StartTransaction();
    const EDatabaseError error = serverError("select 1/0");
    // The transaction is aborted now: the wording query itself fails.
    EXPECT_EQ(translate(error).text, QString::fromUtf8(error.what()));
    module.Database1->Rollback();
}

TEST_F(ErroTest, CopiesSixCrLfLinesOfTechnicalDetails)
{
    translate(std::runtime_error("erro em duas linhas"), [this] {
        form.Copiarinformaestcnicas1->trigger();
        form.SpeedButton1->click();
    });
    const QString copied = QApplication::clipboard()->text();
    // The bare CR in the wording comes out as CRLF, like the other line ends, and the raw text
    // follows under its own heading.
    EXPECT_EQ(copied, "****** Mensagem Exibida ******\r\n"
                      "Primeira linha\r\n"
                      "Segunda linha\r\n"
                      "\r\n"
                      "****** Mensagem Técnica ******\r\n"
                      "erro em duas linhas\r\n");
}

TEST_F(ErroTest, TheSecondErrorReplacesTheFirst)
{
    translate(std::runtime_error("erro em duas linhas"));
    const Shown second = translate(std::runtime_error("outro erro"));
    EXPECT_EQ(second.text, "outro erro");
    EXPECT_EQ(form.sMensagemTecnica, "outro erro");
    // Calls the handler directly after the form has closed, so the copy relies on what the form
    // stored. "linha" occurs in both the first wording and its raw text, so either one left behind
    // would be noticed.
    form.Copiarinformaestcnicas1Click(nullptr);
    EXPECT_FALSE(QApplication::clipboard()->text().contains("linha"));
}

TEST_F(ErroTest, EnterInTheTextClosesTheForm)
{
    bool closedByEnter = false;
    translate(std::runtime_error("fechar com Enter"), [&] {
        // The memo can take keyboard focus only in the active window.
        QApplication::setActiveWindow(&form);
        form.Memo1->setFocus();
        QTest::keyClick(form.Memo1, Qt::Key_Return);
        closedByEnter = !form.isVisible();
        // Closes the form by button if Enter did not, so a failure shows up as a failed check and
        // not as a hang.
        if (!closedByEnter) form.SpeedButton1->click();
    });
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(ErroTest, AccountingErrorsTakeTheirFlowOnceItExists)
{
    QStringList flowed;
    struct Case {
        bool flow;
        QString message;
        bool shown;
    };
    // Without a flow the form appears even for a marked message. With one, the marker must match
    // in upper case: ctb_online still goes to the form.
    const Case cases[] = {
        {false, "P0001: CTB_ONLINE: conta sem saldo", true},
        {true, "P0001: CTB_ONLINE: conta sem saldo", false},
        {true, "P0001: ctb_online em minúsculas", true},
    };
    for (const Case& c : cases) {
        flowed.clear();
        // The handler is static and captures a local list by reference, so it is cleared after
        // each case, before that list goes away.
        if (c.flow) TF_Erro::AccountingFlow = [&](const QString& m) { flowed << m; };
        bool shown = false;
        QTimer::singleShot(0, &form, [&] {
            shown = form.isVisible();
            form.SpeedButton1->click();
        });
        form.Translate(nullptr, std::runtime_error(c.message.toStdString()));
        QApplication::processEvents();  // the check ran even when nothing was shown
        TF_Erro::AccountingFlow = nullptr;
        EXPECT_EQ(shown, c.shown) << c.message.toStdString();
        // A message goes to exactly one place, the form or the flow.
        EXPECT_EQ(flowed.size(), c.shown ? 0 : 1);
    }
}

// A server error decides by its kind: the marker inside a constraint's
// detail (a value somebody typed) is no accounting refusal.
TEST_F(ErroTest, AccountingFlowTakesOnlyErrorsRaisedByServerCode)
{
    struct Case {
        std::function<void()> raise;
        bool flowed;
    };
    // Only P0001, the state PostgreSQL gives to RAISE EXCEPTION, takes the flow. The unique
    // violation and the permission error carry the same marker but are shown in the form.
    const Case cases[] = {
        {[] { throwDatabaseError("P0001: CTB_ONLINE: conta sem saldo", "P0001"); }, true},
        {[] {
             throwDatabaseError("23505: duplicar valor da chave viola a restrição de unicidade \"placa_uk\"\n"
                                "DETAIL:  Chave (placa)=(CTB_ONLINE) já existe.",
                                "23505");
         },
         false},
        {[] { throwDatabaseError("42501: permissão negada CTB_ONLINE", "42501"); }, false},
    };
    for (const Case& c : cases) {
        int flowed = 0;
        TF_Erro::AccountingFlow = [&](const QString&) { ++flowed; };
        bool shown = false;
        QTimer::singleShot(0, &form, [&] {
            shown = form.isVisible();
            form.SpeedButton1->click();
        });
        // Translate runs inside the catch block, where the thrown exception is still alive.
        try {
            c.raise();
        } catch (const std::exception& e) {
            form.Translate(nullptr, e);
        }
        QApplication::processEvents();
        TF_Erro::AccountingFlow = nullptr;
        EXPECT_EQ(flowed, c.flowed ? 1 : 0);
        EXPECT_EQ(shown, !c.flowed);
    }
}

TEST_F(ErroTest, DesignOfTheForm)
{
    EXPECT_EQ(form.objectName(), "F_Erro");
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form.size(), QSize(479, 208));
    EXPECT_EQ(form.Memo1->geometry(), QRect(159, 71, 305, 90));
    EXPECT_TRUE(form.Memo1->isReadOnly());
    EXPECT_EQ(form.SpeedButton1->text(), "&OK");
    EXPECT_EQ(form.Copiarinformaestcnicas1->text(), "Copiar informações técnicas");
    // This shortcut is what lets Enter close the form while the read-only memo has the focus.
    EXPECT_EQ(form.Fechar1->shortcut(), QKeySequence(Qt::Key_Return));
}

TEST(ErroOwnership, FreedWithItsOwner)
{
    auto* owner = new QObject;
    // QPointer turns null when its object is destroyed, so it can be tested after the owner is
    // deleted.
    QPointer<TF_Erro> form = new TF_Erro(owner);
    delete owner;
    EXPECT_TRUE(form.isNull());
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Removes the application wrapper while QApplication still exists; the test result is stored
    // first so that it can be returned afterwards.
    TApplication::destroyInstance();
    return result;
}
