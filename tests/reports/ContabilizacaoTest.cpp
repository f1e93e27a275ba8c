/*
 * Runs the accounting flow against a test database and observes the modal window that lists its
 * inconsistencies. A test selects a company, may provoke a refused posting, and then calls `run`,
 * whose timer reads and closes the window while the flow is blocked in it. Afterwards the tests
 * check that the table of inconsistencies is empty again. Two tests take other ways in: one builds
 * the form directly and prints its report to PDF, the other starts the flow from an error given to
 * the message form.
 */
#include "PdfText.h"
#include "data/U_Datamodule_Library.h"
#include "TestDatabase.h"
#include "data/Contexto.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "errors/U_Erro.h"
#include "grid/CxGridTableView.h"
#include "accounting/ProcessarContabilizacao.h"
#include "accounting/U_ProcessarContabilizacaoInconsistencia.h"
#include "report/ReportOutput.h"
#include "ui/Application.h"
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class Contabilizacao : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new TestDatabase; }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        Application()->OnException = [this](QObject*, const std::exception& e) { errors << e.what(); };
        db.DatabaseName = "Data_Base";
        db.setParams({"SERVER NAME=" + server->conninfo("vorel_admin")});
        // Nothing here opens the connection; the first statement run under this name does. The
        // hook must therefore be in place before a test executes any SQL.
        db.AfterConnect = [](TDatabase* database) { HabilitaSessaoVorel(database->DatabaseName); };
    }
    void TearDown() override
    {
        db.Close();
        Application()->OnException = nullptr;
    }

    static void exec(const QString& sql)
    {
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.setText(sql);
        q.ExecSQL();
    }
    static int count(const QString& sql)
    {
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.setText(sql);
        q.Open();
        return int(q.Fields(0)->AsInteger());
    }
    void empresa(int codigo) { exec(QStringLiteral("CALL vorel.set_empresa(%1)").arg(codigo)); }

    // The posting the on-line accounting refuses, as the hook receives it.
    static QString refusedPosting()
    {
        // The update is meant to fail, and the text of the database error is the result. An
        // exception of another type would pass through to the test.
        try {
            exec("UPDATE vorel_fis.lancamento_contabil SET situacao='C' WHERE codigo_empresa=1 AND situacao='P'");
        } catch (const EDatabaseError& e) {
            return QString::fromUtf8(e.what());
        }
        // Reached when the update was accepted; the empty text then fails the caller's check for
        // CTB_ONLINE.
        return {};
    }

    // Runs the flow; `onShown` sees the window while it is shown modally, then it closes.
    void run(const std::function<void(TF_ProcessarContabilizacaoInconsistencia&)>& onShown,
             const std::function<void()>& flow = ProcessarContabilizacao)
    {
        // flow() does not return while the window is modal, but timers still fire in the window's
        // own event loop. That makes the timer the place from which the window can be inspected
        // and closed.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* form = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(QApplication::activeModalWidget());
            // Until the window is up, or while another modal widget is active, the tick does
            // nothing and the next one looks again 20 ms later.
            if (!form) return;
            ++shown;
            released = form;
            onShown(*form);
            // Must come after `onShown`, since closing the window ends its modal loop and lets the
            // flow carry on.
            form->B_Sair->Click();
        });
        poll.start(20);
        flow();
        poll.stop();
        // No event loop runs in the test itself, so a deletion requested with deleteLater() would
        // stay queued. Sending those events now lets `released` show whether the window is gone.
        // An exception from flow() skips this step.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static TestDatabase* server;
    TDatabase db;
    QStringList errors;
    int shown = 0;
    // Turns null by itself when the window is destroyed, so a test can ask about it afterwards
    // without touching freed memory.
    QPointer<TF_ProcessarContabilizacaoInconsistencia> released;
};
TestDatabase* Contabilizacao::server = nullptr;

}  // namespace

TEST_F(Contabilizacao, ShowsTheRecordedInconsistenciesThenResetsThem)
{
    empresa(1);
    // The refusal has to come first: the flow run below then finds three inconsistencies to show.
    ASSERT_TRUE(refusedPosting().contains("CTB_ONLINE"));
    QString footer, empresaLine, periodo;
    int rows = 0;
    // The values are copied out while the window is open, because it no longer exists when `run`
    // returns.
    run([&](TF_ProcessarContabilizacaoInconsistencia& form) {
        rows = form.Q_Inconsistencia->RecordCount();
        footer = form.cxGrid1DBTableView1->FooterText(form.cxGrid1DBTableView1CODIGO_EMPRESA);
        empresaLine = form.sEmpresaContabil;
        periodo = form.sPeriodoContabil;
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(footer, "Total:3");
    EXPECT_EQ(empresaLine, NomeEmpresa(1));
    EXPECT_FALSE(empresaLine.isEmpty());
    // The date comes from the server's clock, so a difference from the local date does not matter.
    // Both ends of the period are that same day.
    const QString hoje = DataHoraServidor().toString("dd/MM/yyyy");
    EXPECT_EQ(periodo, hoje + " a " + hoje);
    EXPECT_EQ(count("select count(*) from vorel_fis.inconsistencia_contabilizacao"), 0);
    EXPECT_TRUE(released.isNull()) << "the window is released";
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(Contabilizacao, WithNothingRecordedNoWindowAppears)
{
    empresa(3);  // no pending postings
    run([](TF_ProcessarContabilizacaoInconsistencia&) {});
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(count("select count(*) from vorel_fis.inconsistencia_contabilizacao"), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(Contabilizacao, AWindowThatCannotOpenItsListStillLeavesTheRecordReset)
{
    empresa(1);
    // Takes read access to the list away from vorel_user, so the window fails while being built
    // and the error leaves the flow.
    server->exec("REVOKE SELECT ON vorel_fis.inconsistencia_contabilizacao FROM vorel_user");
    EXPECT_THROW(run([](TF_ProcessarContabilizacaoInconsistencia&) {}), EDatabaseError);
    // Has to precede the count below, which reads the same table. The server is also shared with
    // the other tests. EXPECT_THROW does not end the test when it fails, so the right is restored
    // in that case too.
    server->exec("GRANT SELECT ON vorel_fis.inconsistencia_contabilizacao TO vorel_user");
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(count("select count(*) from vorel_fis.inconsistencia_contabilizacao"), 0);
}

TEST_F(Contabilizacao, TheReportPrintsTheWholeDescriptionTheGridCutsIt)
{
    empresa(1);
    // The dates run from 1 to 3 May 2024 and the keys from 101 to 103. Each description is 18 + 15
    // * 21 + 4 = 337 characters long and ends in FIM and its number, so finding FIM2 in the PDF
    // proves that row 2 was printed to its end.
    exec("insert into vorel_fis.inconsistencia_contabilizacao"
         " (codigo_empresa, data, chave, especie, documento, descricao_erro)"
         " select 1, DATE '2024-04-30' + n, 100 + n, 'NF-e Entrada', 'DOC-' || n,"
         "        'Inconsistência ' || n || ': ' || repeat('conta não cadastrada ', 15) || 'FIM' || n"
         "   from generate_series(1, 3) n");
    TF_ProcessarContabilizacaoInconsistencia form(nullptr);
    ASSERT_EQ(form.Q_Inconsistencia->RecordCount(), 3);
    // `descricao` is the text cut to 250 characters, `descricao_erro` the full one.
    EXPECT_EQ(form.Q_Inconsistencia->FieldByName("descricao").AsString().size(), 250);
    EXPECT_GT(form.Q_Inconsistencia->FieldByName("descricao_erro").AsString().size(), 250);

    QTemporaryDir dir;
    vorel::report::writePdf(form.GeraRelatorio(), dir.filePath("inconsistencias.pdf"));
    const QStringList pages = pdf::pages(dir.filePath("inconsistencias.pdf"));
    ASSERT_EQ(pages.size(), 1);
    const QString& text = pages[0];
    EXPECT_TRUE(text.contains("Relação Inconsistências Contabilização"));
    EXPECT_TRUE(text.contains(QRegularExpression("Empresa:\\s+" + QRegularExpression::escape(form.sEmpresaContabil))));
    const QString hoje = DataHoraServidor().toString("dd/MM/yyyy");
    EXPECT_TRUE(text.contains("Período: " + hoje + " a " + hoje) || text.contains(QRegularExpression("Período:\\s+" + hoje + " a " + hoje)));
    EXPECT_TRUE(text.contains(QRegularExpression("Empresa\\s+Data\\s+Chave\\s+Espécie\\s+Documento\\s+Descrição")));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(text.contains(QStringLiteral("FIM%1").arg(n))) << n;
        // The marker %1 stands twice in the pattern and both are filled with n. For n = 2 the row
        // must read 1, 02/05/2024, 102, NF-e Entrada, DOC-2.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b1\\s+0%1/05/2024\\s+%2\\s+NF-e Entrada\\s+DOC-%1").arg(n).arg(100 + n))))
            << text.toStdString();
    }
    EXPECT_LT(text.indexOf("FIM1"), text.indexOf("FIM2"));
    EXPECT_TRUE(text.contains(QRegularExpression("Pag\\.:\\s+1")));
}

TEST_F(Contabilizacao, TheMessageFormHandsAccountingErrorsToTheFlow)
{
    empresa(1);
    // Only the text goes on to Translate, wrapped in a plain runtime_error, so the accounting
    // error has to be recognised by its message and not by its type.
    const QString error = refusedPosting();
    TF_Erro messageForm;
    LigaProcessarContabilizacao();
    bool messageShown = false;
    // Visibility is sampled while the inconsistency window is open. Here the flow passed to `run`
    // is the Translate call, so the window can only come from there.
    run([&](TF_ProcessarContabilizacaoInconsistencia&) { messageShown = messageForm.isVisible(); },
        [&] { messageForm.Translate(nullptr, std::runtime_error(error.toStdString())); });
    // The hook is static and outlives `messageForm`; clearing it keeps this test from affecting
    // later ones.
    TF_Erro::AccountingFlow = nullptr;
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(messageShown);
    EXPECT_TRUE(messageForm.sMensagemTecnica.isEmpty()) << "an accounting error is no technical message";
    EXPECT_EQ(count("select count(*) from vorel_fis.inconsistencia_contabilizacao"), 0);
}
