// certificate --company --from --to: a period's certificates in one PDF, one per
// page in date order, written whole or not at all.
#include "CertificadoFixture.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <csignal>

namespace {

// A status of -1 means the tool was killed or crashed, which no test here accepts as an outcome of
// certificados().
struct Saida {
    int status = -1;
    QString err;
};

Saida certificados(const QStringList& argumentos)
{
    QProcess p;
    p.setProcessEnvironment(ambienteDaFerramenta());
    p.start(VOREL_AFERICAO, QStringList{"certificate"} + argumentos);
    // The limit is two minutes because one run may print hundreds of certificates.
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

// The multiline option lets ^ and $ match at the "Pages:" line inside pdfinfo's longer output.
// Without such a line the result is -1, which equals no real page count.
int paginas(const QString& pdf)
{
    const auto m = QRegularExpression("^Pages:\\s+(\\d+)$", QRegularExpression::MultilineOption)
                       .match(saidaDe("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The code of page `pagina`, as a scanner reads it.
QString codigoDaPagina(const QString& pdf, int pagina)
{
    // The page number is part of the picture's name, so page 3 of lote.pdf goes to lote.pdf-3.png
    // and does not overwrite another page's picture.
    const QString base = pdf + QStringLiteral("-%1").arg(pagina);
    const QString n = QString::number(pagina);
    saidaDe("pdftoppm", {"-r", "150", "-png", "-singlefile", "-f", n, "-l", n, pdf, base});
    return saidaDe("zbarimg", {"-q", "--raw", base + ".png"}).trimmed();
}

}  // namespace

// Each test gets a new fixture object and with it a new, empty folder, which the checks for
// leftover files depend on.
class CertificadoLote : public CertificadoTest {
protected:
    // Ids of company 1's listed measurements dated in [de, ate], by date and id.
    QStringList esperados(const QString& de, const QString& ate)
    {
        // The order must be the one the tool prints in, because the tests take element k - 1 as
        // the measurement on page k. With no matching row string_agg gives null, and split() then
        // returns a list with one empty string, not an empty list.
        return valor(QString("select string_agg(CAST(id_equipamento_ctl_temperatura AS text), ','"
                             " order by data_conferencia, id_equipamento_ctl_temperatura)"
                             " from vorel_fro.equipamento_ctl_temperatura where codigo_empresa = 1"
                             " and sequencial_transportadora is not null and data_conferencia between '%1' and '%2'")
                         .arg(de, ate))
            .toString()
            .split(',');
    }
    QTemporaryDir pasta;
};

TEST_F(CertificadoLote, UmCertificadoPorPaginaEmOrdemDeData)
{
    // The period is counted back from the company's newest measurement, so it does not depend on
    // the demo data's dates. If the newest were 2026-03-31, it would run from 2025-12-31 to
    // 2026-03-01.
    const QString de = valor("select to_char(max(data_conferencia) - 90, 'YYYY-MM-DD') from"
                             " vorel_fro.equipamento_ctl_temperatura where codigo_empresa = 1").toString();
    const QString ate = valor("select to_char(max(data_conferencia) - 30, 'YYYY-MM-DD') from"
                              " vorel_fro.equipamento_ctl_temperatura where codigo_empresa = 1").toString();
    const QStringList ids = esperados(de, ate);
    // Stops here when the period is too thin, since the lines below index into ids and expect
    // several progress lines.
    ASSERT_GE(ids.size(), 10);
    const QString pdf = pasta.filePath("lote.pdf");
    const Saida s = certificados({"--company", "1", "--from", de, "--to", ate, "--scope", "all", "--pdf", pdf,
                                  "--conninfo", server->conninfo()});
    ASSERT_EQ(s.status, 0) << s.err.toStdString();
    EXPECT_EQ(paginas(pdf), ids.size());
    // Progress, a line per tenth of the batch when not on a terminal, the last one the total.
    const QStringList progresso = s.err.split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^certificates: "));
    EXPECT_GE(progresso.size(), 5);
    // Both places take the same number, so 40 measurements must end with "certificates: 40/40".
    EXPECT_EQ(progresso.last(), QStringLiteral("certificates: %1/%1").arg(ids.size()));

    // Each page is its measurement's certificate, with its own signed code.
    for (const int pagina : {1, int(ids.size() / 2), int(ids.size())}) {
        SCOPED_TRACE(pagina);
        const QString codigo = codigoDaPagina(pdf, pagina);
        // The first, middle and last pages stand for the rest: with 40 ids these are pages 1, 20
        // and 40, holding ids[0], ids[19] and ids[39]. The blanks around the id keep 12 from
        // matching inside 123.
        EXPECT_TRUE(codigo.contains(" id=" + ids[pagina - 1] + " ")) << codigo.toStdString();
        const QString texto = normaliza(saidaDe("pdftotext", {"-f", QString::number(pagina), "-l", QString::number(pagina),
                                                              "-layout", "-enc", "UTF-8", pdf, "-"}));
        // The printed code may be broken over several lines, so both sides have their blanks made
        // alike before they are compared.
        EXPECT_TRUE(texto.contains(normaliza(codigo))) << texto.toStdString();
        // "Página 1" is expected on the later pages as well, because each certificate counts its
        // own pages.
        EXPECT_TRUE(texto.contains("Aferição Temperatura Veicular") && texto.contains("Página 1"));
    }

    // One plate narrows it.
    const QString placa = valor("select e.numero_placa from vorel_fro.equipamento_ctl_temperatura c join"
                                " vorel_fro.equipamento e using (codigo_equipamento) where c.id_equipamento_ctl_temperatura = "
                                + ids[0]).toString();
    // Counted in SQL under the same company, period and listing conditions as the batch. The plate
    // comes from ids[0], so at least one page is expected.
    const int daPlaca = valor(QString("select count(*) from vorel_fro.equipamento_ctl_temperatura c join"
                                      " vorel_fro.equipamento e using (codigo_equipamento) where c.codigo_empresa = 1"
                                      " and c.sequencial_transportadora is not null and e.numero_placa = '%1'"
                                      " and c.data_conferencia between '%2' and '%3'").arg(placa, de, ate)).toInt();
    const QString dePlaca = pasta.filePath("placa.pdf");
    ASSERT_EQ(certificados({"--company", "1", "--from", de, "--to", ate, "--scope", "all", "--plate", placa, "--pdf",
                            dePlaca, "--conninfo", server->conninfo()}).status, 0);
    EXPECT_EQ(paginas(dePlaca), daPlaca);
}

// A long batch stays one page per measurement in one file. CI prints 200;
// VOREL_LOTE_CERTIFICADOS=1000 gives the auditor's full run.
TEST_F(CertificadoLote, LoteLongoUmaPaginaPorAfericao)
{
    const int n = qEnvironmentVariableIsSet("VOREL_LOTE_CERTIFICADOS")
                      ? qEnvironmentVariableIntValue("VOREL_LOTE_CERTIFICADOS") : 200;
    // A variable that is set but is not a number reads as 0 and ends the test here.
    ASSERT_GT(n, 0);
    // Copies of a listed measurement of company 2, spread over a year no other case prints.
    const QString copias = QString("with m as (insert into vorel_fro.equipamento_ctl_temperatura"
                                   " (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento, tipo_equipamento,"
                                   " data_conferencia, sequencial_transportadora, nome_motorista, temperatura_veiculo)"
                                   " select nextval('vorel_fro.sq_equipamento_ctl_temperatura'), codigo_empresa,"
                                   " codigo_equipamento, tipo_equipamento, date '2031-01-01' + g % 365,"
                                   " sequencial_transportadora, nome_motorista, temperatura_veiculo - g % 7"
                                   " from (select * from vorel_fro.equipamento_ctl_temperatura where codigo_empresa = 2"
                                   " and sequencial_transportadora is not null limit 1) a, generate_series(1, %1) g"
                                   " returning 1) select count(*) from m").arg(n);
    // The rows are inserted when valor() runs the statement, and the count shows that all of them
    // went in. Copy g is dated g % 365 days after 2031-01-01: copy 1 falls on January 2, copy 200
    // on July 20 and copy 365 on January 1 again. Beyond that dates repeat, and the id decides the
    // order.
    ASSERT_EQ(valor(copias).toInt(), n);
    // The clone is shared by the suite, so the copies must go even when an assertion below returns
    // early.
    const auto apaga = qScopeGuard([this] {
        valor("with m as (delete from vorel_fro.equipamento_ctl_temperatura where codigo_empresa = 2"
              " and data_conferencia between '2031-01-01' and '2031-12-31' returning 1) select count(*) from m");
    });
    const QString pdf = pasta.filePath("longo.pdf");
    const Saida s = certificados({"--company", "2", "--from", "2031-01-01", "--to", "2031-12-31", "--scope", "all",
                                  "--pdf", pdf, "--conninfo", server->conninfo()});
    ASSERT_EQ(s.status, 0) << s.err.toStdString();
    EXPECT_EQ(paginas(pdf), n);
    EXPECT_TRUE(s.err.contains(QStringLiteral("certificates: %1/%1").arg(n))) << s.err.toStdString();
    // Sorting by date and id downwards puts first the measurement that the batch prints last, so
    // its id belongs on page n.
    const QString ultimo = valor("select id_equipamento_ctl_temperatura from vorel_fro.equipamento_ctl_temperatura"
                                 " where codigo_empresa = 2 and data_conferencia between '2031-01-01' and '2031-12-31'"
                                 " order by data_conferencia desc, id_equipamento_ctl_temperatura desc limit 1").toString();
    EXPECT_TRUE(codigoDaPagina(pdf, n).contains(" id=" + ultimo + " "));
}

// Killed half-way or failing half-way, the batch leaves no file, not even a
// temporary one, beside where it was to go.
TEST_F(CertificadoLote, InterrompidoNaoDeixaArquivo)
{
    const QString pdf = pasta.filePath("lote.pdf");
    QProcess p;
    p.setProcessEnvironment(ambienteDaFerramenta());
    // The wide period takes in company 1's measurements of a whole century, to keep the batch
    // running long enough to be caught in the middle.
    p.start(VOREL_AFERICAO, {"certificate", "--company", "1", "--from", "2000-01-01", "--to", "2100-12-31", "--scope",
                             "all", "--pdf", pdf, "--conninfo", server->conninfo()});
    ASSERT_TRUE(p.waitForStarted());
    // Killed once it has written some of the certificates.
    QString err;
    // The text is gathered over several reads because a progress line may arrive in pieces. The
    // state check ends the loop if the tool stops without reporting progress.
    while (!err.contains("certificates: ") && p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        err += QString::fromUtf8(p.readAllStandardError());
    }
    ASSERT_TRUE(err.contains("certificates: ")) << err.toStdString();
    // Killing a batch that had already finished would prove nothing about an interrupted one.
    ASSERT_EQ(p.state(), QProcess::Running) << "the batch ended before it could be killed";
    ::kill(pid_t(p.processId()), SIGKILL);
    ASSERT_TRUE(p.waitForFinished(30000));
    // SIGKILL cannot be caught, so the tool has no chance to tidy up: whatever had a name in the
    // folder at that moment would still be there.
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{});

    // A folder that does not exist: refused before anything is printed, nothing made.
    const Saida semPasta = certificados({"--company", "1", "--from", "2000-01-01", "--to", "2100-12-31", "--pdf",
                                         pasta.filePath("nao/existe.pdf"), "--conninfo", server->conninfo()});
    EXPECT_EQ(semPasta.status, 2);
    EXPECT_TRUE(semPasta.err.contains("cannot write")) << semPasta.err.toStdString();
    // Folders are listed as well, so this also shows that the tool did not create "nao" to make
    // the path work.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{});
}

// The cases run as vorel_consulta, who may use company 1 but not company 4, so one user serves
// both the argument errors and the permission refusal. A period without measurements, such as
// 1990, is also refused with status 2 and does not give an empty PDF.
TEST_F(CertificadoLote, ArgumentosDoLote)
{
    const QString pdf = pasta.filePath("lote.pdf");
    const struct {
        QStringList argumentos;
        const char* mensagem;
    } casos[] = {
        {{"--from", "2026-01-01", "--to", "2026-01-31", "--pdf", pdf}, "a batch needs --company"},
        {{"--company", "1", "--from", "2026-01-01", "--pdf", pdf}, "a batch needs both --from and --to"},
        {{"--company", "1", "--from", "2026-02-01", "--to", "2026-01-01", "--pdf", pdf}, "--from is after --to"},
        {{"--company", "1", "--id", "5", "--from", "2026-01-01", "--to", "2026-01-31", "--pdf", pdf},
         "--id prints one certificate; --from and --to print a batch"},
        {{"--id", "5", "--plate", "ABC-1234", "--pdf", pdf}, "--plate goes with a batch"},
        {{"--company", "1", "--from", "1990-01-01", "--to", "1990-12-31", "--pdf", pdf},
         "no measurement of company 1 dated from 1990-01-01 to 1990-12-31"},
        {{"--company", "4", "--from", "2000-01-01", "--to", "2100-01-01", "--pdf", pdf},
         "O usuário vorel_consulta não tem permissão para trabalhar com a empresa 4."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        // The connection is added here, so the table holds just the arguments that matter to each
        // case.
        const Saida s = certificados(c.argumentos + QStringList{"--conninfo", server->conninfo("vorel_consulta")});
        EXPECT_EQ(s.status, 2);
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem))) << s.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}
