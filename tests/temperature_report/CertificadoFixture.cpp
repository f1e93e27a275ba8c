/*
 * Gives the certificate tests a database clone per suite, two named connections per test, and
 * helpers that run external programs. The clone must exist before SetUp(), which builds both
 * connections from its conninfo. Queries find their connection by name, so valor() reads through
 * "Check" whichever user conecta() has chosen for "Data_Base".
 */
#include "CertificadoFixture.h"
#include "data/U_Datamodule_Library.h"
#include "db/Query.h"
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

TestDatabase* CertificadoTest::server = nullptr;

// The tests of a suite share this clone, so rows one test changes stay changed for the next.
void CertificadoTest::SetUpTestSuite() { server = new TestDatabase; }

void CertificadoTest::TearDownTestSuite()
{
    delete server;
    server = nullptr;
}

void CertificadoTest::SetUp()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    check.DatabaseName = "Check";
    check.setParams({"SERVER NAME=" + server->conninfo("postgres")});
    conecta("vorel_admin");
}

void CertificadoTest::TearDown() { QLocale::setDefault(QLocale::system()); }

void CertificadoTest::conecta(const QString& usuario)
{
    db.Close();
    db.DatabaseName = "Data_Base";
    db.setParams({"SERVER NAME=" + server->conninfo(usuario)});
    db.AfterConnect = [](TDatabase* database) { HabilitaSessaoVorel(database->DatabaseName); };
}

void CertificadoTest::empresaDaSessao(int codigo)
{
    DefineEmpresaSessao(codigo);
}

QVariant CertificadoTest::valor(const QString& sql)
{
    TQuery q;
    q.DatabaseName = "Check";
    q.SQL.setText(sql);
    q.Open();
    // A missing row fails the test but does not stop it: the caller goes on with a null value,
    // which toInt() turns into 0.
    EXPECT_FALSE(q.IsEmpty()) << sql.toStdString();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

int CertificadoTest::medicaoExemplo()
{
    // min() yields a row even when nothing matches, so a lacking demo row shows up as id 0.
    return valor("select min(id_equipamento_ctl_temperatura) from vorel_fro.equipamento_ctl_temperatura"
                 " where temperatura_veiculo = 3 and sequencial_transportadora is not null"
                 "   and codigo_motorista is not null and observacao is not null")
        .toInt();
}

QString normaliza(const QString& texto)
{
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    return QString(texto).replace(brancos, QStringLiteral(" ")).trimmed();
}

QString textoPdf(const QString& arquivo)
{
    return normaliza(saidaDe("pdftotext", {"-layout", "-enc", "UTF-8", arquivo, "-"}));
}

QProcessEnvironment ambienteDaFerramenta()
{
    // Static, so the folder outlives this call and is still there when the tool starts.
    static QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("LC_ALL", "pt_BR.UTF-8");
    env.remove("VOREL_SERVER_NAME");
    env.insert("VOREL_SETTINGS", home.filePath("vorel.ini"));
    env.remove("QT_QPA_PLATFORM");
    return env;
}

QString saidaDe(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(60000)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
