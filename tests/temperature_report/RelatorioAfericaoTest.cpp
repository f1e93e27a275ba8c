/*
 * Prints the temperature certificate of measurements from the demo database and checks what comes
 * out. Each test picks a measurement with plain SQL, opens a TRelatorioAfericao on it with Abre,
 * and then takes one of two paths. writePdf followed by textoPdf checks the text as read from the
 * paper, while generate gives a ReportDocument whose placed items expose lines, sizes and images
 * that text cannot show. Abre has to come before either path, because it fills the Q_Relatorio
 * dataset the report prints from. The company of the session is set separately from the company
 * passed to Abre, and the tests use that difference.
 */
#include "CertificadoFixture.h"
#include "data/Contexto.h"
#include "db/Query.h"
#include "modules/temperature/MeasurementSql.h"
#include "modules/temperature/RelatorioAfericao.h"
#include <QTemporaryDir>

using namespace vorel::report;

namespace {

// Each part found after the previous one.
void emOrdem(const QString& texto, const QStringList& partes)
{
    // The search position only moves forward, so a caption that occurs twice has to be found again
    // further on. "Aferição" is an example: it opens the title and later stands alone as a section
    // heading, and the second search starts long after the title.
    qsizetype pos = 0;
    for (const QString& parte : partes) {
        const QString procurado = normaliza(parte);
        // An empty text is found at any position, so an expectation that came back empty would
        // pass without checking anything. A failed ASSERT leaves this helper only; the calling
        // test goes on with its remaining checks.
        ASSERT_FALSE(procurado.isEmpty()) << "empty expectation after position " << pos;
        const qsizetype achado = texto.indexOf(procurado, pos);
        ASSERT_GE(achado, 0) << "\"" << procurado.toStdString() << "\" not found after: "
                             << texto.mid(pos, 160).toStdString();
        pos = achado + procurado.size();
    }
}

// Finds the first item with this element name, by page, then band, then item, and gives null when
// there is none. The pointer leads into the document passed in, so that document must outlive its
// use.
const PlacedItem* item(const ReportDocument& doc, const QString& nome)
{
    for (const ReportPage& page : doc.pages)
        for (const PlacedBand& band : page.bands)
            for (const PlacedItem& i : band.items)
                if (i.elementName == nome) return &i;
    return nullptr;
}

}  // namespace

TEST_F(CertificadoTest, PdfHoldsEveryLabelAndValueInOrder)
{
    const int id = medicaoExemplo();
    // The common tail of the control queries: base() puts "select" and one expression in front of
    // it. Joining with "using" leaves a single codigo_empresa, so that column needs no table
    // prefix.
    const QString onde = QStringLiteral(" from vorel_fro.equipamento_ctl_temperatura c"
                                        " join vorel_ven.parametros p using (codigo_empresa)"
                                        " where id_equipamento_ctl_temperatura = %1").arg(id);
    const int empresa = valor("select codigo_empresa" + onde).toInt();
    empresaDaSessao(empresa);

    TRelatorioAfericao r;
    ASSERT_TRUE(r.Abre(MeasurementSql::medicao(), empresa, MeasurementSql::Todas, id));
    // campo() takes the expected text from the report's own row, so it tests the printing and not
    // the query, and it works only after Abre. base() asks the database again, for values whose
    // format the report has to produce itself.
    auto campo = [&](const char* nome) { return r.Q_Relatorio.FieldByName(nome).AsString(); };
    auto base = [&](const char* expressao) { return valor(QString("select ") + expressao + onde).toString(); };
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("certificado.pdf");
    // A fixed print time makes the footer predictable: 3 February 2026, 04:05:06 has to appear as
    // "03/02/2026 04:05:06".
    r.ppRelatorio.printDateTime = QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6));
    r.ppRelatorio.writePdf(pdf);
    const QString texto = textoPdf(pdf);

    // The parts stand in reading order, each caption followed by its value. The validity is the
    // check date plus the company's inspection interval: a check on 10/01/2026 with 30 days would
    // print 09/02/2026.
    emOrdem(texto, {
        "Aferição Temperatura Veicular",
        "Data:", base("to_char(data_conferencia, 'DD/MM/YYYY')"),
        "Veículo:", campo("DESCRICAO_EQUIPAMENTO"),
        "Transportadora:", campo("P_RAZAO_TRANSPORTADORA"),
        "Motorista:", campo("P_NOME_MOTORISTA"),
        "Horímetro:", base("odometro_horimetro"),
        "Marca Equipamento:", base("marca_equipamento_frio"),
        "Aferição",
        "Horário de Finalização:", base("to_char(data_hora_finalizacao, 'HH24:MI:SS')"),
        "Temperatura Final do Veículo:", "3,0 Cº",
        "Temperatura Final do Termômetro:", br.toString(base("temperatura_termometro").toDouble(), 'f', 1) + " Cº",
        "Laudo Final",
        "Resfriado Mercado Interno:", campo("STATUS_RESFRIADO"), campo("DESCRICAO_TEMP_RESFRIADO"),
        "Congelado Mercado Interno", campo("STATUS_CONGELADO_MI"), campo("DESCRICAO_TEMP_CONGELADO_MI"),
        "Congelado Mercado Externo:", campo("STATUS_CONGELADO_ME"), campo("DESCRICAO_TEMP_CONGELADO_ME"),
        "Validade:", base("to_char(data_conferencia + quantidade_dias_inspecao, 'DD/MM/YYYY')"),
        "Observação", base("observacao"),
        "TARVOLEN - Software", "Usuário:", "vorel_admin", "Emissão:", "03/02/2026 04:05:06", "Página 1",
    });
    // This one caption prints without a colon. The ordered search above would accept it with a
    // colon too, since it looks for a part of the text, so the form with the colon is ruled out
    // here.
    EXPECT_FALSE(texto.contains("Congelado Mercado Interno:"));
    EXPECT_FALSE(texto.contains("NomeUsuario"));
    EXPECT_FALSE(texto.contains("Página 2"));
}

// The readings print with every digit the server holds (the temperatures with the
// one decimal place of their format, rounded from their own digits), and NaN as
// such, never as an empty value.
TEST_F(CertificadoTest, ReadingsPrintWithEveryDigit)
{
    const int id = valor("select max(id_equipamento_ctl_temperatura) from vorel_fro.equipamento_ctl_temperatura"
                         " where codigo_empresa = 1 and sequencial_transportadora is not null").toInt();
    // As it was, to be put back: numbers as SQL literals.
    const QString antes = valor(QStringLiteral("select concat_ws(';', coalesce(CAST(odometro_horimetro AS text), 'null'),"
                                               " coalesce(CAST(temperatura_veiculo AS text), 'null'),"
                                               " coalesce(CAST(temperatura_termometro AS text), 'null'))"
                                               " from vorel_fro.equipamento_ctl_temperatura"
                                               " where id_equipamento_ctl_temperatura = %1").arg(id)).toString();
    // The first odometer has 23 digits and the second 30 decimal places, more than a double can
    // carry, so a detour through floating point would show. The temperatures check rounding of
    // exact halves away from zero: -18.25 gives -18,3 and 2.25 gives 2,3, where rounding to even
    // would give -18,2 and 2,2.
    const struct {
        const char *odometro, *veiculo, *termometro;
        QStringList impresso;
    } casos[] = {
        {"12345678901234567890123", "123456789.123456789", "-18.25",
         {"Horímetro: 12345678901234567890123", "Temperatura Final do Veículo: 123456789,1 Cº",
          "Temperatura Final do Termômetro: -18,3 Cº"}},
        {"0.000000000000000000000000000001", "2.25", "NaN",
         {"Horímetro: 0,000000000000000000000000000001", "Temperatura Final do Veículo: 2,3 Cº",
          "Temperatura Final do Termômetro: NaN"}},
    };
    empresaDaSessao(1);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.odometro);
        // "returning 1" gives the update a result row, so it can go through valor like a query.
        // The values are quoted because PostgreSQL takes NaN for a number only as a quoted text.
        // The id is filled in by a second arg call, after the three texts.
        valor(QStringLiteral("update vorel_fro.equipamento_ctl_temperatura set odometro_horimetro = '%1',"
                             " temperatura_veiculo = '%2', temperatura_termometro = '%3'"
                             " where id_equipamento_ctl_temperatura = %4 returning 1")
                  .arg(c.odometro, c.veiculo, c.termometro)
                  .arg(id));
        TRelatorioAfericao r;
        ASSERT_TRUE(r.Abre(MeasurementSql::medicao(), 1, MeasurementSql::Todas, id));
        QTemporaryDir dir;
        r.ppRelatorio.writePdf(dir.filePath("certificado.pdf"));
        const QString texto = textoPdf(dir.filePath("certificado.pdf"));
        // EXPECT instead of ASSERT, so one run reports every part that is missing.
        for (const QString& parte : c.impresso) EXPECT_TRUE(texto.contains(parte)) << parte.toStdString();
    }
    // The pieces come back in the order concat_ws joined them: odometer, vehicle, thermometer.
    // They go into the statement unquoted, so a saved "null" becomes a real SQL null again.
    const QStringList valores = antes.split(';');
    valor(QStringLiteral("update vorel_fro.equipamento_ctl_temperatura set odometro_horimetro = %1,"
                         " temperatura_veiculo = %2, temperatura_termometro = %3"
                         " where id_equipamento_ctl_temperatura = %4 returning 1")
              .arg(valores.value(0), valores.value(1), valores.value(2))
              .arg(id));
}

TEST_F(CertificadoTest, LongObservationGrowsInsteadOfBeingCut)
{
    // The measurement is found by how its observation begins, so the test does not depend on a
    // fixed identifier.
    const int id = valor("select id_equipamento_ctl_temperatura from vorel_fro.equipamento_ctl_temperatura"
                         " where observacao like 'Observação longa%'").toInt();
    const int empresa = valor(QString("select codigo_empresa from vorel_fro.equipamento_ctl_temperatura"
                                      " where id_equipamento_ctl_temperatura = %1").arg(id)).toInt();
    TRelatorioAfericao r;
    ASSERT_TRUE(r.Abre(MeasurementSql::medicao(), empresa, MeasurementSql::Todas, id));
    const ReportDocument doc = r.ppRelatorio.generate();
    ASSERT_EQ(doc.pageCount(), 1);
    const PlacedItem* memo = item(doc, "ppDBMemoObservacao");
    ASSERT_TRUE(memo);
    // The wrapped lines are joined again before counting, since a sentence may be split over two
    // lines. The stored text repeats the sentence 12 times, so a lower count means that text was
    // cut.
    EXPECT_EQ(normaliza(memo->lines.join(' ')).count("Observação longa para conferir a quebra de linha do relatório."), 12);
    // More lines than the designed 16.4 mm hold, and the box is tall enough for all.
    EXPECT_GT(memo->lines.size() * memo->lineHeightMm, 16.4);
    // The small allowance absorbs floating point error when the box height equals the number of
    // lines times the line height.
    EXPECT_GE(memo->rect.height() + 1e-6, memo->lines.size() * memo->lineHeightMm);
}

// The logo is the session's current company's, read once for the life of the
// report set; the user is read at every print.
TEST_F(CertificadoTest, LogoReadOnceUserReadOnEveryPrint)
{
    conecta("vorel_operador");
    empresaDaSessao(1);
    const std::optional<QImage> logo = LogotipoEmpresa();
    ASSERT_TRUE(logo && !logo->isNull());
    // The measurement belongs to company 2 while the session is on company 1, so a logo taken from
    // the measurement's company would be noticed.
    const int id = valor("select min(id_equipamento_ctl_temperatura) from vorel_fro.equipamento_ctl_temperatura"
                         " where codigo_empresa = 2 and sequencial_transportadora is not null").toInt();

    TRelatorioAfericao r;
    ASSERT_TRUE(r.Abre(MeasurementSql::medicao(), 2, MeasurementSql::Todas, id));
    ReportDocument primeiro = r.ppRelatorio.generate();
    ASSERT_EQ(primeiro.pageCount(), 1);
    EXPECT_TRUE(item(primeiro, "ppLogoEmpresa")->image == *logo);
    EXPECT_EQ(item(primeiro, "pplblNomeUsuario")->lines, QStringList{"vorel_operador"});

    // A new session on another company: a fresh read would find another logo.
    conecta("vorel_consulta");
    empresaDaSessao(3);
    const std::optional<QImage> outro = LogotipoEmpresa();
    // The two logos have to differ, otherwise the comparison with the first one below could not
    // tell a kept logo from a fresh one.
    ASSERT_TRUE(outro && !(*outro == *logo));
    // The same report object is opened again: it must keep the logo of company 1 but show the new
    // login name.
    ASSERT_TRUE(r.Abre(MeasurementSql::medicao(), 2, MeasurementSql::Todas, id));
    ReportDocument segundo = r.ppRelatorio.generate();
    EXPECT_TRUE(item(segundo, "ppLogoEmpresa")->image == *logo);
    EXPECT_EQ(item(segundo, "pplblNomeUsuario")->lines, QStringList{"vorel_consulta"});

    TRelatorioAfericao novo;
    ASSERT_TRUE(novo.Abre(MeasurementSql::medicao(), 2, MeasurementSql::Todas, id));
    // A new report object reads the logo anew and finds that of company 3. The temporary document
    // lives until the end of the whole expression, long enough for the comparison.
    EXPECT_TRUE(item(novo.ppRelatorio.generate(), "ppLogoEmpresa")->image == *outro);

    // A company without a logo leaves the area blank.
    empresaDaSessao(4);
    TRelatorioAfericao semLogo;
    ASSERT_TRUE(semLogo.Abre(MeasurementSql::medicao(), 2, MeasurementSql::Todas, id));
    // The logo item is still placed on the page; only its image is null.
    EXPECT_TRUE(item(semLogo.ppRelatorio.generate(), "ppLogoEmpresa")->image.isNull());
}

// Q_Relatorio asks for the noted measurement within what the list's statement,
// company and scope allow; without a row the certificate has no page.
TEST_F(CertificadoTest, ReportQueryFollowsTheListsStatementCompanyAndScope)
{
    // The lowest identifier with a carrier whose vehicle has a later measurement. For a vehicle
    // measured as 12 and 40, 12 qualifies and 40 does not.
    const QString superada =
        "select min(c.id_equipamento_ctl_temperatura) from vorel_fro.equipamento_ctl_temperatura c"
        " where c.sequencial_transportadora is not null and exists (select 1 from vorel_fro.equipamento_ctl_temperatura d"
        "  where d.codigo_equipamento = c.codigo_equipamento and d.id_equipamento_ctl_temperatura > c.id_equipamento_ctl_temperatura)";
    const QString exemplo = QString::number(medicaoExemplo());
    struct Caso {
        const char* nome;
        QString idSql;
        bool outraEmpresa;
        int escopo;
        QString placaDaLista;  // the list was last searched for this plate
        bool imprime;
    };
    // The same older measurement is refused under the scope of the latest per plate and printed
    // under the scope of all, so only the scope decides. The plate ZZZ-9999 of the second case
    // must not keep the certificate from printing.
    const Caso casos[] = {
        {"listed", "select " + exemplo, false, MeasurementSql::Todas, {}, true},
        {"list narrowed to another plate", "select " + exemplo, false, MeasurementSql::Todas, "ZZZ-9999", true},
        {"another company picked", "select " + exemplo, true, MeasurementSql::Todas, {}, false},
        {"no longer the latest", superada, false, MeasurementSql::UltimaPorPlaca, {}, false},
        {"older one, scope all", superada, false, MeasurementSql::Todas, {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int id = valor(c.idSql).toInt();
        int empresa = valor(QString("select codigo_empresa from vorel_fro.equipamento_ctl_temperatura"
                                    " where id_equipamento_ctl_temperatura = %1").arg(id)).toInt();
        // Moves to another company within 1 to 4: 1 becomes 2, 3 becomes 4, and 4 wraps round to
        // 1.
        if (c.outraEmpresa) empresa = empresa % 4 + 1;

        TQuery MainTable;
        MainTable.DatabaseName = "Data_Base";
        // Prepares the list's query as a search would, then hands Abre only its statement lines.
        // The plate travels in the preparation and is not passed to Abre.
        MainTable.SQL.Assign(MeasurementSql::medicao());
        MeasurementSql::preparaPesquisa(MainTable, empresa, c.escopo, c.placaDaLista);

        TRelatorioAfericao r;
        EXPECT_EQ(r.Abre(MainTable.SQL.lines(), empresa, c.escopo, id), c.imprime);
        // The row's identifier is compared only when a row is expected.
        if (c.imprime) {
            EXPECT_EQ(r.Q_Relatorio.FieldByName("id_equipamento_ctl_temperatura").AsInteger(), id);
        }
        EXPECT_EQ(r.ppRelatorio.generate().pageCount(), c.imprime ? 1 : 0);
    }
}
