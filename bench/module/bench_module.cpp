// The measurement list opened for a company of the generated data set
// (1,000,000 measurements), in both scopes: the time from the search to the
// first screen painted (the first packet of rows), and to the last row
// read, against the server's own execution time of the whole statement
// (EXPLAIN ANALYZE).
//   bench_module [--conninfo C] [--runs N] [--company N]   (default: the first generated one)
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

struct Opening {
    double firstScreenMs, allRowsMs;
    int rows;
};

// The search as the user starts it, up to the grid's first screen painted,
// then on until every row is in (as the event loop would read them).
Opening openRun(TF_AfericaoTemperaturaVeicular* form, int scope)
{
    QElapsedTimer timer;
    timer.start();
    form->rdgAfericoes->setItemIndex(scope);
    form->B_LocalizaClick(form);
    form->grdPrincipal->viewport()->repaint();
    const double first = double(timer.nsecsElapsed()) / 1e6;
    while (form->MainTable->Reading()) form->MainTable->GetNextPacket();
    return {first, double(timer.nsecsElapsed()) / 1e6, form->MainTable->RecordCount()};
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QString conninfo;
    int runs = 5, company = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--conninfo" && i + 1 < args.size()) conninfo = args[++i];
        else if (args[i] == "--runs" && i + 1 < args.size()) runs = std::max(1, args[++i].toInt());
        else if (args[i] == "--company" && i + 1 < args.size()) company = args[++i].toInt();
        else {
            std::fprintf(stderr, "usage: bench_module [--conninfo C] [--runs N] [--company N]\n");
            return 2;
        }
    }
    int result = 0;
    try {
        BenchDatabase bench = BenchDatabase::prepare(conninfo);
        if (company > 0) bench.company = company;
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
        const int packet = form->MainTable->PacketRecords;
        for (int scope : {MeasurementSql::Todas, MeasurementSql::UltimaPorPlaca}) {
            int rows = openRun(form, scope).rows;  // warm the caches
            std::vector<double> firstScreen, allRows, execution, whole;
            for (int i = 0; i < runs; ++i) {
                const Opening o = openRun(form, scope);
                firstScreen.push_back(o.firstScreenMs);
                allRows.push_back(o.allRowsMs);
                rows = o.rows;
                execution.push_back(serverRun(*form->MainTable, bench.company, scope).executionMs);
                // The same search with every row read in one statement, as before the packets.
                form->MainTable->PacketRecords = -1;
                whole.push_back(openRun(form, scope).firstScreenMs);
                form->MainTable->PacketRecords = packet;
            }
            const double f = median(firstScreen), a = median(allRows), e = median(execution), w = median(whole);
            std::printf("scope %-6s rows %7d  first screen %8.1f ms  all rows read %8.1f ms  "
                        "server execution %8.1f ms  ratios %.2f / %.2f\n",
                        scope == MeasurementSql::Todas ? "all" : "latest", rows, f, a, e, f / e, a / e);
            std::printf("  every row in one statement, to the first screen: %8.1f ms; first screen in packets / that %.2f\n",
                        w, f / w);
        }
        delete form;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_module: %s\n", e.what());
        result = 2;
    }
    TApplication::destroyInstance();
    return result;
}
