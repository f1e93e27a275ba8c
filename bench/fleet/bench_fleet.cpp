// The fleet statements on the generated data set (1,000,000 measurements, 5,000
// vehicles, 20 companies) for one company: the due list and the sensor drift per
// vehicle and per brand over the default year, the layer's open and fetch of every
// row against the server's own execution time; the plans must read the
// measurements through indexes only.
//   bench_fleet [--conninfo C] [--runs N] [--plan]
#include "BenchDatabase.h"
#include "ServerPlan.h"
#include "db/Database.h"
#include "db/Query.h"
#include "modules/temperature/FrotaSql.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <vector>

namespace {

struct Caso {
    const char* nome;
    QStringList (*instrucao)();
    QStringList indices;  // each must serve the plan; "a|b": either
};

void prepara(TQuery& q, const Caso& caso, int empresa)
{
    if (caso.instrucao == FrotaSql::vencimentos)
        FrotaSql::preparaVencimentos(q, empresa, FrotaSql::DiasAvisoPadrao);
    else
        FrotaSql::preparaDesvio(q, empresa, {}, {});
}

double layerRun(const Caso& caso, int empresa, int* rows)
{
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.Assign(caso.instrucao());
    prepara(q, caso, empresa);
    QElapsedTimer timer;
    timer.start();
    q.Open();
    for (int row = 0; row < q.RecordCount(); ++row)
        for (int field = 0; field < q.FieldCount(); ++field) (void)q.valueAt(row, field);
    *rows = q.RecordCount();
    return double(timer.nsecsElapsed()) / 1e6;
}

QStringList explain(const Caso& caso, int empresa, const QString& opcoes)
{
    return explainLines(caso.instrucao(), opcoes, [&](TQuery& q) { prepara(q, caso, empresa); });
}

// No sequential scan of the measurements, and every wanted index used. (The 5,000
// vehicles may be read whole to join a year of measurements to them.)
bool servedByIndexes(const ServerPlan& plan, const QStringList& indices, QString* why)
{
    QSet<QString> used;
    bool seq = false;
    plan.forEachNode([&](const QJsonObject& node) {
        if (node.contains("Index Name")) used << node["Index Name"].toString();
        const QString relation = node["Relation Name"].toString();
        if (node["Node Type"].toString() == "Seq Scan"
            && relation == "equipamento_ctl_temperatura") {
            seq = true;
            *why += " seq scan of " + relation + ";";
        }
    });
    for (const QString& alternatives : indices) {
        const QStringList names = alternatives.split('|');
        if (std::none_of(names.begin(), names.end(), [&](const QString& n) { return used.contains(n); }))
            *why += " " + alternatives + " unused;";
    }
    return !seq && why->isEmpty();
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<BenchOptions> options = BenchOptions::parse(app.arguments(), "bench_fleet", true);
    if (!options) return 2;
    const int runs = options->runs;
    const Caso casos[] = {
        {"due list", FrotaSql::vencimentos,
         {"equipamento_codigo_empresa", "equipamento_ctl_temperatura_equip_id"}},
        // The period's bounds reach the index under the row-level policies too.
        {"drift/vehicle", FrotaSql::desvioPorVeiculo, {"equipamento_ctl_temperatura_empresa_data"}},
        {"drift/brand", FrotaSql::desvioPorMarca, {"equipamento_ctl_temperatura_empresa_data"}},
    };
    try {
        const BenchDatabase bench = BenchDatabase::prepare(options->conninfo);
        TDatabase db;
        bench.openSession(db);

        bench.printHeader(runs);
        bool ok = true;
        for (const Caso& caso : casos) {
            int rows = 0;
            layerRun(caso, bench.company, &rows);  // warm the caches
            std::vector<double> layer, execution;
            ServerPlan last;
            for (int i = 0; i < runs; ++i) {
                layer.push_back(layerRun(caso, bench.company, &rows));
                last = ServerPlan::fromJson(explain(caso, bench.company, "analyze, timing off, format json").join(""));
                execution.push_back(last.executionMs);
            }
            const double l = median(layer), e = median(execution);
            QString why;
            const bool indexed = servedByIndexes(last, caso.indices, &why);
            ok = ok && indexed;
            std::printf("%-14s rows %5d  layer open+fetch %7.1f ms  server execution %7.1f ms  ratio %.2f  indexes: %s%s\n",
                        caso.nome, rows, l, e, l / e, indexed ? "yes" : "NO", qPrintable(why));
            for (const QString& scan : last.scansOf("equipamento_ctl_temperatura"))
                std::printf("  scan: %s\n", qPrintable(scan));
            if (options->plan)
                for (const QString& line : explain(caso, bench.company, "analyze, timing off, costs off"))
                    std::printf("    %s\n", qPrintable(line));
        }
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_fleet: %s\n", e.what());
        return 2;
    }
}
