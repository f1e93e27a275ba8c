/*
 * Drives data-aware controls with simulated keys, clicks and focus changes and checks what reaches
 * the query behind them. The fixture opens a two-row query and links it through one data source,
 * to which the tests bind controls on a shared form. A refusal met during a focus change arrives
 * through Application()->OnException and lands in `errors`, while one met inside a direct call
 * such as Post() or setActiveControl() is thrown to the test. The server lives for the whole
 * suite; connection, query and form are rebuilt for each test.
 */
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/DataSource.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "ui/Application.h"
#include "ui/DBComboBox.h"
#include "ui/DBCtrlGrid.h"
#include "ui/DBDateEdit.h"
#include "ui/DBEdit.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBNavigator.h"
#include "ui/DBRadioGroup.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// Two rows of a statement on the test server, behind a data source, and a
// form with data-aware controls on it.
class DataControls : public testing::Test {
protected:
    static void SetUpTestSuite() { server = new TestDatabase; }
    static void TearDownTestSuite() { delete server; }

    void SetUp() override
    {
        // The query is tied to the connection by this name alone, so both DatabaseName values must
        // stay equal.
        db.DatabaseName = "Data_Base";
        db.setParams({"SERVER NAME=" + server->conninfo()});
        query.DatabaseName = "Data_Base";
        // `tipo` runs against `id` (2, then 1), so a check on its value cannot pass by matching
        // the row number. The second row's date is null.
        query.SQL.setText("select * from (values (1, CAST(1.5 AS numeric), CAST('2026-01-31' AS date), 'um', 2),"
                          " (2, CAST(-12.5 AS numeric), CAST(NULL AS date), 'dois', 1)) t(id, preco, dia, nome, tipo)"
                          " order by id");
        query.Open();
        source.setDataSet(&query);
        Application()->OnException = [this](QObject*, const std::exception& e) { errors << e.what(); };
    }
    // The handler holds `this` and writes to `errors`, which is declared last and so is destroyed
    // before the form. Clearing it here keeps late events away from a dead list.
    void TearDown() override { Application()->OnException = nullptr; }

    void show()
    {
        form.Show();
        // Qt gives keyboard focus only inside the active window, so the hasFocus() checks depend
        // on this wait. A failed ASSERT here leaves show() alone; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    static TestDatabase* server;
    TDatabase db;
    TQuery query;
    TDataSource source;
    // Declared after the query and source, and therefore destroyed before them, together with the
    // controls parented to it.
    TForm form{nullptr};
    QStringList errors;
};
TestDatabase* DataControls::server = nullptr;

TEST_F(DataControls, EditWritesItsFieldOnExitAndARefusedTextKeepsTheFocusBeforeTheExitHandler)
{
    auto* preco = new TDBEdit(&form, "edtPreco", &form);
    auto* next = new TEdit(&form, "edtNext", &form);
    next->move(0, 40);
    preco->setDataSource(&source);
    // The column is `preco`; the text expected below relies on field lookup ignoring case.
    preco->setDataField("PRECO");
    QStringList exits;
    // Reads the field rather than the edit, so what is recorded shows whether the value was
    // written before the handler ran.
    preco->OnExit = [&](QObject*) { exits << query.FieldByName("preco").AsString(); };
    show();
    EXPECT_EQ(preco->text(), "1,5");

    preco->setFocus();
    preco->selectAll();
    QTest::keyClicks(preco, "abc");
    EXPECT_EQ(query.State(), dsEdit) << "typing edits the row";
    // setFocus() returns nothing and does not throw here: the conversion error is caught on the
    // way and reported through OnException, and focus goes back to the edit.
    next->setFocus();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("abc")) << errors[0].toStdString();
    EXPECT_TRUE(exits.isEmpty()) << "no exit handler after a refusal";
    EXPECT_TRUE(preco->hasFocus());
    EXPECT_EQ(query.FieldByName("preco").AsFloat(), 1.5);

    preco->selectAll();
    QTest::keyClicks(preco, "2,25");
    next->setFocus();
    EXPECT_EQ(exits, QStringList{"2,25"}) << "the field has the value when the exit handler runs";
    EXPECT_TRUE(next->hasFocus());
}

TEST_F(DataControls, PendingTextReachesTheFieldWhenTheRowIsPostedAndARefusalStopsThePost)
{
    auto* nome = new TDBEdit(&form, "edtNome", &form);
    nome->setDataSource(&source);
    nome->setDataField("nome");
    auto* dia = new TcxDBDateEdit(&form, "edtData", &form);
    dia->move(0, 40);
    dia->setDataSource(&source);
    dia->setDataField("dia");
    show();
    EXPECT_EQ(dia->text(), "31/01/2026");
    nome->setFocus();
    // Nothing is selected, so the key is added to "um". The edit keeps the focus, which means
    // Post() itself has to collect the pending text.
    QTest::keyClicks(nome, "x");
    query.Post();
    EXPECT_EQ(query.FieldByName("nome").AsString(), "umx");

    dia->setFocus();
    dia->selectAll();
    QTest::keyClicks(dia, "31/02/2026");
    // February has no 31st. The refusal comes before the row is posted, so the query remains in
    // dsEdit and the user's text can still be corrected.
    EXPECT_THROW(query.Post(), EConvertError);
    EXPECT_EQ(query.State(), dsEdit);
    dia->clear();
    QTest::keyClicks(dia, "x");  // typing again makes it pending
    dia->clear();
    query.Post();
    EXPECT_TRUE(query.FieldByName("dia").IsNull()) << "an empty date edit is a null date";
}

TEST_F(DataControls, SetActiveControlToNullWritesTheFieldAndPropagatesARefusal)
{
    auto* preco = new TDBEdit(&form, "edtPreco", &form);
    preco->setDataSource(&source);
    preco->setDataField("preco");
    int exits = 0;
    preco->OnExit = [&](QObject*) { ++exits; };
    show();
    preco->setFocus();
    preco->selectAll();
    QTest::keyClicks(preco, "zz");
    // Unlike setFocus() in the first test, this call hands the conversion error to its caller. The
    // refused attempt runs no exit handler, which is why `exits` is 1 after the second one.
    EXPECT_THROW(form.setActiveControl(nullptr), EConvertError);
    EXPECT_TRUE(preco->hasFocus());
    preco->selectAll();
    QTest::keyClicks(preco, "7");
    form.setActiveControl(nullptr);
    EXPECT_EQ(query.FieldByName("preco").AsFloat(), 7);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(preco->hasFocus());
}

TEST_F(DataControls, RadioGroupStoresValuesAndComboWritesItsPickAtOnce)
{
    auto* tipo = new TcxDBRadioGroup(&form, "cxDBRadioGroup1", &form);
    tipo->setItems({"Truk", "Carreta", "Outros"});
    // Values pair with items by position: row 1 holds 2 and selects index 0, row 2 holds 1 and
    // selects index 1, and the third button stores 3.
    tipo->setValues({"2", "1", "3"});
    tipo->setColumns(3);
    tipo->setDataSource(&source);
    tipo->setDataField("tipo");
    auto* nome = new TDBComboBox(&form, "DBComboBox1", &form);
    nome->move(0, 60);
    nome->setStyle(csDropDownList);
    nome->setItems({"um", "dois", "tres"});
    nome->setDataSource(&source);
    nome->setDataField("nome");
    QString seenInChange;
    // Captures the field at the moment of the change, proving that the pick is stored before
    // OnChange and without leaving the control.
    nome->OnChange = [&](QObject*) { seenInChange = query.FieldByName("nome").AsString(); };
    show();
    EXPECT_EQ(tipo->ItemIndex(), 0);
    query.Next();
    EXPECT_EQ(tipo->ItemIndex(), 1);
    EXPECT_EQ(nome->currentText(), "dois");

    tipo->findChildren<QRadioButton*>()[2]->click();
    EXPECT_EQ(query.FieldByName("tipo").AsInteger(), 3);
    nome->setFocus();
    // The combo stands on "dois" in row 2, so one step down picks "tres".
    QTest::keyClick(nome, Qt::Key_Down);
    EXPECT_EQ(seenInChange, "tres");
}

TEST_F(DataControls, LookupComboMovesItsListDataSetToTheChosenKey)
{
    auto* box = new TDBLookupComboBox(&form, "cbEmpresas", &form);
    box->KeyField = "ID";
    box->ListField = "NOME";
    box->setListSource(&source);
    EXPECT_EQ(box->count(), 2);
    // The box has a list source but no field of its own, so setting the key moves the list's
    // query: key 2 is found in record 2.
    box->setKeyValue(2);
    EXPECT_EQ(box->currentText(), "dois");
    EXPECT_EQ(query.RecNo(), 2);
    box->setKeyValue(99);
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(query.RecNo(), 2) << "an unknown key leaves the list where it was";
}

TEST_F(DataControls, ControlGridKeepsItsPanelOnTheCurrentRowAndTheNavigatorInsertsAndDeletes)
{
    auto* grid = new TDBCtrlGrid(&form, "DBCtrlGrid1", &form);
    grid->setGeometry(0, 30, 300, 8 * 25);
    // Eight rows share the 200 pixels of height, 25 each, so the panel stands at y = 25 * (row -
    // 1).
    grid->setRowCount(8);
    grid->setDataSource(&source);
    // Parented to the grid's panel, so the edit moves with it and shows the current row.
    auto* nome = new TDBEdit(&form, "DBEdit1", grid->Panel());
    nome->setDataSource(&source);
    nome->setDataField("nome");
    auto* nav = new TDBNavigator(&form, "DBNavigator1", &form);
    nav->setGeometry(0, 0, 60, 25);
    nav->setVisibleButtons({nbInsert, nbDelete});
    // Without a confirmation the click below deletes at once, with no dialog left waiting for an
    // answer.
    nav->ConfirmDelete = false;
    nav->setDataSource(&source);
    show();
    EXPECT_EQ(grid->PanelHeight(), 25);
    EXPECT_EQ(grid->Panel()->y(), 0);
    query.Last();
    EXPECT_EQ(grid->Panel()->y(), 25);
    EXPECT_EQ(nome->text(), "dois");

    nav->button(nbInsert)->click();
    EXPECT_EQ(query.State(), dsInsert);
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_EQ(grid->Panel()->y(), 25) << "the new row stands where the cursor was";
    // The new row has not been posted; deleting drops it and brings the count from 3 back to 2.
    nav->button(nbDelete)->click();
    EXPECT_EQ(query.RecordCount(), 2);

    // A click on another row's panel makes it current.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(250, 5));
    // The click at y = 5 falls within the first 25-pixel row, hence record 1.
    EXPECT_EQ(query.RecNo(), 1);
    EXPECT_EQ(nome->text(), "um");
}
