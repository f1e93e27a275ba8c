#include "Query.h"
#include "Database.h"
#include "Errors.h"
#include "Value.h"
#include "internal/Connection.h"
#include "internal/ResultSet.h"
#include <atomic>
#include <optional>

// A statement read through a cursor, in a transaction of its own unless one
// is open (then left open). While rows remain the connection is held: any
// other statement there first has the rest read.
class TQuery::CursorReading final : public RowReader {
public:
    CursorReading(TQuery& query, TDatabase& database)
        : query_(query), database_(database), conn_(connectionOf(database.ConnectedHandle()))
    {
        static std::atomic<int> counter{0};
        name_ = "vorel_leitura_" + QByteArray::number(++counter);
    }
    ~CursorReading() { releaseConnection(conn_, this); }

    // Begins the transaction if none is open, declares the cursor and reads
    // the first `count` rows: one round trip, as a plain statement would take.
    PgResult open(const ParsedStatement& parsed, const std::vector<QVariant>& values, int count, bool& more)
    {
        begun_ = !database_.InTransaction();
        BoundStatement declare = bindParsed(parsed, values);
        declare.sql = "DECLARE " + name_ + " NO SCROLL CURSOR FOR " + declare.sql;
        std::vector<BoundStatement> statements;
        if (begun_) statements.push_back({"BEGIN", {}, {}});
        // Every row is read in the end: planned for all of them, as the plain
        // statement is, the cursor costs no more to plan or to run. (Left set
        // until a caller's open transaction ends.)
        statements.push_back({"SELECT pg_catalog.set_config('cursor_tuple_fraction', '1', true)", {}, {}});
        statements.push_back(std::move(declare));
        statements.push_back({fetchText(count), {}, {}});
        // Set before sending: a refused DECLARE leaves the transaction aborted,
        // and the guard rolls it back as this reading goes.
        if (begun_) transaction_.emplace(database_, TTransaction::BegunByCaller{});
        else transaction_.emplace(database_, TTransaction::OpenOne::LeaveOpen);
        std::vector<PgResult> results = execPipeline(conn_, statements);
        return took(std::move(results.back()), count, more);
    }

    // The next `count` rows, or all that remain (count 0).
    PgResult read(int count, bool& more)
    {
        releaseConnection(conn_, this);
        return took(execStatement(conn_, fetchText(count), {}), count, more);
    }

    // Ends the reading: committing the transaction it began closes the cursor too.
    void finish()
    {
        releaseConnection(conn_, this);
        if (!begun_) execStatement(conn_, "CLOSE " + name_, {});  // the caller's transaction goes on
        transaction_->Commit();
    }

    void readRest() override { query_.FetchAll(); }

private:
    QByteArray fetchText(int count) const
    {
        return "FETCH " + (count > 0 ? QByteArray::number(count) : "ALL") + " FROM " + name_;
    }

    // Rows just read; the reading ends once none remains.
    PgResult took(PgResult rows, int count, bool& more)
    {
        more = count > 0 && PQntuples(rows.get()) == count;
        if (more) holdConnection(conn_, this);
        else finish();
        return rows;
    }

    TQuery& query_;
    TDatabase& database_;
    PGconn* conn_;
    QByteArray name_;
    bool begun_ = false;
    std::optional<TTransaction> transaction_;
};

TQuery::TQuery(QObject* owner) : TDataSet(owner)
{
    SQL.OnChange = [this] {
        Close();  // a new text is a new statement
        parsed_ = parseStatement(SQL.Text());
        Params.rebuild(parsed_.names);
    };
}

TQuery::~TQuery() { stopFetching(); }

TDatabase* TQuery::database() const { return TDatabase::find(DatabaseName); }

TDatabase& TQuery::requireDatabase() const
{
    TDatabase* db = database();
    if (!db) throw EDatabaseError(QStringLiteral("Banco de dados '%1' não encontrado").arg(DatabaseName).toStdString());
    return *db;
}

std::vector<QVariant> TQuery::paramValues() const
{
    std::vector<QVariant> values;
    for (const QString& name : parsed_.names) {
        const TParam* param = Params.FindParam(name);
        values.push_back(param ? param->Value() : QVariant());  // never set: null
    }
    return values;
}

std::shared_ptr<ResultSet> TQuery::fetch(bool& more)
{
    TDatabase& db = requireDatabase();
    if (PacketRecords <= 0) {
        PgResult result = execParsed(connectionOf(db.ConnectedHandle()), parsed_, paramValues());
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) throw EDatabaseError("Error creating cursor handle");
        return std::make_shared<ResultSet>(std::move(result));
    }
    auto reading = std::make_unique<CursorReading>(*this, db);
    auto rows = std::make_shared<ResultSet>(reading->open(parsed_, paramValues(), PacketRecords, more));
    if (more) cursor_ = std::move(reading);
    return rows;
}

bool TQuery::fetchNext(ResultSet& rows, bool all)
{
    if (!cursor_) return false;
    bool more = false;
    try {
        rows.append(cursor_->read(all ? 0 : PacketRecords, more));
    } catch (...) {
        cursor_.reset();  // its transaction rolls back
        throw;
    }
    if (!more) cursor_.reset();
    return more;
}

void TQuery::stopFetching()
{
    if (!cursor_) return;
    try {
        cursor_->finish();
    } catch (const EDatabaseError&) {
        // Rows nobody wants: a CLOSE refused (the connection is gone) leaves
        // nothing to keep, and the reading's transaction rolls back below.
    }
    cursor_.reset();
}

void TQuery::ExecSQL()
{
    Close();
    const PgResult result = execParsed(connectionOf(requireDatabase().ConnectedHandle()), parsed_, paramValues());
    rowsAffected_ = atoi(PQcmdTuples(result.get()));
}
