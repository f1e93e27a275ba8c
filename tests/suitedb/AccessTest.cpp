// What the server enforces for the suite's users, seen through plain libpq as any
// client would: the role enabled only with its password, the rights and the company
// permission held by the database whatever the client does.
#include "SuiteServerTest.h"
#include "TestDatabase.h"
#include "db/Errors.h"
#include "db/RolePassword.h"
#include "db/internal/Connection.h"
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

QString rolePassword() { return qEnvironmentVariable("VOREL_ROLE_PASSWORD"); }

// Tables whose rows belong to a company (codigo_empresa).
const QStringList kCompanyTables = {"vorel_fis.empresa",          "vorel_ven.parametros",
                                    "vorel_ven.parametro_equipamento", "vorel_fro.equipamento_ctl_temperatura",
                                    "vorel_fro.ultima_afericao",  "vorel_fis.plano_conta",
                                    "vorel_fis.lancamento_contabil", "vorel_fro.historico_afericao"};
const QStringList kOwnRowTables = {"vorel.direito_usuario", "vorel.usuario_empresa"};

struct DemoUser {
    QByteArray name;
    QStringList companies;  // the companies it may work with
};

// vorel_operador loses company 2 in this database, so that a user who may write
// meets a company it may not use.
const DemoUser kUsers[] = {
    {"vorel_admin", {"1", "2", "3", "4", "9"}},
    {"vorel_operador", {"1", "3", "4", "9"}},
    {"vorel_consulta", {"1", "2", "3"}},
};

QByteArray pgArray(const QStringList& items) { return "{" + items.join(',').toUtf8() + "}"; }

}  // namespace

class Access : public SuiteServerTest {
protected:
    static void SetUpTestSuite()
    {
        SuiteServerTest::SetUpTestSuite();
        server->exec("DELETE FROM vorel.usuario_empresa WHERE usuario = 'vorel_operador' AND codigo_empresa = 2");
    }

    // A session of a demo user: enabled through the library's routine, or the bare
    // login, which cannot even SET ROLE vorel_user (nobody keeps that role).
    static std::unique_ptr<PlainConnection> session(const QByteArray& user, bool enabled)
    {
        auto c = std::make_unique<PlainConnection>(server->conninfo(user));
        if (enabled) enableRoleWithPassword(c->conn(), "vorel_user", rolePassword());
        else EXPECT_EQ(c->run("SET ROLE vorel_user").state, "42501");
        return c;
    }

    // Every table and view of the suite's schemas, but the session table every
    // login may use for the rows it writes itself (the host's parameters).
    static QStringList relations()
    {
        const auto r = admin->run(R"SQL(
SELECT CAST(CAST(c.oid AS regclass) AS text)
  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE n.nspname IN ('vorel', 'vorel_fro', 'vorel_fis', 'vorel_ven', 'vorel_rh')
   AND c.relkind IN ('r', 'p', 'v')
   AND c.oid <> CAST('vorel.vorel_session' AS regclass)
 ORDER BY 1)SQL");
        QStringList names;
        for (const auto& row : r.rows) names << row[0];
        return names;
    }

    static QString worded(const PlainConnection::Result& r)
    {
        return admin->value("SELECT vorel.mensagem_erro($1)", {(r.state + ": " + r.message).toUtf8()});
    }

};


TEST_F(Access, WithoutThePasswordALoginReadsNothingAndWritesNothing)
{
    const QStringList names = relations();
    ASSERT_GT(names.size(), 15);
    ASSERT_GT(admin->value("SELECT count(*) FROM vorel_fro.equipamento_ctl_temperatura").toInt(), 100);
    for (const DemoUser& user : kUsers) {
        const auto c = session(user.name, false);
        for (const QString& name : names) {
            SCOPED_TRACE((user.name + " " + name).toStdString());
            const QByteArray t = name.toUtf8();
            const auto read = c->run("SELECT count(*) FROM " + t);
            if (read.ok) EXPECT_EQ(read.rows[0][0], "0");
            else EXPECT_EQ(read.state, "42501") << read.message.toStdString();

            // A real row of the table, as the writes would carry it.
            const QString sample = admin->value("SELECT COALESCE((SELECT row_to_json(t) FROM " + t + " t LIMIT 1), '{}')");
            const QString column = admin->value("SELECT attname FROM pg_attribute WHERE attrelid = CAST($1 AS regclass)"
                                                " AND attnum = 1", {t});
            // The columns a row is written with (the server writes the generated ones).
            const QByteArray written = admin->value("SELECT string_agg(quote_ident(attname), ',' ORDER BY attnum)"
                                                    " FROM pg_attribute WHERE attrelid = CAST($1 AS regclass)"
                                                    " AND attnum > 0 AND NOT attisdropped AND attgenerated = ''", {t}).toUtf8();
            const QByteArray writes[] = {
                "INSERT INTO " + t + " (" + written + ") SELECT " + written + " FROM json_populate_record(CAST(NULL AS " + t + "), $1)",
                "UPDATE " + t + " SET " + column.toUtf8() + " = " + column.toUtf8(),
                "DELETE FROM " + t,
            };
            for (const QByteArray& sql : writes) {
                const auto w = sql.startsWith("INSERT") ? c->run(sql, {sample.toUtf8()}) : c->run(sql);
                // Refused by a privilege, a policy, the refusal trigger or a view's check
                // option; or the statement found no row to change.
                if (w.ok) EXPECT_EQ(w.affected, 0) << sql.toStdString();
                else EXPECT_TRUE(w.state == "42501" || w.state == "44000") << sql.toStdString() << ": " << w.message.toStdString();
            }
        }
    }
}

TEST_F(Access, EnabledUsersSeeTheRowsOfTheirCompaniesOnly)
{
    const QStringList names = relations();
    for (const DemoUser& user : kUsers) {
        const auto c = session(user.name, true);
        for (const QString& name : names) {
            const QByteArray t = name.toUtf8();
            if (admin->value("SELECT has_table_privilege('vorel_user', CAST($1 AS regclass), 'SELECT')", {t}) != "t")
                continue;
            SCOPED_TRACE((user.name + " " + name).toStdString());
            QString expected;
            if (kCompanyTables.contains(name))
                expected = admin->value("SELECT count(*) FROM " + t + " WHERE codigo_empresa = ANY (CAST($1 AS int[]))",
                                        {pgArray(user.companies)});
            else if (kOwnRowTables.contains(name))
                expected = admin->value("SELECT count(*) FROM " + t + " WHERE usuario = $1", {user.name});
            else
                expected = admin->value("SELECT count(*) FROM " + t);
            const auto read = c->run("SELECT count(*) FROM " + t);
            ASSERT_TRUE(read.ok) << read.message.toStdString();
            EXPECT_EQ(read.rows[0][0], expected);
        }
        QStringList measured;
        for (const auto& row : c->run("SELECT DISTINCT codigo_empresa FROM vorel_fro.equipamento_ctl_temperatura"
                                      " ORDER BY 1").rows)
            measured << row[0];
        QStringList companies;
        for (const auto& row : c->run("SELECT codigo_empresa FROM vorel_fis.empresa ORDER BY 1").rows) companies << row[0];
        EXPECT_EQ(companies, user.companies) << user.name.constData();
        EXPECT_EQ(measured, QStringList(user.companies).filter(QRegularExpression("^[1-4]$"))) << user.name.constData();
    }
}

TEST_F(Access, EnabledUsersWriteWhatTheirRightsAllowInTheirCompaniesOnly)
{
    const QByteArray row1 = admin->value("SELECT min(id_equipamento_ctl_temperatura) FROM"
                                         " vorel_fro.equipamento_ctl_temperatura WHERE codigo_empresa = 1").toUtf8();
    const QByteArray row2 = admin->value("SELECT min(id_equipamento_ctl_temperatura) FROM"
                                         " vorel_fro.equipamento_ctl_temperatura WHERE codigo_empresa = 2").toUtf8();
    const QByteArray insert = "INSERT INTO vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura,"
                              " codigo_empresa, codigo_equipamento, sequencial_transportadora, data_conferencia)"
                              " SELECT -1, $1, codigo_equipamento, sequencial_transportadora, current_date"
                              " FROM vorel_fro.equipamento_ctl_temperatura WHERE id_equipamento_ctl_temperatura = "
                              + row1;
    struct Write {
        const char* what;
        QByteArray sql;
        std::vector<QByteArray> params;
    };
    // The insert copies a company-1 row the user must see; consulta is refused before.
    // Deleting needs a role that only users with the delete right work as: the server
    // refuses the others the statement itself.
    const Write writes[] = {
        {"insert in company 1", insert, {"1"}},
        {"change a row of company 1", "UPDATE vorel_fro.equipamento_ctl_temperatura SET observacao = 'x'"
                                      " WHERE id_equipamento_ctl_temperatura = " + row1, {}},
        {"delete a row of company 1", "DELETE FROM vorel_fro.equipamento_ctl_temperatura"
                                      " WHERE id_equipamento_ctl_temperatura = " + row1, {}},
        {"insert in company 2", insert, {"2"}},
        {"change a row of company 2", "UPDATE vorel_fro.equipamento_ctl_temperatura SET observacao = 'x'"
                                      " WHERE id_equipamento_ctl_temperatura = " + row2, {}},
        {"move a row of company 1 to company 2", "UPDATE vorel_fro.equipamento_ctl_temperatura SET codigo_empresa = 2"
                                                 " WHERE id_equipamento_ctl_temperatura = " + row1, {}},
    };
    // One row written, no row found, or what the user is shown.
    const QString empresa = "O registro não pode ser gravado: o usuário não tem permissão para trabalhar com a empresa informada.";
    const QString semPermissao = "O usuário não tem permissão para esta operação no banco de dados.";
    const std::map<QByteArray, QStringList> expected = {
        {"vorel_admin", {"1", "1", "1", "1", "1", "1"}},
        {"vorel_operador",
         {"1", "1", semPermissao, empresa, "0", empresa}},
        {"vorel_consulta",
         {"O usuário vorel_consulta não tem direito de incluir registros.",
          "O usuário vorel_consulta não tem direito de alterar registros.",
          semPermissao,
          "O usuário vorel_consulta não tem direito de incluir registros.",
          "O usuário vorel_consulta não tem direito de alterar registros.",
          "O usuário vorel_consulta não tem direito de alterar registros."}},
    };
    for (const DemoUser& user : kUsers) {
        const auto c = session(user.name, true);
        for (size_t i = 0; i < std::size(writes); ++i) {
            SCOPED_TRACE((user.name + ": " + writes[i].what).toStdString());
            ASSERT_TRUE(c->run("BEGIN").ok);
            const auto w = c->run(writes[i].sql, writes[i].params);
            const QString outcome = w.ok ? QString::number(w.affected) : worded(w);
            if (!w.ok) EXPECT_EQ(w.state, "42501") << w.message.toStdString();
            EXPECT_EQ(outcome, expected.at(user.name)[int(i)]);
            c->run("ROLLBACK");
        }
    }
}

TEST_F(Access, TheRoleIsEnabledOnlyByAnAnswerToThisSessionsOwnChallenge)
{
    // A wrong password: refused, and the login stays without the role.
    auto wrong = std::make_unique<PlainConnection>(server->conninfo("vorel_operador"));
    try {
        enableRoleWithPassword(wrong->conn(), "vorel_user", "SENHAERRADA000000000000000000");
        ADD_FAILURE() << "a wrong password enabled the role";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "28P01: Senha do papel VOREL_USER inválida.");
        EXPECT_EQ(e.sqlState(), "28P01");
    }
    EXPECT_EQ(wrong->run("SET ROLE vorel_user").state, "42501");
    EXPECT_EQ(wrong->run("SELECT count(*) FROM vorel_fro.equipamento").state, "42501");

    PlainConnection a(server->conninfo("vorel_operador")), b(server->conninfo("vorel_operador"));
    const auto challenge = [](PlainConnection& c) {
        const auto r = c.run("SELECT sal, iteracoes, desafio FROM vorel.desafio_papel('vorel_user')");
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return rolePasswordProof(r.rows[0][0].toUtf8(), r.rows[0][1].toInt(), r.rows[0][2].toUtf8(), rolePassword());
    };
    const auto answer = [](PlainConnection& c, const QByteArray& proof) {
        return c.value("SELECT vorel.habilita_papel('vorel_user', $1)", {proof});
    };
    EXPECT_EQ(answer(a, QByteArray(64, '0')), "f") << "no challenge asked";
    const QByteArray proofA = challenge(a);
    challenge(b);
    EXPECT_EQ(answer(b, proofA), "f") << "another session's answer";
    EXPECT_EQ(answer(a, proofA), "t");
    EXPECT_EQ(answer(a, proofA), "f") << "a challenge serves once";

    // A challenge left unanswered for too long.
    const QByteArray late = challenge(b);
    admin->run("UPDATE vorel.desafio_pendente SET validade = now() - interval '1 second'");
    EXPECT_EQ(answer(b, late), "f");

    // Only the password-enabled session of the two works as vorel_user and reads; the
    // other session of the same login got nothing of it.
    EXPECT_EQ(a.value("SELECT current_user"), "vorel_user");
    EXPECT_NE(a.value("SELECT count(*) FROM vorel_fro.equipamento"), "0");
    EXPECT_EQ(b.run("SET ROLE vorel_user").state, "42501");
    EXPECT_EQ(b.run("SELECT count(*) FROM vorel_fro.equipamento").state, "42501");
    EXPECT_EQ(admin->value("SELECT count(*) FROM pg_auth_members WHERE roleid IN (to_regrole('vorel_user'),"
                           " to_regrole('vorel_user_exclusao')) AND member = to_regrole('vorel_operador')"),
              "0");

    // A login an administrator made a member of vorel_user by mistake (a login of this
    // test alone: roles belong to the whole server) may SET ROLE, but is no enabled
    // session: the policies show it no row, whatever it names after the enabled state.
    const QByteArray forgerName = "acesso_forja_" + QByteArray::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(admin->run("CREATE ROLE " + forgerName + " LOGIN IN ROLE vorel_login, vorel_user").ok);
    ASSERT_TRUE(admin->run("INSERT INTO vorel.usuario_empresa VALUES ($1, 1)", {forgerName}).ok);
    const QByteArray forgeries[] = {
        "SET ROLE vorel_user",
        "SELECT set_config('role', 'vorel_user', false)",
        // The mark of earlier versions, and what fooled their check of it.
        "SET ROLE vorel_user; CREATE TEMPORARY TABLE vorel_sessao_habilitada ()",
        "SET ROLE vorel_user; CREATE TEMPORARY VIEW pg_class AS SELECT c.oid, CAST(to_regrole('vorel_owner') AS oid)"
        " AS relowner, c.relname, c.relnamespace, c.relkind FROM pg_catalog.pg_class c",
        "SET ROLE vorel_user; CREATE TEMPORARY VIEW pg_auth_members AS SELECT * FROM pg_catalog.pg_auth_members WHERE false;"
        " SET search_path = pg_temp, pg_catalog",
    };
    {
        PlainConnection forger(server->conninfo(forgerName));
        for (const QByteArray& sql : forgeries) {
            SCOPED_TRACE(sql.constData());
            for (const QByteArray& statement : sql.split(';'))
                ASSERT_TRUE(forger.run(statement).ok) << statement.constData();
            EXPECT_EQ(forger.value("SELECT current_user"), "vorel_user");
            EXPECT_EQ(forger.value("SELECT vorel.sessao_habilitada()"), "f");
            EXPECT_EQ(forger.value("SELECT count(*) FROM vorel_fro.equipamento"), "0");
            EXPECT_EQ(forger.value("SELECT count(*) FROM vorel_fro.equipamento_ctl_temperatura"), "0");
            EXPECT_EQ(forger.run("UPDATE vorel_fro.equipamento_ctl_temperatura SET observacao = observacao").state, "42501");
            ASSERT_TRUE(forger.run("RESET ALL").ok);
            ASSERT_TRUE(forger.run("DISCARD TEMP").ok);
        }
    }
    admin->run("DELETE FROM vorel.usuario_empresa WHERE usuario = $1", {forgerName});
    ASSERT_TRUE(admin->run("DROP ROLE " + forgerName).ok);

    // Nothing that would enable a session is kept: no password, no client key.
    const QString kept = admin->value("SELECT string_agg(sal || encode(chave_armazenada, 'hex'), ',') FROM vorel.senha_papel");
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_FALSE(kept.contains(rolePassword()));
}

TEST_F(Access, TheServerForgetsTheSessionsThatEnded)
{
    auto first = session("vorel_admin", true);
    const QByteArray pid = QByteArray::number(PQbackendPID(first->conn()));
    const QString ended = admin->value("SELECT CAST(inicio_sessao AS text) FROM vorel.sessao_papel WHERE pid = $1", {pid});
    ASSERT_FALSE(ended.isEmpty());
    first.reset();
    // The backend may take a moment to leave the server's activity list.
    for (int i = 0; i < 100 && admin->value("SELECT count(*) FROM pg_stat_activity WHERE pid = $1", {pid}) != "0"; ++i)
        QThread::msleep(20);
    const auto next = session("vorel_consulta", true);
    EXPECT_EQ(admin->value("SELECT count(*) FROM vorel.sessao_papel WHERE pid = $1 AND CAST(inicio_sessao AS text) = $2",
                           {pid, ended.toUtf8()}),
              "0");
    EXPECT_EQ(admin->value("SELECT count(*) FROM vorel.sessao_papel WHERE pid = $1",
                           {QByteArray::number(PQbackendPID(next->conn()))}),
              "1");
}

// With every statement and every parameter logged, and statements logged at any
// error, the role password appears nowhere in the server's log.
TEST_F(Access, TheRolePasswordReachesNoServerLog)
{
    const QString logPath = TestDatabase::socketDir() + "/../log";
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << logPath.toStdString();
    log.seek(log.size());
    for (const char* setting : {"log_statement = 'all'", "log_min_error_statement = 'debug5'",
                                "log_parameter_max_length_on_error = -1"})
        ASSERT_TRUE(admin->run("ALTER DATABASE " + server->name().toUtf8() + " SET " + setting).ok);
    QByteArray proofs;
    for (const DemoUser& user : kUsers) {
        auto c = session(user.name, true);
        // Asked on a session that began before the logging did.
        EXPECT_EQ(admin->value("SELECT count(*) FROM pg_stat_activity WHERE strpos(query, $1) > 0",
                               {rolePassword().toUtf8()}),
                  "0");
        c->run("SELECT 1/0");
        const auto failed = std::make_unique<PlainConnection>(server->conninfo(user.name));
        EXPECT_THROW(enableRoleWithPassword(failed->conn(), "vorel_user", rolePassword() + "X"), EDatabaseError);
    }
    admin->run("ALTER DATABASE " + server->name().toUtf8() + " RESET ALL");
    const QByteArray written = log.readAll();
    // The log did record the enabling, parameters included.
    EXPECT_TRUE(written.contains("vorel.habilita_papel")) << written.right(2000).toStdString();
    EXPECT_TRUE(QRegularExpression("parameters: \\$1 = 'vorel_user', \\$2 = '[0-9a-f]{64}'")
                    .match(QString::fromUtf8(written)).hasMatch());
    EXPECT_TRUE(written.contains("division by zero"));
    EXPECT_FALSE(written.contains(rolePassword().toUtf8()));
}
