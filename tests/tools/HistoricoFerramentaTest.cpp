// vorel-afericao history: one measurement's changes, and the verification of the
// chains that an auditor runs, on a clone of the demo database.
#include "AmbienteFerramenta.h"
#include "TestDatabase.h"
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the history command as a child process and checks its exit status, standard output and
// standard error together. Tests change rows directly in the database, then look at what the
// command reports about them. One database serves the whole suite, so a change made by one test
// stays for the later ones. Status 0 means success, 1 a chain that does not hold, 2 a refused
// request, and -1 a process that did not exit normally.
struct Saida {
    int status = -1;
    QString out, err;
};

Saida historico(const QStringList& argumentos)
{
    // Static, so the directory outlives each child process and all runs of this test program share
    // one home.
    static QTemporaryDir home;
    QProcess p;
    p.setProcessEnvironment(ambienteDaFerramenta(home));
    p.start(VOREL_AFERICAO, QStringList{"history"} + argumentos);
    EXPECT_TRUE(p.waitForFinished(60000));
    // A crash is mapped to -1 so that it can't pass for one of the statuses the tests expect.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The first value of a statement run as the server's superuser.
QString valor(const TestDatabase& db, const QString& sql)
{
    QProcess p;
    // -X skips the psqlrc file and -At drops headers and alignment, which leaves the bare value
    // and a newline for trimmed() to remove. A failing statement yields an empty string, since the
    // exit code is not looked at.
    p.start("psql", {"-X", "-At", db.conninfo("postgres"), "-c", sql});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

}  // namespace

class HistoricoFerramenta : public testing::Test {
protected:
    static void SetUpTestSuite() { server = new TestDatabase; }
    static void TearDownTestSuite() { delete server; }
    static TestDatabase* server;
};

TestDatabase* HistoricoFerramenta::server = nullptr;

TEST_F(HistoricoFerramenta, ListsEachChangeOfAMeasurement)
{
    // Two fields change in one statement, so the history must show one ALTERACAO with two field
    // lines under it.
    server->exec("UPDATE vorel_fro.equipamento_ctl_temperatura SET temperatura_veiculo = 7.5, observacao = 'Refeita'"
                 " WHERE id_equipamento_ctl_temperatura = 20");
    const Saida s = historico({"--id", "20", "--conninfo", server->conninfo("vorel_consulta")});
    ASSERT_EQ(s.status, 0) << s.err.toStdString();
    const QStringList linhas = s.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(linhas.size(), 4);
    EXPECT_TRUE(linhas.first().contains("  postgres  INCLUSAO")) << linhas.first().toStdString();
    EXPECT_TRUE(linhas.contains("    id_equipamento_ctl_temperatura: (none) -> 20"));
    // The position is searched for because the number of INCLUSAO field lines before it isn't
    // fixed here. No match gives -1, and 0 would be the INCLUSAO header, so the next assertion
    // wants more than 0.
    const qsizetype alteracao = linhas.indexOf(QRegularExpression("^#\\d+  .*  postgres  ALTERACAO$"));
    ASSERT_GT(alteracao, 0) << s.out.toStdString();
    EXPECT_TRUE(linhas[alteracao + 1].startsWith("    temperatura_veiculo: ")) << linhas[alteracao + 1].toStdString();
    EXPECT_TRUE(linhas[alteracao + 1].endsWith(" -> 7.5"));
    EXPECT_EQ(linhas[alteracao + 2], "    observacao: (none) -> Refeita");
    // Nothing may follow the two fields: with the header at index 10, the list has 13 lines.
    // Unchanged fields are thus not listed.
    EXPECT_EQ(linhas.size(), alteracao + 3);

    const Saida csv = historico({"--id", "20", "--format", "csv", "--conninfo", server->conninfo("vorel_consulta")});
    ASSERT_EQ(csv.status, 0);
    EXPECT_TRUE(csv.out.startsWith("id_historico,data_hora,usuario,operacao,campo,valor_anterior,valor_novo\r\n"));
    // An absent former value is an empty CSV column, where the text format writes (none).
    EXPECT_TRUE(csv.out.contains(",ALTERACAO,observacao,,Refeita\r\n"));
}

// An auditor's check: every chain holds, until a superuser alters one record; then
// the command fails and names that record, and only the company it belongs to.
TEST_F(HistoricoFerramenta, VerifyNamesTheRecordASuperuserAltered)
{
    // This must run before the record is altered below, as the database is not restored in
    // between.
    const Saida bom = historico({"--verify", "--conninfo", server->conninfo("vorel_admin")});
    EXPECT_EQ(bom.status, 0) << bom.err.toStdString() << bom.out.toStdString();
    EXPECT_TRUE(bom.out.startsWith("every chain holds: ")) << bom.out.toStdString();

    const QString registro = valor(*server, "SELECT min(id_historico) FROM vorel_fro.historico_afericao"
                                            " WHERE id_equipamento_ctl_temperatura = 35");
    const QString empresa = valor(*server, "SELECT codigo_empresa FROM vorel_fro.historico_afericao WHERE id_historico = "
                                               + registro);
    ASSERT_FALSE(empresa.isEmpty());
    // Only the stored temperature changes; the hash kept with the record stays as it was, so
    // recomputing it exposes the edit.
    server->exec("UPDATE vorel_fro.historico_afericao SET dados_novos = jsonb_set(dados_novos, '{temperatura_veiculo}', '-18')"
                 " WHERE id_historico = " + registro);
    // Any company but the altered one will do: 1 gives 2, and 2 or 3 gives 1.
    const QString outra = empresa == "1" ? "2" : "1";
    const Saida ruim = historico({"--verify", "--conninfo", server->conninfo("vorel_admin")});
    EXPECT_EQ(ruim.status, 1);
    EXPECT_TRUE(ruim.out.startsWith("history record " + registro + " of measurement 35: ")) << ruim.out.toStdString();
    EXPECT_TRUE(ruim.out.contains("altered: its hash does not match what it holds"));
    // The same record no longer says what the measurement holds: a second fault.
    EXPECT_TRUE(ruim.err.contains("2 faults; the first: history record " + registro)) << ruim.err.toStdString();

    EXPECT_EQ(historico({"--verify", "--company", empresa, "--conninfo", server->conninfo("vorel_admin")}).status, 1);
    EXPECT_EQ(historico({"--verify", "--company", outra, "--conninfo", server->conninfo("vorel_admin")}).status, 0);
}

TEST_F(HistoricoFerramenta, BadArgumentsEndWithStatus2)
{
    const QString db = server->conninfo("vorel_consulta");
    // Each case must print its message on standard error and nothing on standard output. The last
    // two are well formed, and fail on what the database holds or on what the user may see.
    const struct {
        QStringList argumentos;
        const char* mensagem;
    } casos[] = {
        {{"--conninfo", db}, "give either --id N or --verify"},
        {{"--id", "20", "--verify", "--conninfo", db}, "give either --id N or --verify"},
        {{"--id", "x", "--conninfo", db}, "--id needs an integer"},
        {{"--id", "20", "--format", "xml", "--conninfo", db}, "--format is text, csv or json"},
        {{"--verify", "--format", "csv", "--conninfo", db}, "--format goes with --id"},
        {{"--id", "20", "--company", "1", "--conninfo", db}, "--company goes with --verify"},
        {{"--id", "987654", "--conninfo", db}, "no history of measurement 987654"},
        {{"--verify", "--company", "4", "--conninfo", db},
         "O usuário vorel_consulta não tem permissão para trabalhar com a empresa 4."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const Saida s = historico(c.argumentos);
        EXPECT_EQ(s.status, 2);
        // The messages are decoded as UTF-8 because the permission message has accented letters.
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem))) << s.err.toStdString();
        EXPECT_TRUE(s.out.isEmpty());
    }
}
