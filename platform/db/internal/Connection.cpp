#include "Connection.h"
#include "db/Errors.h"
#include "db/Params.h"
#include "db/Value.h"
#include <map>
#include <string>

namespace {

std::map<PGconn*, RowReader*>& holders()
{
    static std::map<PGconn*, RowReader*> table;
    return table;
}

}  // namespace

void holdConnection(PGconn* conn, RowReader* reader) { holders()[conn] = reader; }

void releaseConnection(PGconn* conn, RowReader* reader)
{
    auto it = holders().find(conn);
    if (it != holders().end() && it->second == reader) holders().erase(it);
}

void readRestOn(PGconn* conn)
{
    auto it = holders().find(conn);
    if (it == holders().end()) return;
    RowReader* reader = it->second;
    holders().erase(it);
    reader->readRest();
}

void throwServerError(PGconn* conn, PgResult owned)
{
    std::string state, message;
    if (PGresult* result = owned.get()) {
        if (const char* s = PQresultErrorField(result, PG_DIAG_SQLSTATE)) state = s;
        if (const char* m = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) message = m;
        if (const char* d = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL))
            message += std::string("\nDETAIL:  ") + d;
    }
    if (message.empty()) {
        message = conn ? PQerrorMessage(conn) : "no connection to the server";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    }
    if (state.empty() && (!conn || PQstatus(conn) == CONNECTION_BAD)) state = "08006";
    owned.reset();
    throwDatabaseError(state.empty() ? message : state + ": " + message, state);
}

namespace {

// The parameter arrays libpq takes, pointing into the statement's values,
// which must outlive them.
struct WireValues {
    explicit WireValues(const BoundStatement& statement) : WireValues(statement.sql, statement.values, statement.types) {}
    WireValues(const QByteArray& sql, const std::vector<std::optional<QByteArray>>& values,
               const std::vector<PgType>& declared)
    {
        // libpq ends text at a NUL: the server would get a shorter statement or
        // value than the one given. The server's own word for a NUL in text.
        auto refuseNul = [] {
            throw EDatabaseError("22021: invalid byte sequence for encoding \"UTF8\": 0x00", "22021");
        };
        if (sql.contains('\0')) refuseNul();
        count = int(values.size());
        pointers.resize(size_t(count));
        lengths.resize(size_t(count));
        formats.resize(size_t(count));
        types.assign(size_t(count), 0);
        for (size_t i = 0; i < values.size(); ++i) {
            pointers[i] = values[i] ? values[i]->constData() : nullptr;
            lengths[i] = values[i] ? int(values[i]->size()) : 0;
            const PgType type = i < declared.size() ? declared[i] : PgType::FromContext;
            types[i] = Oid(type);
            formats[i] = type == PgType::Bytea ? 1 : 0;  // raw bytes must not be read as text
            if (formats[i] == 0 && values[i] && values[i]->contains('\0')) refuseNul();
        }
    }
    int count = 0;
    std::vector<const char*> pointers;
    std::vector<int> lengths, formats;
    std::vector<Oid> types;
};

bool succeeded(const PgResult& result)
{
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY;
}

// Results nobody collected keep a connection in pipeline mode, where it would
// refuse every later statement with a complaint about the mode: they are read
// and dropped (the server answers up to the sync that was sent). A connection
// that still cannot leave is reported as lost, here, once.
void leavePipelineMode(PGconn* conn)
{
    int emptyInARow = 0;
    while (!PQexitPipelineMode(conn)) {
        if (PgResult(PQgetResult(conn))) emptyInARow = 0;
        else if (++emptyInARow > 2 || PQstatus(conn) == CONNECTION_BAD) {
            std::string message = PQerrorMessage(conn);
            while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
            throw EConnectionLost("08006: " + message, "08006");
        }
    }
}

}  // namespace

PgResult execStatement(PGconn* conn, const QByteArray& sql,
                       const std::vector<std::optional<QByteArray>>& values,
                       const std::vector<PgType>& declared)
{
    if (!conn) throw EConnectionLost("08003: no connection to the server", "08003");
    readRestOn(conn);
    const WireValues wire(sql, values, declared);
    PgResult result(PQexecParams(conn, sql.constData(), wire.count, wire.types.data(), wire.pointers.data(),
                                 wire.lengths.data(), wire.formats.data(), 0));
    if (!succeeded(result)) throwServerError(conn, std::move(result));
    return result;
}

std::vector<PgResult> execPipeline(PGconn* conn, const std::vector<BoundStatement>& statements)
{
    if (!conn) throw EConnectionLost("08003: no connection to the server", "08003");
    readRestOn(conn);
    std::vector<WireValues> wires;
    wires.reserve(statements.size());
    for (const BoundStatement& statement : statements) wires.emplace_back(statement);  // refuse before sending
    if (!PQenterPipelineMode(conn)) throwServerError(conn, PgResult());
    int sent = 0;
    for (size_t i = 0; i < statements.size(); ++i, ++sent) {
        const WireValues& wire = wires[i];
        if (!PQsendQueryParams(conn, statements[i].sql.constData(), wire.count, wire.types.data(),
                               wire.pointers.data(), wire.lengths.data(), wire.formats.data(), 0))
            break;
    }
    const bool synced = PQpipelineSync(conn) == 1;
    // Every statement sent is answered (a failed one and those after it too)
    // before the connection leaves pipeline mode.
    std::vector<PgResult> results;
    PgResult failure;
    for (int i = 0; i < sent; ++i) {
        PgResult result(PQgetResult(conn));
        while (PgResult(PQgetResult(conn))) {}  // a statement's answer ends with no result
        if (!failure && !succeeded(result)) failure = std::move(result);
        else results.push_back(std::move(result));
    }
    const bool answered = synced && PQresultStatus(PgResult(PQgetResult(conn)).get()) == PGRES_PIPELINE_SYNC;
    leavePipelineMode(conn);
    if (failure) throwServerError(conn, std::move(failure));
    if (sent < int(statements.size()) || !answered) {
        if (PQstatus(conn) == CONNECTION_BAD || *PQerrorMessage(conn)) throwServerError(conn, PgResult());
        throw EDatabaseError("08P01: the server's answers did not match the statements sent together", "08P01");
    }
    return results;
}

BoundStatement bindParsed(const ParsedStatement& parsed, const std::vector<QVariant>& values)
{
    BoundStatement bound{parsed.serverText, {}, {}};
    for (size_t i = 0; i < values.size(); ++i) {
        bound.values.push_back(dbtext::serverText(values[i]));
        PgType type = PgType::FromContext;
        if (values[i].typeId() == QMetaType::QByteArray) type = PgType::Bytea;
        else if (parsed.onlyInComments[i]) type = PgType::Text;  // nothing to infer a type from
        bound.types.push_back(type);
    }
    return bound;
}

PgResult execParsed(PGconn* conn, const ParsedStatement& parsed, const std::vector<QVariant>& values)
{
    const BoundStatement bound = bindParsed(parsed, values);
    return execStatement(conn, bound.sql, bound.values, bound.types);
}
