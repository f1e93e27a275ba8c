#include "TestDatabase.h"
#include "db/internal/Connection.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "db/SessionSettings.h"
#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <ctime>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <map>

namespace {

// The check reads what the server reports: any setting but the pinned value
// (or none reported) refuses the connection, naming the setting.
TEST(SessionSettings, WhatTheServerReportsMustBeWhatWasPinned)
{
    const QByteArray zona = workstationTimeZone();
    const QByteArray outraZona = zona == "Pacific/Kiritimati" ? "America/Sao_Paulo" : "Pacific/Kiritimati";
    const QByteArray mensagemZona = "TimeZone = " + outraZona + ", esperado " + zona;
    const QByteArray semZona = "TimeZone = (não informado), esperado " + zona;
    const QByteArray zonaMinuscula = zona.toLower();
    const std::map<std::string, const char*> bons{
        {"standard_conforming_strings", "on"}, {"DateStyle", "ISO, DMY"}, {"IntervalStyle", "postgres"},
        {"client_encoding", "UTF8"}, {"TimeZone", zona.constData()}};
    struct Caso { const char* nome; const char* valor; const char* mensagem; };
    const Caso casos[] = {
        {"", "", ""},
        {"DateStyle", "ISO, MDY", ""},
        {"standard_conforming_strings", "off", "standard_conforming_strings = off, esperado on"},
        {"standard_conforming_strings", nullptr, "standard_conforming_strings = (não informado), esperado on"},
        {"DateStyle", "SQL, MDY", "DateStyle = SQL, MDY, esperado ISO, DMY"},
        {"DateStyle", "ISOX", "DateStyle = ISOX, esperado ISO, DMY"},
        {"IntervalStyle", "sql_standard", "IntervalStyle = sql_standard, esperado postgres"},
        {"client_encoding", "LATIN1", "client_encoding = LATIN1, esperado UTF8"},
        // "Today" and the instant of a time with a zone are the workstation's.
        {"TimeZone", outraZona.constData(), mensagemZona.constData()},
        {"TimeZone", nullptr, semZona.constData()},
        {"TimeZone", zonaMinuscula.constData(), ""},  // the server spells it as its files do
    };
    for (const Caso& c : casos) {
        auto relatado = [&](const char* nome) -> const char* {
            if (c.nome == std::string(nome)) return c.valor;
            return bons.at(nome);
        };
        EXPECT_EQ(settingThatDoesNotHold(relatado).toStdString(), c.mensagem) << c.nome;
    }
}

class SessionPinning : public testing::Test {
protected:
    static void SetUpTestSuite() { server = new TestDatabase; }
    static void TearDownTestSuite() { delete server; }
    static TestDatabase* server;
};
TestDatabase* SessionPinning::server = nullptr;

// Whatever the database, the role or PGOPTIONS default to, our connections
// speak the settings our text is written for: a backslash in a literal is a
// backslash, dates read as ISO.
TEST_F(SessionPinning, EveryConnectionGetsTheSettingsOurTextReliesOn)
{
    const QString db = server->name();
    server->exec(QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off;"
                                "ALTER DATABASE %1 SET \"DateStyle\" = 'SQL, MDY';"
                                "ALTER DATABASE %1 SET client_encoding = 'LATIN1';"
                                "ALTER ROLE vorel_admin IN DATABASE %1 SET \"IntervalStyle\" = 'sql_standard';"
                                "ALTER ROLE vorel_admin IN DATABASE %1 SET standard_conforming_strings = off;"
                                "ALTER DATABASE %1 SET timezone = 'Pacific/Kiritimati'")
                     .arg(db));
    qputenv("PGOPTIONS", "-c standard_conforming_strings=off -c DateStyle=German");
    qputenv("PGCLIENTENCODING", "LATIN1");
    qputenv("PGTZ", "Etc/GMT+12");

    TDatabase database;
    database.DatabaseName = "Data_Base";
    database.setParams({"SERVER NAME=" + server->conninfo()});
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.setText("select current_setting('standard_conforming_strings') scs, current_setting('DateStyle') ds,"
                  " current_setting('IntervalStyle') iv, current_setting('client_encoding') ce,"
                  " '\\' || :texto barra, date '2026-01-31' dia, :texto = 'ção' acentos, current_setting('TimeZone') zona");
    q.ParamByName("texto").setAsString(QString::fromUtf8("ção"));
    q.Open();
    qunsetenv("PGOPTIONS");
    qunsetenv("PGCLIENTENCODING");
    qunsetenv("PGTZ");
    server->exec(QStringLiteral("ALTER DATABASE %1 RESET ALL; ALTER ROLE vorel_admin IN DATABASE %1 RESET ALL").arg(db));

    EXPECT_EQ(q.FieldByName("scs").AsString(), "on");
    EXPECT_EQ(q.FieldByName("ds").AsString(), "ISO, DMY");
    EXPECT_EQ(q.FieldByName("iv").AsString(), "postgres");
    EXPECT_EQ(q.FieldByName("ce").AsString(), "UTF8");
    EXPECT_EQ(q.FieldByName("barra").AsString(), QString::fromUtf8("\\ção"));
    EXPECT_EQ(q.FieldByName("dia").Value(), QVariant(QDate(2026, 1, 31)));
    EXPECT_TRUE(q.FieldByName("acentos").Value().toBool());
    EXPECT_EQ(q.FieldByName("zona").AsString().toLower(), QString::fromUtf8(workstationTimeZone()).toLower());
}

// The workstation's zone, whatever the server's: "today" is the depot's day, and a
// time with a zone is the instant it is, with its offset. The zones are far apart
// (Kiritimati is UTC+14, Etc/GMT+12 is UTC-12), so the server's day and the
// workstation's always differ in some of them.
TEST_F(SessionPinning, TimesAreTheWorkstationsWhateverTheServersZone)
{
    const QByteArray saved = qgetenv("TZ");
    const struct {
        const char *servidor, *estacao;
    } casos[] = {
        {"Pacific/Kiritimati", "America/Sao_Paulo"},
        {"America/Sao_Paulo", "Pacific/Kiritimati"},
        {"Pacific/Kiritimati", "Etc/GMT+12"},
        {"Etc/GMT+12", "Pacific/Kiritimati"},
    };
    const QDateTime instante = QDateTime::fromString("2026-03-01T02:30:00Z", Qt::ISODate);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.servidor) + " / " + c.estacao);
        const TestDatabase clone;
        clone.exec(QStringLiteral("ALTER DATABASE %1 SET timezone = '%2'").arg(clone.name(), c.servidor));
        qputenv("TZ", c.estacao);
        tzset();
        const QTimeZone zona(c.estacao);
        const QDate antes = QDateTime::currentDateTimeUtc().toTimeZone(zona).date();
        TDatabase database;
        database.DatabaseName = "Zonas";
        database.setParams({"SERVER NAME=" + clone.conninfo()});
        TQuery q;
        q.DatabaseName = "Zonas";
        q.SQL.setText("select current_date hoje, CAST('2026-03-01 02:30:00+00' AS timestamptz) instante,"
                      " CAST(:instante AS timestamptz) = CAST('2026-03-01 02:30:00+00' AS timestamptz) volta");
        q.ParamByName("instante").setValue(QDateTime(QDate(2026, 3, 1), QTime(2, 30), Qt::UTC));
        q.Open();
        const QDate depois = QDateTime::currentDateTimeUtc().toTimeZone(zona).date();
        const QDate hoje = q.FieldByName("hoje").Value().toDate();
        EXPECT_TRUE(hoje == antes || hoje == depois) << hoje.toString(Qt::ISODate).toStdString();
        const QDateTime lido = q.FieldByName("instante").Value().toDateTime();
        EXPECT_EQ(lido.toMSecsSinceEpoch(), instante.toMSecsSinceEpoch());
        EXPECT_EQ(lido.offsetFromUtc(), zona.offsetFromUtc(instante));
        EXPECT_TRUE(q.FieldByName("volta").Value().toBool());
    }
    if (saved.isNull()) qunsetenv("TZ"); else qputenv("TZ", saved);
    tzset();
}

// Under the hostile-settings template (VOREL_TEST_TEMPLATE) a session that
// does not pin anything sees other settings: otherwise the second run of the
// test programs against that template would prove nothing. Run only there.
TEST_F(SessionPinning, TheHostileTemplateReallyDiffers)
{
    ASSERT_EQ(TestDatabase::templateName().toStdString(), "vorel_template_hostil");
    const TestDatabase clone;  // the suite's own has its settings changed by the test above
    PGconn* raw = PQconnectdb(clone.conninfo().toUtf8().constData());
    ASSERT_EQ(PQstatus(raw), CONNECTION_OK) << PQerrorMessage(raw);
    const PgResult owned(PQexec(raw, "select current_setting('standard_conforming_strings'), current_setting('DateStyle'),"
                              " current_setting('IntervalStyle'), current_setting('lc_numeric'),"
                              " CAST(date '2026-01-31' AS text)"));
    PGresult* r = owned.get();
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(raw);
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "off");
    EXPECT_STREQ(PQgetvalue(r, 0, 1), "SQL, MDY");
    EXPECT_STREQ(PQgetvalue(r, 0, 2), "sql_standard");
    const QString numerico = PQgetvalue(r, 0, 3);
    EXPECT_TRUE(numerico.startsWith("pt_BR") || numerico.startsWith("de_DE"))
        << numerico.toStdString() << ": no pt_BR or de_DE locale on this machine";
    EXPECT_STREQ(PQgetvalue(r, 0, 4), "01/31/2026");
    PQfinish(raw);
}

// A handle lent by somebody else is checked before it is used.
TEST_F(SessionPinning, ALentHandleWithOtherSettingsIsRefused)
{
    const QString outraZona = workstationTimeZone() == "Pacific/Kiritimati" ? "America/Sao_Paulo" : "Pacific/Kiritimati";
    const struct {
        QString instrucao, mensagem;
    } casos[] = {
        {"SET DateStyle = 'SQL, MDY'", "DateStyle = SQL, MDY"},
        {"SET TimeZone = '" + outraZona + "'", "TimeZone = " + outraZona},
    };
    for (const auto& c : casos) {
        const DbHandle handle = TSession::Default().open(server->conninfo());
        TDatabase database;
        database.DatabaseName = "Data_Base";
        database.setHandle(handle);
        {
            TQuery q;
            q.DatabaseName = "Data_Base";
            q.SQL.setText(c.instrucao);
            q.ExecSQL();
        }
        database.setHandle(0);
        try {
            database.setHandle(handle);
            ADD_FAILURE() << "attached";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.sqlState(), "08004");
            EXPECT_NE(QString::fromUtf8(e.what()).indexOf(c.mensagem), -1) << e.what();
        }
        EXPECT_FALSE(database.Connected());
        TSession::Default().close(handle);
    }
}

}  // namespace
