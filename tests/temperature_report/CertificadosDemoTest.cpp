// The certificate of every demo measurement, written headlessly to PDF and
// read back with `pdftotext -bbox`: where each word landed on the paper.
#include "CertificadoFixture.h"
#include "db/Query.h"
#include "modules/temperature/MeasurementSql.h"
#include "modules/temperature/RelatorioAfericao.h"
#include "report/TextMeasure.h"
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <deque>
#include <memory>

using namespace vorel::report;

namespace {

constexpr double kPtPorMm = 72.0 / 25.4;
constexpr double kFolga = 0.5;  // pt: rounding between the engine and the PDF reader

struct Palavra {
    QRectF caixa;  // pt, from the page's top-left corner
    QString texto;
};

struct Pagina {
    QSizeF tamanho;  // pt
    QList<Palavra> palavras;
};

// pdftotext's word boxes of a PDF, read in the background while the next
// certificate is written.
class LeituraPdf {
public:
    explicit LeituraPdf(const QString& arquivo)
    {
        processo_.start("pdftotext", {"-bbox", "-enc", "UTF-8", arquivo, "-"});
    }
    QList<Pagina> paginas()
    {
        EXPECT_TRUE(processo_.waitForFinished(30000));
        const QString html = QString::fromUtf8(processo_.readAllStandardOutput());
        static const QRegularExpression pagina(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
        static const QRegularExpression palavra(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
        QList<Pagina> paginas;
        for (const QString& trecho : html.split("</page>")) {
            const auto m = pagina.match(trecho);
            if (!m.hasMatch()) continue;
            Pagina pg{QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}};
            for (auto i = palavra.globalMatch(trecho); i.hasNext();) {
                const auto w = i.next();
                pg.palavras << Palavra{QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                              QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())),
                                       w.captured(5).replace("&amp;", "&").replace("&apos;", "'").replace("&quot;", "\"")};
            }
            paginas << pg;
        }
        return paginas;
    }

private:
    QProcess processo_;
};

// What a certificate printed, as the database gave it.
struct Esperado {
    int id;
    QMap<QString, QString> faixas;  // DESCRICAO_TEMP_* -> text
    bool temperatura;               // some temperature printed (with one decimal)
};

// What is wrong with one certificate's page, as readable lines.
QStringList defeitos(const Pagina& pagina, const Report& relatorio, const Esperado& esperado, const QChar separador)
{
    QStringList erros;
    const double margem = relatorio.marginsMm.left() * kPtPorMm;
    const QRectF impressa(margem, margem, pagina.tamanho.width() - 2 * margem, pagina.tamanho.height() - 2 * margem);
    static const QRegularExpression colado(R"(^\p{L}[\p{L} ]*:\S)");
    static const QRegularExpression decimal(R"(\d([.,])\d)");
    int decimais = 0;
    for (const Palavra& p : pagina.palavras) {
        if (!impressa.adjusted(-kFolga, -kFolga, kFolga, kFolga).contains(p.caixa))
            erros << QStringLiteral("past the printable area: \"%1\"").arg(p.texto);
        if (colado.match(p.texto).hasMatch()) erros << QStringLiteral("caption run into its value: \"%1\"").arg(p.texto);
        // The signed text under "Autenticidade" has one fixed form, a dot whatever the language.
        if (p.texto.startsWith(QLatin1String("temp="))) continue;
        for (auto i = decimal.globalMatch(p.texto); i.hasNext();) {
            ++decimais;
            if (i.next().captured(1) != separador) erros << QStringLiteral("other decimal separator: \"%1\"").arg(p.texto);
        }
    }
    if (esperado.temperatura && decimais == 0) erros << "no decimal number at all";
    // Words on a line stand at least about a blank apart (a blank is some 2 pt
    // in these fonts): a caption never runs into its value.
    for (const Palavra& a : pagina.palavras) {
        const Palavra* seguinte = nullptr;
        for (const Palavra& b : pagina.palavras)
            if (&a != &b && std::abs(a.caixa.top() - b.caixa.top()) < 1 && b.caixa.left() >= a.caixa.left()
                && (!seguinte || b.caixa.left() < seguinte->caixa.left()))
                seguinte = &b;
        if (seguinte && seguinte->caixa.left() - a.caixa.right() < 1.5)
            erros << QStringLiteral("\"%1\" runs into \"%2\"").arg(a.texto, seguinte->texto);
    }

    // Every value of the header prints whole inside its box.
    for (const auto& elemento : relatorio.band(BandKind::PageHeader)->elements()) {
        const auto* campo = dynamic_cast<const ReportDataField*>(elemento.get());
        if (!campo) continue;
        const QRectF caixa(margem + campo->left * kPtPorMm, margem + campo->top * kPtPorMm, campo->width * kPtPorMm,
                           lineHeightMm(campo->font) * kPtPorMm);
        QStringList impressas;
        for (const Palavra& p : pagina.palavras) {
            const double meio = p.caixa.center().y();
            if (meio < caixa.top() || meio > caixa.bottom() || p.caixa.left() < caixa.left() - kFolga) continue;
            if (p.caixa.left() >= caixa.right()) continue;
            impressas << p.texto;
            if (p.caixa.right() > caixa.right() + kFolga)
                erros << QStringLiteral("%1 past its box: \"%2\"").arg(campo->fieldName, p.texto);
        }
        if (esperado.faixas.contains(campo->fieldName) && impressas.join(' ') != esperado.faixas[campo->fieldName])
            erros << QStringLiteral("%1 printed as \"%2\"").arg(campo->fieldName, impressas.join(' '));
    }
    return erros;
}

// Every measurement of the demo data in two locales: whatever its texts, the
// certificate keeps them inside the paper's printable area and inside their
// boxes, no caption runs into its value, and every number with decimals uses
// the locale's one separator.
TEST_F(CertificadoTest, TodasAsAfericoesDoDemoSaemInteirasNaFolha)
{
    TQuery todas;
    todas.DatabaseName = "Check";
    todas.SQL.setText("select id_equipamento_ctl_temperatura id, codigo_empresa empresa "
                      "from vorel_fro.equipamento_ctl_temperatura order by 1");
    todas.Open();
    ASSERT_GE(todas.RecordCount(), 400);
    QTemporaryDir pasta;
    for (const QLocale& local : {QLocale(QLocale::Portuguese, QLocale::Brazil), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(local.name().toStdString());
        QLocale::setDefault(local);
        db.Close();  // the session takes the locale when it connects again
        TRelatorioAfericao relatorio;
        int comDefeito = 0;
        auto confere = [&](std::pair<Esperado, std::unique_ptr<LeituraPdf>>& lido) {
            const QList<Pagina> paginas = lido.second->paginas();
            QStringList erros = paginas.size() == 1 ? defeitos(paginas[0], relatorio.ppRelatorio, lido.first,
                                                               local.decimalPoint().at(0))
                                                    : QStringList{QStringLiteral("%1 pages").arg(paginas.size())};
            // A few certificates tell enough; the count tells the rest.
            if (!erros.isEmpty() && ++comDefeito <= 5)
                ADD_FAILURE() << "measurement " << lido.first.id << ": " << erros.join("; ").toStdString();
        };
        std::deque<std::pair<Esperado, std::unique_ptr<LeituraPdf>>> lendo;
        for (todas.First(); !todas.Eof(); todas.Next()) {
            const int id = int(todas.FieldByName("id").AsInteger());
            ASSERT_TRUE(relatorio.Abre(MeasurementSql::medicao(), todas.FieldByName("empresa").AsFloat(),
                                       MeasurementSql::Todas, id)) << id;
            const QString arquivo = pasta.filePath(QStringLiteral("%1-%2.pdf").arg(local.name()).arg(id));
            relatorio.ppRelatorio.writePdf(arquivo);
            Esperado esperado{id, {}, false};
            for (const char* faixa : {"DESCRICAO_TEMP_RESFRIADO", "DESCRICAO_TEMP_CONGELADO_MI", "DESCRICAO_TEMP_CONGELADO_ME"})
                esperado.faixas[faixa] = normaliza(relatorio.Q_Relatorio.FieldByName(faixa).AsString());
            esperado.temperatura = !relatorio.Q_Relatorio.FieldByName("TEMPERATURA_VEICULO").IsNull()
                                   || !relatorio.Q_Relatorio.FieldByName("TEMPERATURA_TERMOMETRO").IsNull();
            lendo.emplace_back(esperado, std::make_unique<LeituraPdf>(arquivo));
            if (lendo.size() > 4) {
                confere(lendo.front());
                lendo.pop_front();
            }
        }
        for (auto& lido : lendo) confere(lido);
        EXPECT_EQ(comDefeito, 0) << "of " << todas.RecordCount();
    }
}

}  // namespace
