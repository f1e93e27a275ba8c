// Opens a 100,000-row dataset and shows its first screen in a banded view,
// offscreen. Prints the time to open the dataset alone, the time to open and
// show the first screen, and their ratio.
// Usage: bench_grid [conninfo]   (or VOREL_BENCH_CONNINFO; libpq defaults otherwise)
#include "db/Database.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/CxGrid.h"
#include "grid/CxGridBandedTableView.h"
#include "ui/Form.h"
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Rows are computed by the server, so no table has to exist. For g = 1 the row is 2026-01-02,
// ABC-0001, -17, Aprovado and icon 2; the plates repeat after 10,000 rows.
const char* kStatement =
    "select g id_equipamento_ctl_temperatura, CAST('2026-01-01' AS date) + g % 365 data_conferencia,"
    " 'ABC-' || lpad(CAST(g % 10000 AS text), 4, '0') placa, CAST(-18 + g % 30 AS numeric) temperatura_veiculo,"
    " case when g % 3 = 0 then 'Reprovado' else 'Aprovado' end status, (g % 2) * 2 icone_resultado"
    " from generate_series(1, 100000) g";

// A connection of its own per run, so each run pays the same.
struct Run {
    // Declared before the query, so it is destroyed after it and the query never outlives its
    // connection.
    TDatabase db;
    TQuery query;
    explicit Run(const QString& conninfo)
    {
        db.DatabaseName = "Bench_Base";
        db.setParams({"SERVER NAME=" + conninfo});
        query.DatabaseName = "Bench_Base";
        query.SQL.setText(kStatement);
    }
};

// The timer starts once Run is built, so creating the objects is left out, while everything Open
// does is counted.
double openOnly(const QString& conninfo)
{
    Run run(conninfo);
    TQuery& query = run.query;
    QElapsedTimer timer;
    timer.start();
    query.Open();
    return timer.nsecsElapsed() / 1e6;
}

// Form, grid and columns are built before the timer starts, so the difference from openOnly is the
// cost of filling and painting the view. The form is declared after the source and the query and
// so is destroyed before them, while what it displays still exists.
double openAndShow(const QString& conninfo, int* rows)
{
    Run run(conninfo);
    TQuery& query = run.query;
    TDataSource source;
    source.setDataSet(&query);
    TForm form(nullptr);
    form.setClientSize(900, 600);
    auto* grid = new TcxGrid(&form, "cxGrid1", &form);
    grid->setAlign(alClient);
    auto* level = new TcxGridLevel(&form, "cxGrid1Level1", grid);
    auto* view = new TcxGridDBBandedTableView(&form, "grdPrincipal", grid);
    level->setGridView(view);
    const int afericao = view->AddBand("Aferição", 382), resultado = view->AddBand("Resultado", 199);
    const struct {
        const char* field;
        const char* caption;
        int band, width;
    } columns[] = {{"ID_EQUIPAMENTO_CTL_TEMPERATURA", "Código", afericao, 49},
                   {"DATA_CONFERENCIA", "Data", afericao, 74},
                   {"PLACA", "Placa", afericao, 99},
                   {"TEMPERATURA_VEICULO", "Temperatura", afericao, 80},
                   {"STATUS", "Status", resultado, 167}};
    for (const auto& c : columns) {
        auto* column = new TcxGridDBBandedColumn(&form, QString("grdPrincipal") + c.field, view, c.band);
        column->setFieldName(c.field);
        column->setCaption(QString::fromUtf8(c.caption));
        column->setWidth(c.width);
    }
    view->setColumnAutoWidth(true);
    view->setFooter(true);
    // Counts over PLACA but displays the result under the first column, Código.
    view->AddFooterSummary(skCount, "PLACA", "Total:,0", view->Columns(0));
    // Attached while the query is still closed, so the timed Open already has the view connected
    // to it.
    view->setDataSource(&source);

    QElapsedTimer timer;
    timer.start();
    query.Open();
    form.Show();
    form.grab();  // paints the first screen
    const double ms = timer.nsecsElapsed() / 1e6;
    *rows = view->model()->rowCount();
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which is when Qt loads its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString conninfo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("VOREL_BENCH_CONNINFO");
    try {
        openOnly(conninfo);  // warm the server and the connection
        // Starts above any plausible time, so the first run replaces it. The smallest of three
        // runs is kept because other load on the machine can only add time.
        double best = 1e9, bestShown = 1e9;
        int rows = 0;
        for (int i = 0; i < 3; ++i) {
            best = std::min(best, openOnly(conninfo));
            bestShown = std::min(bestShown, openAndShow(conninfo, &rows));
        }
        std::printf("rows: %d\n", rows);
        std::printf("open dataset alone:        %8.1f ms\n", best);
        std::printf("open and show first screen: %8.1f ms\n", bestShown);
        // Divides the two minima, which may come from different rounds.
        std::printf("ratio:                      %8.2f\n", bestShown / best);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_grid: %s\n", e.what());
        return 1;
    }
    return 0;
}
