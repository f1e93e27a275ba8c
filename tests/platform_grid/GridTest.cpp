/*
 * Checks number masks, then the model and the two grids that show a dataset, with one server
 * database shared by all the grid tests. Each of those starts from a freshly opened three-row
 * query, changes the dataset or the grid, and reads the effect on the other side. Records count
 * from 1 in the dataset but rows from 0 in the models and grids, so record 2 is row 1.
 */
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/CxGrid.h"
#include "grid/CxGridBandedTableView.h"
#include "grid/DBGrid.h"
#include "db/DisplayFormat.h"
#include "ui/Form.h"
#include <QHeaderView>
#include <QTest>
#include <QLocale>
#include <gtest/gtest.h>

TEST(FormatFloat, FollowsThePlatformsNumberFormats)
{
    // A comma in the mask asks for digit grouping, so 12345 under ",0" gives "12.345", with a dot
    // between groups and a comma before decimals. A "#" drops out when it has no digit to show:
    // "0.##" turns 2.5 into "2,5" and 3 into "3", without a dangling comma. Quoted text loses its
    // quotes.
    const struct {
        const char* format;
        double value;
        const char* expected;
    } cases[] = {
        {"Total:,0", 0, "Total:0"},
        {"Total:,0", 999, "Total:999"},
        {"Total:,0", 12345, "Total:12.345"},
        {"Total:,0", 1234567, "Total:1.234.567"},
        {",0.00", -1234.5, "-1.234,50"},
        {"0.##", 2.5, "2,5"},
        {"0.##", 3, "3"},
        {"'Qtd' 0", 7, "Qtd 7"},
    };
    // The footer's masks go through the report engine's formatter.
    for (const auto& c : cases)
        EXPECT_EQ(dbtext::formatFloat(c.format, c.value), c.expected) << c.format << " " << c.value;
}

// A few rows of a statement on the test server (no copies: the model reads
// the dataset), cached updates so rows can be added and removed freely.
class GridTest : public testing::Test {
protected:
    static void SetUpTestSuite() { server = new TestDatabase; }
    static void TearDownTestSuite() { delete server; }

    void SetUp() override
    {
        db.DatabaseName = "Data_Base";
        db.setParams({"SERVER NAME=" + server->conninfo()});
        query.DatabaseName = "Data_Base";
        query.CachedUpdates = true;
        // Yields (1, "placa 1", 1), (2, "placa 2", 2), (3, "placa 3", 0). Tests rely on the three
        // rows and on the field order, where placa is index 1 and icone index 2.
        query.SQL.setText("select g codigo_empresa, 'placa ' || g placa, g % 3 icone from generate_series(1, 3) g");
        query.Open();
        source.setDataSet(&query);
    }

    static TestDatabase* server;
    // Members are destroyed in reverse order: the form the grids are created on goes first, then
    // the source, the query and the connection.
    TDatabase db;
    TQuery query;
    TDataSource source;
    TForm form{nullptr};
};
TestDatabase* GridTest::server = nullptr;

TEST_F(GridTest, ModelFollowsEditsInsertsDeletesAndReopeningLive)
{
    TDataSetModel model;
    int inserted = 0, removed = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    // Columns follow this list, not the query's order, and names match in any case. A name with no
    // field still takes a column, whose cells hold an invalid value.
    model.setFieldNames({"PLACA", "codigo_empresa", "missing"});
    model.setDataSource(&source);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.index(1, 0).data().toString(), "placa 2");
    EXPECT_FALSE(model.index(1, 2).data().isValid());

    query.setRecNo(2);
    query.Edit();
    query.FieldByName("placa").setAsString("ABC-1234");
    EXPECT_EQ(model.index(1, 0).data().toString(), "ABC-1234") << "an edit shows before posting";
    query.Post();

    query.Append();
    query.FieldByName("placa").setAsString("nova");
    query.Post();
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.index(3, 0).data().toString(), "nova");

    query.First();
    query.Delete();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(0, 0).data().toString(), "ABC-1234");

    // The new row shows before it is posted, and cancelling takes it out again.
    query.Insert();
    EXPECT_EQ(model.rowCount(), 4);
    query.Cancel();
    EXPECT_EQ(model.rowCount(), 3);

    // Append and Insert give the two insertions; Delete and Cancel give the two removals.
    // Attaching the source adds nothing, though the counters were connected before it.
    EXPECT_EQ(inserted, 2) << "rows arrive one by one, no reset";
    EXPECT_EQ(removed, 2);
    // Drops the posted but unapplied edit, append and delete together, so "placa 2" is back in row
    // 1.
    query.CancelUpdates();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(1, 0).data().toString(), "placa 2");
    query.Close();
    EXPECT_EQ(model.rowCount(), 0);
    query.Open();
    EXPECT_EQ(model.rowCount(), 3);
}

// A numeric column shows every digit the server holds, right-aligned, with the
// user's decimal separator; NaN and the infinities as such, never as an empty cell.
TEST_F(GridTest, NumericCellsShowEveryDigit)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TQuery numeros;
    numeros.DatabaseName = "Data_Base";
    // The values travel as text because 23 digits are more than a double can hold; the ordinality
    // column keeps them in array order.
    numeros.SQL.setText("select CAST(v AS numeric) valor from unnest(ARRAY['12345678901234567890123',"
                        " '123456789.123456789', '-18.50', 'NaN', '-Infinity']) with ordinality t(v, n) order by n");
    numeros.Open();
    TDataSource fonte;
    fonte.setDataSet(&numeros);
    TDataSetModel model;
    model.setFieldNames({"valor"});
    model.setDataSource(&fonte);
    const QStringList esperados = {"12345678901234567890123", "123456789,123456789", "-18,50", "NaN", "-Infinity"};
    ASSERT_EQ(model.rowCount(), esperados.size());
    for (int i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(model.index(i, 0).data().toString(), esperados[i]);
        EXPECT_TRUE(model.index(i, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    }
}

TEST_F(GridTest, DBGridSelectedColumnTitleClickAndCurrentRowFollowTheDataSet)
{
    auto* grid = new TDBGrid(&form, "DBGrid1", &form);
    grid->resize(300, 150);
    grid->setDataSource(&source);
    EXPECT_EQ(grid->ColumnCount(), 3) << "without columns of its own, every field";
    QStringList clicked;
    grid->Options |= dgTitleClick;
    grid->OnTitleClick = [&](TColumn* column) { clicked << column->FieldName(); };
    form.Show();
    // Emits the header's signal directly, so no mouse position is involved; section 1 is placa.
    grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicked, QStringList{"placa"});

    // Following works both ways: record 3 makes row 2 current, and choosing row 0 below takes the
    // dataset to record 1.
    query.setRecNo(3);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    grid->setSelectedIndex(2);
    EXPECT_EQ(grid->SelectedField()->FieldName(), "icone");
    grid->setCurrentIndex(grid->model()->index(0, 2));
    EXPECT_EQ(query.RecNo(), 1) << "the grid moves the dataset";
    EXPECT_EQ(grid->SelectedIndex(), 2);
}

TEST_F(GridTest, BandedViewFooterCountsRowsAndHeaderClicksMoveTheSortIndicatorAfterTheHandler)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* grid = new TcxGrid(&form, "cxGrid1", &form);
    grid->resize(500, 200);
    auto* level = new TcxGridLevel(&form, "cxGrid1Level1", grid);
    auto* view = new TcxGridDBBandedTableView(&form, "grdPrincipal", grid);
    level->setGridView(view);
    const int band = view->AddBand("Aferição", 382);
    auto* empresa = new TcxGridDBBandedColumn(&form, "grdPrincipalCODIGO_EMPRESA", view, band);
    empresa->setCaption("Empresa");
    empresa->setFieldName("CODIGO_EMPRESA");
    empresa->setWidth(100);
    auto* placa = new TcxGridDBBandedColumn(&form, "grdPrincipalPLACA", view, band);
    placa->setCaption("Placa");
    placa->setFieldName("PLACA");
    placa->setWidth(300);
    view->setColumnAutoWidth(true);
    view->setFooter(true);
    view->AddFooterSummary(skCount, "CODIGO_EMPRESA", "Total:,0", empresa);
    view->setDataSource(&source);
    form.Show();

    EXPECT_EQ(view->FooterText(empresa), "Total:3");
    EXPECT_EQ(view->FooterText(placa), "");
    // The row is posted with no field filled in, and the count still includes it.
    query.Append();
    query.Post();
    EXPECT_EQ(view->FooterText(empresa), "Total:4");
    QHeaderView* header = view->horizontalHeader();
    // Widths 100 and 300 are stretched at 1:3. A pixel of rounding in the first column counts
    // three times here, hence the tolerance.
    EXPECT_NEAR(header->sectionSize(0) * 3, header->sectionSize(1), 3) << "design proportions";
    EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1), view->viewport()->width()) << "filling the view";
    EXPECT_FALSE(view->bandRect(band).isEmpty());

    QStringList seen;
    view->OnColumnHeaderClick = [&](TcxGridDBTableView*, TcxGridDBColumn* column) {
        seen << column->objectName() + QString::number(column->SortOrder());
    };
    // The handler runs before the order changes, so each click records what the previous one left:
    // 0, then 1, then 2.
    for (int i = 0; i < 3; ++i) view->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(seen, (QStringList{"grdPrincipalPLACA0", "grdPrincipalPLACA1", "grdPrincipalPLACA2"}));
    // Sorting by another column clears the indicator of the former one.
    view->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(empresa->SortOrder(), soAscending);
    EXPECT_EQ(placa->SortOrder(), soNone);

    query.setRecNo(2);
    EXPECT_EQ(view->FocusedRowIndex(), 1);
    view->setFocusedColumn(placa);
    EXPECT_EQ(view->FocusedColumn(), placa);
    query.Close();
    query.Open();
    EXPECT_EQ(view->FocusedColumn(), placa) << "a reopen keeps the focused column";
    // The meta-object gives this name only if the class declares Q_OBJECT itself; otherwise it
    // would be a base class's.
    EXPECT_STREQ(view->metaObject()->className(), "TcxGridDBBandedTableView");
}
