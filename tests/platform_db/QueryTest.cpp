#include "TestDatabase.h"
#include "db/Database.h"
#include "db/DataSource.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include <QLocale>
#include <gtest/gtest.h>
#include <libpq-fe.h>

// One test database and a database component named "Data_Base" on it.
class DbTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new TestDatabase;
        server->exec("CREATE TABLE public.item (id integer PRIMARY KEY, nome varchar(20) NOT NULL, "
                     "preco numeric, dia date, foto bytea)");
        server->exec("GRANT ALL ON public.item TO PUBLIC");
    }
    static void TearDownTestSuite() { delete server; }

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        server->exec("TRUNCATE public.item");
        server->exec("INSERT INTO public.item VALUES (1, 'um', 1.5, '2026-01-31', NULL), (2, 'dois', -12.5, NULL, NULL)");
        db.DatabaseName = "Data_Base";
        db.setParams({"SERVER NAME=" + server->conninfo()});
    }

    std::unique_ptr<TQuery> query(const QString& sql)
    {
        auto q = std::make_unique<TQuery>();
        q->DatabaseName = "data_base";
        q->SQL.setText(sql);
        return q;
    }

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
    q->ParamByName("minimo").setAsFloat(-20);
    q->ParamByName("NOME").setAsString("x");
    q->Open();
    ASSERT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->FieldByName("ID").DataType(), ftInteger);
    EXPECT_EQ(q->FieldByName("preco").DataType(), ftFloat);
    EXPECT_EQ(q->FieldByName("nome").Size(), 20);
    EXPECT_EQ(q->FieldByName("preco").AsString(), "1,5");
    EXPECT_EQ(q->FieldByName("dia").AsString(), "31/01/2026");
    q->Next();
    EXPECT_EQ(q->FieldByName("preco").AsFloat(), -12.5);
    EXPECT_TRUE(q->FieldByName("dia").IsNull());
    q->Next();
    EXPECT_TRUE(q->Eof());
    EXPECT_TRUE(q->Locate("NOME", {"UM"}, loCaseInsensitive));
    EXPECT_EQ(q->RecNo(), 1);
}

TEST_F(DbTest, AParameterNeverSetIsSentAsNull)
{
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
        EXPECT_EQ(e.sqlState(), "42P01");
        EXPECT_NE(std::string(e.what()).find("nao_existe"), std::string::npos);
    }
    EXPECT_FALSE(q->Active());
}

TEST_F(DbTest, ValuesNeverBecomeSql)
{
    auto q = query("select count(*) n from public.item where nome = :nome");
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
    EXPECT_THROW(q->FieldByName("preco").setAsString("abc"), EConvertError);
    EXPECT_THROW(q->FieldByName("dia").setAsString("31/02/2026"), EConvertError);
    EXPECT_THROW(q->FieldByName("id").setAsString("1,5"), EConvertError);
    EXPECT_EQ(q->FieldByName("preco").AsFloat(), 1.5);
    q->FieldByName("preco").setAsString("2,25");
    EXPECT_EQ(q->FieldByName("preco").AsFloat(), 2.25);
    EXPECT_EQ(q->FieldByName("preco").OldValue().toDouble(), 1.5);
    q->Cancel();
    EXPECT_EQ(q->FieldByName("preco").AsFloat(), 1.5);
}

// The list forms' cached updates: kept on the client, written in one go.
class CachedUpdates : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        q = query("select * from public.item order by id");
        q->CachedUpdates = true;
        q->UpdateObject = &upd;
        upd.InsertSQL.setText("insert into public.item (id, nome, preco, dia, foto)\nvalues (:id, :nome, :preco, :dia, :foto)");
        upd.ModifySQL.setText("update public.item set id = :id, nome = :nome, preco = :preco, dia = :dia, foto = :foto\nwhere id = :old_id");
        upd.DeleteSQL.setText("delete from public.item where id = :old_id");
        q->Open();
    }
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
    q->FieldByName("foto").setValue(QByteArray("\x00\x01\xff", 3));
    q->Post();
    q->First();
    q->Next();
    q->Delete();
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(count(), 2);  // nothing written yet

    db.StartTransaction();
    q->ApplyUpdates();
    db.Commit();
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(count("id = 10 and nome = 'um alterado'"), 1);
    EXPECT_EQ(count("id = 3 and foto = decode('0001ff', 'hex')"), 1);
    EXPECT_EQ(count("id = 2"), 0);
    EXPECT_EQ(count(), 2);
}

// A switched-off section leaves its marker in a comment; write statements send
// it as the queries do, or the server cannot type it.
TEST_F(CachedUpdates, AMarkerLeftInACommentIsSentAsTheQueriesSendIt)
{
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
    q->FieldByName("id").setAsInteger(2);  // duplicate key
    q->FieldByName("nome").setAsString("repetido");
    q->Post();

    db.StartTransaction();
    try {
        q->ApplyUpdates();
        FAIL() << "no exception";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "23505");
        db.Rollback();
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(count("nome = 'mudou'"), 0);
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(q->RecordCount(), 3);

    // Mend the row and apply again: the whole cache goes through.
    q->Last();
    q->Edit();
    q->FieldByName("id").setAsInteger(4);
    q->Post();
    db.StartTransaction();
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
    q->Post();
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
    q->Delete();
    q->Edit();
    q->FieldByName("nome").setAsString("x");
    q->Post();
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count("nome = 'x'"), 0);
}

TEST_F(DbTest, EventsRunAroundTheStateChanges)
{
    auto q = query("select * from public.item order by id");
    q->CachedUpdates = true;
    QStringList seen;
    q->AfterOpen = [&](TDataSet*) { seen << "AfterOpen"; };
    q->AfterInsert = [&](TDataSet* ds) {
        seen << "AfterInsert";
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
        ++connects;
        auto q = query("select 1");  // a statement inside the handler uses the new connection
        q->Open();
    };
    EXPECT_FALSE(db.Connected());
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
    EXPECT_EQ(db.Handle(), 0u);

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
    q.reset();
    EXPECT_EQ(db.DataSetCount(), 0);
    db.CloseDataSets();
}

// The default session closes what is still open after main has returned;
// the handle table has to outlive it.
TEST_F(DbTest, AConnectionStillOpenAtExitIsClosedCleanly)
{
    const QString conninfo = server->conninfo();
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
    inserir->ParamByName("id").setAsInteger(7);
    inserir->ExecSQL();
    inserir->ParamByName("id").setAsInteger(1);  // a duplicate key, caught
    EXPECT_THROW(inserir->ExecSQL(), EDatabaseError);
    try {
        db.Commit();
        ADD_FAILURE() << "Commit returned normally";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "25P02");
    }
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
    const QString nul = QString("um") + QChar(0) + "' or true --";
    auto q = query("select count(*) n from public.item where nome = :nome");
    q->ParamByName("nome").setAsString(nul);
    try {
        q->Open();
        ADD_FAILURE() << "the value was sent";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "22021");
    }
    auto texto = query(QString("select 1 where false") + QChar(0) + " or true");
    EXPECT_THROW(texto->Open(), EDatabaseError);

    // Bytes are no text: a NUL in a blob goes as it is.
    auto blob = query("select length(:b) n");
    blob->ParamByName("b").setValue(QByteArray("a\0b", 3));
    blob->Open();
    EXPECT_EQ(blob->FieldByName("n").AsInteger(), 3);
}
