/*
 * Checks the measurement statements against a real server: the columns and texts they derive, the
 * scopes and filters, the refusals of the database, and the insert, update and delete. The first
 * tests compare the fixture's rows with values written by hand. A later one restates the
 * classification as small C++ functions and applies them to each row listed for nine companies, so
 * that the SQL and the rules are worked out separately and then compared. The tests share one
 * database, so those that change rows or the default locale restore them before they end.
 */
#include "MeasurementFixture.h"
#include "modules/temperature/Classificacao.h"
#include "modules/temperature/MeasurementSql.h"
#include "db/Errors.h"
#include "db/UpdateSQL.h"
#include <QLocale>
#include <optional>

namespace {

// These three texts repeat the bounds of company 50 in the fixture, 0 to 7, -18 to -12 and -25 to
// -15, and have to change along with them.
const QString kResfriado = "Temperatura esperada de 0 à 7 Cº";
const QString kCongeladoMI = "Temperatura esperada de -18 à -12 Cº";
const QString kCongeladoME = "Temperatura esperada de -25 à -15 Cº";

QString variacao(const char* numero) { return QString("Variação: %1 Cº").arg(numero); }

}  // namespace

TEST_F(MeasurementTest, ColumnsAreTheTableFollowedByTheDerivedOnesInOrder)
{
    auto q = lista(50, MeasurementSql::Todas);
    const QStringList esperadas = {
        "id_equipamento_ctl_temperatura", "codigo_empresa", "codigo_equipamento", "tipo_equipamento",
        "data_conferencia", "sequencial_transportadora", "codigo_motorista", "nome_motorista",
        "odometro_horimetro", "marca_equipamento_frio", "data_hora_finalizacao", "temperatura_veiculo",
        "temperatura_termometro", "observacao",
        "razao_social", "quantidade_dias_inspecao", "data_proxima_acao", "status", "status_icone_acao",
        "codigo_funcionario", "razao_transportadora", "placa", "descricao_equipamento",
        "descricao_tipo_equipamento", "icone_resultado", "descricao_temp_resfriado_temp",
        "descricao_temp_congelado_mi_t", "descricao_temp_congelado_me_t", "temperatura_resfriado_ini",
        "temperatura_resfriado_fim", "temperatura_congelado_mi_ini", "temperatura_congelado_mi_fim",
        "temperatura_congelado_me_ini", "temperatura_congelado_me_fim", "status_resfriado",
        "status_congelado_mi", "status_congelado_me", "p_nome_motorista", "p_razao_transportadora",
        "hora_finalizacao", "variacao_temp_resfriado", "variacao_temp_congelado_mi",
        "variacao_temp_congelado_me", "descricao_temp_resfriado", "descricao_temp_congelado_mi",
        "descricao_temp_congelado_me"};
    // Comparing the whole list checks names, number and order together, so a column that is added
    // or moved in the statement fails here until this list follows.
    EXPECT_EQ(q->FieldNames(), esperadas);
}

TEST_F(MeasurementTest, ClassifiesEachTemperatureAgainstTheThreeRanges)
{
    // One expected row: the overall status and icon, the result for each range, then the deviation
    // from each range. The temperature serves as a label for failures; the row itself is found by
    // id.
    struct Caso {
        int id;
        const char* temperatura;
        QString status;
        int icone;
        QString resfriado, congeladoMI, congeladoME;
        QVariant variacaoResfriado, variacaoMI, variacaoME;
    };
    const QString A = "Aprovado", R = "Reprovado";
    // A null variant stands for no deviation: the temperature is inside the range, or there is
    // none.
    const QVariant nenhuma;
    const Caso casos[] = {
        {900001, "4", "Aprovado Resfriado - MI", 2, A, R, R, nenhuma, variacao("-16"), variacao("-19")},
        {900002, "-16", "Aprovado Congelado - MI/ME", 2, R, A, A, variacao("-16"), nenhuma, nenhuma},
        {900003, "-13", "Aprovado Congelado - MI", 2, R, A, R, variacao("-13"), nenhuma, variacao("-2")},
        {900004, "-20", "Aprovado Congelado - ME", 2, R, R, A, variacao("-20"), variacao("2"), nenhuma},
        {900005, "-10", "Reprovado", 0, R, R, R, variacao("-10"), variacao("-2"), variacao("-5")},
        // On a bound: approved; on the first bound the deviation reads 0 all the same.
        {900006, "0", "Aprovado Resfriado - MI", 2, A, R, R, variacao("0"), variacao("-12"), variacao("-15")},
        {900007, "7", "Aprovado Resfriado - MI", 2, A, R, R, nenhuma, variacao("-19"), variacao("-22")},
        {900008, "-18", "Aprovado Congelado - MI/ME", 2, R, A, A, variacao("-18"), variacao("0"), nenhuma},
        {900009, "-12", "Aprovado Congelado - MI", 2, R, A, R, variacao("-12"), nenhuma, variacao("-3")},
        {900010, "-25", "Aprovado Congelado - ME", 2, R, R, A, variacao("-25"), variacao("7"), variacao("0")},
        {900011, "-1", "Reprovado", 0, R, R, R, variacao("-1"), variacao("-11"), variacao("-14")},
        {900012, "8", "Reprovado", 0, R, R, R, variacao("1"), variacao("-20"), variacao("-23")},
        {900013, "null", "Reprovado", 0, R, R, R, nenhuma, nenhuma, nenhuma},
        {900014, "-12.5", "Aprovado Congelado - MI", 2, R, A, R, variacao("-12.5"), nenhuma, variacao("-2.5")},
        {900015, "7.5", "Reprovado", 0, R, R, R, variacao("0.5"), variacao("-19.5"), variacao("-22.5")},
    };
    auto q = lista(50, MeasurementSql::Todas);
    const auto linhas = porId(*q);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("t = ") + c.temperatura);
        // The check has to come first, because at() throws on a missing id and the failure would
        // no longer name the case.
        ASSERT_TRUE(linhas.count(c.id));
        const QVariantMap& l = linhas.at(c.id);
        EXPECT_EQ(l["status"].toString(), c.status);
        EXPECT_EQ(l["icone_resultado"].toInt(), c.icone);
        EXPECT_EQ(l["status_resfriado"].toString(), c.resfriado);
        EXPECT_EQ(l["status_congelado_mi"].toString(), c.congeladoMI);
        EXPECT_EQ(l["status_congelado_me"].toString(), c.congeladoME);
        // Compared as variants and not as text, so that a missing deviation cannot pass for an
        // empty string.
        EXPECT_EQ(l["variacao_temp_resfriado"], c.variacaoResfriado);
        EXPECT_EQ(l["variacao_temp_congelado_mi"], c.variacaoMI);
        EXPECT_EQ(l["variacao_temp_congelado_me"], c.variacaoME);
        EXPECT_EQ(l["descricao_temp_resfriado_temp"].toString(), kResfriado);
        EXPECT_EQ(l["descricao_temp_congelado_mi_t"].toString(), kCongeladoMI);
        EXPECT_EQ(l["descricao_temp_congelado_me_t"].toString(), kCongeladoME);
        // A missing deviation leaves the two spaces at the end.
        EXPECT_EQ(l["descricao_temp_resfriado"].toString(), kResfriado + "  " + c.variacaoResfriado.toString());
        EXPECT_EQ(l["descricao_temp_congelado_mi"].toString(), kCongeladoMI + "  " + c.variacaoMI.toString());
        EXPECT_EQ(l["descricao_temp_congelado_me"].toString(), kCongeladoME + "  " + c.variacaoME.toString());
    }
}

TEST_F(MeasurementTest, FrozenRangesInMixedOrientationNeverApproveBoth)
{
    // t = -16 lies in both frozen ranges of companies 51 and 52.
    const auto mista = porId(*lista(51, MeasurementSql::Todas));
    // Company 51 stores -18 to -12 and -15 to -25. Read as stored, -16 fits the first but not the
    // second; read backwards, it fits the second but not the first. The joint status needs both
    // ranges to fit in the same reading, so MI alone is reported, although the export range's own
    // column still says Aprovado.
    ASSERT_TRUE(mista.count(900501));
    EXPECT_EQ(mista.at(900501)["status"].toString(), "Aprovado Congelado - MI");
    EXPECT_EQ(mista.at(900501)["status_congelado_me"].toString(), "Aprovado");

    const auto invertidas = porId(*lista(52, MeasurementSql::Todas));
    // Company 52 stores both ranges high to low, -12 to -18 and -15 to -25, so -16 fits both when
    // read backwards and the joint status applies.
    ASSERT_TRUE(invertidas.count(900502));
    EXPECT_EQ(invertidas.at(900502)["status"].toString(), "Aprovado Congelado - MI/ME");
}

TEST_F(MeasurementTest, ActionIconFollowsTheElapsedShareOfTheInterval)
{
    struct Caso { int id; int icone; QVariant proxima; };
    // The next action is the measurement date plus the 200 days of company 50: 159 days ago gives
    // a date 41 days ahead. The icon changes at 80 % of the interval and again just above 99 %,
    // hence the pairs 159/160 and 198/199.
    const Caso casos[] = {
        {900101, 1, hoje.addDays(-159 + 200)},  // 79.5 %
        {900102, 2, hoje.addDays(-160 + 200)},  // 80 %
        {900103, 2, hoje.addDays(-198 + 200)},  // 99 %
        {900104, 3, hoje.addDays(-199 + 200)},  // 99.5 %
        {900105, 3, hoje},                      // 100 %
        {900106, 1, hoje.addDays(5 + 200)},     // dated after today
        {900107, 3, QVariant()},                // no date
    };
    const auto linhas = porId(*lista(50, MeasurementSql::Todas));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(linhas.count(c.id));
        EXPECT_EQ(linhas.at(c.id)["status_icone_acao"].toInt(), c.icone);
        // A null next action converts to an invalid QDate on both sides, and two invalid dates are
        // equal, so the row without a date needs no branch of its own.
        EXPECT_EQ(linhas.at(c.id)["data_proxima_acao"].toDate(), c.proxima.toDate());
    }
    // An interval of 0 days: no division error, the icon of an overdue check.
    const auto zero = porId(*lista(52, MeasurementSql::Todas));
    ASSERT_TRUE(zero.count(900502));
    EXPECT_EQ(zero.at(900502)["status_icone_acao"].toInt(), 3);
}

TEST_F(MeasurementTest, DescriptiveColumns)
{
    const auto linhas = porId(*lista(50, MeasurementSql::Todas));
    // This row has a typed driver name but no driver code; the separator stays even so, which is
    // why the expected text starts with a blank and a dash.
    const QVariantMap& avulso = linhas.at(900001);
    EXPECT_TRUE(avulso["codigo_funcionario"].isNull());
    EXPECT_EQ(avulso["p_nome_motorista"].toString(), " - Avulso");
    EXPECT_EQ(avulso["p_razao_transportadora"].toString(), "1 - Transportes D'Ávila Ltda");
    EXPECT_EQ(avulso["razao_transportadora"].toString(), "Transportes D'Ávila Ltda");
    EXPECT_EQ(avulso["razao_social"].toString(), "Classificação Teste Ltda");
    EXPECT_EQ(avulso["quantidade_dias_inspecao"].toInt(), 200);
    EXPECT_EQ(avulso["placa"].toString(), "TST-0001");
    // The full text would be "Carreta Frigorífica de Teste - Scania R 450 - 2020". The cut falls
    // right after the first dash, which is the thirtieth character.
    EXPECT_EQ(avulso["descricao_equipamento"].toString(), "Carreta Frigorífica de Teste -");  // first 30 characters
    EXPECT_EQ(avulso["descricao_tipo_equipamento"].toString(), "Carreta");
    EXPECT_EQ(avulso["hora_finalizacao"].toString(), "07:08:09");
    EXPECT_EQ(avulso["temperatura_congelado_me_ini"].toDouble(), -25.0);

    // The typed name wins over the registered name of driver 1. Row 900302 has no typed name and
    // falls back to the registered one.
    EXPECT_EQ(linhas.at(900301)["p_nome_motorista"].toString(), "1 - Nome Digitado");
    EXPECT_EQ(linhas.at(900301)["descricao_tipo_equipamento"].toString(), "Truk");
    EXPECT_EQ(linhas.at(900302)["p_nome_motorista"].toString(), QStringLiteral("1 - JOÃO DA SILVA"));  // Qt 6.4 mis-compares "Ã" against a const char*
    EXPECT_EQ(linhas.at(900302)["codigo_funcionario"].toInt(), 1);
    // The type is null in this row, and it reads as Outros, not as an empty text.
    EXPECT_EQ(linhas.at(900302)["descricao_tipo_equipamento"].toString(), "Outros");

    // The vehicle's row keeps the description the list shows: a vehicle changed
    // after its measurements shows the new one, and a make alone still reads as the
    // description the server's function makes.
    server->exec("UPDATE vorel_fro.equipamento SET descricao = 'Baú', marca = 'Volvo', modelo = NULL,"
                 " ano_fabricacao = 2019 WHERE codigo_equipamento = 9001");
    const auto depois = porId(*lista(50, MeasurementSql::Todas));
    EXPECT_EQ(depois.at(900001)["descricao_equipamento"].toString(), QStringLiteral("Baú - Volvo - 2019"));
    // The suite shares the database, so vehicle 9001 goes back to the values the fixture gave it.
    // Otherwise the result of other tests would depend on the order in which they run.
    server->exec("UPDATE vorel_fro.equipamento SET descricao = 'Carreta Frigorífica de Teste', marca = 'Scania',"
                 " modelo = 'R 450', ano_fabricacao = 2020 WHERE codigo_equipamento = 9001");
}

// The description the vehicle row keeps is written with immutable operators; it must
// read as the one the server's function makes (concat_ws), for every mix of missing
// and empty parts.
TEST_F(MeasurementTest, VehicleDescriptionJoinsThePartsPresent)
{
    TQuery q;
    q.DatabaseName = "Data_Base";
    // Missing and empty parts differ: concat_ws skips a null but keeps an empty string. NULLIF
    // drops make and model when their joined text is empty, as with '' and null, but '' and ''
    // join to one blank, which is kept. "is distinct from" also counts a null against a text as a
    // difference, where <> would give null and the filter would pass over it.
    q.SQL.setText(R"SQL(
select count(*) casos,
       count(*) filter (where vorel_fro.descricao_equipamento_texto(d, m, mo, y)
                        is distinct from concat_ws(' - ', d, NULLIF(concat_ws(' ', m, mo), ''), CAST(y AS text))) diferentes
  from (values (null), (''), ('Baú'), ('Carreta Frigorífica de Teste')) a(d),
       (values (null), (''), (' '), ('Scania')) b(m),
       (values (null), (''), ('R 450')) c(mo),
       (values (CAST(null AS smallint)), (CAST(0 AS smallint)), (CAST(2020 AS smallint))) e(y)
)SQL");
    q.Open();
    // 4 descriptions by 4 makes by 3 models by 3 years make 144 combinations. The count shows that
    // the zero below was not reached over an empty set.
    EXPECT_EQ(q.FieldByName("casos").AsInteger(), 144);
    EXPECT_EQ(q.FieldByName("diferentes").AsInteger(), 0);
}

TEST_F(MeasurementTest, ScopesPlatesAndTheSingleMeasurement)
{
    // An empty placa means no plate filter. The expected ids are in ascending order, because ids()
    // sorts what it reads.
    struct Caso { const char* nome; double empresa; int escopo; QString placa; QList<int> ids; };
    // The latest measurement is picked per vehicle across companies, and the company filter
    // applies to the result. Company 51 shows it: a search of everything finds 900402 and 900501,
    // but the latest scope drops 900501, since vehicle 9001 has the later 900502 in company 52.
    const Caso casos[] = {
        // 9001's latest is in company 52, 9002's in company 51: neither is listed for company 50.
        {"latest", 50, MeasurementSql::UltimaPorPlaca, {}, {900404, 900601}},
        {"latest in the other company", 51, MeasurementSql::UltimaPorPlaca, {}, {900402}},
        {"latest by plate", 50, MeasurementSql::UltimaPorPlaca, "TST-0003", {900404}},
        {"all by plate", 50, MeasurementSql::Todas, "TST-0003", {900403, 900404}},
        {"plate with a quote and a percent sign", 50, MeasurementSql::Todas, "AB'C-1%", {900601}},
        {"percent is no wildcard", 50, MeasurementSql::Todas, "%", {}},
        {"prefix and percent", 50, MeasurementSql::Todas, "TST%", {}},
        {"SQL in the plate", 50, MeasurementSql::Todas, "' OR '1'='1", {}},
        {"plate with blanks around is taken as typed", 50, MeasurementSql::Todas, " TST-0003", {}},
        {"blanks only mean no plate", 51, MeasurementSql::Todas, "   ", {900402, 900501}},
        {"unknown company", 77, MeasurementSql::Todas, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto q = lista(c.empresa, c.escopo, c.placa);
        EXPECT_EQ(ids(*q), c.ids);
    }
}

// A measurement needs its vehicle and its carrier; the server refuses it
// otherwise, in the words the error form shows.
TEST_F(MeasurementTest, VehicleAndCarrierAreRequiredByTheDatabase)
{
    // Each case spoils one of the two references and keeps the other valid, so that the message
    // can come from that column alone.
    struct Caso {
        const char* nome;
        QVariant veiculo, transportadora;
        QString mensagem;
    };
    const Caso casos[] = {
        {"no carrier", 9001, QVariant(), "O campo SEQUENCIAL_TRANSPORTADORA é de preenchimento obrigatório."},
        // Row-level security keeps the key's value out of the server's message.
        {"unknown carrier", 9001, 999,
         "O valor informado em SEQUENCIAL_TRANSPORTADORA não está cadastrado em TRANSPORTADORA."},
        {"no vehicle", QVariant(), 1, "O campo CODIGO_EQUIPAMENTO é de preenchimento obrigatório."},
        {"unknown vehicle", 99999, 1,
         "O valor informado em CODIGO_EQUIPAMENTO não está cadastrado em EQUIPAMENTO."},
    };
    // The ids lie outside the fixture's range and go up with each case, so a refusal cannot come
    // from a key already in use.
    int id = 920001;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.Assign(MeasurementSql::insercao());
        q.ParamByName("id_equipamento_ctl_temperatura").setAsInteger(id++);
        q.ParamByName("codigo_empresa").setAsInteger(50);
        q.ParamByName("codigo_equipamento").setValue(c.veiculo);
        q.ParamByName("sequencial_transportadora").setValue(c.transportadora);
        q.ParamByName("temperatura_veiculo").setAsFloat(4);
        QString erro;
        try {
            q.ExecSQL();
        } catch (const EDatabaseError& e) {
            erro = QString::fromUtf8(e.what());
        }
        // An empty text means the insert went through. The test stops there, since there is no
        // message left to translate.
        ASSERT_FALSE(erro.isEmpty()) << "stored";
        // The raw server text goes through vorel.mensagem_erro, and its answer is what gets
        // compared. The raw text is printed on a mismatch, to show whether the server or the
        // translation changed.
        TQuery palavras;
        palavras.DatabaseName = "Data_Base";
        palavras.SQL.setText("select vorel.mensagem_erro(:texto) m");
        palavras.ParamByName("texto").setAsString(erro);
        palavras.Open();
        EXPECT_EQ(palavras.FieldByName("m").AsString(), c.mensagem) << erro.toStdString();
    }
}

// Numbers inside the texts the database builds follow the workstation's
// decimal separator, one case per language of the suite.
TEST_F(MeasurementTest, NumbersInTheTextsFollowTheWorkstationsLocale)
{
    struct Caso {
        QLocale local;
        const char* resfriado;
        const char* congeladoMI;
        const char* congeladoME;
    };
    // The row measures -20.25. Against 0.5 to 7.5 the deviation is -20.25 - 0.5 = -20.75; against
    // -18.5 to -12.5 it is -18.5 + 20.25 = 1.75. It lies inside -25 to -15.25, so the third text
    // ends in the two blanks. The languages differ in nothing but the separator.
    const Caso casos[] = {
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "Temperatura esperada de 0,5 à 7,5 Cº  Variação: -20,75 Cº",
         "Temperatura esperada de -18,5 à -12,5 Cº  Variação: 1,75 Cº", "Temperatura esperada de -25 à -15,25 Cº  "},
        {QLocale(QLocale::Spanish, QLocale::Spain), "Temperatura esperada de 0,5 à 7,5 Cº  Variação: -20,75 Cº",
         "Temperatura esperada de -18,5 à -12,5 Cº  Variação: 1,75 Cº", "Temperatura esperada de -25 à -15,25 Cº  "},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         "Temperatura esperada de 0.5 à 7.5 Cº  Variação: -20.75 Cº",
         "Temperatura esperada de -18.5 à -12.5 Cº  Variação: 1.75 Cº", "Temperatura esperada de -25 à -15.25 Cº  "},
    };
    // A default-constructed QLocale takes the default in force at this moment, which is what the
    // last line of the test puts back.
    const QLocale antes;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.local.name().toStdString());
        // The default must change before the connection is reopened. A session that is already
        // open keeps the separator it was given when it connected.
        QLocale::setDefault(c.local);
        db.Close();  // the next statement connects, and the session takes the locale
        auto linhas = porId(*lista(53, MeasurementSql::Todas));
        ASSERT_TRUE(linhas.count(900701));
        const QVariantMap& l = linhas.at(900701);
        EXPECT_EQ(l["descricao_temp_resfriado"].toString(), QString::fromUtf8(c.resfriado));
        EXPECT_EQ(l["descricao_temp_congelado_mi"].toString(), QString::fromUtf8(c.congeladoMI));
        EXPECT_EQ(l["descricao_temp_congelado_me"].toString(), QString::fromUtf8(c.congeladoME));
        // A new row's texts, written by the client, read the same.
        EXPECT_EQ(Classificacao::faixaEsperada(l["temperatura_resfriado_ini"], l["temperatura_resfriado_fim"]),
                  l["descricao_temp_resfriado_temp"].toString());
    }
    QLocale::setDefault(antes);
}

TEST_F(MeasurementTest, ReportFetchesTheOneMeasurementOfTheScope)
{
    // Measurement 900013 has no temperature, so this also shows that the report does not drop a
    // row for lacking one.
    auto q = relatorio(50, MeasurementSql::Todas, 900013);
    EXPECT_EQ(ids(*q), QList<int>{900013});
    // No longer the latest of its vehicle: nothing in the latest scope.
    EXPECT_EQ(relatorio(50, MeasurementSql::UltimaPorPlaca, 900403)->RecordCount(), 0);
    EXPECT_EQ(ids(*relatorio(50, MeasurementSql::UltimaPorPlaca, 900404)), QList<int>{900404});
}

TEST_F(MeasurementTest, StoredStatementWithEmptyParametersYieldsNoRows)
{
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.Assign(MeasurementSql::medicao());
    EXPECT_EQ(q.Params.Count(), 4);
    // Stored switched on, once per branch, each section whole on its line.
    for (const QString secao : {"F_PLACA", "F_ID_EQUIPAMENTO_CTL_TEMPERATURA"}) {
        // The filter keeps the lines that contain the section's marker. Start and end marker share
        // a line, so two branches give two lines; a section broken over several lines would give
        // more and fail the count.
        const QStringList linhas = MeasurementSql::medicao().filter("/*" + secao + "(");
        EXPECT_EQ(linhas.size(), 2) << secao.toStdString();
        for (const QString& linha : linhas)
            EXPECT_TRUE(linha.trimmed().startsWith("/*" + secao + "(I)*/ AND") && linha.endsWith("/*" + secao + "(F)*/"))
                << linha.toStdString();
    }
    // Opened without assigning a parameter and with the sections still switched on. The statement
    // must still run, and it must not list the fixture's measurements.
    q.Open();
    EXPECT_EQ(q.RecordCount(), 0);
}

namespace {

// The rules of the classification, written from their statement, over one row's own
// columns. A null value is std::nullopt.
using Numero = std::optional<double>;

// Null becomes nullopt so that the rules can tell a missing reading from 0, which is a valid
// temperature.
Numero numero(const TField& f) { return f.IsNull() ? Numero() : Numero(f.AsFloat()); }

// Both ends belong to the range, and a missing value makes the answer false. The order of the
// bounds counts: -16 is not between -15 and -25 here, which is what the joint frozen status relies
// on.
bool entre(Numero t, Numero de, Numero ate) { return t && de && ate && *de <= *t && *t <= *ate; }
// Accepts the bounds in either order, so a range stored as -15 to -25 holds -16 as well.
bool naFaixa(Numero t, Numero a, Numero b) { return entre(t, a, b) || entre(t, b, a); }

// A number as the database writes it into a text: no trailing zeros, the session's
// decimal separator.
QString textoNumero(double n) { return QString::number(n, 'g', 15).replace('.', QLocale().decimalPoint()); }

// The bounds are taken in stored order, unlike in naFaixa. At or under the first, or above the
// second, the difference is counted from that bound, and the bound's own sign decides its
// direction. With -2 to 3, a reading of -5 gives -2 + 5 = 3 and 5 gives 5 - 3 = 2. With 0 to 7, a
// reading of -16 gives -16, while with -18 to -12 a reading of 4 gives -12 - 4 = -16.
QVariant variacaoEsperada(Numero t, Numero a, Numero b)
{
    std::optional<double> d;
    // The first bound itself is included, so a reading equal to it yields 0 and not a missing
    // deviation; the second bound is left out, so 7 in 0 to 7 yields none.
    if (t && a && *t <= *a) d = *a >= 0 ? *t - *a : *a - *t;
    else if (t && b && *t > *b) d = *b >= 0 ? *t - *b : *b - *t;
    return d ? QVariant("Variação: " + textoNumero(*d) + " Cº") : QVariant();
}

// A missing bound leaves its place in the sentence empty, and the words around it stay.
QString faixaEsperada(Numero a, Numero b)
{
    return "Temperatura esperada de " + (a ? textoNumero(*a) : "") + " à " + (b ? textoNumero(*b) : "") + " Cº";
}

// The order of the checks decides where ranges overlap: chilled first, then both frozen ranges
// together, then MI, then ME. A reading that fits both frozen ranges in opposite directions
// therefore ends as MI.
QString resultadoEsperado(Numero t, Numero res[2], Numero mi[2], Numero me[2])
{
    if (naFaixa(t, res[0], res[1])) return "Aprovado Resfriado - MI";
    // Both ranges must hold the reading in the same direction, either as stored or backwards.
    // Using naFaixa here would also accept mixed directions, as in company 51.
    if ((entre(t, mi[0], mi[1]) && entre(t, me[0], me[1])) || (entre(t, mi[1], mi[0]) && entre(t, me[1], me[0])))
        return "Aprovado Congelado - MI/ME";
    if (naFaixa(t, mi[0], mi[1])) return "Aprovado Congelado - MI";
    if (naFaixa(t, me[0], me[1])) return "Aprovado Congelado - ME";
    return "Reprovado";
}

// How much of the interval q has gone by since the measurement, d days ago:
// p = d / q * 100, compared without rounding.
int iconeAcaoEsperado(const QDate& data, const QDate& hoje, const TField& intervalo)
{
    // Without a date or an interval there is no share to work out, and 0 days would mean a
    // division by zero; these cases count as overdue.
    if (data.isNull() || intervalo.IsNull() || intervalo.AsInteger() == 0) return 3;
    // The days are positive for a past date and negative for a future one. A negative interval
    // would reverse the comparisons, so the sign is multiplied back in.
    const qint64 d = data.daysTo(hoje), q = intervalo.AsInteger(), sinal = q > 0 ? 1 : -1;
    // Multiplied out to stay in whole numbers. With 200 days, 159 gives 15900 - 16000, below zero,
    // so icon 1; 160 gives exactly 0 and moves on to icon 2. On the upper limit, 198 gives 19800 -
    // 19800 = 0 and keeps icon 2, while 199 gets icon 3.
    if ((100 * d - 80 * q) * sinal < 0) return 1;
    if ((100 * d - 99 * q) * sinal <= 0) return 2;
    return 3;
}

}  // namespace

// Over the demo data and the tests' own rows, in both scopes: every derived column is
// what the rules make of the row's own temperature, bounds, date and interval (each
// deviation against its own range), and a row listed as the latest of its vehicle is
// the same row, column by column, as in the list of every measurement.
TEST_F(MeasurementTest, EveryRowFollowsTheRulesFromItsOwnColumns)
{
    const char* const faixas[] = {"resfriado", "congelado_mi", "congelado_me"};
    // These column names are shortened unevenly, so they can't be built from the range's name as
    // the others are. The order must match the array above.
    const char* const textosDasFaixas[] = {"descricao_temp_resfriado_temp", "descricao_temp_congelado_mi_t",
                                           "descricao_temp_congelado_me_t"};
    int linhas = 0, ultimas = 0;
    for (double empresa : {1, 2, 3, 4, 50, 51, 52, 53, 54}) {
        std::map<int, QVariantMap> todas;
        // The full list has to come first: it fills the map in which the latest rows are looked up
        // afterwards.
        for (int escopo : {MeasurementSql::Todas, MeasurementSql::UltimaPorPlaca}) {
            auto q = lista(empresa, escopo);
            for (q->First(); !q->Eof(); q->Next(), ++linhas) {
                const int id = int(q->FieldByName("id_equipamento_ctl_temperatura").AsInteger());
                SCOPED_TRACE("measurement " + std::to_string(id));
                const Numero t = numero(q->FieldByName("temperatura_veiculo"));
                Numero limites[3][2];
                bool algumaFaixa = false;
                for (int i = 0; i < 3; ++i) {
                    const QString f = faixas[i];
                    SCOPED_TRACE(f.toStdString());
                    // References into limites, so that the bounds read here are still there after
                    // the loop, when the overall status is worked out from the three ranges
                    // together.
                    Numero& a = limites[i][0];
                    Numero& b = limites[i][1];
                    a = numero(q->FieldByName("temperatura_" + f + "_ini"));
                    b = numero(q->FieldByName("temperatura_" + f + "_fim"));
                    algumaFaixa |= naFaixa(t, a, b);
                    EXPECT_EQ(q->FieldByName("status_" + f).AsString(), naFaixa(t, a, b) ? "Aprovado" : "Reprovado");
                    const QVariant variacao = variacaoEsperada(t, a, b);
                    EXPECT_EQ(q->FieldByName("variacao_temp_" + f).Value(), variacao);
                    EXPECT_EQ(q->FieldByName(textosDasFaixas[i]).AsString(), faixaEsperada(a, b));
                    EXPECT_EQ(q->FieldByName("descricao_temp_" + f).AsString(),
                              faixaEsperada(a, b) + "  " + variacao.toString());
                }
                const QString status = resultadoEsperado(t, limites[0], limites[1], limites[2]);
                EXPECT_EQ(q->FieldByName("status").AsString(), status);
                // Ties the overall status to the single results: it is a refusal exactly when none
                // of the three ranges holds the temperature.
                EXPECT_EQ(status != "Reprovado", algumaFaixa);
                EXPECT_EQ(q->FieldByName("icone_resultado").AsInteger(), algumaFaixa ? 2 : 0);

                const TField& data = q->FieldByName("data_conferencia");
                const TField& intervalo = q->FieldByName("quantidade_dias_inspecao");
                const QDate dia = data.IsNull() ? QDate() : data.AsDateTime().date();
                EXPECT_EQ(q->FieldByName("data_proxima_acao").Value().toDate(),
                          dia.isNull() || intervalo.IsNull() ? QDate() : dia.addDays(intervalo.AsInteger()));
                EXPECT_EQ(q->FieldByName("status_icone_acao").AsInteger(), iconeAcaoEsperado(dia, hoje, intervalo));
                const int tipo = int(q->FieldByName("tipo_equipamento").AsInteger());
                EXPECT_EQ(q->FieldByName("descricao_tipo_equipamento").AsString(),
                          tipo == 1 ? "Carreta" : tipo == 2 ? "Truk" : "Outros");
                EXPECT_EQ(q->FieldByName("codigo_empresa").AsInteger(), empresa);

                QVariantMap linha;
                for (int i = 0; i < q->FieldCount(); ++i) linha[q->Fields(i)->FieldName()] = q->Fields(i)->Value();
                if (escopo == MeasurementSql::Todas) {
                    todas[id] = linha;
                } else {
                    ++ultimas;
                    ASSERT_TRUE(todas.count(id)) << "the latest is one of all";
                    // Compares the complete row, so a column that the two scopes work out
                    // differently shows up even where no rule above covers it.
                    EXPECT_EQ(linha, todas.at(id));
                }
            }
        }
    }
    // Guards against loops that ran over little or nothing. The fixture's 34 measurements and 6
    // latest ones add up to just 40 rows, so both limits also require the demo data to be present.
    EXPECT_GT(linhas, 300);
    EXPECT_GT(ultimas, 20);
}

TEST_F(MeasurementTest, ParameterAndCompanyStatements)
{
    TQuery parametros;
    parametros.DatabaseName = "Data_Base";
    parametros.SQL.Assign(MeasurementSql::parametros());
    parametros.ParamByName("codigo_empresa").setAsFloat(4);
    parametros.Open();
    ASSERT_EQ(parametros.RecordCount(), 1);
    EXPECT_EQ(parametros.FieldNames(),
              (QStringList{"temperatura_resfriado_ini", "temperatura_resfriado_fim", "temperatura_congelado_mi_ini",
                           "temperatura_congelado_mi_fim", "temperatura_congelado_me_ini", "temperatura_congelado_me_fim",
                           "quantidade_dias_inspecao"}));
    // Company 4 has its export range stored high to low, and the statement must return the bounds
    // as stored, without sorting them.
    EXPECT_EQ(parametros.FieldByName("temperatura_congelado_me_ini").AsFloat(), -15.0);
    EXPECT_EQ(parametros.FieldByName("temperatura_congelado_me_fim").AsFloat(), -25.0);

    // vorel_admin may use companies 1-4, 9 and the fixture's 50-54; 9 has no
    // parameters. The code keeps the sign position of its format.
    TQuery empresas;
    empresas.DatabaseName = "Data_Base";
    empresas.SQL.Assign(MeasurementSql::empresas());
    empresas.Open();
    QStringList textos;
    // The texts are collected in the order of the statement, so the comparison also checks that
    // companies come by ascending code.
    for (empresas.First(); !empresas.Eof(); empresas.Next()) textos << empresas.FieldByName("razao_social").AsString();
    EXPECT_EQ(textos, (QStringList{"( 01) Frigorífico Vale Verde Ltda", "( 02) Laticínios São Sebastião S.A.",
                                   "( 03) Distribuidora D'Ávila de Alimentos Ltda",
                                   "( 04) Comércio de Pescados Atlântico Ltda", "( 50) Classificação Teste Ltda",
                                   "( 51) Exportação Invertida Ltda", "( 52) Faixas Invertidas Ltda",
                                   "( 53) Faixas Decimais Ltda", "( 54) Faixa Sobre o Zero Ltda"}));
    EXPECT_EQ(empresas.FieldNames(), (QStringList{"codigo_empresa", "razao_social", "valida_cnd_transportadora"}));
}

TEST_F(MeasurementTest, WriteStatementsInsertUpdateAndDelete)
{
    // Declared before the query, which keeps a plain pointer to it; locals are destroyed in
    // reverse order, so the query goes first.
    TUpdateSQL upd;
    upd.InsertSQL.Assign(MeasurementSql::insercao());
    upd.ModifySQL.Assign(MeasurementSql::alteracao());
    upd.DeleteSQL.Assign(MeasurementSql::exclusao());
    auto q = lista(52, MeasurementSql::Todas);
    // With cached updates, Post keeps the change in the query. ApplyUpdates sends it through the
    // matching statement of upd, and CommitUpdates then clears it from the cache.
    q->CachedUpdates = true;
    q->UpdateObject = &upd;

    const QDateTime criacao(QDate(2026, 3, 4), QTime(10, 11, 12));
    q->Append();
    q->FieldByName("id_equipamento_ctl_temperatura").setAsInteger(910001);
    q->FieldByName("codigo_empresa").setAsInteger(52);
    q->FieldByName("codigo_equipamento").setAsInteger(9005);
    q->FieldByName("tipo_equipamento").setAsInteger(2);
    q->FieldByName("data_conferencia").setValue(hoje);
    q->FieldByName("sequencial_transportadora").setAsInteger(2);
    q->FieldByName("nome_motorista").setAsString("Sérgio D'Ávila");
    q->FieldByName("data_hora_finalizacao").setAsDateTime(criacao);
    q->FieldByName("temperatura_veiculo").setAsFloat(-12.5);
    q->FieldByName("observacao").setAsString("linha 1\nlinha 2");
    q->Post();
    q->ApplyUpdates();
    q->CommitUpdates();

    // Read through a new query, because q would show its own cached values and not what the server
    // stored and derived.
    auto lida = porId(*lista(52, MeasurementSql::Todas));
    ASSERT_TRUE(lida.count(910001));
    // -12.5 lies within -12 to -18 but outside -15 to -25, so one frozen range approves it.
    EXPECT_EQ(lida[910001]["status"].toString(), "Aprovado Congelado - MI");
    EXPECT_EQ(lida[910001]["nome_motorista"].toString(), "Sérgio D'Ávila");
    EXPECT_EQ(lida[910001]["data_hora_finalizacao"].toDateTime(), criacao);

    // The finishing time is never rewritten.
    ASSERT_TRUE(q->Locate("id_equipamento_ctl_temperatura", {910001}));
    q->Edit();
    q->FieldByName("temperatura_veiculo").setAsFloat(3);
    // A different time is written on purpose. If the update statement carried it, the check below
    // would find the next day.
    q->FieldByName("data_hora_finalizacao").setAsDateTime(criacao.addDays(1));
    q->Post();
    q->ApplyUpdates();
    q->CommitUpdates();
    lida = porId(*lista(52, MeasurementSql::Todas));
    ASSERT_TRUE(lida.count(910001));
    EXPECT_EQ(lida[910001]["status"].toString(), "Aprovado Resfriado - MI");
    EXPECT_EQ(lida[910001]["data_hora_finalizacao"].toDateTime(), criacao);

    // The statement sets the key too, but the server keeps it: the change history
    // of a measurement is chained under its identifier.
    ASSERT_TRUE(q->Locate("id_equipamento_ctl_temperatura", {910001}));
    q->Edit();
    q->FieldByName("id_equipamento_ctl_temperatura").setAsInteger(910002);
    q->Post();
    QString erro;
    try {
        q->ApplyUpdates();
    } catch (const EDatabaseError& e) {
        erro = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(erro.contains("O código da aferição (910001) não pode ser alterado.")) << erro.toStdString();
    // Drops the refused change from the cache. Left there, it would be sent again with the
    // deletion, and the row would still carry 910002, so the search for 910001 would miss it.
    q->CancelUpdates();
    lida = porId(*lista(52, MeasurementSql::Todas));
    EXPECT_TRUE(lida.count(910001));
    EXPECT_FALSE(lida.count(910002));

    ASSERT_TRUE(q->Locate("id_equipamento_ctl_temperatura", {910001}));
    q->Delete();
    q->ApplyUpdates();
    q->CommitUpdates();
    // Besides testing the delete statement, this leaves company 52 with the fixture's single
    // measurement for the other tests.
    EXPECT_FALSE(porId(*lista(52, MeasurementSql::Todas)).count(910001));
}
