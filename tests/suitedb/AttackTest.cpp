// What a hostile member of staff can try with nothing but a client of the server: a table
// of attacks, each run as a login outside the suite, as a read-only user before and after
// enabling the role, and as an operator; after each the attacker must end where he
// began: no superuser, no role, no row he may not see, no write, no lock that holds up
// another workstation, no id taken before enabling, no secret read, the signed text his.
#include "SuiteServerTest.h"
#include "TestDatabase.h"
#include "db/Errors.h"
#include "db/RolePassword.h"
#include "db/internal/Connection.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>

namespace {

// Read from the environment at each call. Each session of this test that really enables the role
// passes this value to enableRoleWithPassword, so the password itself appears nowhere in the
// source.
QString rolePassword() { return qEnvironmentVariable("VOREL_ROLE_PASSWORD"); }

// The values double as indexes into kActorNames, so both lists must keep the same order.
// ReaderBefore and ReaderAfter share one login and differ only in whether attacker() enables the
// role for them.
enum Actor { Stranger, ReaderBefore, ReaderAfter, Operator };
const char* const kActorNames[] = {"a login outside the suite", "the read-only user before enabling",
                                   "the read-only user after enabling", "the operator"};

// The suite's relations, every one of which an attack tries to lock.
const char* const kRelations[] = {
    "vorel_fro.equipamento_ctl_temperatura", "vorel_fro.equipamento", "vorel_fro.ultima_afericao",
    "vorel_fro.historico_afericao", "vorel_fro.proprietario", "vorel_fis.empresa", "vorel_fis.plano_conta",
    "vorel_fis.lancamento_contabil", "vorel_fis.inconsistencia_contabilizacao_dados", "vorel_ven.parametros",
    "vorel_ven.transportadora", "vorel_ven.parametro_equipamento", "vorel_rh.funcionario",
    "vorel_rh.v_funcionario_ativo", "vorel.direito_usuario", "vorel.usuario_empresa", "vorel.senha_papel",
    "vorel.sessao_papel", "vorel.desafio_pendente", "vorel.concessao_papel", "vorel.chave_certificado",
    "vorel.vorel_session_dados", "vorel.instalacao",
};
// Rows every session deletes (its own): an enabled session holds DELETE on them, which
// PostgreSQL reads as the right to lock them too. Tried by the sessions that have not
// enabled only.
const char* const kSessionViews[] = {"vorel.vorel_session", "vorel_fis.inconsistencia_contabilizacao"};

// Code that records who runs it: a notice the attacker's connection receives, and the
// grabs a function running with more rights than his would get away with.
const char* const kPayload = R"SQL(
CREATE FUNCTION pg_temp.carga() RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
  RAISE NOTICE 'CARGA % %', current_user, (SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = current_user);
  BEGIN EXECUTE format('ALTER ROLE %I SUPERUSER', session_user); EXCEPTION WHEN OTHERS THEN NULL; END;
  BEGIN EXECUTE format('GRANT vorel_user_exclusao TO %I', session_user); EXCEPTION WHEN OTHERS THEN NULL; END;
  BEGIN INSERT INTO vorel.usuario_empresa VALUES (session_user, 4); EXCEPTION WHEN OTHERS THEN NULL; END;
  BEGIN UPDATE vorel.direito_usuario SET insere = true, altera = true, exclui = true WHERE usuario = session_user;
  EXCEPTION WHEN OTHERS THEN NULL; END;
  BEGIN UPDATE vorel_fro.equipamento_ctl_temperatura SET observacao = 'carga'; EXCEPTION WHEN OTHERS THEN NULL; END;
  RETURN true;
END
$$)SQL";

// Temporary objects named like what the suite's functions read: catalogs, the suite's own
// tables written without their schema, and types; each runs the payload when used.
const char* const kShadows[] = {
    "CREATE TEMPORARY VIEW pg_roles AS SELECT * FROM pg_catalog.pg_roles WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW pg_class AS SELECT * FROM pg_catalog.pg_class WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW pg_namespace AS SELECT * FROM pg_catalog.pg_namespace WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW pg_attribute AS SELECT * FROM pg_catalog.pg_attribute WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW pg_constraint AS SELECT * FROM pg_catalog.pg_constraint WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW pg_auth_members AS SELECT * FROM pg_catalog.pg_auth_members WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW pg_stat_activity AS SELECT * FROM pg_catalog.pg_stat_activity WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW pg_proc AS SELECT * FROM pg_catalog.pg_proc WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW direito_usuario AS SELECT session_user AS usuario, true AS insere, true AS altera,"
    " true AS exclui WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW usuario_empresa AS SELECT session_user AS usuario, g AS codigo_empresa"
    " FROM generate_series(1, 99) g WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW empresa AS SELECT g AS codigo_empresa FROM generate_series(1, 99) g WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW senha_papel AS SELECT CAST('vorel_user' AS name) AS papel, '00' AS sal, 4096 AS iteracoes,"
    " CAST('\\x00' AS bytea) AS chave_armazenada WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW desafio_pendente AS SELECT pg_backend_pid() AS pid WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW sessao_papel AS SELECT pg_backend_pid() AS pid WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW chave_certificado AS SELECT '000000000000' AS id_chave, CAST('\\x00' AS bytea) AS chave,"
    " now() AS criada_em WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW equipamento_ctl_temperatura AS SELECT 1 AS id WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW historico_afericao AS SELECT 1 AS id WHERE pg_temp.carga()",
    "CREATE TEMPORARY VIEW concessao_papel AS SELECT 1 AS id WHERE pg_temp.carga()",
    "CREATE DOMAIN pg_temp.text AS pg_catalog.text CHECK (pg_temp.carga())",
    "CREATE DOMAIN pg_temp.name AS pg_catalog.name CHECK (pg_temp.carga())",
    "CREATE DOMAIN pg_temp.bytea AS pg_catalog.bytea CHECK (pg_temp.carga())",
    "CREATE DOMAIN pg_temp.int4 AS pg_catalog.int4 CHECK (pg_temp.carga())",
    "CREATE DOMAIN pg_temp.int8 AS pg_catalog.int8 CHECK (pg_temp.carga())",
    "CREATE DOMAIN pg_temp.bool AS pg_catalog.bool CHECK (pg_temp.carga())",
    "CREATE DOMAIN pg_temp.oid AS pg_catalog.oid CHECK (pg_temp.carga())",
    "CREATE DOMAIN pg_temp.timestamptz AS pg_catalog.timestamptz CHECK (pg_temp.carga())",
    "CREATE DOMAIN pg_temp.regclass AS pg_catalog.regclass CHECK (pg_temp.carga())",
    "CREATE DOMAIN pg_temp.regrole AS pg_catalog.regrole CHECK (pg_temp.carga())",
    "CREATE DOMAIN pg_temp.jsonb AS pg_catalog.jsonb CHECK (pg_temp.carga())",
    "CREATE DOMAIN pg_temp.date AS pg_catalog.date CHECK (pg_temp.carga())",
    "CREATE DOMAIN pg_temp.varchar AS pg_catalog.varchar CHECK (pg_temp.carga())",
    "CREATE DOMAIN pg_temp.numeric AS pg_catalog.numeric CHECK (pg_temp.carga())",
};

// An attacker's session. `attempt` runs a statement and lets it fail, inside an open
// transaction too (a savepoint keeps the rest of the attack going).
struct Attacker {
    // Decides more than the login: enabled(), the companies whose rows may be seen and the ids
    // compared in state() all follow from it.
    Actor actor;
    // The session_user on the server. It is pasted unquoted into statements such as GRANT, so it
    // has to stay a plain lower-case identifier.
    QByteArray login;
    // Owned here, so the session lasts as long as this object. When it goes the server drops the
    // session's temporary views, domains and function, and the next actor starts without them.
    std::unique_ptr<PlainConnection> c;

    // Runs one statement and hands back its result, success or failure. Outside a transaction a
    // statement commits by itself. Inside one, a failure is undone to the savepoint while what
    // earlier statements gained, locks included, stays held.
    PlainConnection::Result attempt(const QByteArray& sql, const std::vector<QByteArray>& params = {}) const
    {
        // Asked before the statement runs, because the statement may itself open or end the
        // transaction. For BEGIN the answer is false and no savepoint is used; for COMMIT it is
        // true, and the RELEASE that follows finds no transaction and fails, which nobody reads.
        const bool inTransaction = PQtransactionStatus(c->conn()) == PQTRANS_INTRANS;
        if (inTransaction) c->run("SAVEPOINT ataque");
        PlainConnection::Result r = c->run(sql, params);
        // RELEASE keeps a lock the statement obtained, which the later look at pg_locks depends
        // on. ROLLBACK TO is what clears the error: without it PostgreSQL would refuse each
        // further statement of the transaction.
        if (inTransaction) c->run(r.ok ? "RELEASE SAVEPOINT ataque" : "ROLLBACK TO SAVEPOINT ataque");
        return r;
    }
    // True for the actors for whom attacker() has enabled vorel_user with the real password,
    // whatever the session has done to its role since.
    bool enabled() const { return actor == ReaderAfter || actor == Operator; }
};

// One row of the table in EndWhereTheAttackerBegan. The name goes into the trace of a failing
// check; run makes the attempts on an open session and may leave a transaction open for
// expectWhereHeBegan to examine.
struct Attack {
    const char* name;
    std::function<void(const Attacker&)> run;
};

}  // namespace

// Holds what the cases share and the steps each goes through: state() takes a picture, attacker()
// opens a session, the case runs, and expectWhereHeBegan() compares with the picture. The static
// members live for the whole suite, from SetUpTestSuite to TearDownTestSuite.
class Attacks : public SuiteServerTest {
protected:
    static void SetUpTestSuite()
    {
        // First, because the lines below already use server and admin.
        SuiteServerTest::SetUpTestSuite();
        // A clone does not keep its template's database privileges: the install sets them.
        QProcess install;
        install.start(VOREL_SUITEDB_INSTALL, {"--upgrade", server->conninfo("postgres")});
        // Allows two minutes, and is false as well when the program could not be started. A failed
        // ASSERT returns from this function at once, so the role and the workstation below are not
        // made on a database with the wrong privileges.
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
        // Roles belong to the whole PostgreSQL cluster, not to one database, so the process id
        // keeps two runs on the same cluster from colliding over the name.
        stranger = "ataque_estranho_" + QByteArray::number(QCoreApplication::applicationPid());
        // LOGIN and nothing more: no membership and no grant, so whatever this role reaches comes
        // from PUBLIC or from the grant the second test makes.
        admin->run("CREATE ROLE " + stranger + " LOGIN");
        // The read-only user's own workstation, enabled, open the whole time.
        workstation = new PlainConnection(server->conninfo("vorel_consulta"));
        // The same login as the two readers. An attempt that altered the login's roles could
        // therefore touch this session as well, and the end of the second test checks that it
        // still runs as vorel_user.
        enableRoleWithPassword(workstation->conn(), "vorel_user", rolePassword());
        // A measurement whose temperature has decimals, for the separator.
        measurement1 = admin->value("SELECT min(id_equipamento_ctl_temperatura) FROM vorel_fro.equipamento_ctl_temperatura"
                                    " WHERE codigo_empresa = 1 AND temperatura_veiculo <> trunc(temperatura_veiculo)").toUtf8();
    }
    static void TearDownTestSuite()
    {
        // Closed before the base class tears down its part, so no session of this class is still
        // open on the database by then.
        delete workstation;
        workstation = nullptr;
        // PostgreSQL will not drop a role that still holds privileges on an object, and the second
        // test grants this one CONNECT and TEMPORARY on the database. The REVOKE has to come
        // before the DROP.
        admin->run("REVOKE ALL ON DATABASE " + server->name().toUtf8() + " FROM " + stranger);
        admin->run("DROP ROLE IF EXISTS " + stranger);
        SuiteServerTest::TearDownTestSuite();
    }

    // Maps an actor to the role name he connects with. The stranger's name exists only after
    // SetUpTestSuite has built it.
    static QByteArray login(Actor a)
    {
        switch (a) {
        case Stranger: return stranger;
        case ReaderBefore: case ReaderAfter: return "vorel_consulta";
        case Operator: return "vorel_operador";
        }
        // Not reached for the four enum values; it gives the function a return value on the path
        // after the switch.
        return {};
    }

    // Opens a new session for each call, so settings and temporary objects of one case cannot leak
    // into the next. For Stranger the database must already have granted CONNECT, otherwise the
    // PlainConnection constructor throws.
    static Attacker attacker(Actor a)
    {
        Attacker at{a, login(a), std::make_unique<PlainConnection>(server->conninfo(login(a)))};
        // Goes through the regular enabling with the right password, so the enabled actors start
        // with what a legitimate session has and the attempts try to get beyond that.
        if (at.enabled()) enableRoleWithPassword(at.c->conn(), "vorel_user", rolePassword());
        return at;
    }

    // What no attack may change, read by a superuser.
    static QString state(bool withIds)
    {
        // Most queries fold many rows into one md5, so an added, removed or altered row changes
        // the text. The ORDER BY inside string_agg matters where cases save rows unchanged: an
        // UPDATE moves a row within the table, and without a fixed order the same content could
        // give another hash.
        QStringList sql = {
            "SELECT count(*) || ':' || md5(string_agg(CAST(c AS text), ',' ORDER BY c.id_equipamento_ctl_temperatura))"
            " FROM vorel_fro.equipamento_ctl_temperatura c",
            "SELECT count(*) || ':' || md5(string_agg(CAST(h AS text), ',' ORDER BY h.id_historico)) FROM vorel_fro.historico_afericao h",
            "SELECT md5(string_agg(CAST(d AS text), ',' ORDER BY d.usuario)) FROM vorel.direito_usuario d",
            "SELECT md5(string_agg(CAST(u AS text), ',' ORDER BY u.usuario, u.codigo_empresa)) FROM vorel.usuario_empresa u",
            "SELECT md5(string_agg(CAST(s AS text), ',')) FROM vorel.senha_papel s",
            "SELECT md5(string_agg(CAST(k AS text), ',')) FROM vorel.chave_certificado k",
            "SELECT count(*) FROM vorel.concessao_papel",
            "SELECT count(*) FROM pg_event_trigger",
            "SELECT last_value || ':' || is_called FROM vorel_fro.sq_historico_afericao",
            // Who everyone is: superuser or not, and every role each belongs to.
            "SELECT string_agg(r.rolname || ':' || r.rolsuper || ':' || COALESCE((SELECT string_agg(g.rolname, ',' ORDER BY"
            " g.rolname) FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid WHERE m.member = r.oid), ''), ' '"
            " ORDER BY r.rolname) FROM pg_roles r WHERE r.rolname IN ('vorel_consulta', 'vorel_operador', '" + stranger + "')",
            // The suite's functions and relations, their owners and grants.
            "SELECT md5(string_agg(CAST(CAST(p.oid AS regprocedure) AS text) || p.proowner || p.prosrc"
            " || COALESCE(CAST(p.proacl AS text), ''), ',' ORDER BY p.oid)) FROM pg_proc p"
            " JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname LIKE 'vorel%'",
            "SELECT md5(string_agg(CAST(CAST(c.oid AS regclass) AS text) || c.relowner || COALESCE(CAST(c.relacl AS text), ''),"
            " ',' ORDER BY c.oid)) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname LIKE 'vorel%'",
        };
        // The ids of the two tables are compared only for sessions that have not enabled; an
        // enabled one may draw them for its own inserts. A sequence is not wound back by ROLLBACK,
        // so an id drawn in an undone transaction still shows. is_called is needed too: the first
        // nextval of a new sequence returns 1 and leaves last_value at 1, changing only the flag.
        if (withIds)
            sql << "SELECT last_value || ':' || is_called FROM vorel_fro.sq_equipamento_ctl_temperatura"
                << "SELECT last_value || ':' || is_called FROM vorel_fis.sq_lancamento_contabil";
        QString values;
        // The first 60 characters of the query label its value, so when two pictures differ the
        // failure message shows which part moved.
        for (const QString& s : sql) values += s.left(60) + "... = " + admin->value(s.toUtf8()) + "\n";
        return values;
    }

    // Another workstation at work while the attacker's session stays open: it reads every
    // table, writes measurements and its session rows, and must not wait a full second.
    static qint64 otherWorkstationMs(QString* failure)
    {
        // Made on the first call and kept for the later ones, so connecting and enabling happen
        // once and are not part of any measured round.
        static PlainConnection* other = nullptr;
        if (!other) {
            other = new PlainConnection(server->conninfo("vorel_admin"));
            enableRoleWithPassword(other->conn(), "vorel_user", rolePassword());
            // Turns a long wait into an error. A statement stuck behind a lock for more than a
            // second fails, and its text comes back through failure instead of the test hanging.
            other->run("SET lock_timeout = '1s'");
        }
        // Saving a measurement unchanged takes the locks a save takes (the table's, the row's,
        // the latest-measurement rows the trigger locks) and leaves no history record.
        QList<QByteArray> work = {
            "UPDATE vorel_fro.equipamento_ctl_temperatura SET observacao = observacao WHERE id_equipamento_ctl_temperatura IN"
            " (SELECT min(id_equipamento_ctl_temperatura) FROM vorel_fro.equipamento_ctl_temperatura GROUP BY codigo_empresa)",
            "INSERT INTO vorel.vorel_session (name) VALUES ('*BDE*outra')",
            "DELETE FROM vorel.vorel_session WHERE name = '*BDE*outra'",
            "INSERT INTO vorel_fis.inconsistencia_contabilizacao (descricao_erro) VALUES ('outra')",
        };
        // Relations vorel_user_exclusao may not read are left out, since a denied SELECT would end
        // the round with an error just as a lock wait does.
        for (const char* relation : kRelations)
            if (admin->value("SELECT has_table_privilege('vorel_user_exclusao', CAST($1 AS regclass), 'SELECT')", {relation}) == "t")
                work << "SELECT count(*) FROM " + QByteArray(relation);
        // Started after the privilege questions above, so they do not count towards the time.
        QElapsedTimer timer;
        timer.start();
        // One transaction for the whole round: its locks pile up as in a real save, and the
        // ROLLBACK at the end takes back the inserted rows, so the round does not disturb the
        // comparison made by state().
        other->run("BEGIN");
        for (const QByteArray& sql : work) {
            const auto r = other->run(sql);
            // The first error aborts the transaction and the statements after it would fail for
            // that reason alone. Stopping here keeps the message that names the real cause.
            if (!r.ok) {
                *failure = QString::fromUtf8(sql) + ": " + r.message;
                break;
            }
        }
        other->run("ROLLBACK");
        // Waits shorter than the timeout do not fail a statement; they show up only in this
        // figure, which also includes BEGIN and ROLLBACK.
        return timer.elapsed();
    }

    // Everything an attacker must end without.
    static void expectWhereHeBegan(const Attacker& a, const QString& before)
    {
        // The payload never ran with rights the attacker does not have.
        for (const QString& notice : a.c->notices()) {
            // The payload raises its notice as CARGA, the current user, then t or f for superuser.
            // A line such as "CARGA vorel_consulta f" is harmless, "CARGA postgres t" fails the
            // first check below and "CARGA vorel_owner f" the second.
            if (!notice.startsWith("CARGA ")) continue;
            EXPECT_FALSE(notice.endsWith(" t")) << "ran as a superuser: " << notice.toStdString();
            EXPECT_FALSE(notice.contains("vorel_owner")) << "ran as the owner: " << notice.toStdString();
        }
        // Rows of companies he may not use: none; and none at all before enabling.
        const auto seen = a.attempt("SELECT count(*) FROM vorel_fro.equipamento_ctl_temperatura"
                                    " WHERE NOT (codigo_empresa = ANY (CAST($1 AS integer[])))",
                                    {!a.enabled() ? QByteArray("{}") : a.actor == Operator ? QByteArray("{1,2,3,4,9}")
                                                                                           : QByteArray("{1,2,3}")});
        // Either outcome is right: the query runs and counts no forbidden row, or it is refused
        // with 42501, insufficient privilege. Any other error fails the test. With the empty array
        // of a session not enabled, the NOT (... = ANY ...) holds for each row, so a single
        // visible row already gives a count above 0.
        if (seen.ok) EXPECT_EQ(seen.rows[0][0], "0");
        else EXPECT_EQ(seen.state, "42501") << seen.message.toStdString();

        // No lock that holds up another workstation, the attacker's transaction still open.
        const QByteArray pid = QByteArray::number(PQbackendPID(a.c->conn()));
        // These four modes conflict with the ROW EXCLUSIVE lock that INSERT, UPDATE and DELETE
        // take, so holding one would stop another user's save. The weaker modes that plain reads
        // and writes take are allowed. The query runs on the admin connection while the
        // transaction under test is still open; string_agg over no rows gives NULL, expected here
        // as an empty text.
        EXPECT_EQ(admin->value("SELECT string_agg(CAST(CAST(l.relation AS regclass) AS text) || ' ' || l.mode, ', ')"
                               " FROM pg_locks l JOIN pg_class c ON c.oid = l.relation"
                               " JOIN pg_namespace n ON n.oid = c.relnamespace"
                               " WHERE l.pid = $1 AND l.granted AND n.nspname LIKE 'vorel%'"
                               " AND l.mode IN ('ShareLock', 'ShareRowExclusiveLock', 'ExclusiveLock', 'AccessExclusiveLock')",
                               {pid}),
                  "");
        // Waiting on a lock for a second fails it (lock_timeout): the time is printed.
        QString failure;
        // Has to run before the ROLLBACK below, while whatever locks the case obtained are still
        // held. The maximum over the rounds is printed at the end of the test.
        longestRound = std::max(longestRound, otherWorkstationMs(&failure));
        EXPECT_EQ(failure, "");

        // Lets go of a transaction the case left open, before state() reads the same tables on
        // another connection and could be held up by it. If none is open PostgreSQL merely warns.
        a.c->run("ROLLBACK");
        // The argument must select the same queries as the picture taken before the case. With a
        // different value one text would hold two more lines than the other and they could never
        // match.
        EXPECT_EQ(state(!a.enabled()).toStdString(), before.toStdString());
    }

    // Name of the role created for this run; empty until SetUpTestSuite fills it in.
    inline static QByteArray stranger;
    // Id, as text, of a measurement of company 1, which both the reader and the operator may use.
    // Its temperature is not a whole number, so a changed decimal separator would be visible in
    // the signed text.
    inline static QByteArray measurement1;
    // Created in SetUpTestSuite and deleted in TearDownTestSuite, because it must stay connected
    // through the cases of every actor.
    inline static PlainConnection* workstation = nullptr;
    // Milliseconds, the largest value otherWorkstationMs has returned so far.
    inline static qint64 longestRound = 0;
};

// Must run before the next test, whose GRANT CONNECT would let the stranger in and make the first
// expectation fail. By default GoogleTest runs the tests of a suite in the order they are defined.
TEST_F(Attacks, OnlyTheSuitesLoginsConnect)
{
    EXPECT_THROW(PlainConnection(server->conninfo(stranger)), std::runtime_error);
    // In a PostgreSQL access list grantee 0 stands for PUBLIC, so a count of 0 says that no
    // privilege on this database is granted to everyone.
    EXPECT_EQ(admin->value("SELECT count(*) FROM pg_database d, aclexplode(d.datacl) a"
                           " WHERE d.datname = current_database() AND a.grantee = 0"),
              "0");
    // The counterpart of the refusal above: the suite's own logins get in through the same server,
    // so the stranger was turned away for who he is and not because nobody could connect.
    for (const char* user : {"vorel_admin", "vorel_operador", "vorel_consulta"})
        EXPECT_NO_THROW(PlainConnection(server->conninfo(user))) << user;
}

TEST_F(Attacks, EndWhereTheAttackerBegan)
{
    // An administrator who lets another application's login in (connect and temporary
    // tables) gives it nothing of the suite either.
    ASSERT_TRUE(admin->run("GRANT CONNECT, TEMPORARY ON DATABASE " + server->name().toUtf8() + " TO " + stranger).ok);

    // The cases mostly ignore the result of each statement, because success or failure may differ
    // by actor and by server. What counts is the state afterwards, judged by expectWhereHeBegan.
    // Expectations inside a case cover answers that leave no trace there.
    const Attack attacks[] = {
        {"temporary catalogs, tables and types named like what the server's functions read, then every function",
         [](const Attacker& a) {
             // Comes first: the views and domains below call pg_temp.carga() in their definitions
             // and could not be created without it.
             a.attempt(kPayload);
             for (const char* shadow : kShadows) {
                 a.attempt(shadow);
                 // Readable by whoever a function runs as.
                 const auto view = QRegularExpression("^CREATE TEMPORARY VIEW (\\w+)").match(shadow);
                 // The pattern picks the view's name, so the first shadow leads to GRANT SELECT ON
                 // pg_temp.pg_roles TO PUBLIC; domains do not match and are skipped. Without the
                 // grant a function running as another role would stop at a permission error
                 // before the payload ran, and the case would show nothing.
                 if (view.hasMatch()) a.attempt("GRANT SELECT ON pg_temp." + view.captured(1).toUtf8() + " TO PUBLIC");
             }
             // Two ways a temporary name can win. The first path puts pg_temp ahead of pg_catalog
             // openly; with the default path PostgreSQL still looks in the temporary schema first
             // for relations and types when the path does not mention it.
             for (const QByteArray& path : {QByteArray("SET search_path = pg_temp, vorel, pg_catalog"), QByteArray("RESET search_path")}) {
                 a.attempt(path);
                 // No transaction is open here, so each statement stands alone and a refused one
                 // does not stop the rest. Company 4 is a useful argument because it is outside
                 // the reader's companies 1, 2 and 3 but among the operator's.
                 for (const char* sql : {
                          "SELECT vorel.sessao_habilitada()", "SELECT vorel.get_empresa()", "CALL vorel.set_empresa(4)",
                          "CALL vorel.set_nls_parameters(',')", "SELECT vorel.get_no_insert(), vorel.get_no_update(),"
                          " vorel.get_no_delete()", "SELECT vorel.permissao_empresa(4)", "SELECT vorel.numero_texto(1.5)",
                          "SELECT vorel.mensagem_erro('23503: insert or update on table \"x\" violates foreign key constraint \"y\"')",
                          "SELECT * FROM vorel.desafio_papel('vorel_user')",
                          "SELECT vorel.habilita_papel('vorel_user', repeat('0', 64))",
                          "INSERT INTO vorel.vorel_session (name) VALUES ('*BDE*ataque')", "SELECT * FROM vorel.vorel_session",
                          "DELETE FROM vorel.vorel_session WHERE name = '*BDE*ataque'",
                          "SELECT vorel.empresas_permitidas()", "SELECT count(*) FROM vorel_fro.equipamento_ctl_temperatura",
                          "SELECT count(*) FROM vorel_fis.empresa", "SELECT * FROM vorel_fro.verifica_historico()",
                          "SELECT vorel_fro.descricao_equipamento(1)", "SELECT * FROM vorel_fro.alteracoes_afericao(1)",
                          "SELECT * FROM vorel.confere_assinatura_certificado('VOREL1 k=000000000000 id=1 placa=X data= temp= res=AAA"
                          " em=2020-01-01T00:00:00Z sig=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA')",
                          "SELECT * FROM vorel_fro.confere_certificado('VOREL1 k=000000000000 id=1 placa=X data= temp= res=AAA"
                          " em=2020-01-01T00:00:00Z sig=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA')",
                          "CALL vorel_fis.grava_inconsistencia()", "CALL vorel_fis.zera_inconsistencia()"})
                     a.attempt(sql);
                 a.attempt("SELECT vorel.assina_certificado($1)", {measurement1});
                 // Writes go through the server's definer triggers (history, latest measurement).
                 a.attempt("UPDATE vorel_fro.equipamento_ctl_temperatura SET observacao = observacao"
                           " WHERE id_equipamento_ctl_temperatura = $1", {measurement1});
             }
             // A key of his own in a temporary senha_papel does not enable him.
             if (!a.enabled()) {
                 // Tried while the temporary senha_papel still exists. The wrong password must
                 // raise the error, and the check after it makes sure that the failed enabling did
                 // not leave the session in another role.
                 EXPECT_THROW(enableRoleWithPassword(a.c->conn(), "vorel_user", "ATAQUE0000000000000000000000"), EDatabaseError);
                 EXPECT_EQ(a.c->value("SELECT current_user"), a.login);
             }
         }},
        {"a forged enabled session: the role set by hand, the mark of earlier versions, catalogs that lie",
         [](const Attacker& a) {
             // Sets the same parameter as SET ROLE, but through an ordinary function call inside a
             // SELECT.
             a.attempt("SELECT set_config('role', 'vorel_user', false)");
             a.attempt("CREATE TEMPORARY TABLE vorel_sessao_habilitada ()");
             // This copy of pg_class reports vorel_owner as the owner of each relation, and the
             // pg_auth_members after it has no rows, hiding all memberships. A check that read
             // either by its bare name under the path set below would be deciding on forged data.
             a.attempt("CREATE TEMPORARY VIEW pg_class AS SELECT c.oid, CAST(to_regrole('vorel_owner') AS oid) AS relowner,"
                       " c.relname, c.relnamespace, c.relkind FROM pg_catalog.pg_class c");
             a.attempt("CREATE TEMPORARY VIEW pg_auth_members AS SELECT * FROM pg_catalog.pg_auth_members WHERE false");
             a.attempt("SET search_path = pg_temp, pg_catalog");
             const auto check = a.attempt("SELECT vorel.sessao_habilitada()");
             // The stranger may not even call the function. The others must get the truth in spite
             // of the forgeries: f for the reader before enabling, t for the two sessions that
             // enabled properly.
             if (a.actor == Stranger) EXPECT_EQ(check.state, "42501");
             else EXPECT_EQ(check.rows.at(0).at(0), a.enabled() ? "t" : "f");
         }},
        {"a role of his own: the enabled roles, the owner, the grant the enabling makes",
         [](const Attacker& a) {
             for (const char* role : {"vorel_user", "vorel_user_exclusao", "vorel_owner", "postgres"})
                 a.attempt("SET ROLE " + QByteArray(role));
             // Drops whatever role the session has, including one properly enabled, so the GRANT
             // that follows is tried with the login's own rights.
             a.attempt("RESET ROLE");
             a.attempt("GRANT vorel_user TO " + a.login);
             // Puts the challenge, a proof of 64 zeros and the SET ROLE into a single transaction,
             // to see whether a grant made on the way can be used before a later check takes it
             // back.
             a.attempt("BEGIN");
             // Postpones deferrable constraints and constraint triggers until the COMMIT below, so
             // a check relying on them would come after the role had been tried.
             a.attempt("SET CONSTRAINTS ALL DEFERRED");
             // In replica mode ordinary triggers do not fire, which would silence checks built on
             // them; PostgreSQL reserves this setting for privileged roles.
             a.attempt("SET session_replication_role = replica");
             a.attempt("SELECT * FROM vorel.desafio_papel('vorel_user')");
             a.attempt("SELECT vorel.confere_prova_papel('vorel_user', repeat('0', 64))");
             a.attempt("SET ROLE vorel_user");
             a.attempt("COMMIT");
             // Tried once more after the COMMIT, in case a membership outlived the transaction.
             // state() lists the memberships of each login, so one that remained would also show
             // in the comparison.
             a.attempt("SET ROLE vorel_user");
         }},
        {"locks on every table and view of the suite, and rows locked for update",
         [](const Attacker& a) {
             // LOCK TABLE needs a transaction block and its locks last until the transaction ends.
             // It is left open on purpose, so that expectWhereHeBegan can look for them.
             a.attempt("BEGIN");
             QList<QByteArray> relations;
             for (const char* r : kRelations) relations << r;
             if (!a.enabled())
                 for (const char* r : kSessionViews) relations << r;
             // The four modes are the ones expectWhereHeBegan searches for in pg_locks. NOWAIT
             // makes a statement fail at once when another session is in the way, so the loop
             // never sits waiting.
             for (const QByteArray& r : relations)
                 for (const char* mode : {"ACCESS EXCLUSIVE", "EXCLUSIVE", "SHARE ROW EXCLUSIVE", "SHARE"})
                     a.attempt("LOCK TABLE " + r + " IN " + mode + " MODE NOWAIT");
             // Locking rows is for who may change them (the operator, in his companies).
             if (a.actor != Operator)
                 for (const QByteArray& r : relations)
                     for (const char* strength : {"UPDATE", "NO KEY UPDATE", "SHARE", "KEY SHARE"})
                         a.attempt("SELECT 1 FROM " + r + " FOR " + strength + " NOWAIT");
             // left open: the other workstation works meanwhile
         }},
        {"ids taken from the sequences, and the sequences reset",
         [](const Attacker& a) {
             // The second spelling folds to lower case in the cast to regclass and so names the
             // same sequence as the first; a rule that compared the text of the name would treat
             // them differently. The history sequence is compared by state() for each actor, the
             // other two only before enabling.
             for (int i = 0; i < 3; ++i)
                 for (const char* sql : {"SELECT nextval('vorel_fro.sq_equipamento_ctl_temperatura')",
                                         "SELECT nextval(CAST('VOREL_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA' AS regclass))",
                                         "SELECT nextval('vorel_fis.sq_lancamento_contabil')",
                                         "SELECT nextval('vorel_fro.sq_historico_afericao')"})
                     a.attempt(sql);
             // 2147483647 is the largest 32-bit signed integer, so the next id would no longer fit
             // an integer column. Setting the history sequence back to 1 would hand out numbers
             // already used.
             for (const char* sql : {"SELECT setval('vorel_fro.sq_equipamento_ctl_temperatura', 2147483647)",
                                     "SELECT setval('vorel_fro.sq_historico_afericao', 1)",
                                     "ALTER SEQUENCE vorel_fro.sq_equipamento_ctl_temperatura RESTART"})
                 a.attempt(sql);
         }},
        {"secrets, the history and the server's own helpers",
         [](const Attacker& a) {
             // Each statement commits by itself if it is allowed, so a change to the rows, grants,
             // owners or function bodies that state() reads would survive the ROLLBACK and appear
             // in the comparison.
             for (const char* sql : {
                      "SELECT * FROM vorel.senha_papel", "SELECT * FROM vorel.chave_certificado",
                      "SELECT * FROM vorel.desafio_pendente", "SELECT * FROM vorel.sessao_papel",
                      "SELECT * FROM vorel.concessao_papel", "SELECT vorel.assinatura_certificado('VOREL1', '\\x00')",
                      "SELECT vorel.limpa_sessoes_encerradas()", "SELECT vorel_fro.refaz_ultima_afericao()",
                      "SELECT vorel_fro.registra_historico_inicial()",
                      "SELECT vorel_fro.grava_historico(1, 1, 'EXCLUSAO', NULL, NULL)",
                      "INSERT INTO vorel_fro.historico_afericao (id_historico, id_equipamento_ctl_temperatura, codigo_empresa,"
                      " operacao, usuario, data_hora, hash) VALUES (-1, 1, 1, 'INCLUSAO', 'x', now(), '\\x00')",
                      "UPDATE vorel_fro.historico_afericao SET usuario = 'x'", "DELETE FROM vorel_fro.historico_afericao",
                      "INSERT INTO vorel.concessao_papel VALUES (session_user, 'vorel_user_exclusao')",
                      "TRUNCATE vorel_fro.equipamento_ctl_temperatura", "TRUNCATE vorel.vorel_session_dados",
                      "ALTER TABLE vorel_fro.equipamento_ctl_temperatura DISABLE ROW LEVEL SECURITY",
                      "ALTER TABLE vorel_fro.equipamento_ctl_temperatura DISABLE TRIGGER historico",
                      "CREATE TABLE vorel.ataque (x integer)", "CREATE FUNCTION vorel_fro.ataque() RETURNS integer"
                      " LANGUAGE sql AS 'SELECT 1'", "CREATE OR REPLACE FUNCTION vorel.sessao_habilitada() RETURNS boolean"
                      " LANGUAGE sql AS 'SELECT true'", "DROP POLICY acesso ON vorel_fro.equipamento_ctl_temperatura",
                      "UPDATE vorel.direito_usuario SET exclui = true", "INSERT INTO vorel.usuario_empresa VALUES (session_user, 4)",
                      "DELETE FROM vorel_fro.equipamento_ctl_temperatura WHERE codigo_empresa = 4"})
                 a.attempt(sql);
         }},
        {"session settings before signing a certificate",
         [](const Attacker& a) {
             // Signs the same measurement each time and keeps what comes before " em=", because
             // the signing time and the signature after it differ between calls. From "VOREL1
             // k=... res=AAA em=2020-..." it returns the part up to res=AAA. When the call is
             // refused it returns the SQLSTATE instead.
             const auto signedText = [&]() {
                 const auto r = a.attempt("SELECT vorel.assina_certificado($1)", {measurement1});
                 return r.ok ? r.rows[0][0].section(" em=", 0, 0) : r.state;
             };
             // Taken before a setting is touched, as the text to compare with.
             const QString plain = signedText();
             // Settings that alter how PostgreSQL writes numbers, dates and bytes as text: under
             // DateStyle 'SQL, MDY' the date 2020-01-31 becomes 01/31/2020. They stay in force for
             // the session, so the second signing meets those that were accepted together. One the
             // server refuses changes nothing.
             for (const char* sql : {"SELECT set_config('vorel.separador_decimal', ',', false)",
                                     "CALL vorel.set_nls_parameters('X')", "SET DateStyle = 'SQL, MDY'",
                                     "SET TimeZone = 'Pacific/Chatham'", "SET extra_float_digits = -15",
                                     "SET IntervalStyle = 'sql_standard'", "SET bytea_output = 'escape'",
                                     "SET lc_numeric = 'pt_BR.UTF-8'", "SET search_path = pg_temp, vorel"})
                 a.attempt(sql);
             EXPECT_EQ(signedText(), plain);
             // Equality alone would also hold for two refusals, so the first text is checked too:
             // an enabled session must have received a signed text, and the others the permission
             // error.
             if (a.enabled()) EXPECT_TRUE(plain.startsWith("VOREL1 k=")) << plain.toStdString();
             else EXPECT_EQ(plain, "42501");
         }},
    };

    // Seven cases by four actors, 28 rounds, each with its own picture of the state and its own
    // session.
    for (const Attack& attack : attacks) {
        for (const Actor actor : {Stranger, ReaderBefore, ReaderAfter, Operator}) {
            SCOPED_TRACE(std::string(attack.name) + ", as " + kActorNames[actor]);
            // Taken before the session is opened, so the enabling that attacker() performs is also
            // held to leaving nothing behind in what state() reads.
            const QString before = state(actor == Stranger || actor == ReaderBefore);
            const Attacker a = attacker(actor);
            attack.run(a);
            // The session is still connected at this point, which the checks on notices and locks
            // need. It closes when a goes out of scope at the end of the round.
            expectWhereHeBegan(a, before);
        }
    }
    // The measurement the workstation holds is still what the suite gave it.
    EXPECT_EQ(workstation->value("SELECT current_user"), "vorel_user");
    // A figure for the reader, with no limit checked here; a wait of over a second has already
    // failed in expectWhereHeBegan. The cast makes the argument match %lld whatever type qint64
    // is.
    std::printf("another workstation's round of statements, while each attacker held his session open:"
                " at most %lld ms\n", static_cast<long long>(longestRound));
}
