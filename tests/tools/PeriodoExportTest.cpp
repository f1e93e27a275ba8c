// export --from/--to: the rows the list shows whose measurement date falls in the
// period, with every other option of the export, against plain SQL.
#include "AmbienteFerramenta.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Query.h"
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Compares the rows that the export command writes with rows selected by independent SQL on the
// same database. Each case runs the tool as a child process, parses its JSON into pairs of id and
// date, and matches them in order against a list computed beforehand. The SQL side reaches the
// database through a connection named Check, which is set up before each test. Refused dates are
// checked by exit status and message instead.
struct Saida {
    int status = -1;
    QByteArray out, err;
};

// The tests here only read, so one database can serve them all, while the connection object is new
// for each test.
class PeriodoExport : public testing::Test {
protected:
    static void SetUpTestSuite() { server = new TestDatabase; }
    static void TearDownTestSuite() { delete server; }
    void SetUp() override
    {
        // The queries below find this connection by its name, so their DatabaseName must match it.
        check.DatabaseName = "Check";
        check.setParams({"SERVER NAME=" + server->conninfo("postgres")});
    }

    static Saida exporta(const QStringList& argumentos)
    {
        static QTemporaryDir home;
        QProcess p;
        p.setProcessEnvironment(ambienteDaFerramenta(home));
        // The connection string is appended here, so callers pass export options only.
        p.start(VOREL_AFERICAO, QStringList{"export"} + argumentos + QStringList{"--conninfo", server->conninfo()});
        EXPECT_TRUE(p.waitForFinished(60000));
        // The output stays as raw bytes, which is what the JSON parser takes and what the CSV line
        // count works on.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                p.readAllStandardError()};
    }

    // Ids and dates as exported, in the export's order.
    static QList<std::pair<int, QString>> linhas(const QByteArray& json)
    {
        // Text that is not a JSON array gives an empty list, the same as an export without rows.
        // Callers therefore check the exit status first.
        QList<std::pair<int, QString>> rows;
        for (const QJsonValue& row : QJsonDocument::fromJson(json).array())
            rows << std::pair{row.toObject()["id_equipamento_ctl_temperatura"].toInt(),
                              row.toObject()["data_conferencia"].toString()};
        return rows;
    }

    // The listed measurements of company 1 (a carrier; with scope 1 only each
    // vehicle's highest id), of one plate or all, dated in [de, ate] (an empty
    // bound is open), by date and id.
    QList<std::pair<int, QString>> esperado(int escopo, const QString& placa, const QString& de, const QString& ate,
                                            const QString& id = {})
    {
        TQuery q;
        q.DatabaseName = "Check";
        // The latest measurement is chosen before the period applies: a vehicle with id 10 inside
        // the period and id 12 after it gives no row with scope 1. Both bounds are inclusive.
        // NULLIF turns an empty parameter into null before the cast, because SQL does not promise
        // to skip the right side of an OR, and casting '' to a date is an error.
        q.SQL.setText(R"SQL(
select c.id_equipamento_ctl_temperatura id, to_char(c.data_conferencia, 'YYYY-MM-DD') data
  from vorel_fro.equipamento_ctl_temperatura c
  join vorel_fro.equipamento e on e.codigo_equipamento = c.codigo_equipamento
 where c.codigo_empresa = 1
   and c.sequencial_transportadora is not null
   and (:escopo = 0 or c.id_equipamento_ctl_temperatura =
        (select max(c2.id_equipamento_ctl_temperatura) from vorel_fro.equipamento_ctl_temperatura c2
          where c2.codigo_equipamento = c.codigo_equipamento))
   and (:placa = '' or e.numero_placa = :placa)
   and (:de = '' or c.data_conferencia >= CAST(NULLIF(:de, '') AS date))
   and (:ate = '' or c.data_conferencia <= CAST(NULLIF(:ate, '') AS date))
   and (:id = '' or c.id_equipamento_ctl_temperatura = CAST(NULLIF(:id, '') AS integer))
 order by c.data_conferencia, 1)SQL");
        // 0 keeps every measurement, 1 only the latest of each vehicle.
        q.ParamByName("escopo").setAsInteger(escopo);
        q.ParamByName("placa").setAsString(placa);
        q.ParamByName("de").setAsString(de);
        q.ParamByName("ate").setAsString(ate);
        q.ParamByName("id").setAsString(id);
        q.Open();
        QList<std::pair<int, QString>> rows;
        for (q.First(); !q.Eof(); q.Next())
            rows << std::pair{int(q.FieldByName("id").AsInteger()), q.FieldByName("data").AsString()};
        return rows;
    }

    // Gives the first column of the first row as text, over the Check connection.
    QString valor(const QString& sql)
    {
        TQuery q;
        q.DatabaseName = "Check";
        q.SQL.setText(sql);
        q.Open();
        return q.Fields(0)->AsString();
    }

    static TestDatabase* server;
    TDatabase check;
};

TestDatabase* PeriodoExport::server = nullptr;

TEST_F(PeriodoExport, OPeriodoSeCombinaComCadaOpcao)
{
    // A period from two months after the first of the demo's measurements, and the
    // busiest plate of company 1.
    const QString de = valor("select to_char(min(data_conferencia) + 60, 'YYYY-MM-DD') from"
                             " vorel_fro.equipamento_ctl_temperatura where codigo_empresa = 1");
    // Ten days before the last: some vehicles' latest measurements fall in it, some after it.
    const QString ate = valor("select to_char(max(data_conferencia) - 10, 'YYYY-MM-DD') from"
                              " vorel_fro.equipamento_ctl_temperatura where codigo_empresa = 1");
    // The same day in the other accepted notation: 2026-03-01 becomes 01/03/2026.
    const QString dmy = QDate::fromString(de, Qt::ISODate).toString("dd/MM/yyyy");
    // Ties in the count are broken by the plate itself, so the choice is the same on each run.
    const QString placa = valor("select e.numero_placa from vorel_fro.equipamento_ctl_temperatura c join"
                                " vorel_fro.equipamento e using (codigo_equipamento) where c.codigo_empresa = 1"
                                " group by 1 order by count(*) desc, 1 limit 1");
    const auto dentro = esperado(0, {}, de, ate);
    // Enough rows are required for the comparisons to mean something, and for the indexing that
    // follows.
    ASSERT_GT(dentro.size(), 5);
    // Taken from the middle, away from both bounds: with 7 rows it is the one at index 3.
    const QString idDentro = QString::number(dentro[dentro.size() / 2].first);
    // A plate whose latest measurement falls in the period.
    const auto ultimas = esperado(1, {}, de, ate);
    // The first entry is read next, so the list can't be empty.
    ASSERT_FALSE(ultimas.isEmpty());
    const QString placaUltima = valor(QString("select e.numero_placa from vorel_fro.equipamento_ctl_temperatura c join"
                                              " vorel_fro.equipamento e using (codigo_equipamento)"
                                              " where c.id_equipamento_ctl_temperatura = %1").arg(ultimas[0].first));
    // This measurement meets the list's other conditions and is dated before the period, so only
    // the period can keep it out of the export.
    const QString idFora = valor("select min(id_equipamento_ctl_temperatura) from vorel_fro.equipamento_ctl_temperatura"
                                 " where codigo_empresa = 1 and sequencial_transportadora is not null and data_conferencia < '"
                                 + de + "'");
    // Here linhas holds the expected rows, in the export's order.
    struct Caso {
        const char* nome;
        QStringList argumentos;
        QList<std::pair<int, QString>> linhas;
    };
    // The case for one plate's latest gives no --scope, so it also pins latest as the default. The
    // two notations may be mixed in one command. A period or id that matches nothing is a success
    // with no rows, not an error.
    const Caso casos[] = {
        {"every measurement", {"--scope", "all", "--from", de, "--to", ate}, dentro},
        {"dd/mm/yyyy as well", {"--scope", "all", "--from", dmy, "--to", ate}, dentro},
        {"latest per vehicle", {"--scope", "latest", "--from", de, "--to", ate}, ultimas},
        {"one plate", {"--scope", "all", "--plate", placa, "--from", de, "--to", ate}, esperado(0, placa, de, ate)},
        {"one plate, latest", {"--plate", placaUltima, "--from", de, "--to", ate}, esperado(1, placaUltima, de, ate)},
        {"from only", {"--scope", "all", "--from", de}, esperado(0, {}, de, {})},
        {"to only", {"--scope", "all", "--to", ate}, esperado(0, {}, {}, ate)},
        {"one day", {"--scope", "all", "--from", dentro[0].second, "--to", dentro[0].second},
         esperado(0, {}, dentro[0].second, dentro[0].second)},
        {"an id in the period", {"--scope", "all", "--id", idDentro, "--from", de, "--to", ate},
         esperado(0, {}, de, ate, idDentro)},
        {"an id outside it", {"--scope", "all", "--id", idFora, "--from", de, "--to", ate}, {}},
        {"a period without measurements", {"--scope", "all", "--from", "1990-01-01", "--to", "1990-12-31"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Saida s = exporta(QStringList{"--company", "1", "--format", "json"} + c.argumentos);
        // A failed run stops the test here, before its empty output could match a case that
        // expects no rows.
        ASSERT_EQ(s.status, 0) << s.err.toStdString();
        EXPECT_EQ(linhas(s.out), c.linhas);
    }
    // Without this check, the case of one plate's latest could pass by comparing two empty lists.
    EXPECT_FALSE(esperado(1, placaUltima, de, ate).isEmpty());

    // The CSV carries the same rows.
    const Saida csv = exporta({"--company", "1", "--scope", "all", "--from", de, "--to", ate});
    ASSERT_EQ(csv.status, 0);
    // One line end for each row and one for the header: 40 rows give 41. No --format is passed, so
    // CSV is the default.
    EXPECT_EQ(csv.out.count("\r\n"), dentro.size() + 1);
}

TEST_F(PeriodoExport, DatasInvalidasSaoRecusadas)
{
    // The first date has a valid form but is not in the calendar, the second is not a date at all,
    // and the last pair is valid but reversed by one day.
    const struct {
        QStringList argumentos;
        const char* mensagem;
    } casos[] = {
        {{"--from", "2026-02-30"}, "--from needs a date as yyyy-mm-dd or dd/mm/yyyy, not \"2026-02-30\""},
        {{"--to", "ontem"}, "--to needs a date"},
        {{"--from", "2026-03-02", "--to", "2026-03-01"}, "--from is after --to"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const Saida s = exporta(QStringList{"--company", "1"} + c.argumentos);
        EXPECT_EQ(s.status, 2);
        EXPECT_TRUE(s.err.contains(c.mensagem)) << s.err.toStdString();
        // A refusal must leave standard output empty, so that no partial export or lone header is
        // taken for a result.
        EXPECT_TRUE(s.out.isEmpty());
    }
}

}  // namespace
