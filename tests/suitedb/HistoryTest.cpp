// The change history the server keeps of the measurements, seen through plain libpq:
// what each change records, that the chain verifies, that tampering with it is found,
// and that no suite user can write it.
#include "SuiteServerTest.h"
#include "TestDatabase.h"
#include "db/RolePassword.h"
#include "db/internal/Connection.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Logs in as the user and then turns on the vorel_user role over that same connection. A login
// alone leaves the role off, which NoSuiteUserWritesTheHistory relies on to try each user both
// ways. The caller owns the session, and it ends with the pointer.
std::unique_ptr<PlainConnection> enabled(const TestDatabase& db, const QByteArray& user)
{
    auto c = std::make_unique<PlainConnection>(db.conninfo(user));
    enableRoleWithPassword(c->conn(), "vorel_user", qEnvironmentVariable("VOREL_ROLE_PASSWORD"));
    return c;
}

// Equality covers all three fields, so tests can compare whole lists; an empty list means the
// chain holds.
struct Fault {
    QString record;  // empty for a measurement without history
    QString measurement;
    QString fault;
    bool operator==(const Fault&) const = default;
};

// Lets gtest print a readable fault when a comparison fails. It must stay in the namespace of
// Fault, where gtest's lookup finds it.
std::ostream& operator<<(std::ostream& os, const Fault& f)
{
    return os << "{" << f.record.toStdString() << ", " << f.measurement.toStdString() << ", " << f.fault.toStdString()
              << "}";
}

// Of the companies the session may use, of one company, or of one measurement.
std::vector<Fault> faults(PlainConnection& c, const QByteArray& company = {}, const QByteArray& measurement = {})
{
    // An empty argument goes in as a null QByteArray, so a default argument and an empty but
    // non-null one reach run() in the same form.
    const auto r = c.run("SELECT * FROM vorel_fro.verifica_historico($1, $2)",
                         {company.isEmpty() ? QByteArray() : company, measurement.isEmpty() ? QByteArray() : measurement});
    // A failed query could otherwise pass for an intact chain in tests that expect no faults. It
    // is EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    std::vector<Fault> found;
    // Columns are read by position from SELECT *, so the function's first three must stay record,
    // measurement and fault. Row order is kept, since the tampering test looks at the front
    // element.
    for (const QStringList& row : r.rows) found.push_back({row[0], row[1], row[2]});
    return found;
}

}  // namespace

class History : public SuiteServerTest {
protected:

    // A fresh measurement of company 1, written by vorel_operador; its id.
    static QByteArray newMeasurement(PlainConnection& c)
    {
        // The id is drawn before the insert so that it can be both a parameter and the return
        // value. A sequence does not hand a number out again after a rollback.
        const QByteArray id = c.value("SELECT nextval('vorel_fro.sq_equipamento_ctl_temperatura')").toUtf8();
        // Vehicle and carrier are copied from an existing measurement of company 1, so the session
        // must be able to see at least one. The literals are the old values that later
        // expectations start from: type 1, -18.5, -18.2, 'Avulso', 08:30. The driver code is NULL
        // and observacao is left out, so that tests can fill an empty field.
        const auto r = c.run(
            "INSERT INTO vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa,"
            " codigo_equipamento, tipo_equipamento, data_conferencia, sequencial_transportadora, codigo_motorista,"
            " nome_motorista, odometro_horimetro, marca_equipamento_frio, data_hora_finalizacao, temperatura_veiculo,"
            " temperatura_termometro)"
            " SELECT $1, 1, codigo_equipamento, 1, DATE '2026-03-02', sequencial_transportadora, NULL, 'Avulso',"
            " 1000, 'Thermo King', TIMESTAMP '2026-03-02 08:30:00', -18.5, -18.2"
            " FROM vorel_fro.equipamento_ctl_temperatura WHERE codigo_empresa = 1 LIMIT 1",
            {id});
        // INSERT ... SELECT succeeds with zero rows when no source row is found, so success alone
        // would not prove that the measurement exists.
        EXPECT_TRUE(r.ok && r.affected == 1) << r.message.toStdString();
        return id;
    }

};


// Every change of every kind of field leaves one record that names exactly that field
// with its old and new value, by the user who logged in, at the server's time.
TEST_F(History, EachChangeIsRecordedFieldByFieldAndTheChainVerifies)
{
    const auto operador = enabled(*server, "vorel_operador");
    // Read from the server and not from the test machine, so that a difference between two clocks
    // cannot upset the time check below.
    const QString before = admin->value("SELECT clock_timestamp()");
    const QByteArray id = newMeasurement(*operador);

    // A lambda, because the history is read again after each stage. Columns: 0 id, 1 operation, 2
    // user, 3 previous hash, 4 own hash, 5 whether the time lies between the start of the test and
    // this very query. The server sorts by id, so rows come in chain order.
    const auto records = [&] {
        return admin->run("SELECT id_historico, operacao, usuario, encode(hash_anterior, 'hex'), encode(hash, 'hex'),"
                          " data_hora >= CAST($2 AS timestamptz) AND data_hora <= clock_timestamp()"
                          " FROM vorel_fro.historico_afericao WHERE id_equipamento_ctl_temperatura = $1 ORDER BY 1",
                          {id, before.toUtf8()})
            .rows;
    };
    ASSERT_EQ(records().size(), 1u);
    // The empty third value is the previous hash: the first record of a measurement has nothing to
    // link to.
    EXPECT_EQ(records()[0].mid(1, 3), (QStringList{"INCLUSAO", "vorel_operador", ""}));
    // The insert names every field it filled, and none it left empty.
    const auto inserted = operador->run("SELECT campo, valor_anterior IS NULL, valor_novo FROM"
                                        " vorel_fro.alteracoes_afericao($1)", {id});
    ASSERT_TRUE(inserted.ok) << inserted.message.toStdString();
    QStringList filled;
    for (const QStringList& row : inserted.rows) filled << row[0];
    // The comparison includes order. Of the thirteen columns newMeasurement lists,
    // codigo_motorista is missing here because it was inserted as NULL, which leaves twelve.
    EXPECT_EQ(filled, (QStringList{"id_equipamento_ctl_temperatura", "codigo_empresa", "codigo_equipamento",
                                   "tipo_equipamento", "data_conferencia", "sequencial_transportadora",
                                   "nome_motorista", "odometro_horimetro", "marca_equipamento_frio",
                                   "data_hora_finalizacao", "temperatura_veiculo", "temperatura_termometro"}));

    struct Change {
        const char* what;
        QByteArray set;  // as the entry form's save would write it
        QString field, oldValue, newValue;
    };
    // Takes a vehicle other than the current one; writing the same code again would be no change
    // and would leave no record.
    const QString vehicle = admin->value("SELECT min(codigo_equipamento) FROM vorel_fro.equipamento WHERE codigo_equipamento"
                                         " <> (SELECT codigo_equipamento FROM vorel_fro.equipamento_ctl_temperatura"
                                         " WHERE id_equipamento_ctl_temperatura = " + id + ")");
    // Must be read before the loop, whose first case overwrites it. The value is not fixed, since
    // newMeasurement copies the vehicle from whichever row it finds.
    const QString oldVehicle = admin->value("SELECT codigo_equipamento FROM vorel_fro.equipamento_ctl_temperatura"
                                            " WHERE id_equipamento_ctl_temperatura = " + id);
    // No two cases touch the same field, so each old value is still the one from the insert and
    // the cases do not depend on each other's results. The texts pin the format too: decimals
    // without padding, a T between date and time, and quotes, a line break and accents coming
    // through unaltered.
    const Change changes[] = {
        {"integer", "codigo_equipamento = " + vehicle.toUtf8(), "codigo_equipamento", oldVehicle, vehicle},
        {"small integer", "tipo_equipamento = 3", "tipo_equipamento", "1", "3"},
        {"date", "data_conferencia = DATE '2026-03-01'", "data_conferencia", "2026-03-02", "2026-03-01"},
        {"decimal", "temperatura_veiculo = -12.25", "temperatura_veiculo", "-18.5", "-12.25"},
        {"decimal emptied", "temperatura_termometro = NULL", "temperatura_termometro", "-18.2", ""},
        {"text filled", "observacao = E'Porta \"aberta\"\\nna doca 3; ação'", "observacao", "",
         "Porta \"aberta\"\nna doca 3; ação"},
        {"text changed", "nome_motorista = 'Avulso D''Ávila'", "nome_motorista", "Avulso", "Avulso D'Ávila"},
        {"driver code", "codigo_motorista = (SELECT min(codigo_funcionario) FROM vorel_rh.funcionario)",
         "codigo_motorista", "", admin->value("SELECT min(codigo_funcionario) FROM vorel_rh.funcionario")},
        {"date and time", "data_hora_finalizacao = TIMESTAMP '2026-03-02 09:00:05'", "data_hora_finalizacao",
         "2026-03-02T08:30:00", "2026-03-02T09:00:05"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const auto w = operador->run("UPDATE vorel_fro.equipamento_ctl_temperatura SET " + c.set +
                                     " WHERE id_equipamento_ctl_temperatura = $1", {id});
        ASSERT_TRUE(w.ok && w.affected == 1) << w.message.toStdString();
        // The subquery narrows the differences to the newest record of this measurement. Exactly
        // one row must come back, so a record that also named an untouched field would fail.
        // COALESCE makes NULL an empty text, matching the table of cases.
        const auto diff = operador->run("SELECT campo, COALESCE(valor_anterior, ''), COALESCE(valor_novo, ''), usuario,"
                                        " operacao FROM vorel_fro.alteracoes_afericao($1)"
                                        " WHERE id_historico = (SELECT max(id_historico) FROM vorel_fro.historico_afericao"
                                        " WHERE id_equipamento_ctl_temperatura = $1)", {id});
        ASSERT_EQ(diff.rows.size(), 1u);
        EXPECT_EQ(diff.rows[0], (QStringList{c.field, c.oldValue, c.newValue, "vorel_operador", "ALTERACAO"}));
    }
    // One insert and nine updates make ten records.
    ASSERT_EQ(records().size(), 1u + std::size(changes));

    // Saving it unchanged, as the form writes every column again, records nothing;
    // its identifier cannot change.
    EXPECT_TRUE(operador->run("UPDATE vorel_fro.equipamento_ctl_temperatura SET observacao = observacao,"
                              " temperatura_veiculo = -12.250 WHERE id_equipamento_ctl_temperatura = $1", {id}).ok);
    const auto rekey = operador->run("UPDATE vorel_fro.equipamento_ctl_temperatura SET id_equipamento_ctl_temperatura"
                                     " = id_equipamento_ctl_temperatura + 1000000 WHERE id_equipamento_ctl_temperatura = $1",
                                     {id});
    // 42501 is PostgreSQL's code for insufficient privilege; the message is compared in full
    // because the text is part of what the server answers.
    EXPECT_EQ(rekey.state, "42501");
    EXPECT_EQ(rekey.message, "O código da aferição (" + id + ") não pode ser alterado.");
    // Still ten: -12.250 equals the stored -12.25 although it has one more digit, and the refused
    // change of identifier left nothing behind.
    ASSERT_EQ(records().size(), 1u + std::size(changes));

    // vorel_operador may not delete; the administrator does.
    const auto admin2 = enabled(*server, "vorel_admin");
    ASSERT_TRUE(admin2->run("DELETE FROM vorel_fro.equipamento_ctl_temperatura WHERE id_equipamento_ctl_temperatura = $1",
                            {id}).ok);
    const auto all = records();
    // Insert, nine updates and the delete: eleven. The records outlive the measurement they
    // describe.
    ASSERT_EQ(all.size(), 2u + std::size(changes));
    EXPECT_EQ(all.back().mid(1, 2), (QStringList{"EXCLUSAO", "vorel_admin"}));
    // The last record must hold the row as it stood just before the delete, so it carries the
    // results of the loop, such as type 3 from its second case.
    const auto deleted = admin->value("SELECT dados_anteriores FROM vorel_fro.historico_afericao WHERE id_historico = $1",
                                      {all.back()[0].toUtf8()});
    const QJsonObject row = QJsonDocument::fromJson(deleted.toUtf8()).object();
    EXPECT_EQ(row["observacao"].toString(), "Porta \"aberta\"\nna doca 3; ação");
    EXPECT_EQ(row["tipo_equipamento"].toInt(), 3);

    // Each record links to the one before it, at the server's time of the change.
    for (size_t i = 0; i < all.size(); ++i) {
        // The link runs within one measurement: the records selected here follow one another
        // directly, and the first has an empty previous hash even though the table holds other
        // measurements.
        EXPECT_EQ(all[i][3], i == 0 ? QString() : all[i - 1][4]) << i;
        EXPECT_EQ(all[i][5], "t") << i;
    }
    // A deleted measurement whose history ends in EXCLUSAO is no fault, either for vorel_admin or
    // for the fixture's own connection.
    EXPECT_EQ(faults(*admin2), std::vector<Fault>{});
    EXPECT_EQ(faults(*admin), std::vector<Fault>{});
}

// Whatever a superuser does to the history or past the trigger, the verification names
// the first record (or measurement) where the chain no longer holds.
TEST_F(History, TamperingIsFoundAndNamed)
{
    const auto operador = enabled(*server, "vorel_operador");
    const QByteArray id = newMeasurement(*operador);
    // With the insert this gives three records: r1 the insert at -18.5, r2 the change to -17, r3
    // the change to -16. The table therefore agrees with r3 alone.
    for (const char* t : {"-17", "-16"})
        ASSERT_TRUE(operador->run("UPDATE vorel_fro.equipamento_ctl_temperatura SET temperatura_veiculo = $2"
                                  " WHERE id_equipamento_ctl_temperatura = $1", {id, t}).ok);
    const auto ids = admin->run("SELECT id_historico FROM vorel_fro.historico_afericao"
                                " WHERE id_equipamento_ctl_temperatura = $1 ORDER BY 1", {id}).rows;
    ASSERT_EQ(ids.size(), 3u);
    const QString r1 = ids[0][0], r2 = ids[1][0], r3 = ids[2][0];
    const QByteArray where = " WHERE id_historico = ";
    const QByteArray measurement = " WHERE id_equipamento_ctl_temperatura = " + id;
    // In replica mode PostgreSQL skips ordinary triggers, so the table changes without a history
    // record. LOCAL ends the mode with the transaction, so it works only after BEGIN and is gone
    // after the rollback.
    const QByteArray pastTrigger = "SET LOCAL session_replication_role = replica";
    // The statements of one case run in order within a single transaction; first is the fault
    // expected at the head of the list.
    struct Case {
        const char* what;
        std::vector<QByteArray> sql;
        Fault first;
    };
    // A changed record no longer matches its own hash and is named itself. Once rehashed it
    // matches again, but r3 still stores the old hash of r2, so r3 is named. Removing r3 breaks no
    // link; it shows because r2 says -17 while the table says -16. A measurement with no records
    // at all is named with an empty record id.
    const Case cases[] = {
        {"a value of a middle record changed",
         {"UPDATE vorel_fro.historico_afericao SET dados_novos = jsonb_set(dados_novos, '{temperatura_veiculo}', '-20')"
          + where + r2.toUtf8()},
         {r2, id, "ALTERADO"}},
        {"the user of the first record changed", {"UPDATE vorel_fro.historico_afericao SET usuario = 'outro'" + where + r1.toUtf8()},
         {r1, id, "ALTERADO"}},
        {"a middle record changed and its hash made again",
         {"UPDATE vorel_fro.historico_afericao h SET operacao = 'INICIAL'" + where + r2.toUtf8(),
          "UPDATE vorel_fro.historico_afericao h SET hash = vorel_fro.hash_historico(h)" + where + r2.toUtf8()},
         {r3, id, "ELO_ROMPIDO"}},
        {"a middle record removed", {"DELETE FROM vorel_fro.historico_afericao" + where + r2.toUtf8()}, {r3, id, "ELO_ROMPIDO"}},
        {"the first record removed", {"DELETE FROM vorel_fro.historico_afericao" + where + r1.toUtf8()}, {r2, id, "ELO_ROMPIDO"}},
        {"the last record removed", {"DELETE FROM vorel_fro.historico_afericao" + where + r3.toUtf8()},
         {r2, id, "DIFERE_DA_TABELA"}},
        {"the measurement changed past the trigger",
         {pastTrigger, "UPDATE vorel_fro.equipamento_ctl_temperatura SET observacao = 'x'" + measurement},
         {r3, id, "DIFERE_DA_TABELA"}},
        {"the measurement deleted past the trigger",
         {pastTrigger, "DELETE FROM vorel_fro.equipamento_ctl_temperatura" + measurement}, {r3, id, "EXCLUSAO_AUSENTE"}},
        {"the whole history removed", {"DELETE FROM vorel_fro.historico_afericao" + measurement}, {"", id, "SEM_HISTORICO"}},
        {"a measurement slipped in past the trigger",
         {pastTrigger, "INSERT INTO vorel_fro.equipamento_ctl_temperatura SELECT id_equipamento_ctl_temperatura + 1000000,"
                       " codigo_empresa, codigo_equipamento, tipo_equipamento, data_conferencia, sequencial_transportadora"
                       " FROM vorel_fro.equipamento_ctl_temperatura" + measurement},
         {"", QString::number(id.toInt() + 1000000), "SEM_HISTORICO"}},
    };
    // The check spans the whole database, so an earlier fault elsewhere could take the front place
    // and hide the one each case plants.
    ASSERT_EQ(faults(*admin), std::vector<Fault>{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(admin->run("BEGIN").ok);
        // Set after BEGIN so that leaving the iteration early, as a failed ASSERT does, still
        // undoes the tampering. Each case starts from the same intact history.
        const auto rollback = qScopeGuard([] { admin->run("ROLLBACK"); });
        for (const QByteArray& sql : c.sql) {
            const auto r = admin->run(sql);
            ASSERT_TRUE(r.ok) << r.message.toStdString();
        }
        // Has to run on the admin connection: the tampering is uncommitted, and other sessions
        // would not see it.
        const std::vector<Fault> found = faults(*admin);
        // Must stop here when empty, because front() of an empty vector is undefined.
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.front(), c.first);
        // The company's own check finds it too; another company's does not.
        const std::vector<Fault> ofCompany = faults(*admin, "1");
        EXPECT_TRUE(!ofCompany.empty() && ofCompany.front() == c.first);
        EXPECT_EQ(faults(*admin, "2"), std::vector<Fault>{});
        // And the check of that one measurement, as its window runs it.
        const std::vector<Fault> ofMeasurement = faults(*admin, {}, c.first.measurement.toUtf8());
        EXPECT_TRUE(!ofMeasurement.empty() && ofMeasurement.front() == c.first);
        // The id just below was not tampered with, so its check must stay empty; this shows that
        // the measurement argument really narrows the search.
        EXPECT_EQ(faults(*admin, {}, QByteArray::number(c.first.measurement.toInt() - 1)), std::vector<Fault>{});
    }
}

// Only the trigger writes the history: no suite user, whatever its rights, inserts,
// changes, deletes or empties it, or calls what the trigger calls; a user reads only
// the records of its companies.
TEST_F(History, NoSuiteUserWritesTheHistory)
{
    const QByteArray record = admin->value("SELECT min(id_historico) FROM vorel_fro.historico_afericao").toUtf8();
    // The copied record gets an id 1000000 higher so that a duplicate key cannot be the reason for
    // the refusal. The last two entries call the server's functions directly instead of touching
    // the table.
    const QByteArray writes[] = {
        "INSERT INTO vorel_fro.historico_afericao SELECT id_historico + 1000000, id_equipamento_ctl_temperatura,"
        " codigo_empresa, operacao, usuario, data_hora, dados_anteriores, dados_novos, hash_anterior, hash"
        " FROM vorel_fro.historico_afericao WHERE id_historico = " + record,
        "UPDATE vorel_fro.historico_afericao SET usuario = 'outro' WHERE id_historico = " + record,
        "DELETE FROM vorel_fro.historico_afericao WHERE id_historico = " + record,
        "TRUNCATE vorel_fro.historico_afericao",
        "SELECT vorel_fro.grava_historico(1, 1, 'INCLUSAO', NULL, '{}')",
        "SELECT vorel_fro.registra_historico_inicial()",
    };
    for (const char* user : {"vorel_admin", "vorel_operador", "vorel_consulta"}) {
        // Each user tries all six statements with the role on and again with the bare login, 36
        // attempts in all. No transaction is opened, so one refusal does not spoil the next
        // statement.
        for (const bool withRole : {true, false}) {
            std::unique_ptr<PlainConnection> c =
                withRole ? enabled(*server, user) : std::make_unique<PlainConnection>(server->conninfo(user));
            for (const QByteArray& sql : writes) {
                SCOPED_TRACE(std::string(user) + (withRole ? " enabled: " : ": ") + sql.constData());
                const auto r = c->run(sql);
                EXPECT_FALSE(r.ok);
                // Failing is not enough: a constraint or a syntax error would fail too, and only
                // 42501 shows that the right was missing.
                EXPECT_EQ(r.state, "42501") << r.message.toStdString();
            }
        }
    }
    const QString all = admin->value("SELECT count(*) FROM vorel_fro.historico_afericao");
    EXPECT_EQ(admin->value("SELECT count(*) FROM vorel_fro.historico_afericao WHERE usuario = 'outro'"), "0");

    const auto consulta = enabled(*server, "vorel_consulta");
    EXPECT_EQ(consulta->value("SELECT count(*) FROM vorel_fro.historico_afericao"),
              admin->value("SELECT count(*) FROM vorel_fro.historico_afericao WHERE codigo_empresa IN (1, 2, 3)"));
    // Makes sure that records of other companies exist; without them the equality above would hold
    // even if nothing were filtered.
    EXPECT_NE(consulta->value("SELECT count(*) FROM vorel_fro.historico_afericao"), all);
    const QByteArray ofCompany4 = admin->value("SELECT min(id_equipamento_ctl_temperatura) FROM"
                                               " vorel_fro.historico_afericao WHERE codigo_empresa = 4").toUtf8();
    EXPECT_EQ(consulta->value("SELECT count(*) FROM vorel_fro.alteracoes_afericao($1)", {ofCompany4}), "0");
    // The counterpart of the zero above: the same measurement does have changes, so vorel_consulta
    // got none because of its companies and not because there were none.
    EXPECT_NE(enabled(*server, "vorel_admin")->value("SELECT count(*) FROM vorel_fro.alteracoes_afericao($1)", {ofCompany4}),
              "0");
}

// A record's hash is the same text whatever the session that writes or checks it set:
// separator, dates, time zone, float digits, numbers' locale.
TEST_F(History, TheHashReadsNoSessionSetting)
{
    // Each setting alters how PostgreSQL or the suite turns a value into text. Under 'SQL, MDY',
    // for example, 2026-03-02 prints as 03/02/2026, so a hash built from plain casts would differ
    // between sessions.
    const QByteArray hostile[] = {"SELECT set_config('vorel.separador_decimal', ',', false)", "SET DateStyle = 'SQL, MDY'",
                                  "SET TimeZone = 'Pacific/Chatham'", "SET extra_float_digits = -15",
                                  "SET IntervalStyle = 'sql_standard'", "SET bytea_output = 'escape'"};
    const auto withSettings = [&](const QByteArray& user) {
        auto c = enabled(*server, user);
        for (const QByteArray& sql : hostile) EXPECT_TRUE(c->run(sql).ok) << sql.constData();
        // The result is ignored on purpose; outside a transaction a refused SET leaves the session
        // usable with its old locale.
        c->run("SET lc_numeric = 'pt_BR.UTF-8'");  // where the machine has the locale
        return c;
    };
    // Written under other settings, checked under the defaults ...
    const auto operador = withSettings("vorel_operador");
    const QByteArray id = newMeasurement(*operador);
    // The decimal has a fraction for the separator to show in, and one second before midnight
    // means that a shift of time zone could also change the day.
    ASSERT_TRUE(operador->run("UPDATE vorel_fro.equipamento_ctl_temperatura SET temperatura_veiculo = -12.25,"
                              " data_hora_finalizacao = TIMESTAMP '2026-03-02 23:59:59', data_conferencia = DATE '2026-03-02'"
                              " WHERE id_equipamento_ctl_temperatura = $1", {id}).ok);
    EXPECT_EQ(faults(*enabled(*server, "vorel_consulta"), {}, id), std::vector<Fault>{});
    // ... and written under the defaults, checked under other settings.
    const QByteArray other = newMeasurement(*enabled(*server, "vorel_operador"));
    const auto consulta = withSettings("vorel_consulta");
    EXPECT_EQ(faults(*consulta, {}, other), std::vector<Fault>{});
    // This one was both written and checked under the altered settings.
    EXPECT_EQ(faults(*consulta, {}, id), std::vector<Fault>{});
    // Recomputes the hashes inside the altered session. Three must match: the insert and the
    // update of id, and the insert of other.
    EXPECT_EQ(consulta->value("SELECT count(*) FROM vorel_fro.historico_afericao h"
                              " WHERE h.id_equipamento_ctl_temperatura IN ($1, $2) AND h.hash = vorel_fro.hash_historico(h)",
                              {id, other}),
              "3");
}
