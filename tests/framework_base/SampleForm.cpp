/*
 * Builds a form in code, fills it from generated rows and saves a picture of it, with no screen
 * needed. One data source feeds both the editors on the top panel and the banded grid below, so
 * they follow the same current row. Everything is wired while the query is closed; opening it
 * delivers the data, and the form is then shown and grabbed. The exit code is 0 for a saved image,
 * 1 when the query or the save fails, and 2 for missing arguments.
 */
#include "db/Database.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_Form5.h"
#include "grid/CxGrid.h"
#include "grid/CxGridBandedTableView.h"
#include "ui/DBDateEdit.h"
#include "ui/DBEdit.h"
#include "ui/DBRadioGroup.h"
#include "ui/DBText.h"
#include "ui/Glyphs.h"
#include "ui/ImageList.h"
#include "ui/Label.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    // The platform plugin is chosen while QApplication is constructed, so this must come first;
    // offscreen lets the program run with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Only QLocale objects created after this call take the new default, so it is set before the
    // first widget exists.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // QApplication has already removed the Qt options it recognises from argc and argv, so only
    // the program's own arguments are counted here.
    if (argc < 3) {
        std::fprintf(stderr, "usage: framework_sample_form <conninfo> <png>\n");
        return 2;
    }
    // Declared before the form and the query, so it is destroyed after them. The query refers to
    // it by the name Data_Base.
    TDatabase db;
    db.DatabaseName = "Data_Base";
    db.setParams({"SERVER NAME=" + QString::fromLocal8Bit(argv[1])});
    TF_Single_Form5 form(nullptr);
    form.setCaption("Aferição Temperatura Veicular");
    form.setClientSize(800, 480);

    TQuery query(&form);
    query.DatabaseName = "Data_Base";
    // Needs no table: generate_series yields 40 rows. For g = 3 the plate is ABC-1111 (1000 + 3 *
    // 37), the type Truk, the temperature -15.5, the status Reprovado with icone 0, and icone_acao
    // 1 (1 + 3 % 3).
    query.SQL.setText(
        "select g id, CAST('2026-03-01' AS date) + g data, 'ABC-' || (1000 + g * 37) placa,"
        " case when g % 2 = 0 then 'Carreta' else 'Truk' end tipo, CAST(-20 + g * 1.5 AS numeric) temperatura,"
        " case when g % 3 = 0 then 'Reprovado' else 'Aprovado' end status, case when g % 3 = 0 then 0 else 2 end icone,"
        " CAST('2026-06-01' AS date) + g proxima, 1 + g % 3 icone_acao, 100 + g codigo_motorista,"
        " 'Motorista ' || g nome_motorista, 1 + g % 2 tipo_equipamento from generate_series(1, 40) g");
    TDataSource source(&form);
    source.setDataSet(&query);

    auto* novo = new TSpeedButton(&form, "B_Novo", form.ToolBar1);
    makeToolStripButton(novo, 0, "&Novo", "Cria um novo registro", "new");
    auto* altera = new TSpeedButton(&form, "B_Altera", form.ToolBar1);
    makeToolStripButton(altera, 0, "&Altera", "Altera o registro corrente", "edit");
    auto* exclui = new TSpeedButton(&form, "B_Exclui", form.ToolBar1);
    makeToolStripButton(exclui, 0, "&Exclui", "Exclui o registro corrente", "delete");
    exclui->setEnabled(false);
    new TToolButton(&form, "Template_Separator2", form.ToolBar1, tbsDivider, 8);
    auto* filtro = new TSpeedButton(&form, "B_Filtro", form.ToolBar1);
    makeToolStripButton(filtro, 0, "&Filtro", "Filtra os dados", "filter");
    auto* print = new TSpeedButton(&form, "B_Print", form.ToolBar1);
    makeToolStripButton(print, 0, "&Imprime", "Imprime", "print");

    auto* panel = new TPanel(&form, "pnlTemp", &form);
    panel->setBevelOuter(bvNone);
    panel->resize(800, 84);
    panel->setAlign(alTop);
    auto label = [&](const char* name, const char* caption, int x, int y) {
        auto* l = new TLabel(&form, name, panel);
        l->setGeometry(x, y + 3, 90, 17);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setCaption(QString::fromUtf8(caption));
    };
    label("Label1", "Código", 0, 8);
    auto* codigo = new TDBText(&form, "txtCodigo", panel);
    codigo->setGeometry(100, 11, 60, 17);
    codigo->setFontColor(QColor(0, 0, 128));
    codigo->setBold(true);
    codigo->setDataSource(&source);
    codigo->setDataField("id");
    label("Label2", "Data", 200, 8);
    auto* data = new TcxDBDateEdit(&form, "edtData", panel);
    data->setGeometry(300, 8, 140, 22);
    data->setDataSource(&source);
    data->setDataField("data");
    label("Label3", "Placa", 0, 36);
    auto* placa = new TDBEdit(&form, "edtPlaca", panel);
    placa->setGeometry(100, 36, 97, 22);
    placa->setDataSource(&source);
    placa->setDataField("placa");
    label("Label4", "Temperatura", 200, 36);
    auto* temp = new TDBEdit(&form, "edtTempVeiculo", panel);
    temp->setGeometry(300, 36, 60, 22);
    temp->setDataSource(&source);
    temp->setDataField("temperatura");
    auto* grau = new TLabel(&form, "Label5", panel);
    grau->setGeometry(364, 39, 20, 17);
    grau->setCaption(QString::fromUtf8("Cº"));
    auto* tipo = new TcxDBRadioGroup(&form, "cxDBRadioGroup1", panel);
    tipo->setGeometry(460, 4, 300, 30);
    tipo->setShowFrame(false);
    tipo->setItems({"Truk", "Carreta", "Outros"});
    // Values pair with the items by position, so 2 selects Truk and 1 Carreta. This agrees with
    // the query, where an odd g gives both Truk and tipo_equipamento 2.
    tipo->setValues({"2", "1", "3"});
    tipo->setColumns(3);
    tipo->setDataSource(&source);
    tipo->setDataField("tipo_equipamento");

    TImageList images(&form, "imgList");
    // The order of the Add calls fixes the indexes the columns use below: 0 red, 1 yellow, 2
    // green.
    images.Add(drawGlyph("warning-red"));
    images.Add(drawGlyph("warning-yellow"));
    images.Add(drawGlyph("check-green"));
    TcxGridTableViewStyleSheet sheet(&form, "Windows Standard");
    sheet.Content = {Qt::white, Qt::black, QFont("Verdana", 8)};
    sheet.ContentOdd = {QColor(241, 240, 237), {}, {}};
    sheet.Header = {QColor(222, 222, 188), Qt::black, {}};
    sheet.BandHeader = {QColor(212, 208, 200), Qt::black, QFont("Tahoma", 10)};
    sheet.Selection = {QColor(10, 36, 106), Qt::white, {}};

    auto* grid = new TcxGrid(&form, "cxGrid1", &form);
    grid->setAlign(alClient);
    auto* level = new TcxGridLevel(&form, "cxGrid1Level1", grid);
    auto* view = new TcxGridDBBandedTableView(&form, "grdPrincipal", grid);
    level->setGridView(view);
    // AddBand returns the index that later places a column in its band. The first band is as wide
    // as its five columns together: 49 + 74 + 99 + 80 + 80 = 382.
    const int afericao = view->AddBand("Aferição", 382), resultado = view->AddBand("Resultado", 199),
              proxima = view->AddBand("Próxima Ação", 140), motorista = view->AddBand("Motorista", 236);
    const struct {
        const char *field, *caption;
        int band, width;
        bool image;
    } columns[] = {{"ID", "Código", afericao, 49, false},       {"DATA", "Data", afericao, 74, false},
                   {"PLACA", "Placa", afericao, 99, false},     {"TIPO", "Tipo", afericao, 80, false},
                   {"TEMPERATURA", "Temperatura", afericao, 80, false},
                   {"STATUS", "Status", resultado, 167, false}, {"ICONE", "..", resultado, 32, true},
                   {"PROXIMA", "Data", proxima, 103, false},    {"ICONE_ACAO", "..", proxima, 37, true},
                   {"CODIGO_MOTORISTA", "Código", motorista, 56, false},
                   {"NOME_MOTORISTA", "Nome", motorista, 181, false}};
    for (const auto& c : columns) {
        auto* column = new TcxGridDBBandedColumn(&form, QString("grdPrincipal") + c.field, view, c.band);
        column->setFieldName(c.field);
        column->setCaption(QString::fromUtf8(c.caption));
        column->setWidth(c.width);
        column->HeaderAlignmentHorz = Qt::AlignHCenter;
        if (QString(c.field) == "ICONE") column->setImages(&images, {{0, 0}, {2, 2}});
        // Each pair is a field value, then an image index: icone_acao 1 shows the green check, 2
        // the yellow warning and 3 the red one.
        if (QString(c.field) == "ICONE_ACAO") column->setImages(&images, {{1, 2}, {2, 1}, {3, 0}});
    }
    view->setColumnAutoWidth(true);
    view->setFooter(true);
    // Columns(0) is the ID column, so this has to follow the loop that creates the columns.
    view->AddFooterSummary(skCount, "ID", "Total:,0", view->Columns(0));
    view->setStyleSheet(&sheet);
    view->setDataSource(&source);
    // Column 2 is PLACA. The number in each plate has four digits, 1037 to 2480, so text order is
    // also numeric order.
    view->Columns(2)->setSortOrder(soAscending);
    try {
        query.Open();
        query.setRecNo(3);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    form.Show();
    // Pending layout and paint events are handled before the grab. The save then picks the image
    // format from the file name's extension.
    QApplication::processEvents();
    return form.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
