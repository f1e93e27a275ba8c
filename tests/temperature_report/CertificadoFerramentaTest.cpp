/*
 * Runs the certificate command as a separate process and judges it from outside, by exit status,
 * error text and the PDF left on disk. The tests take a demo row and a connection string from the
 * fixture, hand them to certificado(), and read a written PDF back with external programs. Each
 * test writes into its own temporary folder, so the checks for a missing file start from an empty
 * place.
 */
#include "CertificadoFixture.h"
#include <QFile>
#include <QProcess>
#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// status stays -1 when the tool does not exit by itself, so a crash cannot pass for a success (0)
// or a refusal (2).
struct Saida {
    int status = -1;
    QString err;
};

// `noFilho` runs in the tool's process before it starts (limits, signals).
Saida certificado(const QStringList& argumentos, std::function<void()> noFilho = {})
{
    QProcess p;
    p.setProcessEnvironment(ambienteDaFerramenta());
    // Must be set before start(): it runs in the child between fork and exec, so the limits bind
    // the tool and not the test process. Keep such functions to plain system calls.
    if (noFilho) p.setChildProcessModifier(noFilho);
    p.start(VOREL_AFERICAO, QStringList{"certificate"} + argumentos);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

// With one image the listing has three non-empty lines, so 3 - 2 = 1. An empty output gives -2,
// which matches no expected count.
int imagensNoPdf(const QString& arquivo)
{
    QProcess p;
    p.start("pdfimages", {"-list", arquivo});
    EXPECT_TRUE(p.waitForFinished(30000));
    // Two heading lines, then one line per image.
    return int(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size()) - 2;
}

}  // namespace

using CertificadoFerramentaTest = CertificadoTest;

// No --company is given, so the tool has to take the company from the measurement itself. The
// decimal comma in "3,0" comes from the Brazilian locale set in ambienteDaFerramenta().
TEST_F(CertificadoFerramentaTest, WritesTheCertificateForTheMeasurementsOwnCompany)
{
    const int id = medicaoExemplo();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("certificado.pdf");
    const Saida s = certificado({"--id", QString::number(id), "--pdf", pdf, "--conninfo", server->conninfo()});
    ASSERT_EQ(s.status, 0) << s.err.toStdString();
    const QString texto = textoPdf(pdf);
    for (const char* parte : {"Aferição Temperatura Veicular", "Temperatura Final do Veículo: 3,0 Cº",
                              "Usuário: vorel_admin", "TARVOLEN - Software"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
    // The demo measurement's company has a logo.
    EXPECT_EQ(imagensNoPdf(pdf), 1);
}

TEST_F(CertificadoFerramentaTest, BadArgumentsAndMissingRowsEndWithStatus2AndNoFile)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("nada.pdf");
    const QString id = QString::number(medicaoExemplo());
    const int empresa = valor("select codigo_empresa from vorel_fro.equipamento_ctl_temperatura"
                              " where id_equipamento_ctl_temperatura = " + id).toInt();
    // Gives a company other than the measurement's own, within 1 to 4: 1 becomes 2, and 4 becomes
    // 4 % 4 + 1 = 1.
    const QString outra = QString::number(empresa % 4 + 1);
    const QString db = server->conninfo();
    // vorel_consulta may not use company 4.
    const QString daEmpresa4 = valor("select min(id_equipamento_ctl_temperatura) from vorel_fro.equipamento_ctl_temperatura"
                                     " where codigo_empresa = 4 and sequencial_transportadora is not null").toString();
    const QString consulta = server->conninfo("vorel_consulta");
    struct Caso {
        QStringList argumentos;
        const char* mensagem;
    };
    // The two vorel_consulta cases differ on purpose: naming company 4 gets the permission
    // message, while leaving it out only says that the row does not exist.
    const Caso casos[] = {
        {{"--pdf", pdf, "--conninfo", db}, "--id is required"},
        {{"--id", id, "--conninfo", db}, "--pdf is required"},
        {{"--id", "12a", "--pdf", pdf, "--conninfo", db}, "--id needs an integer"},
        {{"--id", id, "--pdf", pdf, "--scope", "todas", "--conninfo", db}, "--scope is all or latest"},
        {{"--id", id, "--pdf", pdf, "--id", id, "--conninfo", db}, "--id given twice"},
        {{"--id", id, "--pdf", pdf, "--format", "csv", "--conninfo", db}, "unknown option --format"},
        {{"--id", "987654", "--pdf", pdf, "--conninfo", db}, "measurement 987654 does not exist"},
        {{"--id", id, "--pdf", pdf, "--company", outra, "--conninfo", db}, "is not listed for company"},
        {{"--id", id, "--pdf", pdf, "--conninfo", "host=/nonexistent dbname=vorel"}, "nonexistent"},
        {{"--id", daEmpresa4, "--pdf", pdf, "--company", "4", "--conninfo", consulta},
         "O usuário vorel_consulta não tem permissão para trabalhar com a empresa 4."},
        {{"--id", daEmpresa4, "--pdf", pdf, "--conninfo", consulta}, "does not exist"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const Saida s = certificado(c.argumentos);
        EXPECT_EQ(s.status, 2);
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem))) << s.err.toStdString();
        // The cases share one path, so a file left by one of them also fails those after it.
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// A disk that fills up while the PDF is written (a file size limit here):
// status 2 and no file, never a cut PDF reported as written.
TEST_F(CertificadoFerramentaTest, AFullDiskEndsWithStatus2AndNoFile)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("certificado.pdf");
    const Saida s = certificado({"--id", QString::number(medicaoExemplo()), "--pdf", pdf, "--conninfo", server->conninfo()},
                                [] {
                                    const rlimit limite{8192, 8192};
                                    setrlimit(RLIMIT_FSIZE, &limite);
                                    // Passing the size limit raises SIGXFSZ, which by default
                                    // kills the process. Ignored, a setting that survives exec, it
                                    // lets the write fail with "File too large", and the tool can
                                    // report status 2.
                                    signal(SIGXFSZ, SIG_IGN);
                                });
    EXPECT_EQ(s.status, 2);
    EXPECT_TRUE(s.err.contains("cannot write " + pdf + ": File too large")) << s.err.toStdString();
    // Hidden files are listed too, so a temporary file under a dotted name would be found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "a part of a file was left";
}
