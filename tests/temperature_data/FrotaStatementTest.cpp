/*
 * Runs the fleet's due-list and sensor-drift statements against a real database filled with known
 * vehicles and measurements. The suite loads the data once and the tests only read it; each test
 * gets a new connection, as vorel_admin unless it asks for another user. A test builds a query
 * through the fixture, which sets the parameters before opening it, and compares rows in order
 * with figures worked out by hand. Dates in the data are offsets from the server's current date,
 * so the expected days stay the same whenever the tests run.
 */
#include "TestDatabase.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/Query.h"
#include "modules/temperature/FrotaSql.h"
#include <QDate>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// Company 60 checks every 30 days (ranges 0..7, -18..-12, -25..-15, tolerance 1.0);
// company 61 every 10 days with its chilled range at 2..8; company 62 every 30 days
// with a tolerance of its own, 2.5. Dates count back from the server's today.
// vorel_consulta may see company 61 only.
const char* const kFrota = R"SQL(
INSERT INTO vorel_fis.empresa (codigo_empresa, razao_social) VALUES (60, 'Frota Teste Ltda'), (61, 'Outra Filial Ltda'),
  (62, 'Tolerância Própria Ltda');
INSERT INTO vorel_ven.parametros (codigo_empresa, quantidade_dias_inspecao,
       temperatura_resfriado_ini, temperatura_resfriado_fim, temperatura_congelado_mi_ini, temperatura_congelado_mi_fim,
       temperatura_congelado_me_ini, temperatura_congelado_me_fim) VALUES
  (60, 30, 0, 7, -18, -12, -25, -15),
  (61, 10, 2, 8, -18, -12, -25, -15),
  (62, 30, 0, 7, -18, -12, -25, -15);
UPDATE vorel_ven.parametros SET tolerancia_desvio_sensor = 2.5 WHERE codigo_empresa = 62;
INSERT INTO vorel.usuario_empresa (usuario, codigo_empresa) VALUES
  ('vorel_admin', 60), ('vorel_admin', 61), ('vorel_admin', 62), ('vorel_consulta', 61);
INSERT INTO vorel_fro.equipamento (codigo_equipamento, codigo_empresa, numero_placa, descricao,
       data_baixa, situacao_bloqueio, ativo_inativo) VALUES
  (9601, 60, 'VNC-0001', 'Vencida', NULL, 'D', 'A'),
  (9602, 60, 'VNC-0002', 'Vence hoje', NULL, 'D', 'A'),
  (9603, 60, 'VNC-0003', 'Vence em sete dias', NULL, 'D', 'A'),
  (9604, 60, 'VNC-0004', 'Em dia', NULL, 'D', 'A'),
  (9605, 60, 'VNC-0005', 'Nunca aferido', NULL, 'D', 'A'),
  (9606, 60, 'VNC-0006', 'Baixado', CURRENT_DATE - 3, 'D', 'A'),
  (9607, 60, 'VNC-0007', 'Bloqueado', NULL, 'B', 'A'),
  (9608, 60, 'VNC-0008', 'Inativo', NULL, 'D', 'I'),
  (9609, 60, 'VNC-0009', 'Última na outra filial', NULL, 'D', 'A'),
  (9610, 61, 'VNC-0010', 'Da outra filial', NULL, 'D', 'A'),
  (9611, 60, 'VNC-0011', 'Aprovada em dia', NULL, 'D', 'A'),
  (9621, 62, 'VNC-0021', 'Venceu ontem', NULL, 'D', 'A'),
  (9622, 62, 'VNC-0022', 'Última sem data', NULL, 'D', 'A'),
  (9623, 62, 'VNC-0023', 'Mostrador frio demais', NULL, 'D', 'A');
INSERT INTO vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento,
       data_conferencia, sequencial_transportadora, temperatura_veiculo, temperatura_termometro, marca_equipamento_frio)
SELECT id, empresa, veiculo, CURRENT_DATE - dias, 1, veiculo_t, termometro, marca
  FROM (VALUES
    (960000, 60, 9601, 400, 10.0,  0.0, 'Thermo King'),
    (960001, 60, 9601, 100,  5.0,  4.0, 'Thermo King'),
    (960002, 60, 9601,  70,  4.0,  2.5, ' thermo king '),
    (960003, 60, 9601,  40,  4.0, NULL, 'Thermo King'),
    (960004, 60, 9602,  30,  -16.0, -15.5, 'Carrier'),
    (960005, 60, 9603,  23,  3.0,  3.0, 'Carrier'),
    (960006, 60, 9604,  22,  NULL, 2.0, 'Carrier'),
    (960007, 60, 9609,   2,  2.0,  1.0, 'Carrier'),
    (960008, 61, 9609,   5,  1.0,  1.2, 'Carrier'),
    (960009, 60, 9606,  10,  6.0,  3.0, 'Thermo King'),
    (960010, 60, 9610,   1,  0.0, -1.5, NULL),
    (960012, 60, 9607,   3,  4.0,  4.0, 'Carrier'),
    (960013, 60, 9608,   3,  4.0,  4.0, 'Carrier'),
    (960014, 60, 9611,  21,  3.0, NULL, 'Carrier'),
    (960021, 62, 9621,  31,  4.0,  2.0, 'Carrier'),
    (960022, 62, 9622,  40,  5.0,  4.5, 'Carrier'),
    (960023, 62, 9622, NULL, 3.0,  3.0, 'Carrier'),
    (960024, 62, 9623,  20, -18.0, -15.0, 'Thermo King'),
    (960025, 62, 9623,  10, -16.0, -16.5, 'Thermo King'),
    (960026, 62, 9623,   5, -12.5, -15.0, 'Thermo King')
  ) m(id, empresa, veiculo, dias, veiculo_t, termometro, marca)
 ORDER BY id;
)SQL";

// Holds one database for the suite and one connection per test. A test that changed the data would
// disturb those after it, since nothing reloads kFrota between tests.
class FrotaTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new TestDatabase;
        server->exec(kFrota);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    // Assigning the new object destroys the previous one before DatabaseName is set, so two
    // connections of this fixture never carry the name at once. The session hook is put in place
    // before any query runs, because the suite's users need their role enabled to reach the
    // tables.
    void conecta(const QString& usuario = "vorel_admin")
    {
        db = std::make_unique<TDatabase>();
        db->DatabaseName = "Data_Base";
        db->setParams({"SERVER NAME=" + server->conninfo(usuario)});
        db->AfterConnect = [](TDatabase* d) { HabilitaSessaoVorel(d->DatabaseName); };
    }
    void SetUp() override { conecta(); }

    // Returns the query unopened, as the caller still has to fill its parameters. It names its
    // connection by the same text that conecta() sets, so conecta() must have run first.
    static std::unique_ptr<TQuery> consulta(const QStringList& sql)
    {
        auto q = std::make_unique<TQuery>();
        q->DatabaseName = "Data_Base";
        q->SQL.Assign(sql);
        return q;
    }
    std::unique_ptr<TQuery> vencimentos(int empresa, int dias = FrotaSql::DiasAvisoPadrao)
    {
        auto q = consulta(FrotaSql::vencimentos());
        FrotaSql::preparaVencimentos(*q, empresa, dias);
        q->Open();
        return q;
    }
    // Without dates the statement falls back on its default period, and an empty veiculo means all
    // vehicles. The company is the last argument because most calls ask for 60.
    std::unique_ptr<TQuery> desvio(FrotaSql::Agrupamento por, const QDate& inicio = {}, const QDate& fim = {},
                                   const QVariant& veiculo = {}, int empresa = 60)
    {
        auto q = consulta(por == FrotaSql::PorVeiculo ? FrotaSql::desvioPorVeiculo() : FrotaSql::desvioPorMarca());
        FrotaSql::preparaDesvio(*q, empresa, inicio, fim, veiculo);
        q->Open();
        return q;
    }
    // Asks the server, because the data was dated with its CURRENT_DATE and the test machine's
    // clock or time zone may give another day.
    static QDate hoje()
    {
        auto q = consulta({"select current_date hoje"});
        q->Open();
        return q->FieldByName("hoje").AsDateTime().date();
    }

    static TestDatabase* server;
    std::unique_ptr<TDatabase> db;
};

TestDatabase* FrotaTest::server = nullptr;

// A null field reads as "null", so a failed comparison shows it apart from an empty string.
QString texto(TQuery& q, const char* campo) { return q.FieldByName(campo).IsNull() ? "null" : q.FieldByName(campo).AsString(); }
// A number as a short text ("1.25", "-0.5", "3"), so expectations read as written.
QString numero(TQuery& q, const char* campo)
{
    // Ten significant digits hide binary rounding noise, and the format drops trailing zeros, so
    // 1.50 reads as "1.5".
    return q.FieldByName(campo).IsNull() ? "null" : QString::number(q.FieldByName(campo).AsFloat(), 'g', 10);
}

}  // namespace

TEST_F(FrotaTest, DueListHoldsTheCompanysVehiclesInServiceOverdueFirst)
{
    // One expected row of the list. Rows are compared by position, so the table also fixes the
    // order: overdue and failed by date, then those falling due, the valid ones and last the never
    // measured.
    struct Linha {
        int veiculo;
        int situacao;
        const char* descricao;
        QVariant dias;          // days left
        QVariant idAfericao;
        QVariant empresaAfericao;
        const char* status;
    };
    // Stands for an SQL null in the expected values.
    const QVariant nulo;
    // 9601: latest (id 960003) 40 days ago, due 10 days ago. 9602: due today.
    // 9609: its highest id is company 61's (5 days ago, 10-day interval), although
    // company 60 measured it later: classified by 61's ranges (2..8: 1 fails), so it
    // failed, whatever its date. 9603: due in exactly 7 days. 9604: 8 days, but its
    // latest has no temperature and approves nothing. 9611: 9 days. 9605: never.
    // 9606-9608 are out of service, 9610 belongs to company 61. Failed ones are listed
    // with the overdue, by date.
    const Linha esperadas[] = {
        {9601, FrotaSql::Vencida, "Vencida", -10, 960003, 60, "Aprovado Resfriado - MI"},
        {9609, FrotaSql::Reprovada, "Reprovada", 5, 960008, 61, "Reprovado"},
        {9604, FrotaSql::Reprovada, "Reprovada", 8, 960006, 60, "Reprovado"},
        {9602, FrotaSql::AVencer, "A vencer", 0, 960004, 60, "Aprovado Congelado - MI/ME"},
        {9603, FrotaSql::AVencer, "A vencer", 7, 960005, 60, "Aprovado Resfriado - MI"},
        {9611, FrotaSql::EmDia, "Em dia", 9, 960014, 60, "Aprovado Resfriado - MI"},
        {9605, FrotaSql::NuncaAferido, "Nunca aferido", nulo, nulo, nulo, "null"},
    };
    auto q = vencimentos(60);
    // Stops the test on a wrong count, since the loop below indexes esperadas by row and an extra
    // row would read past its end.
    ASSERT_EQ(q->RecordCount(), int(std::size(esperadas)));
    const QDate dia = hoje();
    int i = 0;
    for (q->First(); !q->Eof(); q->Next(), ++i) {
        const Linha& e = esperadas[i];
        SCOPED_TRACE("row " + std::to_string(i) + ", vehicle " + std::to_string(e.veiculo));
        EXPECT_EQ(q->FieldByName("codigo_equipamento").AsInteger(), e.veiculo);
        EXPECT_EQ(q->FieldByName("situacao").AsInteger(), e.situacao);
        EXPECT_EQ(q->FieldByName("descricao_situacao").AsString(), e.descricao);
        // Nullness is compared on its own first, because a null read as an integer could pass for
        // the 0 of a vehicle due today.
        EXPECT_EQ(q->FieldByName("dias_restantes").IsNull(), e.dias.isNull());
        if (!e.dias.isNull()) {
            EXPECT_EQ(q->FieldByName("dias_restantes").AsInteger(), e.dias.toInt());
            // The next date and the days left must agree: -10 days puts it ten days before today.
            EXPECT_EQ(q->FieldByName("data_proxima_acao").AsDateTime().date(), dia.addDays(e.dias.toInt()));
        }
        // On both sides a null turns into 0, so the never measured vehicle matches here too; real
        // ids are not 0.
        EXPECT_EQ(q->FieldByName("id_equipamento_ctl_temperatura").Value().toInt(), e.idAfericao.toInt());
        EXPECT_EQ(q->FieldByName("empresa_afericao").Value().toInt(), e.empresaAfericao.toInt());
        // 9602 reads -16.0 and -15.5, inside both -18..-12 and -25..-15, hence MI/ME. A missing
        // thermometer value does not prevent approval (9601, with 4.0 on the display), but a
        // missing display value does (9604).
        EXPECT_EQ(texto(*q, "status"), e.status);
    }
}

TEST_F(FrotaTest, DueWindowDecidesBetweenDueAndValid)
{
    // The window in days, then how many vehicles fall in each state. The counts add up to the
    // company's seven listed vehicles in every case.
    struct Caso {
        int dias;
        int vencidas, reprovadas, aVencer, emDia, nunca;
    };
    // Days left: -10, 0, 7, 9, one never measured, and two failed (5 and 8) that no
    // window of days makes due or valid.
    const Caso casos[] = {{7, 1, 2, 2, 1, 1}, {6, 1, 2, 1, 2, 1}, {0, 1, 2, 1, 2, 1}, {9, 1, 2, 3, 0, 1}};
    // The window includes its last day. Within 7 days, 0 and 7 are due and 9 is valid; within 6,
    // the 7 moves to valid; within 0, a vehicle due today still counts as due; within 9, none is
    // left valid. The overdue, failed and never measured counts do not move.
    for (const Caso& c : casos) {
        SCOPED_TRACE("within " + std::to_string(c.dias) + " days");
        auto q = vencimentos(60, c.dias);
        // Indexed by the state's number, so there is room for 0 to 5; a state with a higher number
        // needs a longer array.
        int contagem[6] = {};
        for (q->First(); !q->Eof(); q->Next()) ++contagem[q->FieldByName("situacao").AsInteger()];
        EXPECT_EQ(contagem[FrotaSql::Vencida], c.vencidas);
        EXPECT_EQ(contagem[FrotaSql::Reprovada], c.reprovadas);
        EXPECT_EQ(contagem[FrotaSql::AVencer], c.aVencer);
        EXPECT_EQ(contagem[FrotaSql::EmDia], c.emDia);
        EXPECT_EQ(contagem[FrotaSql::NuncaAferido], c.nunca);
    }
}

// Company 62: 9621's only measurement is 31 days old, its interval 30: due
// yesterday. 9622's latest measurement has no date: overdue, with no days left.
// 9623 was measured 5 days ago. Every latest check approves, so only the dates
// decide these states.
TEST_F(FrotaTest, OneDayLateAndAnUndatedLatestMeasurementAreOverdue)
{
    struct Caso {
        int veiculo;
        int situacao;
        const char* descricao;
        QVariant dias;
    };
    // The last case must stay 9623, because the id check after the loop reads the row that the
    // final Locate leaves current. Days left are 30 - 31 = -1 and 30 - 5 = 25.
    const Caso casos[] = {
        {9621, FrotaSql::Vencida, "Vencida", -1},
        {9622, FrotaSql::Vencida, "Vencida", QVariant()},
        {9623, FrotaSql::EmDia, "Em dia", 25},
    };
    auto q = vencimentos(62);
    for (const Caso& c : casos) {
        SCOPED_TRACE("vehicle " + std::to_string(c.veiculo));
        // Locate moves the query to the vehicle's row, so this test does not depend on the list's
        // order. If the vehicle is not found the test stops, since the fields would be another
        // row's.
        ASSERT_TRUE(q->Locate("codigo_equipamento", {c.veiculo}));
        EXPECT_EQ(q->FieldByName("situacao").AsInteger(), c.situacao);
        EXPECT_EQ(q->FieldByName("descricao_situacao").AsString(), c.descricao);
        EXPECT_EQ(numero(*q, "dias_restantes"), c.dias.isNull() ? "null" : c.dias.toString());
        // Rules out a failed check as the reason for the state.
        EXPECT_TRUE(q->FieldByName("status").AsString().startsWith("Aprovado"));
    }
    // Still on 9623: of its three measurements the list takes 960026, the newest.
    EXPECT_EQ(q->FieldByName("id_equipamento_ctl_temperatura").AsInteger(), 960026);
    ASSERT_TRUE(q->Locate("codigo_equipamento", {9622}));
    // Choosing by date would give 960022, 40 days old, and -10 days left in place of the null
    // expected above.
    EXPECT_EQ(q->FieldByName("id_equipamento_ctl_temperatura").AsInteger(), 960023) << "the latest is the highest id";
}

TEST_F(FrotaTest, DriftPerVehicleComparesDisplayAndThermometer)
{
    // Differences are display minus thermometer. The mean keeps the sign while the largest is a
    // size: 9602, at -16.0 against -15.5, has mean -0.5 and largest 0.5. A trend needs
    // measurements on more than one day, so a single one gives null.
    struct Linha {
        int veiculo;
        int afericoes;
        const char* media;
        const char* maior;
        int acima;
        const char* tendencia;
    };
    // Default period: the year up to today (960000, 400 days ago, is out). Null
    // temperatures are left out (960003, 960006). A difference equal to the 1.0
    // tolerance does not exceed it (960001, 960007). 9601: +1.0 at day -100 and
    // +1.5 at day -70: slope 0.5 per 30 days. Company 61's measurement (960008) is not
    // company 60's; the out-of-service vehicles' measurements still count.
    const Linha esperadas[] = {
        {9606, 1, "3", "3", 1, "null"},
        {9601, 2, "1.25", "1.5", 1, "0.5"},
        {9610, 1, "1.5", "1.5", 1, "null"},
        {9609, 1, "1", "1", 0, "null"},
        {9602, 1, "-0.5", "0.5", 0, "null"},
        {9603, 1, "0", "0", 0, "null"},
        {9607, 1, "0", "0", 0, "null"},
        {9608, 1, "0", "0", 0, "null"},
    };
    auto q = desvio(FrotaSql::PorVeiculo);
    // Eight rows: 9604 and 9611 have no measurement with both temperatures and 9605 has none at
    // all, so they do not appear. 9610 does, although it is company 61's vehicle, because company
    // 60 measured it.
    ASSERT_EQ(q->RecordCount(), int(std::size(esperadas)));
    int i = 0;
    for (q->First(); !q->Eof(); q->Next(), ++i) {
        const Linha& e = esperadas[i];
        SCOPED_TRACE("vehicle " + std::to_string(e.veiculo));
        // The expected order is by falling largest difference, with ties by vehicle number: 9601
        // comes before 9610, both at 1.5.
        EXPECT_EQ(q->FieldByName("codigo_equipamento").AsInteger(), e.veiculo);
        EXPECT_EQ(q->FieldByName("afericoes").AsInteger(), e.afericoes);
        EXPECT_EQ(numero(*q, "media_diferenca"), e.media);
        EXPECT_EQ(numero(*q, "maior_diferenca"), e.maior);
        EXPECT_EQ(q->FieldByName("acima_tolerancia").AsInteger(), e.acima);
        EXPECT_EQ(numero(*q, "tendencia"), e.tendencia);
        EXPECT_EQ(numero(*q, "tolerancia"), "1");
    }
}

TEST_F(FrotaTest, DriftPerBrandGroupsTheTypedBrand)
{
    // THERMO KING: +1.0 (day -100), +1.5 (day -70), +3.0 (day -10), two vehicles;
    // mean 5.5/3; slope: Sxy = 95, Sxx = 4200, 95/4200*30 = 0.678.
    // CARRIER: -0.5 (day -30), 0 (-23), +1.0 (-2), 0 (-3) twice; mean 0.5/5, none
    // above 1.0. No brand: +1.5 (day -1).
    auto q = desvio(FrotaSql::PorMarca);
    // Brands are compared trimmed and in capitals, so ' thermo king ' joins 'Thermo King', and
    // measurements without a brand form a group of their own.
    ASSERT_EQ(q->RecordCount(), 3);
    q->First();
    EXPECT_EQ(texto(*q, "marca"), "THERMO KING");
    EXPECT_EQ(q->FieldByName("veiculos").AsInteger(), 2);
    EXPECT_EQ(q->FieldByName("afericoes").AsInteger(), 3);
    // Figures come rounded to two decimals: 5.5/3 = 1.8333 gives 1.83, and a slope of 0.678 gives
    // 0.68.
    EXPECT_EQ(numero(*q, "media_diferenca"), "1.83");
    EXPECT_EQ(numero(*q, "maior_diferenca"), "3");
    // Counts +1.5 and +3.0; the +1.0 only equals the tolerance.
    EXPECT_EQ(q->FieldByName("acima_tolerancia").AsInteger(), 2);
    EXPECT_EQ(numero(*q, "tendencia"), "0.68");
    q->Next();
    // The group without a brand sits between the others because its largest difference, 1.5, falls
    // between 3 and 1.
    EXPECT_EQ(texto(*q, "marca"), "null");
    EXPECT_EQ(q->FieldByName("afericoes").AsInteger(), 1);
    EXPECT_EQ(q->FieldByName("acima_tolerancia").AsInteger(), 1);
    q->Next();
    EXPECT_EQ(texto(*q, "marca"), "CARRIER");
    EXPECT_EQ(q->FieldByName("veiculos").AsInteger(), 5);
    EXPECT_EQ(q->FieldByName("afericoes").AsInteger(), 5);
    EXPECT_EQ(numero(*q, "media_diferenca"), "0.1");
    EXPECT_EQ(numero(*q, "maior_diferenca"), "1");
    EXPECT_EQ(q->FieldByName("acima_tolerancia").AsInteger(), 0);
}

// Company 62's own tolerance, 2.5: a difference of 2.0 stays within it, 2.5 does not
// exceed it, and a display 3.0 colder than the thermometer (-3.0) exceeds it as much
// as one 3.0 warmer would. 9623: -3.0 (day -20), +0.5 (day -10), +2.5 (day -5):
// mean 0, slope 42.5 / 116.67 per day, 10.93 per 30 days. 9622's undated latest
// measurement counts in no figure.
TEST_F(FrotaTest, DriftUsesTheCompanysOwnToleranceAndTheSizeOfTheDifference)
{
    // Serves both groupings, with the key held as a QVariant because it is a number for vehicles
    // and a text for brands.
    struct Linha {
        QVariant chave;  // vehicle or brand
        int afericoes;
        const char* media;
        const char* maior;
        int acima;
        const char* tendencia;
    };
    // For 9623 the differences are -18.0 + 15.0 = -3.0, -16.0 + 16.5 = +0.5 and -12.5 + 15.0 =
    // +2.5. They cancel to a mean of 0 although one exceeds the tolerance, so the mean alone would
    // hide the fault.
    const Linha porVeiculo[] = {
        {9623, 3, "0", "3", 1, "10.93"},
        {9621, 1, "2", "2", 0, "null"},
        {9622, 1, "0.5", "0.5", 0, "null"},
    };
    // CARRIER joins two vehicles: +0.5 at day -40 and +2.0 at day -31. Its mean is 1.25 and its
    // slope 1.5 over 9 days, which is 5 per 30 days, although neither vehicle has a trend alone.
    const Linha porMarca[] = {
        {"THERMO KING", 3, "0", "3", 1, "10.93"},
        {"CARRIER", 2, "1.25", "2", 0, "5"},
    };
    // Each tuple carries the grouping, its expected rows and the key's field name. Both must have
    // the same type for the braced list to compile, which is why the arrays are copied into
    // vectors.
    for (const auto& [por, esperadas, chave] :
         {std::tuple{FrotaSql::PorVeiculo, std::vector<Linha>(std::begin(porVeiculo), std::end(porVeiculo)),
                     "codigo_equipamento"},
          std::tuple{FrotaSql::PorMarca, std::vector<Linha>(std::begin(porMarca), std::end(porMarca)), "marca"}}) {
        auto q = desvio(por, {}, {}, {}, 62);
        ASSERT_EQ(q->RecordCount(), int(esperadas.size()));
        int i = 0;
        for (q->First(); !q->Eof(); q->Next(), ++i) {
            const Linha& e = esperadas[size_t(i)];
            SCOPED_TRACE(e.chave.toString().toStdString());
            // Compared as text so that one line serves both the vehicle number and the brand.
            EXPECT_EQ(q->FieldByName(chave).Value().toString(), e.chave.toString());
            EXPECT_EQ(q->FieldByName("afericoes").AsInteger(), e.afericoes);
            EXPECT_EQ(numero(*q, "media_diferenca"), e.media);
            EXPECT_EQ(numero(*q, "maior_diferenca"), e.maior);
            EXPECT_EQ(q->FieldByName("acima_tolerancia").AsInteger(), e.acima);
            EXPECT_EQ(numero(*q, "tendencia"), e.tendencia);
            EXPECT_EQ(numero(*q, "tolerancia"), "2.5");
        }
    }
}

TEST_F(FrotaTest, DriftPeriodAndOneVehicle)
{
    const QDate dia = hoje();
    struct Caso {
        const char* nome;
        QDate inicio, fim;
        int afericoes;  // of vehicle 9601
        const char* maior;
    };
    // 9601 has differences of 10 at day -400, 1.0 at day -100 and 1.5 at day -70; the one at day
    // -40 lacks a thermometer value and never counts. The last case ends at day -80, so a year
    // back reaches day -400, which a year back from today would not.
    const Caso casos[] = {
        {"a wider period takes the old measurement in", dia.addDays(-400), dia, 3, "10"},
        {"bounds are inclusive", dia.addDays(-100), dia.addDays(-70), 2, "1.5"},
        {"an end date alone counts a year back from it", QDate(), dia.addDays(-80), 2, "10"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto q = desvio(FrotaSql::PorVeiculo, c.inicio, c.fim, 9601);
        // The vehicle filter leaves one row, and it is current as soon as the query opens.
        ASSERT_EQ(q->RecordCount(), 1);
        EXPECT_EQ(q->FieldByName("afericoes").AsInteger(), c.afericoes);
        EXPECT_EQ(numero(*q, "maior_diferenca"), c.maior);
    }
}

TEST_F(FrotaTest, AUserWithoutTheCompanysPermissionSeesNothingOfIt)
{
    // Replaces the administrator's connection that SetUp made; the next test's SetUp connects as
    // vorel_admin again.
    conecta("vorel_consulta");
    // The same three calls give 7, 8 and 3 rows to vorel_admin in the tests above, so the zeros
    // come from the user's permissions and not from missing data.
    EXPECT_EQ(vencimentos(60)->RecordCount(), 0);
    EXPECT_EQ(desvio(FrotaSql::PorVeiculo)->RecordCount(), 0);
    EXPECT_EQ(desvio(FrotaSql::PorMarca)->RecordCount(), 0);
    // 9610's only measurement is company 60's: not there for this user.
    auto outra = vencimentos(61);
    // Company 61 owns only 9610. Its measurement 960008 was made on 9609, a vehicle of company 60,
    // which therefore does not appear.
    ASSERT_EQ(outra->RecordCount(), 1);
    EXPECT_EQ(outra->FieldByName("codigo_equipamento").AsInteger(), 9610);
    // What the user may not see counts as absent, so the vehicle is listed as never measured and
    // not as failed or due.
    EXPECT_EQ(outra->FieldByName("situacao").AsInteger(), FrotaSql::NuncaAferido);
    EXPECT_TRUE(outra->FieldByName("id_equipamento_ctl_temperatura").IsNull());
}
