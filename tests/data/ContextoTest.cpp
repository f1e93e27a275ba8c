/*
 * Tests the session, lookup, sequence and parameter helpers against a real PostgreSQL server. The
 * Contexto fixture alters two company rows once for the suite and makes a new data module for each
 * test; several tests then close its connection, change session settings or open transactions to
 * provoke edge cases. Expected values rest on the seeded data, such as 150 equipment rows. The Iif
 * test stands apart and does without the fixture.
 */
#include "DataTestSupport.h"
#include "data/Contexto.h"
#include "db/Errors.h"
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <cmath>

namespace {

class Contexto : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Five bytes that are no bitmap, so that company 9 has a logo column that is filled but
        // unusable.
        server().exec("UPDATE vorel_fis.empresa SET logotipo = '\\x0102030405' WHERE codigo_empresa = 9");
        // Mixed case with accents, for the upper-casing that NomeEmpresa is expected to do.
        server().exec("UPDATE vorel_fis.empresa SET razao_social = 'Frigorífico ação Ltda' WHERE codigo_empresa = 2");
    }
    std::unique_ptr<TDataModule_Library> module = makeModule();
};

TEST_F(Contexto, NomeEmpresa)
{
    struct Case {
        double codigo;
        QString nome;
    };
    // Only ASCII letters are raised: "Frigorífico ação Ltda" becomes "FRIGORíFICO AçãO LTDA", with
    // í, ç and ã left small. A code without a company gives an empty name.
    const Case cases[] = {
        {1, "FRIGORíFICO VALE VERDE LTDA"},
        {2, "FRIGORíFICO AçãO LTDA"},
        {777, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NomeEmpresa(c.codigo), c.nome) << c.codigo;

    // No database access for "all companies": it works with no way to the server.
    module->Database1->Close();
    // Points the closed connection at a socket directory that does not exist, so a query attempted
    // from here on would fail.
    module->Database1->setParams({"SERVER NAME=host=/nonexistent dbname=none"});
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
    EXPECT_FALSE(LogotipoEmpresa().has_value());  // a lost server is no logo either
}

TEST_F(Contexto, LogotipoEmpresaIsABitmapOrNone)
{
    struct Case {
        int empresa;
        bool logo;
    };
    // Company 4 is expected to have no logo and company 9 has the junk bytes from the suite's
    // set-up; both have to come out as no value.
    for (const Case& c : {Case{1, true}, Case{4, false}, Case{9, false}}) {
        module->SetEmpresa(c.empresa);
        const auto logo = LogotipoEmpresa();
        EXPECT_EQ(logo.has_value(), c.logo) << c.empresa;
        if (logo) {
            EXPECT_GT(logo->width(), 0);
        }
    }
}

TEST_F(Contexto, SessionFacts)
{
    EXPECT_EQ(UsuarioBanco(), "vorel_admin");
    EXPECT_EQ(EmpresaAtual(), QVariant(1));
    module->SetEmpresa(3);
    EXPECT_EQ(EmpresaAtual(), QVariant(3));
    // Empties the session setting behind the module's back. EmpresaAtual then answers 0, which
    // shows that it reads the session and not a copy kept by SetEmpresa.
    scalar("select set_config('vorel.empresa', '', false)");
    EXPECT_EQ(EmpresaAtual(), QVariant(0));

    const QDateTime servidor = DataHoraServidor();
    EXPECT_EQ(servidor.time().msec(), 0);
    // Truncation alone can take off almost a second and the two clocks are read one after the
    // other, hence the two seconds. The test needs both machines' clocks to agree.
    EXPECT_LE(std::abs(servidor.secsTo(QDateTime::currentDateTime())), 2);
}

TEST_F(Contexto, BuscaCampoBindsTheKey)
{
    const QString table = "vorel_fro.equipamento", key = "numero_placa";
    struct Case {
        QString column, condition;
        QVariant key, result;
    };
    // Column and condition are SQL text, as lower(numero_placa) shows, while the key is a bound
    // value. Joined into the statement, "x' OR '1'='1" would match every row; bound, it is just a
    // plate nobody has.
    const Case cases[] = {
        {"codigo_equipamento", "", "ABC-1234", 1},
        {"lower(numero_placa)", "", "ABC-1234", "abc-1234"},
        {"codigo_equipamento", "codigo_empresa = 1", "ABC-1234", 1},
        {"codigo_equipamento", "codigo_empresa = 2", "ABC-1234", QVariant()},
        {"codigo_equipamento", "", "ZZZ-0000", QVariant()},
        {"codigo_equipamento", "", QVariant(), QVariant()},
        {"codigo_equipamento", "", "", QVariant()},
        {"codigo_equipamento", "", "x' OR '1'='1", QVariant()},
        {"codigo_equipamento", "", "ABC-1234'; DELETE FROM vorel_fro.equipamento; --", QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant found = BuscaCampo(table, c.column, key, c.condition, c.key);
        // Compared before the text, because a null turns into an empty string and would otherwise
        // pass for one.
        EXPECT_EQ(found.isNull(), c.result.isNull()) << c.key.toString().toStdString();
        if (!c.result.isNull()) {
            EXPECT_EQ(found.toString(), c.result.toString());
        }
    }
    // Shows that the DELETE inside the last key was not executed.
    EXPECT_EQ(scalar("select count(*) from vorel_fro.equipamento").toInt(), 150);
    // The key as a number still reaches an integer key column.
    EXPECT_EQ(BuscaCampo(table, "numero_placa", "codigo_equipamento", "", 2).toString(), "BRA2E19");
}

// A key the key column's type cannot hold is a key no row has: "not found",
// never the server's refusal of the text.
TEST_F(Contexto, KeysAnIntegerCodeCannotHoldAreNotFound)
{
    // Fractions, numbers past the 32-bit limit of 2147483647, letters, and a text with a NUL
    // inside, which PostgreSQL cannot store.
    const QVariant chaves[] = {1.5, "1.5", 1e12, "1e12", "99999999999", -0.5, "abc", QString("1") + QChar(0) + "2"};
    for (const QVariant& chave : chaves) {
        // Catching here ties an exception to its key and lets the loop go on to the remaining
        // ones.
        try {
            EXPECT_TRUE(BuscaCampo("vorel_rh.funcionario", "nome", "codigo_funcionario", "", chave).isNull())
                << chave.toString().toStdString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << chave.toString().toStdString() << ": " << e.what();
        }
    }
    // A double with a whole value is still a valid key: 2.0 finds employee 2.
    EXPECT_EQ(BuscaCampo("vorel_rh.funcionario", "nome", "codigo_funcionario", "", 2.0).toString(),
              QString::fromUtf8("José D'Ávila"));
    // Other failures are still failures.
    EXPECT_THROW(BuscaCampo("vorel_rh.nao_existe", "nome", "codigo", "", 1), EDatabaseError);

    // 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits and find company 1, and 1.5 would
    // be cut to the same code. NaN is neither above nor below zero, so a sign check alone does not
    // sort it out.
    for (const double codigo : {1.5, 1e12, 4294967297.0, std::nan("")}) {
        try {
            EXPECT_EQ(NomeEmpresa(codigo), "") << codigo;
        } catch (const std::exception& e) {
            ADD_FAILURE() << codigo << ": " << e.what();
        }
    }
}

// The server's clock, truncated: LOCALTIMESTAMP(0) would round a time past
// the half second up to a second that has not come yet.
TEST_F(Contexto, ServerTimeIsTruncatedToTheSecond)
{
    // Inside a transaction the server's clock stands still: read it until its
    // fraction is past the half.
    QElapsedTimer relogio;
    relogio.start();
    // The limit keeps a server whose clock misbehaves from hanging the suite.
    while (relogio.elapsed() < 5000) {
        QThread::msleep(37);
        // Both reads below have to fall in this transaction to get the same instant.
        module->Database1->StartTransaction();
        const QDateTime exato = scalar("select LOCALTIMESTAMP").toDateTime();
        const QDateTime servidor = DataHoraServidor();
        // Ends the transaction before the check that may repeat the loop; the next pass needs a
        // new one to see a later time.
        module->Database1->Rollback();
        // Below the half second rounding and truncating agree, so such a sample proves nothing.
        if (exato.time().msec() < 500) continue;
        // For example 12:00:07.812 becomes 12:00:07, where rounding would give 12:00:08.
        const QDateTime truncado = exato.addMSecs(-exato.time().msec());
        EXPECT_EQ(servidor, truncado) << exato.toString("HH:mm:ss.zzz").toStdString();
        return;
    }
    ADD_FAILURE() << "the server's clock never passed a half second";
}

// A session whose dates do not come as ISO (a statement changed DateStyle):
// the server's time is an error, not a value nobody can read.
TEST_F(Contexto, AServerTimeThatCannotBeReadIsAnError)
{
    scalar("select set_config('DateStyle', 'SQL, MDY', false)");
    EXPECT_THROW(DataHoraServidor(), EDatabaseError);
    // Back to ISO in the same session: the earlier error must not stick.
    scalar("select set_config('DateStyle', 'ISO, DMY', false)");
    EXPECT_TRUE(DataHoraServidor().isValid());
}

TEST_F(Contexto, ProximoSequencial)
{
    // Spaces around the name and its letter case make no difference, so both calls draw from one
    // sequence. The +1 holds as long as nobody else draws in between.
    const double first = ProximoSequencial("  vorel_fro.sq_equipamento_ctl_temperatura ");
    EXPECT_EQ(ProximoSequencial("VOREL_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA"), first + 1);

    const QString bad[] = {
        "vorel_fro.sq_equipamento_ctl_temperatur",
        " vorel_fro.equipamento ",  // a table, not a sequence
        "vorel_fro.sq_equipamento_ctl_temperatura'); DROP TABLE vorel_fro.equipamento; --",
        "",
    };
    for (const QString& nome : bad) {
        try {
            ProximoSequencial(nome);
            // Reached when the call returns without throwing, which is the failure here.
            ADD_FAILURE() << nome.toStdString();
        } catch (const std::runtime_error& e) {
            // The message carries the name trimmed but otherwise as given, so the table's name
            // appears without its outer spaces.
            EXPECT_EQ(QString::fromUtf8(e.what()), "Sequence " + nome.trimmed() + " não existe!");
        }
    }
    EXPECT_EQ(scalar("select count(*) from vorel_fro.equipamento").toInt(), 150);
}

TEST_F(Contexto, LeParametrosSessaoReadsInOrderAndDeletes)
{
    // LANGUAGE is inserted first but has n_value 2, so the expected order comes from n_value and
    // not from insertion. "returning 1" gives scalar a row to read.
    scalar("insert into vorel.vorel_session (name, c_value, n_value) values "
           "('*BDE*LANGUAGE', '2', 2), ('*BDE*SERVER NAME', 'host=x', 1), ('OUTRO', 'fica', 0) returning 1");
    EXPECT_EQ(LeParametrosSessao(), "SERVER NAME=host=x\r\nLANGUAGE=2\r\n");
    // The row without the *BDE* prefix has to survive the read that deletes the others.
    EXPECT_EQ(scalar("select string_agg(name, ',') from vorel.vorel_session").toString(), "OUTRO");
    EXPECT_EQ(LeParametrosSessao(), "");
    scalar("delete from vorel.vorel_session returning 1");
}

TEST_F(Contexto, RegistroModificado)
{
    // The casts give typed text and blob fields without needing a table.
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.setText("select 1 as id, CAST('a' AS varchar(10)) as nome, CAST(NULL AS bytea) as foto");
    EXPECT_FALSE(RegistroModificado(nullptr));
    EXPECT_FALSE(RegistroModificado(&q));  // closed
    q.Open();
    EXPECT_FALSE(RegistroModificado(&q));  // browse

    q.Edit();
    q.FieldByName("nome").setAsString("b");
    EXPECT_TRUE(RegistroModificado(&q));
    // The comparison is by value for ordinary fields: 'a' to 'b' and back to 'a' counts as
    // unchanged.
    q.FieldByName("nome").setAsString("a");
    EXPECT_FALSE(RegistroModificado(&q));  // changed and back
    q.FieldByName("nome").Clear();
    q.Cancel();

    q.Append();
    EXPECT_FALSE(RegistroModificado(&q));  // inserted, all null
    q.FieldByName("id").setAsInteger(2);
    EXPECT_TRUE(RegistroModificado(&q));
    q.Cancel();

    // A blob counts by its modified flag, even when written back to what it was.
    q.Edit();
    // The field starts null and ends null, so a comparison of values would find no change.
    q.FieldByName("foto").setValue(QByteArray("BM"));
    q.FieldByName("foto").Clear();
    EXPECT_TRUE(RegistroModificado(&q));
}

TEST(ContextoIif, ConvertsTheConditionOrFails)
{
    struct Case {
        QVariant condicao;
        QVariant result;  // null: EConvertError
    };
    // Numbers count as true when not zero, so -2.5 gives "sim", and the text "0" is false like the
    // number. A null condition and an unknown word have to throw.
    const Case cases[] = {
        {1, "sim"}, {0, "não"}, {-2.5, "sim"}, {true, "sim"}, {false, "não"},
        {"true", "sim"}, {"False", "não"}, {"0", "não"},
        {QVariant(), QVariant()}, {"talvez", QVariant()},
    };
    for (const Case& c : cases) {
        if (c.result.isNull()) {
            EXPECT_THROW(Iif(c.condicao, "sim", "não"), EConvertError) << c.condicao.toString().toStdString();
        } else {
            EXPECT_EQ(Iif(c.condicao, "sim", "não"), c.result) << c.condicao.toString().toStdString();
        }
    }
}

}  // namespace
