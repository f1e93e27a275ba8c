// The certificate's QR code, read back from the printed page by an independent
// reader (zbarimg on pdftoppm's picture), and what vorel-afericao verify says of it.
#include "CertificadoFixture.h"
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct Saida {
    int status = -1;
    QString out, err;
};

Saida ferramenta(const QStringList& argumentos, const QByteArray& entrada = {})
{
    QProcess p;
    p.setProcessEnvironment(ambienteDaFerramenta());
    p.start(VOREL_AFERICAO, argumentos);
    if (!entrada.isEmpty()) p.write(entrada);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// What a scanner reads from the first page: the page rendered at 150 dpi, decoded by zbarimg.
QString leCodigo(const QString& pdf)
{
    const QString imagem = pdf + ".png";
    saidaDe("pdftoppm", {"-r", "150", "-png", "-singlefile", "-f", "1", "-l", "1", pdf, pdf});
    const QString lido = saidaDe("zbarimg", {"-q", "--raw", imagem});
    return lido.trimmed();
}

}  // namespace

class CertificadoAssinado : public CertificadoTest {
protected:
    // The signed text of a fresh certificate of `id`, as scanned from its page.
    QString certificado(int id, const QString& conninfo)
    {
        const QString pdf = pasta.filePath(QStringLiteral("certificado-%1-%2.pdf").arg(id).arg(++n));
        const Saida s = ferramenta({"certificate", "--id", QString::number(id), "--pdf", pdf, "--conninfo", conninfo});
        EXPECT_EQ(s.status, 0) << s.err.toStdString();
        impresso = textoPdf(pdf);
        return leCodigo(pdf);
    }
    Saida verifica(const QString& texto, const QString& usuario = "vorel_admin")
    {
        return ferramenta({"verify", texto, "--conninfo", server->conninfo(usuario)});
    }
    QTemporaryDir pasta;
    QString impresso;  // the page's text, as pdftotext reads it
    int n = 0;
};

// A certificate just printed: the code holds the measurement's values and the time
// of printing, the page prints the same text beside it, and verify vouches for it.
TEST_F(CertificadoAssinado, OCodigoLidoDaPaginaEAceitoPeloVerify)
{
    const int id = medicaoExemplo();
    const QDateTime antes = QDateTime::currentDateTimeUtc().addSecs(-1);
    const QString texto = certificado(id, server->conninfo());
    const QDateTime depois = QDateTime::currentDateTimeUtc().addSecs(1);
    const QString placa = valor(QString("select numero_placa from vorel_fro.equipamento e join"
                                        " vorel_fro.equipamento_ctl_temperatura c using (codigo_equipamento)"
                                        " where id_equipamento_ctl_temperatura = %1").arg(id)).toString();
    const QString data = valor(QString("select to_char(data_conferencia, 'YYYY-MM-DD') from"
                                       " vorel_fro.equipamento_ctl_temperatura where id_equipamento_ctl_temperatura = %1")
                                   .arg(id)).toString();
    const QRegularExpression forma(QStringLiteral(
        "^VOREL1 k=[0-9a-f]{12} id=%1 placa=%2 data=%3 temp=3 res=ARR em=(\\S+) sig=[A-Za-z0-9_-]{43}$")
                                       .arg(id).arg(QRegularExpression::escape(placa), data));
    const auto m = forma.match(texto);
    ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
    const QDateTime em = QDateTime::fromString(m.captured(1), Qt::ISODate);
    EXPECT_TRUE(em >= antes && em <= depois) << m.captured(1).toStdString();
    EXPECT_TRUE(impresso.contains("Autenticidade"));
    EXPECT_TRUE(impresso.contains(normaliza(texto))) << impresso.toStdString();

    const Saida s = verifica(texto);
    EXPECT_EQ(s.status, 0) << s.out.toStdString() << s.err.toStdString();
    EXPECT_TRUE(s.out.startsWith("signature: valid, signed by this database")) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(QString("measurement %1 printed at %2: unchanged since\n").arg(id).arg(m.captured(1))))
        << s.out.toStdString();
    // As zbarimg hands it on, from the standard input; and as typed from the paper, lines broken.
    EXPECT_EQ(ferramenta({"verify", "-", "--conninfo", server->conninfo()}, (texto + "\n").toUtf8()).status, 0);
    EXPECT_EQ(ferramenta(QStringList{"verify"} + texto.split(' ') + QStringList{"--conninfo", server->conninfo()}).status, 0);

    // Any user who may see the measurement's company may check it.
    EXPECT_EQ(verifica(texto, "vorel_consulta").status, valor(QString("select codigo_empresa <= 3 from"
                                                                       " vorel_fro.equipamento_ctl_temperatura where"
                                                                       " id_equipamento_ctl_temperatura = %1").arg(id)).toBool() ? 0 : 1);
}

// What changes after printing is named, field by field, with the way to its history;
// a text altered by hand, made up, or printed by another database is not vouched for.
TEST_F(CertificadoAssinado, AlteracaoFalsificacaoEOutraBaseSaoDitasComoTais)
{
    const int id = medicaoExemplo();
    const QString texto = certificado(id, server->conninfo());
    ASSERT_FALSE(texto.isEmpty());

    TestDatabase outraBase;
    outraBase.exec("update vorel.chave_certificado set id_chave = 'a1b2c3d4e5f6', chave = vorel.gen_random_bytes(32)");
    const QString deOutraBase = certificado(id, outraBase.conninfo());
    ASSERT_TRUE(deOutraBase.contains(" k=a1b2c3d4e5f6 ")) << deOutraBase.toStdString();
    const Saida propria = ferramenta({"verify", deOutraBase, "--conninfo", outraBase.conninfo()});
    EXPECT_EQ(propria.status, 0) << propria.out.toStdString();

    QString outraAssinatura = texto;
    outraAssinatura[outraAssinatura.size() - 2] = outraAssinatura[outraAssinatura.size() - 2] == 'A' ? 'B' : 'A';
    const QString chave = texto.section(' ', 1, 1).mid(2);
    const struct {
        const char* caso;
        QString texto;
        QString saida;
    } recusados[] = {
        {"a value changed by hand", QString(texto).replace(" temp=3 ", " temp=4 "),
         "signature: NOT VALID: the text was altered or made up; it names this database's key " + chave},
        {"another signature", outraAssinatura, "signature: NOT VALID"},
        {"results changed by hand", QString(texto).replace(" res=ARR ", " res=AAR "), "signature: NOT VALID"},
        {"printed by another database", deOutraBase,
         "signature: from another database: key a1b2c3d4e5f6 is not this database's (it signs with " + chave + ")"},
        {"not a certificate's text", "https://example.com/VOREL1", "not a certificate's text"},
    };
    for (const auto& r : recusados) {
        SCOPED_TRACE(r.caso);
        const Saida s = verifica(r.texto);
        EXPECT_EQ(s.status, 1) << s.out.toStdString() << s.err.toStdString();
        EXPECT_TRUE(s.out.startsWith(r.saida)) << s.out.toStdString();
        EXPECT_FALSE(s.out.contains("measurement")) << "nothing is said of the measurement";
    }

    // The measurement changed since printing: the fields that differ, old -> new.
    server->exec(QString("update vorel_fro.equipamento_ctl_temperatura set temperatura_veiculo = 9"
                         " where id_equipamento_ctl_temperatura = %1").arg(id));
    const Saida alterada = verifica(texto);
    EXPECT_EQ(alterada.status, 1);
    EXPECT_TRUE(alterada.out.contains(QString("measurement %1 printed at ").arg(id)));
    EXPECT_TRUE(alterada.out.contains(": CHANGED since:\n  vehicle temperature: 3 -> 9\n"
                                      "  results (chilled, frozen domestic, frozen export): ARR -> RRR\n"
                                      "  1 change recorded since printing; see: vorel-afericao history --id "
                                      + QString::number(id) + "\n"))
        << alterada.out.toStdString();

    // Changed back: the values hold again, the history still tells.
    server->exec(QString("update vorel_fro.equipamento_ctl_temperatura set temperatura_veiculo = 3"
                         " where id_equipamento_ctl_temperatura = %1").arg(id));
    const Saida devolvida = verifica(texto);
    EXPECT_EQ(devolvida.status, 0);
    EXPECT_TRUE(devolvida.out.contains("unchanged since in what the certificate shows; 2 changes recorded since printing"))
        << devolvida.out.toStdString();

    // A user who may not use its company learns nothing of it.
    const int daEmpresa4 = valor("select min(id_equipamento_ctl_temperatura) from vorel_fro.equipamento_ctl_temperatura"
                                 " where codigo_empresa = 4").toInt();
    const QString texto4 = certificado(daEmpresa4, server->conninfo());
    const Saida consulta = verifica(texto4, "vorel_consulta");
    EXPECT_EQ(consulta.status, 1);
    EXPECT_TRUE(consulta.out.contains(": not found among the measurements of the companies you may use\n"))
        << consulta.out.toStdString();

    server->exec(QString("delete from vorel_fro.equipamento_ctl_temperatura where id_equipamento_ctl_temperatura = %1")
                     .arg(id));
    const Saida excluida = verifica(texto);
    EXPECT_EQ(excluida.status, 1);
    EXPECT_TRUE(excluida.out.contains(": DELETED since; 3 changes recorded since printing; see: vorel-afericao history --id "))
        << excluida.out.toStdString();
}
