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

PgResult execStatement(PGconn* conn, const QByteArray& sql,
                       const std::vector<std::optional<QByteArray>>& values,
                       const std::vector<PgType>& declared)
{
    if (!conn) throw EConnectionLost("08003: no connection to the server", "08003");
    readRestOn(conn);
    // libpq ends text at a NUL: the server would get a shorter statement or
    // value than the one given. The server's own word for a NUL in text.
    auto refuseNul = [] {
        throw EDatabaseError("22021: invalid byte sequence for encoding \"UTF8\": 0x00", "22021");
    };
    if (sql.contains('\0')) refuseNul();
    const int count = int(values.size());
    std::vector<const char*> pointers(count);
    std::vector<int> lengths(count), formats(count);
    std::vector<Oid> types(count, 0);
    for (int i = 0; i < count; ++i) {
        pointers[i] = values[i] ? values[i]->constData() : nullptr;
        lengths[i] = values[i] ? int(values[i]->size()) : 0;
        const PgType type = i < int(declared.size()) ? declared[size_t(i)] : PgType::FromContext;
        types[i] = Oid(type);
        formats[i] = type == PgType::Bytea ? 1 : 0;  // raw bytes must not be read as text
        if (formats[i] == 0 && values[i] && values[i]->contains('\0')) refuseNul();
    }
    PgResult result(PQexecParams(conn, sql.constData(), count, types.data(), pointers.data(), lengths.data(),
                                 formats.data(), 0));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY)
        throwServerError(conn, std::move(result));
    return result;
}

PgResult execParsed(PGconn* conn, const ParsedStatement& parsed, const std::vector<QVariant>& values)
{
    std::vector<std::optional<QByteArray>> texts;
    std::vector<PgType> types;
    for (size_t i = 0; i < values.size(); ++i) {
        texts.push_back(dbtext::serverText(values[i]));
        PgType type = PgType::FromContext;
        if (values[i].typeId() == QMetaType::QByteArray) type = PgType::Bytea;
        else if (parsed.onlyInComments[i]) type = PgType::Text;  // nothing to infer a type from
        types.push_back(type);
    }
    return execStatement(conn, parsed.serverText, texts, types);
}
