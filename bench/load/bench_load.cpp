// Many workstations of the measurement module on one server, on the generated data set:
// simulated users (the list every 30 s, a save every 2 minutes, a certificate every
// 5 minutes, with jitter) for 20, 200 and 1,000 workstations, against the list open of
// one idle workstation measured just before; then the server's capacity in a closed loop, today's list
// statement beside the one it replaced; then every saved identifier is looked for.
//   bench_load [--conninfo C] [--workstations 20,200,1000] [--duration S]
//              [--closed-loop M] [--closed-duration S] [--scope latest|all] [--keep]
#include "../../tests/temperature_data/ReferenceStatement.h"
#include "BenchDatabase.h"
#include "LoadStatements.h"
#include "Workstations.h"
#include "db/internal/Connection.h"
#include "db/RolePassword.h"
#include "modules/temperature/MeasurementSql.h"
#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <sys/resource.h>

namespace {

// Keeps the first three fields: "0.52 0.58 0.59 1/467 1234" becomes "0.52 0.58 0.59". A file that
// cannot be opened gives "?".
QString loadAverage()
{
    QFile file("/proc/loadavg");
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(' ', 0, 2) : QString("?");
}

// A blocking connection for the set-up and the checks.
std::shared_ptr<PGconn> connect(const QString& conninfo, const QString& rolePassword)
{
    // With PQfinish as deleter, the connection closes when its last holder goes, also on the throw
    // below, which copies the message first.
    std::shared_ptr<PGconn> c(PQconnectdb(conninfo.toUtf8().constData()), PQfinish);
    if (PQstatus(c.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c.get()));
    if (!rolePassword.isEmpty()) enableRoleWithPassword(c.get(), "vorel_user", rolePassword);
    return c;
}

// The first column of the result as int. A NULL reads as 0, since PQgetvalue gives an empty string
// for it; the values must fit an int.
QList<int> column(PGconn* c, const QByteArray& sql, const std::vector<std::optional<QByteArray>>& params = {})
{
    const PgResult result = execStatement(c, sql, params);
    QList<int> values;
    for (int i = 0; i < PQntuples(result.get()); ++i) values << atoi(PQgetvalue(result.get(), i, 0));
    return values;
}

// Writes an array literal for the server to cast: 3, 7 and 12 give {3,7,12}. No ids give {}, and =
// ANY then matches no row.
QByteArray pgArray(const std::vector<qint64>& ids)
{
    QByteArray text = "{";
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + QByteArray::number(ids[i]);
    return text + "}";
}

// Reference times in ms that a run's percentiles are divided by; 0 means there is none, and print
// then shows 0.00x.
struct Idle {
    double p50 = 0, p95 = 0;
};

void print(const char* what, int n, const Workstations::Result& r, const Idle& idle)
{
    // Against an idle p50 of 20 ms, a run's p50 of 30 ms prints as 1.50x idle. The rates divide by
    // the measured seconds, which include the wait for actions still under way at the end.
    const double p50 = percentile(r.listMs, 0.50), p95 = percentile(r.listMs, 0.95), p99 = percentile(r.listMs, 0.99);
    std::printf("%-22s %5d  %6.0f s  %6zu lists (%6.1f/s)  p50 %7.1f ms (%5.2fx idle)  p95 %7.1f ms (%5.2fx idle)"
                "  p99 %7.1f ms  saves %5d  certificates %4d  statements/s %7.1f  errors %d  sessions holding %d/%d\n",
                what, n, r.seconds, r.listMs.size(), double(r.listMs.size()) / r.seconds, p50, idle.p50 ? p50 / idle.p50 : 0,
                p95, idle.p95 ? p95 / idle.p95 : 0, p99, r.saves, r.certificates, double(r.statements) / r.seconds,
                r.errors, r.sessionsHolding, n);
    for (const QString& e : r.firstErrors) std::printf("    error: %s\n", qPrintable(e));
    std::fflush(stdout);
}

}  // namespace

// Exit status: 0 when the user runs and the id checks pass, 1 when a user run had errors or lost
// sessions or the ids do not add up, 2 for bad arguments or an exception. A 1 does not stop the
// work: the later runs and the checks still take place.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QString conninfo;
    QList<int> sizes{20, 200, 1000};
    int duration = 150, closedLoop = 20, closedDuration = 60;
    int scope = MeasurementSql::UltimaPorPlaca;
    bool keep = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const bool more = i + 1 < args.size();
        if (args[i] == "--conninfo" && more) conninfo = args[++i];
        else if (args[i] == "--workstations" && more) {
            sizes.clear();
            // Text that is no number reads as 0 and is raised to 1. A value without entries leaves
            // sizes empty, and the runs with think times are skipped.
            for (const QString& n : args[++i].split(',', Qt::SkipEmptyParts)) sizes << std::max(1, n.toInt());
        } else if (args[i] == "--duration" && more) duration = std::max(1, args[++i].toInt());
        else if (args[i] == "--closed-loop" && more) closedLoop = std::max(0, args[++i].toInt());
        else if (args[i] == "--closed-duration" && more) closedDuration = std::max(1, args[++i].toInt());
        else if (args[i] == "--scope" && more) scope = args[++i] == "all" ? MeasurementSql::Todas : MeasurementSql::UltimaPorPlaca;
        else if (args[i] == "--keep") keep = true;
        else {
            std::fprintf(stderr, "usage: bench_load [--conninfo C] [--workstations 20,200,1000] [--duration S]"
                                 " [--closed-loop M] [--closed-duration S] [--scope latest|all] [--keep]\n");
            return 2;
        }
    }
    int status = 0;
    try {
        const BenchDatabase bench = BenchDatabase::prepare(conninfo);
        // The largest number of stations open at once. With the default sizes it is 1000, so the
        // server must allow at least 1010 connections.
        const int most = std::max(closedLoop, sizes.isEmpty() ? 1 : *std::max_element(sizes.begin(), sizes.end()));

        // A thousand sockets and more.
        rlimit files{};
        // Raises the soft limit to the hard one, which needs no privilege. It has to come before
        // the stations open, as each session takes a descriptor.
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);

        auto check = connect(bench.conninfo, bench.rolePassword);
        const int allowed = column(check.get(), "SELECT CAST(current_setting('max_connections') AS integer)").value(0);
        if (allowed < most + 10)
            throw std::runtime_error(QStringLiteral("the server accepts %1 connections, %2 workstations need %3: restart it"
                                                    " with the sizing platform/suitedb/local/pgctl writes (pgctl stop, then"
                                                    " start) or raise max_connections")
                                         .arg(allowed).arg(most).arg(most + 10).toStdString());
        Workstations::Setup setup;
        setup.conninfo = bench.conninfo;
        setup.rolePassword = bench.rolePassword;
        setup.companies = column(check.get(), "SELECT codigo_empresa FROM vorel_fis.empresa"
                                              " WHERE razao_social LIKE 'Empresa Gerada%' ORDER BY 1");
        setup.vehicles = column(check.get(), "SELECT codigo_equipamento FROM vorel_fro.equipamento"
                                             " WHERE numero_placa LIKE 'Z%' AND data_baixa IS NULL ORDER BY 1");
        setup.carriers = column(check.get(), "SELECT sequencial_transportadora FROM vorel_ven.transportadora"
                                             " WHERE razao_social LIKE 'Transportadora Gerada%' ORDER BY 1");
        // Besides giving the hint, this keeps resize and run from a modulo by zero on an empty
        // list.
        if (setup.companies.isEmpty() || setup.vehicles.isEmpty() || setup.carriers.isEmpty())
            throw std::runtime_error("no generated data set: run platform/suitedb/generate first");
        // The two sets differ only in the measurement statement, which feeds the list and the
        // certificate; the closed loop runs just the list.
        const LoadStatements now = LoadStatements::make(MeasurementSql::medicao(), scope);
        const LoadStatements before = LoadStatements::make(referenceStatement(), scope);

        std::printf("machine: %s, %d cores, load average %s; %lld measurements; list scope %s; up to %d connections\n",
                    qPrintable(QSysInfo::prettyProductName()), QThread::idealThreadCount(), qPrintable(loadAverage()),
                    bench.measurements, scope == MeasurementSql::Todas ? "all" : "latest", allowed);
        Workstations stations(setup);
        stations.resize(1, now);
        const Workstations::Pace think{};
        // The machine is shared: the idle figure is taken again right before each run
        // (the others' sessions open and quiet), so both see the same background load.
        const auto measureIdle = [&] {
            // One station in a closed loop with 200 ms between lists, stopping at 40 lists or 60
            // s, whichever comes first. With 40 times, p95 is the 38th in ascending order.
            const Workstations::Result alone =
                stations.run(1, now, {true, std::chrono::milliseconds(200)}, std::chrono::seconds(60), 40);
            print("one idle workstation", 1, alone, {});
            return Idle{percentile(alone.listMs, 0.50), percentile(alone.listMs, 0.95)};
        };
        Idle idle;
        Workstations::Result r;

        for (int n : sizes) {
            // Opens or closes only the difference from the size before, so the sizes may come in
            // any order and the seconds cover just that change.
            const double setupSeconds = stations.resize(n, now);
            std::printf("(%d sessions opened and enabled in %.1f s)\n", n, setupSeconds);
            idle = measureIdle();
            r = stations.run(n, now, think, std::chrono::seconds(duration));
            print("users, think times", n, r, idle);
            if (r.sessionsHolding != n || r.errors) status = 1;
        }
        if (closedLoop > 0) {
            stations.resize(closedLoop, now);
            idle = measureIdle();
            // Without a pause each station opens the list again as soon as the last one is in, so
            // about closedLoop statements stay in flight and the rate shows what the set-up can
            // sustain.
            r = stations.run(closedLoop, now, {true, {}}, std::chrono::seconds(closedDuration));
            const double capacity = double(r.listMs.size()) / r.seconds;
            print("closed loop, now", closedLoop, r, idle);
            r = stations.run(closedLoop, before, {true, {}}, std::chrono::seconds(closedDuration));
            print("closed loop, before", closedLoop, r, idle);
            const double previous = double(r.listMs.size()) / r.seconds;
            // 50 opens/s now against 20 before prints as 2.5x.
            std::printf("capacity: %.1f list opens/s now, %.1f/s with the statement before (%.1fx)\n", capacity, previous,
                        capacity / previous);
        }
        // Closes the stations' sessions before the checks; the collected ids belong to stations
        // itself and are still there afterwards.
        stations.resize(0, now);

        // Every id taken once, every id saved there once; the latest per vehicle agrees.
        std::vector<qint64> taken = stations.idsTaken();
        std::sort(taken.begin(), taken.end());
        // std::unique drops only equal neighbours, hence the sort: of 5, 6, 6, 9 three remain out
        // of four, so 1 is duplicated.
        const long duplicated = long(taken.size()) - long(std::unique(taken.begin(), taken.end()) - taken.begin());
        auto owner = bench.ownerConninfo.isEmpty() ? check : connect(bench.ownerConninfo, {});
        const QByteArray saved = pgArray(stations.idsSaved());
        const QList<int> found = column(owner.get(), "SELECT count(*) FROM vorel_fro.equipamento_ctl_temperatura"
                                                     " WHERE id_equipamento_ctl_temperatura = ANY (CAST($1 AS integer[]))",
                                        {saved});
        // 100 ids saved with 98 rows found gives 2 lost. Ids taken by saves that failed are not
        // looked for, as they need not be in the table.
        const long lost = long(stations.idsSaved().size()) - found.value(0);
        // Rebuilds the latest measurement of each vehicle, the one with the highest id, and
        // compares it with ultima_afericao in both directions, since one EXCEPT misses rows found
        // only on the other side. Columns are matched by position, so certa must list them in that
        // table's order. It covers the whole table, not just this run's rows.
        const QList<int> disagree = column(owner.get(), R"SQL(
WITH certa AS (SELECT DISTINCT ON (codigo_equipamento) codigo_equipamento, id_equipamento_ctl_temperatura, codigo_empresa
                 FROM vorel_fro.equipamento_ctl_temperatura
                ORDER BY codigo_equipamento, id_equipamento_ctl_temperatura DESC)
SELECT CAST((SELECT count(*) FROM (SELECT * FROM certa EXCEPT ALL SELECT * FROM vorel_fro.ultima_afericao) f)
          + (SELECT count(*) FROM (SELECT * FROM vorel_fro.ultima_afericao EXCEPT ALL SELECT * FROM certa) s) AS integer))SQL");
        std::printf("ids: %zu taken, %zu saved; lost %ld, duplicated %ld; latest per vehicle disagrees with the"
                    " measurements for %d vehicles\n",
                    stations.idsTaken().size(), stations.idsSaved().size(), lost, duplicated, disagree.value(0));
        if (lost || duplicated || disagree.value(0)) status = 1;
        // Has to follow the checks, which read these rows. Only ids this run committed are
        // deleted, so the generated measurements stay.
        if (!keep && !stations.idsSaved().empty())
            execStatement(owner.get(), "DELETE FROM vorel_fro.equipamento_ctl_temperatura"
                                               " WHERE id_equipamento_ctl_temperatura = ANY (CAST($1 AS integer[]))",
                                  {saved});
        std::printf("load average at the end %s\n", qPrintable(loadAverage()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_load: %s\n", e.what());
        return 2;
    }
    return status;
}
