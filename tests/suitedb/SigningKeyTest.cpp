// The key that signs the certificates' texts: kept by the database, used only by its
// signing and checking functions, readable by no suite user.
#include "SuiteServerTest.h"
#include "TestDatabase.h"
#include "db/RolePassword.h"
#include "db/internal/Connection.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class SigningKey : public SuiteServerTest {
protected:
    // Login is the bare login; Enabled also turns on the password-protected role, as the suite
    // does. The test prints these as 0 and 1 in its trace.
    enum Session { Login, Enabled };
    static std::unique_ptr<PlainConnection> session(const QByteArray& user, Session how)
    {
        auto c = std::make_unique<PlainConnection>(server->conninfo(user));
        if (how == Enabled) enableRoleWithPassword(c->conn(), "vorel_user", qEnvironmentVariable("VOREL_ROLE_PASSWORD"));
        return c;
    }
    // Asked through the superuser's connection, so an id is found even for a company the tested
    // user may not use.
    static QByteArray measurementOf(int company)
    {
        return admin->value("SELECT min(id_equipamento_ctl_temperatura) FROM vorel_fro.equipamento_ctl_temperatura"
                            " WHERE codigo_empresa = $1", {QByteArray::number(company)}).toUtf8();
    }
};


TEST_F(SigningKey, NoSuiteUserReadsOrUsesTheKey)
{
    const QString key = admin->value("SELECT encode(chave, 'hex') FROM vorel.chave_certificado");
    // 64 hex digits are 32 bytes. The test stops here on another length, since an empty key would
    // make the later searches for it meaningless.
    ASSERT_EQ(key.size(), 64);
    for (const char* user : {"vorel_admin", "vorel_operador", "vorel_consulta"}) {
        // The enabled role must gain nothing over the bare login as far as the key is concerned,
        // so both sessions run the same two statements.
        for (const Session how : {Login, Enabled}) {
            SCOPED_TRACE(std::string(user) + " " + std::to_string(int(how)));
            const auto c = session(user, how);
            // Reading the table and calling the inner signing function directly are both refused
            // with 42501, insufficient privilege.
            for (const char* sql : {"SELECT * FROM vorel.chave_certificado",
                                    "SELECT vorel.assinatura_certificado('VOREL1', '\\x00')"}) {
                const auto r = c->run(sql);
                EXPECT_EQ(r.state, "42501") << sql << ": " << r.message.toStdString();
            }
            // Signing needs the enabled role and a measurement of the user's companies.
            const auto signed1 = c->run("SELECT vorel.assina_certificado($1)", {measurementOf(1)});
            EXPECT_EQ(signed1.ok, how == Enabled) << signed1.message.toStdString();
            if (signed1.ok) {
                EXPECT_TRUE(signed1.rows[0][0].startsWith("VOREL1 k=")) << signed1.rows[0][0].toStdString();
                // The signed text goes out to users, so it must not carry the key's hex form.
                EXPECT_FALSE(signed1.rows[0][0].contains(key));
            } else {
                EXPECT_EQ(signed1.state, "42501");
            }
        }
    }
    const auto consulta = session("vorel_consulta", Enabled);
    // The role is enabled here, so the refusal comes from the measurement's company, 4, and not
    // from a missing role. The message is compared whole because it names both the measurement and
    // the user.
    const auto other = consulta->run("SELECT vorel.assina_certificado($1)", {measurementOf(4)});
    EXPECT_EQ(other.state, "42501");
    EXPECT_EQ(other.message, "A aferição " + measurementOf(4) + " não existe entre as das empresas que o usuário"
                             " vorel_consulta pode usar.");
    // Nowhere in the functions any user can read.
    EXPECT_EQ(consulta->value("SELECT count(*) FROM pg_proc WHERE strpos(prosrc, $1) > 0", {key.toUtf8()}), "0");
}

}  // namespace
