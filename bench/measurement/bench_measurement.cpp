// The measurement statement on the generated data set, both scopes, for one company:
// the layer's open and fetch of every row against the server's own execution time,
// and the server's execution against the statement the list ran before
// (tests/temperature_data/medicao_referencia.sql), measured side by side in the same run.
//   bench_measurement [--conninfo C] [--runs N] [--plan] [--large]
#include "../../tests/temperature_data/ReferenceStatement.h"
#include "BenchDatabase.h"
#include "ServerPlan.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/Query.h"
#include "modules/temperature/MeasurementSql.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

namespace {

// Milliseconds from one common start, so total includes open; the difference is the time spent
// reading values.
struct LayerTime {
    double total = 0, open = 0;
};

// The list's search; the layer reads every value as a grid would.
LayerTime layerRun(int company, int scope, int* rows)
{
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.Assign(MeasurementSql::medicao());
    MeasurementSql::preparaPesquisa(q, company, scope, {});
    // Started after the text is assigned and the parameters are bound, so neither counts towards
    // the layer's time.
    QElapsedTimer timer;
    timer.start();
    q.Open();
    LayerTime time;
    time.open = double(timer.nsecsElapsed()) / 1e6;
    // The values are thrown away; the loop is there to make the layer pay for delivering each of
    // them.
    for (int row = 0; row < q.RecordCount(); ++row)
        for (int field = 0; field < q.FieldCount(); ++field) (void)q.valueAt(row, field);
    time.total = double(timer.nsecsElapsed()) / 1e6;
    *rows = q.RecordCount();
    return time;
}

// Both the reference and the current statement pass through here with the same binding, so they
// must accept the same parameters. "timing off" drops the clock calls around each plan node, which
// would inflate the result, while the total execution time is still reported.
ServerPlan serverRun(const QStringList& statement, int company, int scope, const QString& database = "Data_Base")
{
    TQuery q;
    q.DatabaseName = database;
    q.SQL.Assign(QStringList{"explain (analyze, timing off, format json)"} + statement);
    MeasurementSql::preparaPesquisa(q, company, scope, {});
    q.Open();
    QString json;
    // The pieces are joined without a separator, so the JSON text comes out whole however many
    // rows carry it.
    for (q.First(); !q.Eof(); q.Next()) json += q.Fields(0)->AsString();
    return ServerPlan::fromJson(json);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QString conninfo;
    int runs = 5;
    bool showPlan = false, large = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        // An option without its value ends in the usage message and exit code 2. A count below 1
        // or not a number becomes 1, since the medians need at least one value.
        if (args[i] == "--conninfo" && i + 1 < args.size()) conninfo = args[++i];
        else if (args[i] == "--runs" && i + 1 < args.size()) runs = std::max(1, args[++i].toInt());
        else if (args[i] == "--plan") showPlan = true;
        else if (args[i] == "--large") large = true;
        else {
            std::fprintf(stderr, "usage: bench_measurement [--conninfo C] [--runs N] [--plan] [--large]\n");
            return 2;
        }
    }
    try {
        const BenchDatabase bench = BenchDatabase::prepare(conninfo);
        const QStringList reference = referenceStatement(), current = MeasurementSql::medicao();
        TDatabase db;
        bench.openSession(db);
        // The same statement as the database's owner, past the row-level policies: what
        // the policies cost, measured in the same run.
        TDatabase owner;
        // Set up even when ownerConninfo is empty; the queries that name it run only under
        // withOwner.
        owner.DatabaseName = "Owner";
        owner.setParams({"SERVER NAME=" + bench.ownerConninfo});
        // This session does not go through openSession, so it makes its own set-up call once
        // connected.
        owner.AfterConnect = [](TDatabase*) {
            TQuery nls;
            nls.DatabaseName = "Owner";
            nls.SQL.setText("CALL vorel.set_nls_parameters()");
            nls.ExecSQL();
        };
        const bool withOwner = !bench.ownerConninfo.isEmpty();

        std::printf("machine: %s, %d cores; %lld measurements; %d runs (median)\n",
                    qPrintable(QSysInfo::prettyProductName()), QThread::idealThreadCount(), bench.measurements, runs);
        QList<int> companies{bench.company};
        // Zero means the data set has no large company, and then --large adds nothing.
        if (large && bench.largeCompany) companies << bench.largeCompany;
        // Starts true and is only ever combined with "and", so one failing company decides the
        // final verdict.
        bool latestByKey = true;
        for (int company : companies) {
            std::printf("company %d\n", company);
            for (int scope : {MeasurementSql::Todas, MeasurementSql::UltimaPorPlaca}) {
                const char* name = scope == MeasurementSql::Todas ? "all" : "latest";
                int rows = 0;
                // Each statement runs once with its result dropped; otherwise the first measured
                // run would also pay for reading pages from disk.
                layerRun(company, scope, &rows);  // warm the caches
                serverRun(reference, company, scope);
                if (withOwner) serverRun(current, company, scope, "Owner");
                std::vector<double> layer, opening, execution, planning, before, unrestricted;
                ServerPlan last;
                for (int i = 0; i < runs; ++i) {
                    const LayerTime t = layerRun(company, scope, &rows);
                    layer.push_back(t.total);
                    opening.push_back(t.open);
                    // Each goes first every other run, so neither gains by its place.
                    if (i % 2) before.push_back(serverRun(reference, company, scope).executionMs);
                    last = serverRun(current, company, scope);
                    execution.push_back(last.executionMs);
                    planning.push_back(last.planningMs);
                    // With 5 runs, the current statement goes first in runs 0, 2 and 4 and the
                    // reference in 1 and 3. The two conditions exclude each other, so before gets
                    // exactly one value per run.
                    if (i % 2 == 0) before.push_back(serverRun(reference, company, scope).executionMs);
                    if (withOwner) unrestricted.push_back(serverRun(current, company, scope, "Owner").executionMs);
                }
                // Each median is taken on its own, so total and open may come from different runs.
                const double l = median(layer), o = median(opening), e = median(execution), p = median(planning);
                const double b = median(before);
                // The ratio sets the layer's whole time against the server's execution: 120 ms
                // over 80 ms prints 1.50.
                std::printf("scope %-6s rows %7d  layer open+fetch %8.1f ms (open %.1f)  server execution %8.1f ms"
                            "  planning %5.1f ms  ratio %.2f\n", name, rows, l, o, e, p, l / e);
                // Below 1 the current statement is the faster one: 80 ms against 100 ms prints
                // 0.800.
                std::printf("  the statement before, same run: server execution %8.1f ms; now / before %.3f\n", b, e / b);
                if (withOwner) {
                    const double u = median(unrestricted);
                    // Here the restricted run is divided by the owner's, so 80 ms against 64 ms
                    // prints 1.25, a quarter more time under the policies.
                    std::printf("  without row-level policies (the owner): server execution %8.1f ms; policies ratio %.2f\n",
                                u, e / u);
                }
                // last holds the plan of the final measured run; the plans of earlier runs were
                // overwritten.
                for (const QString& scan : last.scansOf("equipamento_ctl_temperatura"))
                    std::printf("  scan: %s\n", qPrintable(scan));
                // Only the latest scope is held to key lookups. The other returns all measurements
                // of the company, where reading many rows per loop is expected.
                if (scope == MeasurementSql::UltimaPorPlaca)
                    latestByKey = latestByKey
                        && last.readsOnlyThrough("equipamento_ctl_temperatura", "equipamento_ctl_temperatura_pkey");
                // A further run, made after the timings were taken, so printing the plan does not
                // affect them.
                if (showPlan) {
                    TQuery q;
                    q.DatabaseName = "Data_Base";
                    q.SQL.Assign(QStringList{"explain (analyze, timing off, costs off)"} + current);
                    MeasurementSql::preparaPesquisa(q, company, scope, {});
                    q.Open();
                    for (q.First(); !q.Eof(); q.Next()) std::printf("    %s\n", qPrintable(q.Fields(0)->AsString()));
                }
            }
        }
        std::printf("latest per vehicle: measurements read by primary key only, one row each: %s\n",
                    latestByKey ? "yes" : "NO");
        // A wrong access path gives 1, apart from the 2 used for bad arguments and exceptions, so
        // a script can tell a failed check from a failed run.
        return latestByKey ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_measurement: %s\n", e.what());
        return 2;
    }
}
