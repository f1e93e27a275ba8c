/*
 * Runs the data-set classes against a real PostgreSQL server, from opening a query to cached
 * updates, transactions, packet reading and typed errors. The fixture creates a table once per
 * suite, refills it before each test and offers a TDatabase that queries find by name and that
 * connects when first needed. Queries of a test share that one connection, so a statement sees the
 * uncommitted work of an open transaction and can force a half-read list to be completed. Cached
 * changes stay on the client until ApplyUpdates sends them, and CommitUpdates forgets them once
 * the transaction is committed.
 */
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/DataSource.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "db/internal/Connection.h"
#include <QLocale>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <typeinfo>

// One test database and a database component named "Data_Base" on it.
class DbTest : public testing::Test {
protected:
    // Runs once for DbTest and once more for CachedUpdates, which inherits it. The suites run one
    // after the other, so both can use the same static pointer.
    static void SetUpTestSuite()
    {
        server = new TestDatabase;
        server->exec("CREATE TABLE public.item (id integer PRIMARY KEY, nome varchar(20) NOT NULL, "
                     "preco numeric, dia date, foto bytea)");
        // Granting to PUBLIC covers whatever role the connection string logs in as.
        server->exec("GRANT ALL ON public.item TO PUBLIC");
    }
    static void TearDownTestSuite() { delete server; }

    void SetUp() override
    {
        // The default locale decides how fields read and show text, such as "1,5" for 1.5 and
        // "31/01/2026" for a date.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        server->exec("TRUNCATE public.item");
        // Many tests rely on exactly these two rows and on the ids 1 and 2 being taken.
        server->exec("INSERT INTO public.item VALUES (1, 'um', 1.5, '2026-01-31', NULL), (2, 'dois', -12.5, NULL, NULL)");
        db.DatabaseName = "Data_Base";
        db.setParams({"SERVER NAME=" + server->conninfo()});
    }

    // Returns a query that is ready but not opened, so the caller can still set parameters, packet
    // size or events. The database is named in another case than in SetUp, which shows that the
    // lookup ignores case.
    std::unique_ptr<TQuery> query(const QString& sql)
    {
        auto q = std::make_unique<TQuery>();
        q->DatabaseName = "data_base";
        q->SQL.setText(sql);
        return q;
    }

    // Counts the table's rows through a query of its own on the shared connection. Calling it
    // connects the database if needed, sees the changes of a transaction still open, and makes a
    // list being read in packets fetch its remaining rows. The condition is pasted into the SQL,
    // so pass only fixed text.
    int count(const QString& where = "true")
    {
        auto q = query("select count(*) n from public.item where " + where);
        q->Open();
        return int(q->FieldByName("N").AsInteger());
    }

    static TestDatabase* server;
    TDatabase db;
};
TestDatabase* DbTest::server = nullptr;

TEST_F(DbTest, OpensWithParametersAndTypedFields)
{
    auto q = query("select * from public.item where preco > :minimo and nome <> :nome order by id");
    // Both prices, 1.5 and -12.5, lie above -20, and no row is named "x", so both rows come back.
    q->ParamByName("minimo").setAsFloat(-20);
    q->ParamByName("NOME").setAsString("x");
    q->Open();
    ASSERT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->FieldByName("ID").DataType(), ftInteger);
    EXPECT_EQ(q->FieldByName("preco").DataType(), ftBCD);
    // The declared length of varchar(20), not the length of the value.
    EXPECT_EQ(q->FieldByName("nome").Size(), 20);
    EXPECT_EQ(q->FieldByName("preco").AsString(), "1,5");
    EXPECT_EQ(q->FieldByName("dia").AsString(), "31/01/2026");
    q->Next();
    EXPECT_EQ(q->FieldByName("preco").AsFloat(), -12.5);
    EXPECT_TRUE(q->FieldByName("dia").IsNull());
    q->Next();
    EXPECT_TRUE(q->Eof());
    // The search starts with the cursor past the last row and still finds "um" in the first one.
    // Record numbers start at 1.
    EXPECT_TRUE(q->Locate("NOME", {"UM"}, loCaseInsensitive));
    EXPECT_EQ(q->RecNo(), 1);
}

TEST_F(DbTest, AParameterNeverSetIsSentAsNull)
{
    // The server receives COALESCE(NULL, 'nulo') and answers with the second argument.
    auto q = query("select COALESCE(:nada, 'nulo') r");
    q->Open();
    EXPECT_EQ(q->FieldByName("r").AsString(), "nulo");
}

TEST_F(DbTest, ARefusedStatementRaisesTheServerMessageAndLeavesTheQueryClosed)
{
    auto q = query("select * from public.nao_existe");
    try {
        q->Open();
        FAIL() << "no exception";
    } catch (const EDatabaseError& e) {
        // 42P01 is PostgreSQL's state for a table that does not exist.
        EXPECT_EQ(e.sqlState(), "42P01");
        EXPECT_NE(std::string(e.what()).find("nao_existe"), std::string::npos);
    }
    EXPECT_FALSE(q->Active());
}

TEST_F(DbTest, ValuesNeverBecomeSql)
{
    auto q = query("select count(*) n from public.item where nome = :nome");
    // Pasted into the statement, this text would close the literal and drop the table. Sent apart
    // from the SQL, it is only a name that no row has, so the count is 0 and the table is still
    // there afterwards.
    q->ParamByName("nome").setAsString("x'; drop table public.item; --");
    q->Open();
    EXPECT_EQ(q->FieldByName("n").AsInteger(), 0);
    EXPECT_EQ(count(), 2);
}

TEST_F(DbTest, AConversionErrorRefusesTheTextAndKeepsTheValue)
{
    auto q = query("select * from public.item order by id");
    q->Open();
    q->Edit();
    // Three texts that do not fit their column: letters for a number, a day that February does not
    // have, and a fraction for an integer.
    EXPECT_THROW(q->FieldByName("preco").setAsString("abc"), EConvertError);
    EXPECT_THROW(q->FieldByName("dia").setAsString("31/02/2026"), EConvertError);
    EXPECT_THROW(q->FieldByName("id").setAsString("1,5"), EConvertError);
    EXPECT_EQ(q->FieldByName("preco").AsFloat(), 1.5);
    q->FieldByName("preco").setAsString("2,25");
    EXPECT_EQ(q->FieldByName("preco").AsFloat(), 2.25);
    // OldValue keeps the fetched 1.5 while the row being edited already holds 2.25. Cancel goes
    // back to that fetched value.
    EXPECT_EQ(q->FieldByName("preco").OldValue().toDouble(), 1.5);
    q->Cancel();
    EXPECT_EQ(q->FieldByName("preco").AsFloat(), 1.5);
}

// The list forms' cached updates: kept on the client, written in one go.
class CachedUpdates : public DbTest {
protected:
    // The base SetUp comes first, because opening the query needs the refilled table and the
    // connection settings.
    void SetUp() override
    {
        DbTest::SetUp();
        q = query("select * from public.item order by id");
        q->CachedUpdates = true;
        q->UpdateObject = &upd;
        upd.InsertSQL.setText("insert into public.item (id, nome, preco, dia, foto)\nvalues (:id, :nome, :preco, :dia, :foto)");
        // :id is the value now in the row and :old_id the one fetched, so a row whose key was
        // edited can still be found.
        upd.ModifySQL.setText("update public.item set id = :id, nome = :nome, preco = :preco, dia = :dia, foto = :foto\nwhere id = :old_id");
        upd.DeleteSQL.setText("delete from public.item where id = :old_id");
        q->Open();
    }
    // Declared before q and therefore destroyed after it, since q keeps a pointer to this object.
    TUpdateSQL upd;
    std::unique_ptr<TQuery> q;
};

TEST_F(CachedUpdates, ApplyWritesOneStatementPerChangedRowInChangeOrder)
{
    q->Edit();
    q->FieldByName("id").setAsInteger(10);  // the key itself changes: :old_id finds the row
    q->FieldByName("nome").setAsString("um alterado");
    q->Post();
    q->Append();
    q->FieldByName("id").setAsInteger(3);
    q->FieldByName("nome").setAsString("três");
    // The explicit length is needed because the first byte is a NUL, which would otherwise end the
    // array at once.
    q->FieldByName("foto").setValue(QByteArray("\x00\x01\xff", 3));
    q->Post();
    // The appended row stands last, so First and Next lead to the row with id 2, which is then
    // deleted.
    q->First();
    q->Next();
    q->Delete();
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(count(), 2);  // nothing written yet

    db.StartTransaction();
    // The order matters: the statements run inside the transaction, Commit stores them, and only
    // then does CommitUpdates drop the cached changes. Were the cache dropped earlier, a failed
    // commit would lose the user's work.
    q->ApplyUpdates();
    db.Commit();
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(count("id = 10 and nome = 'um alterado'"), 1);
    EXPECT_EQ(count("id = 3 and foto = decode('0001ff', 'hex')"), 1);
    EXPECT_EQ(count("id = 2"), 0);
    // Two rows at the start, one added and one deleted; the changed row still counts as one.
    EXPECT_EQ(count(), 2);
}

// A switched-off section leaves its marker in a comment; write statements send
// it as the queries do, or the server cannot type it.
TEST_F(CachedUpdates, AMarkerLeftInACommentIsSentAsTheQueriesSendIt)
{
    // The marker in the comment gets a number too: nome is $1, dia is $2 and old_id is $3. The
    // server's parser sees only $1 and $3.
    upd.ModifySQL.setText("update public.item set nome = :nome /* and dia = :dia */\nwhere id = :old_id");
    q->Edit();
    q->FieldByName("nome").setAsString("com comentário");
    q->Post();
    db.StartTransaction();
    EXPECT_NO_THROW(q->ApplyUpdates());
    db.Commit();
    q->CommitUpdates();
    EXPECT_EQ(count("nome = 'com comentário'"), 1);
}

TEST_F(CachedUpdates, AFailingStatementRollsEverythingBackAndKeepsTheCache)
{
    q->Edit();
    q->FieldByName("nome").setAsString("mudou");
    q->Post();
    q->Append();
    // The update of row 1 comes first in the cache and succeeds; this insert then fails on the
    // key, which leaves the transaction half done.
    q->FieldByName("id").setAsInteger(2);  // duplicate key
    q->FieldByName("nome").setAsString("repetido");
    q->Post();

    db.StartTransaction();
    try {
        q->ApplyUpdates();
        FAIL() << "no exception";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "23505");
        // Ending the transaction is the caller's task. The rollback also undoes the update that
        // had already succeeded, as the count of "mudou" shows.
        db.Rollback();
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(count("nome = 'mudou'"), 0);
    EXPECT_TRUE(q->UpdatesPending());
    // The two fetched rows and the appended one are all still held on the client.
    EXPECT_EQ(q->RecordCount(), 3);

    // Mend the row and apply again: the whole cache goes through.
    q->Last();
    // Last leads to the appended row. Editing it leaves it a pending insert, now with id 4.
    q->Edit();
    q->FieldByName("id").setAsInteger(4);
    q->Post();
    db.StartTransaction();
    // The update of row 1 is sent again along with the mended insert. That is necessary, because
    // the rollback had taken it back.
    q->ApplyUpdates();
    db.Commit();
    q->CommitUpdates();
    EXPECT_EQ(count("nome = 'mudou'"), 1);
    EXPECT_EQ(count("id = 4"), 1);
}

TEST_F(CachedUpdates, CancelBringsEveryRowBackAsFetched)
{
    q->Edit();
    q->FieldByName("nome").setAsString("mudou");
    q->Post();
    q->Next();
    q->Delete();
    q->Append();
    q->FieldByName("id").setAsInteger(9);
    // The row has no nome, which the table requires. Posting works all the same, since a cached
    // row has not met the server's constraints yet.
    q->Post();
    // Takes back a change, a deletion and an insertion together, and row 2 returns to its old
    // place.
    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    ASSERT_EQ(q->RecordCount(), 2);
    q->First();
    EXPECT_EQ(q->FieldByName("nome").AsString(), "um");
    q->Next();
    EXPECT_EQ(q->FieldByName("nome").AsString(), "dois");
}

TEST_F(CachedUpdates, AnUpdateObjectOfCommentsWritesNothing)
{
    upd.InsertSQL.setText("/* inserido para permitir inserir */");
    upd.ModifySQL.setText("/* inserido para permitir alterar */");
    upd.DeleteSQL.setText("/* inserido para permitir excluir */");
    // After row 1 is deleted the cursor stands on row 2, so the Edit below changes that one. Both
    // a deletion and a change are therefore pending.
    q->Delete();
    q->Edit();
    q->FieldByName("nome").setAsString("x");
    q->Post();
    q->ApplyUpdates();
    q->CommitUpdates();
    // Applying raised no error although the statements hold nothing but comments, and the table is
    // untouched.
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count("nome = 'x'"), 0);
}

TEST_F(DbTest, EventsRunAroundTheStateChanges)
{
    auto q = query("select * from public.item order by id");
    // With the changes cached, Post and Delete do not reach the server, which would refuse a row
    // without nome.
    q->CachedUpdates = true;
    QStringList seen;
    q->AfterOpen = [&](TDataSet*) { seen << "AfterOpen"; };
    q->AfterInsert = [&](TDataSet* ds) {
        seen << "AfterInsert";
        // A handler may fill fields of the new row. The value has to survive into the posted row,
        // which is checked after Post.
        ds->FieldByName("id").setAsInteger(77);
    };
    q->BeforePost = [&](TDataSet*) { seen << "BeforePost"; };
    q->AfterPost = [&](TDataSet*) { seen << "AfterPost"; };
    q->BeforeDelete = [&](TDataSet*) { seen << "BeforeDelete"; };
    q->AfterDelete = [&](TDataSet*) { seen << "AfterDelete"; };
    q->Open();
    q->Append();
    EXPECT_EQ(q->State(), dsInsert);
    q->Post();
    EXPECT_EQ(q->FieldByName("id").AsInteger(), 77);
    q->Delete();
    EXPECT_EQ(seen, (QStringList{"AfterOpen", "AfterInsert", "BeforePost", "AfterPost", "BeforeDelete", "AfterDelete"}));
}

TEST_F(DbTest, ADataSourceTellsItsLinksOfEveryChange)
{
    // Notes the events in the order they arrive. It is declared before the source and so outlives
    // it, and is unlinked by hand at the end.
    struct Recorder : TDataLink {
        std::vector<TDataEvent> events;
        void dataEvent(TDataEvent e, long) override { events.push_back(e); }
    } recorder;
    auto q = query("select * from public.item order by id");
    TDataSource source;
    source.setDataSet(q.get());
    source.addLink(&recorder);
    q->Open();
    q->Next();
    q->Edit();
    q->FieldByName("nome").setAsString("z");
    q->Post();
    auto has = [&](TDataEvent e) { return std::count(recorder.events.begin(), recorder.events.end(), e); };
    // Only a lower bound, since other steps than Open may report a change of the data set too. The
    // three counts below are exact: one Next, one field set, one Post.
    EXPECT_GE(has(deDataSetChange), 1);
    EXPECT_EQ(has(deDataSetScroll), 1);
    EXPECT_EQ(has(deFieldChange), 1);
    EXPECT_EQ(has(deUpdateRecord), 1);
    source.removeLink(&recorder);
}

TEST_F(DbTest, MemoAndBlobFieldsKeepAModifiedFlagUntilPost)
{
    auto q = query("select id, foto from public.item order by id");
    q->Open();
    q->Edit();
    // Entering edit mode alone does not mark the field; only setting a value does, and Post clears
    // the mark.
    EXPECT_FALSE(q->FieldByName("foto").Modified());
    q->FieldByName("foto").setValue(QByteArray("x"));
    EXPECT_TRUE(q->FieldByName("foto").Modified());
    q->Post();
    EXPECT_FALSE(q->FieldByName("foto").Modified());
}

TEST_F(DbTest, TheDatabaseConnectsByItselfAndRunsAfterConnect)
{
    int connects = 0;
    db.AfterConnect = [&](TDatabase* d) {
        // The query in the handler must find the database already connected. If it asked for a
        // connection again, the handler would run a second time and the count would not be 1.
        ++connects;
        auto q = query("select 1");  // a statement inside the handler uses the new connection
        q->Open();
    };
    EXPECT_FALSE(db.Connected());
    // Nothing has opened the database explicitly; this query does it by needing a connection.
    EXPECT_EQ(count(), 2);
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(connects, 1);
    EXPECT_THROW(db.setParams({}), EDatabaseError);  // not while connected
    db.Close();
    EXPECT_FALSE(db.Connected());
}

TEST_F(DbTest, AHandleOfAnotherSessionIsRefused)
{
    TSession other("Other");
    const DbHandle foreign = other.open(server->conninfo());
    try {
        db.setHandle(foreign);
        FAIL() << "no exception";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Database handle owned by a different session");
    }
    // The refused handle leaves no trace: the database still has none.
    EXPECT_EQ(db.Handle(), 0u);

    // The handle is opened directly on the default session, so the test owns it and has to close
    // it itself, which it does in the last line.
    const DbHandle own = TSession::Default().open(server->conninfo());
    db.setHandle(own);
    EXPECT_EQ(count(), 2);
    db.setHandle(0);  // detaching leaves the lender's connection open
    EXPECT_TRUE(TSession::Default().owns(own));
    TSession::Default().close(own);
}

// A data set belongs to the database it was opened on, whatever its name says later.
TEST_F(DbTest, ADataSetRenamedWhileOpenLeavesTheDatabaseItOpenedOn)
{
    auto q = query("select 1 um");
    q->Open();
    EXPECT_EQ(db.DataSetCount(), 1);
    q->DatabaseName = "outro";
    // The query must sign off from the database it was opened on and not look one up under its new
    // name. Otherwise the database would keep a pointer to a destroyed query, and CloseDataSets
    // below would follow it.
    q.reset();
    EXPECT_EQ(db.DataSetCount(), 0);
    db.CloseDataSets();
}

// The default session closes what is still open after main has returned;
// the handle table has to outlive it.
TEST_F(DbTest, AConnectionStillOpenAtExitIsClosedCleanly)
{
    const QString conninfo = server->conninfo();
    // The block runs in a child process. std::exit runs the destructors of static objects there,
    // so a crash while the session closes its connection would end the child with something other
    // than code 0.
    EXPECT_EXIT(
        {
            TSession::Default().open(conninfo);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(DbTest, TransactionsFollowTheServer)
{
    auto q = query("insert into public.item (id, nome) values (:id, :nome)");
    db.StartTransaction();
    EXPECT_TRUE(db.InTransaction());
    q->ParamByName("id").setAsInteger(5);
    q->ParamByName("nome").setAsString("cinco");
    q->ExecSQL();
    // Counts the rows of the last statement; the row is visible inside the transaction but gone
    // after the rollback, so the table is back at two.
    EXPECT_EQ(q->RowsAffected(), 1);
    db.Rollback();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(count(), 2);
}

// COMMIT of a transaction an error broke is answered "ROLLBACK" with no
// error: nothing was stored, and Commit must say so.
TEST_F(DbTest, ACommitTheServerTurnedIntoARollbackFails)
{
    auto inserir = query("insert into public.item (id, nome) values (:id, 'x')");
    db.StartTransaction();
    // A valid row, inserted before the failure. It is lost with the transaction even though its
    // own statement succeeded.
    inserir->ParamByName("id").setAsInteger(7);
    inserir->ExecSQL();
    inserir->ParamByName("id").setAsInteger(1);  // a duplicate key, caught
    EXPECT_THROW(inserir->ExecSQL(), EDatabaseError);
    try {
        db.Commit();
        ADD_FAILURE() << "Commit returned normally";
    } catch (const EDatabaseError& e) {
        // 25P02 is the state of a failed transaction, the same code the server gives to statements
        // sent after an error inside one.
        EXPECT_EQ(e.sqlState(), "25P02");
    }
    // The failed Commit has still ended the transaction, so the next one can start on the same
    // connection and store id 7.
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(count(), 2);

    db.StartTransaction();
    inserir->ParamByName("id").setAsInteger(7);
    inserir->ExecSQL();
    db.Commit();
    EXPECT_EQ(count(), 3);
}

// libpq ends text at a NUL: a value or a statement holding one would reach
// the server cut short. Refused with the server's own words instead.
TEST_F(DbTest, ANulInTextIsRefusedNotCut)
{
    // Cut at the NUL, this value would be "um", which matches row 1, and the count would wrongly
    // be 1.
    const QString nul = QString("um") + QChar(0) + "' or true --";
    auto q = query("select count(*) n from public.item where nome = :nome");
    q->ParamByName("nome").setAsString(nul);
    try {
        q->Open();
        ADD_FAILURE() << "the value was sent";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "22021");
    }
    // Cut at the NUL, the statement would be a valid query without rows and would raise nothing,
    // so the exception shows that the whole text was looked at.
    auto texto = query(QString("select 1 where false") + QChar(0) + " or true");
    EXPECT_THROW(texto->Open(), EDatabaseError);

    // Bytes are no text: a NUL in a blob goes as it is.
    auto blob = query("select length(:b) n");
    // The length 3 is given because the literal holds a NUL. The server counts 3 bytes; a value
    // cut at the NUL would give 1.
    blob->ParamByName("b").setValue(QByteArray("a\0b", 3));
    blob->Open();
    EXPECT_EQ(blob->FieldByName("n").AsInteger(), 3);
}

// Rows read a packet at a time: what needs them all (another statement on
// the connection, a walk to the end, a transaction) reads the rest first.
TEST_F(DbTest, PacketsComeWhenAskedAndWhateverNeedsEveryRowReadsTheRest)
{
    // Ids 3 to 27 add 25 rows to the two of the fixture: 27 in all, or packets of 10, 10 and 7.
    server->exec("INSERT INTO public.item (id, nome) SELECT n, 'n' || n FROM generate_series(3, 27) n");
    // Opens a fresh list in packets of ten, so that the steps below can start half-way through a
    // reading.
    auto lista = [&] {
        auto q = query("select id, nome from public.item where id >= :desde order by id");
        q->ParamByName("desde").setAsInteger(1);
        q->PacketRecords = 10;
        q->Open();
        return q;
    };
    auto q = lista();
    EXPECT_EQ(q->RecordCount(), 10);
    EXPECT_TRUE(q->Reading());
    // The return value is the number of rows this packet added, not the total.
    EXPECT_EQ(q->GetNextPacket(), 10);
    EXPECT_EQ(q->RecordCount(), 20);

    EXPECT_EQ(count(), 27);  // another statement on the same connection
    EXPECT_FALSE(q->Reading());
    ASSERT_EQ(q->RecordCount(), 27);
    q->Last();
    EXPECT_EQ(q->FieldByName("nome").AsString(), "n27");

    // A walk from the first row reaches the last one.
    q = lista();
    int andados = 0;
    // Next has to fetch on its own when it passes rows 10 and 20. Eof may become true only after
    // the row with id 27.
    for (q->First(); !q->Eof(); q->Next()) ++andados;
    EXPECT_EQ(andados, 27);

    // The reading's own transaction never stands in the way of a save, and
    // closing half-way leaves none behind.
    q = lista();
    ASSERT_TRUE(q->Reading());
    // Starting the transaction first completes the list, 27 rows instead of 10, and ends the
    // transaction the reading had used.
    db.StartTransaction();
    EXPECT_EQ(q->RecordCount(), 27);
    db.Rollback();
    q = lista();
    q->Close();
    EXPECT_FALSE(db.InTransaction());

    // Inside a transaction already open: read as is, and left open.
    db.StartTransaction();
    auto inserir = query("insert into public.item (id, nome) values (28, 'n28')");
    inserir->ExecSQL();
    q = lista();
    // The list sees the uncommitted row 28 because it reads within the caller's transaction.
    // Finishing the reading must not end that transaction, since it did not start it.
    q->FetchAll();
    EXPECT_EQ(q->RecordCount(), 28);
    EXPECT_TRUE(db.InTransaction());
    db.Rollback();
    EXPECT_EQ(count(), 27);
}

// The first packet comes in one round trip with the transaction and the
// cursor: a refusal at any step of it, or a list that ends within it, leaves
// no transaction or cursor behind, and the connection goes on.
TEST_F(DbTest, AReadingRefusedOrEndedInItsFirstPacketLeavesNothingOpen)
{
    struct Case {
        const char* name;
        const char* sql;
        const char* refusedWith;  // null: read
    };
    // The missing table is noticed when the cursor is declared. The division by zero (id - id)
    // appears only when rows are computed, so it fails at the fetch. The last query has two rows
    // for a packet of ten, so its first packet is also its end.
    const Case cases[] = {
        {"refused when declared", "select id from public.nao_existe", "42P01"},
        {"refused when read", "select 1 / (id - id) from public.item", "22012"},
        {"fewer rows than a packet", "select id from public.item", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = query(c.sql);
        q->PacketRecords = 10;
        if (c.refusedWith) {
            try {
                q->Open();
                ADD_FAILURE() << "opened";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.sqlState(), c.refusedWith);
            }
            EXPECT_FALSE(q->Active());
        } else {
            q->Open();
            EXPECT_EQ(q->RecordCount(), count());
            // A packet that is not full ends the reading at once, without a further call for more
            // rows.
            EXPECT_FALSE(q->Reading());
        }
        EXPECT_FALSE(db.InTransaction());
        // pg_cursors lists the cursors of the session that asks, so this has to run on the same
        // connection. It would also fail by itself if a broken transaction had been left open.
        auto cursores = query("select count(*) n from pg_cursors where name like 'vorel_leitura%'");
        cursores->Open();
        EXPECT_EQ(cursores->FieldByName("n").AsInteger(), 0);
    }
}

TEST_F(DbTest, ATransactionGuardRollsBackUnlessCommittedAndEndsAnOpenOneOnlyWhenAsked)
{
    using OpenOne = TTransaction::OpenOne;
    struct Case {
        const char* name;
        bool openBefore;
        OpenOne open;
        bool commit;
        bool stored;       // after the caller ends what is left open with a commit
        bool stillOpen;
    };
    const Case cases[] = {
        {"none open, committed", false, OpenOne::EndWithThis, true, true, false},
        {"none open, not committed", false, OpenOne::EndWithThis, false, false, false},
        {"one open, committed with it", true, OpenOne::EndWithThis, true, true, false},
        {"one open, rolled back with it", true, OpenOne::EndWithThis, false, false, false},
        {"one open, left open", true, OpenOne::LeaveOpen, false, true, true},
        {"none open, leave-open mode still rolls its own back", false, OpenOne::LeaveOpen, false, false, false},
    };
    auto inserir = query("insert into public.item (id, nome) values (50, 'guardado')");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.openBefore) db.StartTransaction();
        {
            // With a transaction already open the guard joins it instead of starting another; with
            // none open it starts its own. The end of the block runs its destructor, which decides
            // what happens without a Commit.
            TTransaction transaction(db, c.open);
            EXPECT_TRUE(db.InTransaction());
            inserir->ExecSQL();
            if (c.commit) transaction.Commit();
        }
        EXPECT_EQ(db.InTransaction(), c.stillOpen);
        // Plays the caller who owns the transaction left open. Its commit stores the row, which is
        // why "one open, left open" expects a stored row although the guard never committed.
        if (db.InTransaction()) db.Commit();
        EXPECT_EQ(count("id = 50"), c.stored ? 1 : 0);
        // Frees the key 50 for the next case, which inserts the same row.
        server->exec("DELETE FROM public.item WHERE id = 50");
    }
}

// A form decides by the kind of a refusal, never by the server's words.
TEST_F(DbTest, ServerErrorsAreTypedByTheirState)
{
    // Temporary tables belong to the connection, so the later queries see them and no cleaning up
    // is needed.
    query("create temp table pai (id integer primary key)")->ExecSQL();
    // The value 0 breaks both rules, as it has no row in pai either. The server tests the check
    // first, so 0 gives a check violation and 99 a foreign key violation.
    query("create temp table filho (pai integer references pai (id), check (pai <> 0))")->ExecSQL();
    struct Case {
        const char* sql;
        TDbErrorKind kind;
        // Tests the class of the exception, so that a caller can catch the specific type. The
        // unclassified case compares typeid instead, because a dynamic_cast to the base class
        // would accept the derived types as well.
        bool (*typed)(const EDatabaseError&);
    };
    // The case that ends the server process has to stay last: it takes the connection and the
    // temporary tables with it.
    const Case cases[] = {
        {"insert into public.item (id, nome) values (1, 'de novo')", TDbErrorKind::UniqueViolation,
         [](const EDatabaseError& e) { return dynamic_cast<const EUniqueViolation*>(&e) != nullptr; }},
        {"insert into public.item (id, nome) values (9, null)", TDbErrorKind::NotNullViolation,
         [](const EDatabaseError& e) { return dynamic_cast<const ENotNullViolation*>(&e) != nullptr; }},
        {"insert into filho values (99)", TDbErrorKind::ForeignKeyViolation,
         [](const EDatabaseError& e) { return dynamic_cast<const EForeignKeyViolation*>(&e) != nullptr; }},
        {"insert into filho values (0)", TDbErrorKind::CheckViolation,
         [](const EDatabaseError& e) { return dynamic_cast<const ECheckViolation*>(&e) != nullptr; }},
        {"do $$ begin raise exception 'CTB_ONLINE: sem saldo'; end $$", TDbErrorKind::RaisedByServer,
         [](const EDatabaseError& e) { return dynamic_cast<const ERaisedByServer*>(&e) != nullptr; }},
        {"do $$ begin raise exception 'sem direito' using errcode = '42501'; end $$", TDbErrorKind::PermissionDenied,
         [](const EDatabaseError& e) { return dynamic_cast<const EPermissionDenied*>(&e) != nullptr; }},
        {"select * from public.nao_existe", TDbErrorKind::Other,
         [](const EDatabaseError& e) { return typeid(e) == typeid(EDatabaseError); }},
        {"select pg_terminate_backend(pg_backend_pid())", TDbErrorKind::ConnectionLost,
         [](const EDatabaseError& e) { return dynamic_cast<const EConnectionLost*>(&e) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            query(c.sql)->ExecSQL();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
            EXPECT_TRUE(c.typed(e)) << e.what();
            // The message opens with the five characters of the state, so the code can be read
            // from the text alone.
            EXPECT_EQ(QString::fromUtf8(e.what()).left(5), QString::fromStdString(e.sqlState()));
        }
    }
}

// Results nobody collected would keep the connection in pipeline mode, where libpq
// refuses every later statement: leaving the mode is checked, and what is left over
// is read, so the failure is reported once and the connection goes on serving.
TEST_F(DbTest, APipelineThatCannotBeLeftCleanlyDoesNotStickTheConnection)
{
    // ConnectedHandle opens the connection if needed, and connectionOf gives the libpq object
    // behind it, so the test can bring it into a bad state directly.
    PGconn* conn = connectionOf(db.ConnectedHandle());
    ASSERT_EQ(PQenterPipelineMode(conn), 1);
    ASSERT_EQ(PQsendQueryParams(conn, "select 1", 0, nullptr, nullptr, nullptr, nullptr, 0), 1);  // nobody reads it
    // The statement passed here is valid. The exception comes from the unread result queued before
    // it, which keeps the pipeline from being left normally.
    EXPECT_THROW(execPipeline(conn, {BoundStatement{"select 2", {}, {}}}), EDatabaseError);
    EXPECT_EQ(PQpipelineStatus(conn), PQ_PIPELINE_OFF);
    EXPECT_EQ(count(), 2);
}

// A reading that goes one way holds one packet at a time: every row comes, in
// order, and no more than a packet is ever held.
TEST_F(DbTest, AOneWayReadingHoldsOnePacketAtATime)
{
    auto q = query("select n from generate_series(1, 10) n order by n");
    // Ten rows in packets of three arrive as 3, 3, 3 and 1.
    q->PacketRecords = 3;
    q->UniDirectional = true;
    q->Open();
    QList<qint64> lidos;
    int maior = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        lidos << q->FieldByName("n").AsInteger();
        // RecordCount is the number of rows held at the moment, not of those read so far. Its
        // maximum stays at 3 because a new packet replaces the previous one, whereas a list that
        // keeps its rows would reach 10.
        maior = std::max(maior, q->RecordCount());
    }
    EXPECT_EQ(lidos, QList<qint64>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(maior, 3);
    EXPECT_FALSE(q->Reading());
    EXPECT_EQ(count(), 2);  // the reading's transaction ended: the connection is free
}
