// The measurement statement on a generated data set (1,000,000 measurements,
// 5,000 vehicles, 20 companies), both scopes, for one company: the layer's
// open and fetch of every row against the server's own execution time.
//   bench_measurement [--conninfo C] [--runs N] [--plan]
#include "BenchDatabase.h"
#include "ServerPlan.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/Query.h"
#include "modules/temperature/MeasurementSql.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

namespace {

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
    QElapsedTimer timer;
    timer.start();
    q.Open();
    LayerTime time;
    time.open = double(timer.nsecsElapsed()) / 1e6;
    for (int row = 0; row < q.RecordCount(); ++row)
        for (int field = 0; field < q.FieldCount(); ++field) (void)q.valueAt(row, field);
    time.total = double(timer.nsecsElapsed()) / 1e6;
    *rows = q.RecordCount();
    return time;
}

// The search's statement as the list prepares it, explained with its values bound.
QStringList explain(int company, int scope, const QString& options, const QString& database = "Data_Base")
{
    TQuery q;
    q.SQL.Assign(MeasurementSql::medicao());
    MeasurementSql::preparaPesquisa(q, company, scope, {});
    return explainLines(q.SQL.lines(), options,
                        [&](TQuery& e) { MeasurementSql::preparaPesquisa(e, company, scope, {}); }, database);
}

ServerPlan serverRun(int company, int scope, const QString& database = "Data_Base")
{
    return ServerPlan::fromJson(explain(company, scope, "analyze, timing off, format json", database).join(""));
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<BenchOptions> options = BenchOptions::parse(app.arguments(), "bench_measurement", true);
    if (!options) return 2;
    const int runs = options->runs;
    try {
        const BenchDatabase bench = BenchDatabase::prepare(options->conninfo);
        TDatabase db;
        bench.openSession(db);
        // The same statement as the database's owner, past the row-level policies: what
        // the policies cost, measured in the same run.
        TDatabase owner;
        owner.DatabaseName = "Owner";
        owner.setParams({"SERVER NAME=" + bench.ownerConninfo});
        owner.AfterConnect = [](TDatabase*) {
            TQuery nls;
            nls.DatabaseName = "Owner";
            nls.SQL.setText("CALL vorel.set_nls_parameters()");
            nls.ExecSQL();
        };
        const bool withOwner = !bench.ownerConninfo.isEmpty();

        bench.printHeader(runs);
        bool indexServesMax = false;
        for (int scope : {MeasurementSql::Todas, MeasurementSql::UltimaPorPlaca}) {
            const char* name = scope == MeasurementSql::Todas ? "all" : "latest";
            int rows = 0;
            layerRun(bench.company, scope, &rows);  // warm the caches
            if (withOwner) serverRun(bench.company, scope, "Owner");
            std::vector<double> layer, opening, execution, planning, unrestricted;
            ServerPlan last;
            for (int i = 0; i < runs; ++i) {
                const LayerTime t = layerRun(bench.company, scope, &rows);
                layer.push_back(t.total);
                opening.push_back(t.open);
                last = serverRun(bench.company, scope);
                execution.push_back(last.executionMs);
                planning.push_back(last.planningMs);
                if (withOwner) unrestricted.push_back(serverRun(bench.company, scope, "Owner").executionMs);
            }
            const double l = median(layer), o = median(opening), e = median(execution), p = median(planning);
            std::printf("scope %-6s rows %6d  layer open+fetch %8.1f ms (open %.1f)  server execution %8.1f ms"
                        "  planning %5.1f ms  ratio %.2f\n", name, rows, l, o, e, p, l / e);
            if (withOwner) {
                const double u = median(unrestricted);
                std::printf("  without row-level policies (the owner): server execution %8.1f ms; policies ratio %.2f\n",
                            u, e / u);
            }
            for (const QString& scan : last.scansOf("equipamento_ctl_temperatura"))
                std::printf("  scan: %s\n", qPrintable(scan));
            if (scope == MeasurementSql::UltimaPorPlaca)
                indexServesMax = last.maxServedByIndex("equipamento_ctl_temperatura", "equipamento_ctl_temperatura_equip_id");
            if (options->plan)
                for (const QString& line : explain(bench.company, scope, "analyze, timing off, costs off"))
                    std::printf("    %s\n", qPrintable(line));
        }
        std::printf("latest per vehicle: max served by index equipamento_ctl_temperatura_equip_id, one row per vehicle: %s\n",
                    indexServesMax ? "yes" : "NO");
        return indexServesMax ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_measurement: %s\n", e.what());
        return 2;
    }
}
