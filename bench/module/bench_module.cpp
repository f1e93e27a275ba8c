// The measurement list opened for a company of the generated data set
// (1,000,000 measurements), in both scopes: the time from the search to the
// first screen painted, against the server's own execution time of the
// list's statement (EXPLAIN ANALYZE). Goal: within 1.5x.
//   bench_module [--conninfo C] [--runs N]
#include "BenchDatabase.h"
#include "ServerPlan.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/Query.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "modules/temperature/MeasurementSql.h"
#include "modules/temperature/U_AfericaoTemperaturaVeicular.h"
#include "grid/CxGridBandedTableView.h"
#include "ui/Application.h"
#include "ui/DBLookupComboBox.h"
#include "ui/RadioGroup.h"
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

ServerPlan serverRun(TQuery& lista, int company, int scope)
{
    return ServerPlan::fromJson(explainLines(lista.SQL.lines(), "analyze, timing off, format json", [&](TQuery& q) {
        MeasurementSql::preparaPesquisa(q, company, scope, {});
    }).join(""));
}

// The search as the user starts it, up to the grid's first screen painted.
double openRun(TF_AfericaoTemperaturaVeicular* form, int scope, int* rows)
{
    QElapsedTimer timer;
    timer.start();
    form->rdgAfericoes->setItemIndex(scope);
    form->B_LocalizaClick(form);
    form->grdPrincipal->viewport()->repaint();
    *rows = form->MainTable->RecordCount();
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const std::optional<BenchOptions> options = BenchOptions::parse(app.arguments(), "bench_module", false);
    if (!options) return 2;
    const int runs = options->runs;
    int result = 0;
    try {
        const BenchDatabase bench = BenchDatabase::prepare(options->conninfo);
        auto* modulo = new TDataModule_Library();
        DataModule_Library = modulo;
        TDatabase* db = modulo->Database1;
        db->setParams({"SERVER NAME=" + bench.conninfo, "DEFAULT COMPANY=" + QString::number(bench.company)});
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
        auto* form = Application()->CreateForm<TF_AfericaoTemperaturaVeicular>(nullptr);
        form->resize(1240, 700);
        form->Show();
        app.processEvents();
        form->cbEmpresas->setKeyValue(bench.company);

        bench.printHeader(runs);
        for (int scope : {MeasurementSql::Todas, MeasurementSql::UltimaPorPlaca}) {
            int rows = 0;
            openRun(form, scope, &rows);  // warm the caches
            std::vector<double> opening, execution;
            for (int i = 0; i < runs; ++i) {
                opening.push_back(openRun(form, scope, &rows));
                execution.push_back(serverRun(*form->MainTable, bench.company, scope).executionMs);
            }
            const double o = median(opening), e = median(execution);
            std::printf("scope %-6s rows %7d  open to first screen %9.1f ms  server execution %9.1f ms  ratio %.2f%s\n",
                        scope == MeasurementSql::Todas ? "all" : "latest", rows, o, e, o / e,
                        o / e <= 1.5 ? "" : "  (over 1.5)");
        }
        delete form;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_module: %s\n", e.what());
        result = 2;
    }
    TApplication::destroyInstance();
    return result;
}
