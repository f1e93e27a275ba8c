// The list's statement against the statement it replaced (medicao_referencia.sql), over
// a generated data set: the same rows, column by column, byte for byte as the server
// sends them, in both scopes, narrowed to a plate and for the report's single row; for
// a user permitted everywhere and for one barred from a company.
//
// The data set is small by default; VOREL_FULL_DATA_SET=1 compares over the full one
// the benchmarks use (2,000,000 measurements, several minutes).
#include "ReferenceStatement.h"
#include "TestDatabase.h"
#include "db/internal/Connection.h"
#include "db/Params.h"
#include "db/Query.h"
#include "db/RolePassword.h"
#include "modules/temperature/MeasurementSql.h"
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

using Value = std::optional<QByteArray>;  // nullopt is NULL

struct Rows {
    QStringList columns;
    std::map<qint64, std::vector<Value>> byId;
};

struct Search {
    int company;
    int scope;
    QString plate;                // the list narrowed to a plate
    std::optional<double> id;     // the report's one measurement
};

// The statement as the list (or the report) sends it: sections switched and
// parameters set by the module's own routines, parsed as the access layer parses it.
Rows fetch(PGconn* conn, const QStringList& statement, const Search& s)
{
    TQuery q;  // holds the text and the parameters; never opened
    q.SQL.Assign(statement);
    if (s.id) MeasurementSql::preparaRelatorio(q, s.company, s.scope, *s.id);
    else MeasurementSql::preparaPesquisa(q, s.company, s.scope, s.plate);
    const ParsedStatement parsed = parseStatement(q.SQL.Text());
    std::vector<QVariant> values;
    for (const QString& name : parsed.names) values.push_back(q.ParamByName(name).Value());
    const PgResult result = execParsed(conn, parsed, values);
    PGresult* r = result.get();
    Rows rows;
    for (int c = 0; c < PQnfields(r); ++c) rows.columns << QString::fromUtf8(PQfname(r, c));
    for (int row = 0; row < PQntuples(r); ++row) {
        std::vector<Value> line;
        for (int c = 0; c < PQnfields(r); ++c)
            line.push_back(PQgetisnull(r, row, c) ? Value() : Value(QByteArray(PQgetvalue(r, row, c), PQgetlength(r, row, c))));
        rows.byId[QByteArray(PQgetvalue(r, row, 0)).toLongLong()] = line;
    }
    return rows;
}

// Differences, one line each, at most a few.
QStringList differences(const Rows& expected, const Rows& actual)
{
    QStringList out;
    if (expected.columns != actual.columns) return {"columns: " + expected.columns.join(',') + " / " + actual.columns.join(',')};
    for (const auto& [id, line] : expected.byId)
        if (!actual.byId.count(id)) out << QStringLiteral("id %1 missing").arg(id);
    for (const auto& [id, line] : actual.byId) {
        const auto e = expected.byId.find(id);
        if (e == expected.byId.end()) {
            out << QStringLiteral("id %1 extra").arg(id);
            continue;
        }
        for (size_t c = 0; c < line.size(); ++c)
            if (line[c] != e->second[c])
                out << QStringLiteral("id %1 %2: expected %3, got %4")
                           .arg(id)
                           .arg(expected.columns[int(c)],
                                e->second[c] ? QString::fromUtf8(*e->second[c]) : "NULL",
                                line[c] ? QString::fromUtf8(*line[c]) : "NULL");
        if (out.size() > 10) break;
    }
    return out.mid(0, 10);
}

// Variations the generator does not make: ranges stored high to low, a missing bound,
// decimals, intervals of 200, 0 and -30 days; measurements without temperature or date.
const char* const kVariations = R"SQL(
CREATE TEMP TABLE geradas AS
SELECT codigo_empresa, CAST(row_number() OVER (ORDER BY codigo_empresa) AS integer) n
  FROM vorel_fis.empresa WHERE razao_social LIKE 'Empresa Gerada%';
UPDATE vorel_ven.parametros p SET temperatura_congelado_me_ini = -15, temperatura_congelado_me_fim = -25
  FROM geradas g WHERE p.codigo_empresa = g.codigo_empresa AND g.n = 2;
UPDATE vorel_ven.parametros p SET temperatura_congelado_mi_ini = -12, temperatura_congelado_mi_fim = -18,
       temperatura_congelado_me_ini = -15, temperatura_congelado_me_fim = -25, quantidade_dias_inspecao = 200
  FROM geradas g WHERE p.codigo_empresa = g.codigo_empresa AND g.n = 3;
UPDATE vorel_ven.parametros p SET temperatura_resfriado_ini = NULL, quantidade_dias_inspecao = 0
  FROM geradas g WHERE p.codigo_empresa = g.codigo_empresa AND g.n = 4;
UPDATE vorel_ven.parametros p SET quantidade_dias_inspecao = -30
  FROM geradas g WHERE p.codigo_empresa = g.codigo_empresa AND g.n = 5;
UPDATE vorel_ven.parametros p SET temperatura_resfriado_ini = 0.5, temperatura_resfriado_fim = 7.25,
       temperatura_congelado_mi_ini = -18.50, quantidade_dias_inspecao = 7
  FROM geradas g WHERE p.codigo_empresa = g.codigo_empresa AND g.n = 6;
UPDATE vorel_fro.equipamento_ctl_temperatura SET temperatura_veiculo = NULL
 WHERE id_equipamento_ctl_temperatura % 97 = 0;
UPDATE vorel_fro.equipamento_ctl_temperatura SET data_conferencia = NULL
 WHERE id_equipamento_ctl_temperatura % 89 = 0;
UPDATE vorel_fro.equipamento_ctl_temperatura SET temperatura_veiculo = -12.505
 WHERE id_equipamento_ctl_temperatura % 83 = 0;
-- A user barred from the first generated company, where every vehicle is measured too.
DELETE FROM vorel.usuario_empresa
 WHERE usuario = 'vorel_consulta' AND codigo_empresa = (SELECT codigo_empresa FROM geradas WHERE n = 1);
ANALYZE;
)SQL";

}  // namespace

class ReferenceStatement : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new TestDatabase;
        const bool full = qEnvironmentVariable("VOREL_FULL_DATA_SET") == "1";
        const QStringList size = full ? QStringList{}
                                      : QStringList{"--companies", "7", "--vehicles", "300", "--measurements", "30000",
                                                    "--large-company", "3000"};
        QProcess generate;
        generate.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        generate.start(VOREL_SUITEDB_DIR "/generate", size + QStringList{server->conninfo("postgres")});
        if (!generate.waitForFinished(-1) || generate.exitCode() != 0) throw std::runtime_error("generate failed");
        server->exec(kVariations);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    // A session of a suite user with the role enabled, as the list's on a Brazilian
    // workstation (numbers in texts with a decimal comma).
    static std::shared_ptr<PGconn> session(const QString& user)
    {
        std::shared_ptr<PGconn> c(PQconnectdb(server->conninfo(user).toUtf8().constData()), PQfinish);
        if (PQstatus(c.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c.get()));
        enableRoleWithPassword(c.get(), "vorel_user", qEnvironmentVariable("VOREL_ROLE_PASSWORD"));
        execStatement(c.get(), "CALL vorel.set_nls_parameters($1)", {QByteArray(",")});
        return c;
    }

    static QList<int> companies(PGconn* c)
    {
        const PgResult r(PQexec(c, "SELECT codigo_empresa FROM vorel_fis.empresa ORDER BY 1"));
        QList<int> list;
        for (int i = 0; i < PQntuples(r.get()); ++i) list << atoi(PQgetvalue(r.get(), i, 0));
        return list;
    }

    static TestDatabase* server;
};

TestDatabase* ReferenceStatement::server = nullptr;

TEST_F(ReferenceStatement, SameRowsColumnByColumnForEveryCompanyAndScope)
{
    const QStringList reference = referenceStatement(), current = MeasurementSql::medicao();
    auto c = session("vorel_admin");
    qint64 compared = 0;
    std::set<QByteArray> statuses, icons;
    for (int company : companies(c.get())) {
        for (int scope : {MeasurementSql::Todas, MeasurementSql::UltimaPorPlaca}) {
            SCOPED_TRACE(QStringLiteral("company %1 scope %2").arg(company).arg(scope).toStdString());
            const Rows expected = fetch(c.get(), reference, {company, scope, {}, {}});
            const Rows actual = fetch(c.get(), current, {company, scope, {}, {}});
            EXPECT_EQ(differences(expected, actual), QStringList());
            compared += qint64(actual.byId.size());
            for (const auto& [id, line] : actual.byId) {
                statuses.insert(line[actual.columns.indexOf("status")].value_or("NULL"));
                icons.insert(line[actual.columns.indexOf("status_icone_acao")].value_or("NULL"));
            }
            if (expected.byId.empty()) continue;
            // The first and the last row: narrowed to its plate, and fetched alone as
            // the report fetches it.
            for (const auto& row : {*expected.byId.begin(), *expected.byId.rbegin()}) {
                const QString plate = QString::fromUtf8(*row.second[expected.columns.indexOf("placa")]);
                for (const Search& s : {Search{company, scope, plate, {}}, Search{company, scope, {}, double(row.first)},
                                        Search{company, 1 - scope, {}, double(row.first)}}) {
                    SCOPED_TRACE(QStringLiteral("plate %1 id %2").arg(s.plate).arg(s.id.value_or(0)).toStdString());
                    EXPECT_EQ(differences(fetch(c.get(), reference, s), fetch(c.get(), current, s)), QStringList());
                }
            }
        }
    }
    // The comparison covered what the rules tell apart.
    EXPECT_GT(compared, 30000);
    EXPECT_EQ(statuses, (std::set<QByteArray>{"Aprovado Resfriado - MI", "Aprovado Congelado - MI/ME",
                                              "Aprovado Congelado - MI", "Aprovado Congelado - ME", "Reprovado"}));
    EXPECT_EQ(icons, (std::set<QByteArray>{"1", "2", "3"}));
}

// For a user barred from a company the old statement took the latest measurement among
// the companies the user may see; now it is the latest of all, as for any other user,
// and the user still reads no other company's rows.
TEST_F(ReferenceStatement, LatestPerVehicleForAUserBarredFromACompany)
{
    const QStringList reference = referenceStatement(), current = MeasurementSql::medicao();
    auto admin = session("vorel_admin"), consulta = session("vorel_consulta");
    int changed = 0;
    const QList<int> visible = companies(consulta.get());
    ASSERT_GT(visible.size(), 5);
    for (int company : visible) {
        SCOPED_TRACE(QStringLiteral("company %1").arg(company).toStdString());
        const Search latest{company, MeasurementSql::UltimaPorPlaca, {}, {}};
        const Rows rule = fetch(admin.get(), reference, latest);
        const Rows actual = fetch(consulta.get(), current, latest);
        EXPECT_EQ(differences(rule, actual), QStringList());
        for (const auto& [id, line] : actual.byId)
            EXPECT_EQ(line[actual.columns.indexOf("codigo_empresa")], QByteArray::number(company));
        changed += differences(rule, fetch(consulta.get(), reference, latest)).isEmpty() ? 0 : 1;

        const Search all{company, MeasurementSql::Todas, {}, {}};
        EXPECT_EQ(differences(fetch(consulta.get(), reference, all), fetch(consulta.get(), current, all)), QStringList());
    }
    EXPECT_GT(changed, 0) << "the data never made the old statement differ from the rule";
}
