// The latest measurement of each vehicle, kept by the server (vorel_fro.ultima_afericao):
// right after every kind of write, and when two sessions write for the same vehicle at
// once, whichever way their transactions end.
#include "SuiteServerTest.h"
#include "TestDatabase.h"
#include "db/RolePassword.h"
#include "db/internal/Connection.h"
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>

namespace {

// The table as the measurements say it should be: rows missing or wrong, both ways.
const QByteArray kDisagreements = R"SQL(
WITH certa AS (SELECT DISTINCT ON (codigo_equipamento) codigo_equipamento, id_equipamento_ctl_temperatura, codigo_empresa
                 FROM vorel_fro.equipamento_ctl_temperatura
                ORDER BY codigo_equipamento, id_equipamento_ctl_temperatura DESC)
SELECT (SELECT count(*) FROM (SELECT * FROM certa EXCEPT ALL SELECT * FROM vorel_fro.ultima_afericao) f)
     + (SELECT count(*) FROM (SELECT * FROM vorel_fro.ultima_afericao EXCEPT ALL SELECT * FROM certa) s))SQL";

const QByteArray kInsert = "INSERT INTO vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura,"
                           " codigo_empresa, codigo_equipamento, sequencial_transportadora, data_conferencia)"
                           " VALUES ($1, $2, $3, 1, current_date)";

}  // namespace

class LatestMeasurement : public SuiteServerTest {
protected:

    // A vehicle of its own for each case, with measurements of company 1. Ids are
    // written small and taken from a range of the vehicle's own (code * 1000 + n).
    struct Vehicle {
        QByteArray code;
        QByteArray id(const QByteArray& n) const { return QByteArray::number(code.toInt() * 1000 + n.toInt()); }
    };
    static Vehicle newVehicle(const QList<int>& ids)
    {
        static int code = 8000;
        const Vehicle v{QByteArray::number(++code)};
        admin->value("INSERT INTO vorel_fro.equipamento (codigo_equipamento, codigo_empresa, numero_placa, descricao)"
                     " VALUES (CAST($1 AS integer), 1, 'LAT-' || $1, 'Teste')", {v.code});
        for (int n : ids) EXPECT_TRUE(admin->run(kInsert, {v.id(QByteArray::number(n)), "1", v.code}).ok);
        return v;
    }

    // The latest id the table holds for a vehicle; empty when it holds none.
    static QByteArray latest(const Vehicle& v)
    {
        return admin->value("SELECT id_equipamento_ctl_temperatura FROM vorel_fro.ultima_afericao"
                            " WHERE codigo_equipamento = $1", {v.code}).toUtf8();
    }

    // A session as the list saves: vorel_admin with the role enabled.
    static std::unique_ptr<PlainConnection> session()
    {
        auto c = std::make_unique<PlainConnection>(server->conninfo("vorel_admin"));
        enableRoleWithPassword(c->conn(), "vorel_user", qEnvironmentVariable("VOREL_ROLE_PASSWORD"));
        return c;
    }

};


TEST_F(LatestMeasurement, FollowsEveryWrite)
{
    EXPECT_EQ(admin->value(kDisagreements), "0") << "demo data";
    const Vehicle other = newVehicle({50});  // its ids below all of v's
    const Vehicle v = newVehicle({100, 300, 200});
    auto c = session();
    struct Step {
        const char* what;
        QByteArray sql;
        std::vector<QByteArray> params;
        QByteArray latest, latestOfOther;
    };
    const Step steps[] = {
        {"inserts keep the highest id, not the last one", kInsert, {v.id("150"), "2", v.code}, v.id("300"), other.id("50")},
        {"the latest moves to another company", "UPDATE vorel_fro.equipamento_ctl_temperatura SET codigo_empresa = 3"
                                                " WHERE id_equipamento_ctl_temperatura = $1", {v.id("300")}, v.id("300"), other.id("50")},
        {"a change of anything else leaves it", "UPDATE vorel_fro.equipamento_ctl_temperatura SET observacao = 'x'"
                                                " WHERE codigo_equipamento = $1", {v.code}, v.id("300"), other.id("50")},
        // (An identifier never changes: the server refuses it, for the change history.)
        {"the latest goes to another vehicle", "UPDATE vorel_fro.equipamento_ctl_temperatura SET codigo_equipamento = $2"
                                               " WHERE id_equipamento_ctl_temperatura = $1",
         {v.id("300"), other.code}, v.id("200"), v.id("300")},
        {"deleting the latest", "DELETE FROM vorel_fro.equipamento_ctl_temperatura"
                                " WHERE id_equipamento_ctl_temperatura = $1", {v.id("200")}, v.id("150"), v.id("300")},
        {"deleting all of a vehicle's", "DELETE FROM vorel_fro.equipamento_ctl_temperatura"
                                        " WHERE codigo_equipamento = $1", {v.code}, "", v.id("300")},
        {"several vehicles in one statement", "INSERT INTO vorel_fro.equipamento_ctl_temperatura"
                                              " (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento,"
                                              " sequencial_transportadora) VALUES ($1, 1, $5, 1), ($2, 1, $5, 1),"
                                              " ($3, 1, $6, 1), ($4, 1, $5, 1)",
         {v.id("7"), v.id("9"), v.id("900"), v.id("8"), v.code, other.code}, v.id("9"), v.id("900")},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const auto r = c->run(s.sql, s.params);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(latest(v), s.latest);
        EXPECT_EQ(latest(other), s.latestOfOther);
        EXPECT_EQ(admin->value(kDisagreements), "0");
    }
    // The latest row belongs to the company of its measurement, for the policies.
    EXPECT_EQ(admin->value("SELECT codigo_empresa FROM vorel_fro.ultima_afericao WHERE codigo_equipamento = $1", {v.code}), "1");
}

// Session A writes and holds its transaction open; session B writes for the same
// vehicle and must wait for A; then A commits or rolls back and B commits.
TEST_F(LatestMeasurement, TwoSessionsWritingForTheSameVehicleAtOnce)
{
    const QByteArray del = "DELETE FROM vorel_fro.equipamento_ctl_temperatura WHERE id_equipamento_ctl_temperatura = $1";
    const QByteArray move = "UPDATE vorel_fro.equipamento_ctl_temperatura SET codigo_equipamento = $2"
                            " WHERE id_equipamento_ctl_temperatura = $1";
    struct Case {
        const char* what;
        QList<int> before;
        QByteArray sqlA, idA, sqlB, idB;
        bool commitA;
        QByteArray latest;
    };
    const Case cases[] = {
        {"higher id saved first", {100}, kInsert, "300", kInsert, "200", true, "300"},
        {"higher id saved second", {100}, kInsert, "200", kInsert, "300", true, "300"},
        {"a vehicle's first two measurements", {}, kInsert, "200", kInsert, "100", true, "200"},
        {"the two highest deleted", {100, 200, 300}, del, "300", del, "200", true, "100"},
        {"latest deleted while another is saved", {100, 300}, del, "300", kInsert, "400", true, "400"},
        {"saved while the latest is deleted", {100, 300}, kInsert, "400", del, "300", true, "400"},
        {"a save rolled back while the latest is deleted", {100, 300}, kInsert, "400", del, "300", false, "100"},
        {"the only one deleted while another is saved", {300}, del, "300", kInsert, "200", true, "200"},
        {"latest moved away while another is saved", {100, 300}, move, "300", kInsert, "250", true, "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vehicle v = newVehicle(c.before);
        const Vehicle elsewhere = newVehicle({});
        auto a = session(), b = session();
        const auto params = [&](const QByteArray& sql, const QByteArray& n) {
            if (sql == kInsert) return std::vector<QByteArray>{v.id(n), "1", v.code};
            if (sql == move) return std::vector<QByteArray>{v.id(n), elsewhere.code};
            return std::vector<QByteArray>{v.id(n)};
        };
        ASSERT_TRUE(a->run("BEGIN").ok);
        ASSERT_TRUE(a->run(c.sqlA, params(c.sqlA, c.idA)).ok);
        ASSERT_TRUE(b->run("BEGIN").ok);

        const std::vector<QByteArray> pb = params(c.sqlB, c.idB);
        std::vector<const char*> values;
        for (const QByteArray& p : pb) values.push_back(p.constData());
        ASSERT_EQ(PQsendQueryParams(b->conn(), c.sqlB.constData(), int(values.size()), nullptr, values.data(), nullptr,
                                    nullptr, 0), 1);
        const QByteArray pidB = QByteArray::number(PQbackendPID(b->conn()));
        bool waited = false;
        QElapsedTimer timer;
        timer.start();
        while (!waited && timer.elapsed() < 10000) {
            waited = admin->value("SELECT wait_event_type FROM pg_stat_activity WHERE pid = $1", {pidB}) == "Lock";
            PQconsumeInput(b->conn());
            if (!PQisBusy(b->conn())) break;
            if (!waited) QThread::msleep(20);
        }
        EXPECT_TRUE(waited) << "B did not wait for A";

        ASSERT_TRUE(a->run(c.commitA ? "COMMIT" : "ROLLBACK").ok);
        bool okB = true;
        while (const PgResult r{PQgetResult(b->conn())}) {
            okB = okB && PQresultStatus(r.get()) == PGRES_COMMAND_OK;
            if (!okB) ADD_FAILURE() << PQresultErrorMessage(r.get());
        }
        ASSERT_TRUE(okB);
        ASSERT_TRUE(b->run("COMMIT").ok);
        EXPECT_EQ(latest(v), v.id(c.latest));
        EXPECT_EQ(admin->value(kDisagreements), "0");
    }
}

// A user barred from a company does not see the latest rows of that company, and so
// the vehicles whose latest measurement is there stay out of every list of the user.
TEST_F(LatestMeasurement, ReadUnderTheCompanyPolicy)
{
    const Vehicle v = newVehicle({});
    ASSERT_TRUE(admin->run(kInsert, {v.id("500"), "1", v.code}).ok);
    ASSERT_TRUE(admin->run(kInsert, {v.id("501"), "4", v.code}).ok);
    auto consulta = std::make_unique<PlainConnection>(server->conninfo("vorel_consulta"));  // companies 1-3
    enableRoleWithPassword(consulta->conn(), "vorel_user", qEnvironmentVariable("VOREL_ROLE_PASSWORD"));
    EXPECT_EQ(consulta->value("SELECT count(*) FROM vorel_fro.ultima_afericao WHERE codigo_equipamento = $1", {v.code}), "0");
    EXPECT_EQ(consulta->value("SELECT count(*) FROM vorel_fro.ultima_afericao WHERE codigo_empresa = 4"), "0");
    EXPECT_EQ(latest(v), v.id("501"));
    // Nobody writes it but the server's own trigger.
    EXPECT_EQ(session()->run("DELETE FROM vorel_fro.ultima_afericao").state, "42501");
}
