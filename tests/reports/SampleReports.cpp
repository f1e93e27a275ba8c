// Writes sample listings, the inconsistency report and a picture of the preview window
// from a database with the suite's demo data, for a person to look at.
//   reports_sample OUT-DIR CONNINFO   (VOREL_ROLE_PASSWORD enables the application role)
#include "db/DataSource.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/Query.h"
#include "grid/CxGridTableView.h"
#include "grid/DBGrid.h"
#include "reports/U_Listagem5.h"
#include "reports/U_Preview.h"
#include "accounting/U_ProcessarContabilizacaoInconsistencia.h"
#include "report/ReportOutput.h"
#include "ui/Application.h"
#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdio>

namespace {

// The left join keeps vehicles that have no owner. The alias proprietario is the field name that
// the last column of listagemPaisagem binds to.
const char* const kVeiculos =
    "select e.codigo_equipamento, e.numero_placa, e.descricao, e.marca, e.modelo, e.ano_fabricacao,"
    "       p.nome proprietario"
    "  from vorel_fro.equipamento e"
    "  left join vorel_fro.proprietario p on p.codigo_proprietario = e.codigo_proprietario"
    " order by e.numero_placa";

// Runs a statement that returns no rows over the connection named "Data_Base", so the TDatabase in
// main must exist first. Errors leave as exceptions, which inconsistencias relies on.
void exec(const QString& sql)
{
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.setText(sql);
    q.ExecSQL();
}

// Builds a grid in code, lets the listing derive its columns from it and writes the result to
// path. The grid is local and leaves its parent window again on return, so the window can serve
// the next sample.
void listagemGrade(TDataSource& source, QWidget& window, const QString& path)
{
    TDBGrid grid(&window, "Grid", &window);
    grid.setDataSource(&source);
    grid.AddColumn("codigo_equipamento", "Código", 55);
    grid.AddColumn("numero_placa", "Placa", 75);
    grid.AddColumn("descricao", "Descrição", 260);
    grid.AddColumn("marca", "Marca", 110);
    grid.AddColumn("ano_fabricacao", "Ano", 45);
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(&grid);
    // Set before generate, so that the printed title is this one.
    listagem.QRLabel1->caption = "Listagem Veículos";
    vorel::report::writePdf(listagem.generate(), path);
}

// The same listing taken from the other grid class. Its six columns add up to a width of 910,
// against 545 in listagemGrade.
void listagemPaisagem(TDataSource& source, QWidget& window, const QString& path)
{
    TcxGridDBTableView view(&window, "cxGridTV", &window);
    view.setDataSource(&source);
    const struct {
        const char* field;
        const char* caption;
        int width;
    } columns[] = {{"numero_placa", "Placa", 75},       {"descricao", "Descrição", 250}, {"marca", "Marca", 110},
                   {"modelo", "Modelo", 150},           {"ano_fabricacao", "Ano", 45},   {"proprietario", "Proprietário", 280}};
    for (const auto& c : columns) {
        auto* column = new TcxGridDBColumn(&window, QStringLiteral("col_") + c.field, &view);
        column->setFieldName(c.field);
        // The captions are plain char strings with accents, so they are decoded as UTF-8
        // explicitly.
        column->setCaption(QString::fromUtf8(c.caption));
        column->setWidth(c.width);
    }
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(&view);
    listagem.QRLabel1->caption = "Listagem Veículos e Proprietários";
    vorel::report::writePdf(listagem.generate(), path);
}

// Provokes a refused update, has the database record the inconsistencies, prints them and takes
// the picture, and clears the records last because report and preview both come from them.
void inconsistencias(const QString& pdfPath, const QString& previewPath)
{
    try {
        // An exception from this update is reported and the run goes on; one from a later step
        // ends in main with exit code 1.
        exec("UPDATE vorel_fis.lancamento_contabil SET situacao='C' WHERE codigo_empresa=1 AND situacao='P'");
    } catch (const std::exception& e) {
        std::printf("posting refused as expected: %s\n", e.what());
    }
    exec("CALL vorel_fis.grava_inconsistencia()");
    TF_ProcessarContabilizacaoInconsistencia form(nullptr);
    vorel::report::writePdf(form.GeraRelatorio(), pdfPath);

    // Declared after form, so it is destroyed first: its viewer points to form.Relatorio.
    TF_Preview preview(nullptr);
    preview.ppViewer1->setReport(&form.Relatorio);
    // Clears a maximised state, if there is one, so that the following size holds for the picture.
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(1000, 720);
    preview.Show();
    preview.activateWindow();
    // Only a warning: the picture is taken from the widget itself, even if the window did not
    // become active.
    if (!QTest::qWaitForWindowActive(&preview)) std::fprintf(stderr, "the preview window did not become active\n");
    // Lets pending layout and paint events run before the window is grabbed.
    QTest::qWait(100);
    preview.grab().save(previewPath);
    preview.hide();
    exec("CALL vorel_fis.zera_inconsistencia()");
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin on construction. A value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Checked after QApplication was built, since that takes Qt's own options out of argc. The
    // program name and two arguments make 3.
    if (argc != 3) {
        std::fprintf(stderr, "usage: reports_sample OUT-DIR CONNINFO\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    Application()->OnException = [](QObject*, const std::exception& e) { std::fprintf(stderr, "%s\n", e.what()); };
    try {
        TDatabase db;
        db.DatabaseName = "Data_Base";
        db.setParams({"SERVER NAME=" + QString::fromLocal8Bit(argv[2])});
        // In place before the first statement runs, so that the session is prepared as soon as the
        // connection opens.
        db.AfterConnect = [](TDatabase* database) { HabilitaSessaoVorel(database->DatabaseName); };
        exec("CALL vorel.set_empresa(1)");

        QWidget window;
        TQuery veiculos;
        veiculos.DatabaseName = "Data_Base";
        veiculos.SQL.setText(kVeiculos);
        veiculos.Open();
        // The query and its source outlive the grids and listings, which exist only inside the
        // functions called below.
        TDataSource source;
        source.setDataSet(&veiculos);
        listagemGrade(source, window, out + "/listagem.pdf");
        listagemPaisagem(source, window, out + "/listagem-paisagem.pdf");
        inconsistencias(out + "/inconsistencias.pdf", out + "/preview.png");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "reports_sample: %s\n", e.what());
        return 1;
    }
    return 0;
}
