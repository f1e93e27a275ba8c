/*
 * Sends statements to PostgreSQL through libpq and turns failures into EDatabaseError.
 * execParsed() converts the values and picks their types, execStatement() sends them, and
 * throwServerError() builds the exception. On success the caller owns the PGresult and must clear
 * it.
 */
#include "Connection.h"
#include "Errors.h"
#include "Params.h"
#include "Value.h"
#include <libpq-fe.h>
#include <string>

void throwServerError(PGconn* conn, PGresult* result)
{
    std::string state, message;
    if (result) {
        if (const char* s = PQresultErrorField(result, PG_DIAG_SQLSTATE)) state = s;
        if (const char* m = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) message = m;
        if (const char* d = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL))
            message += std::string("\nDETAIL:  ") + d;
    }
    if (message.empty()) {
        // Reached when there is no result or it carries no message. libpq ends its connection
        // messages with a newline, which is trimmed here.
        message = conn ? PQerrorMessage(conn) : "no connection to the server";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    }
    // A lost connection brings no SQLSTATE from the server; 08006, connection failure, lets
    // callers recognise it.
    if (state.empty() && (!conn || PQstatus(conn) == CONNECTION_BAD)) state = "08006";
    // The fields read above point into the result, so it is freed only after they have been copied
    // into strings.
    if (result) PQclear(result);
    std::string text = state.empty() ? message : state + ": " + message;
    throw EDatabaseError(text, state);
}

PGresult* execStatement(PGconn* conn, const QByteArray& sql,
                        const std::vector<std::optional<QByteArray>>& values,
                        const std::vector<unsigned>& declared)
{
    if (!conn) throw EDatabaseError("08003: no connection to the server", "08003");
    // libpq ends text at a NUL: the server would get a shorter statement or
    // value than the one given. The server's own word for a NUL in text.
    auto refuseNul = [] {
        throw EDatabaseError("22021: invalid byte sequence for encoding \"UTF8\": 0x00", "22021");
    };
    if (sql.contains('\0')) refuseNul();
    const int count = int(values.size());
    // These point into `values`, which must outlive the call. A null pointer is sent as NULL,
    // while an empty value keeps a valid pointer and arrives as an empty string.
    std::vector<const char*> pointers(count);
    std::vector<int> lengths(count), formats(count);
    // Types may be declared for fewer values than given; the rest stay 0.
    std::vector<Oid> types(count, 0);
    for (int i = 0; i < count; ++i) {
        pointers[i] = values[i] ? values[i]->constData() : nullptr;
        lengths[i] = values[i] ? int(values[i]->size()) : 0;
        if (i < int(declared.size())) types[i] = declared[size_t(i)];
        formats[i] = types[i] == kByteaOid ? 1 : 0;  // raw bytes must not be read as text
        if (formats[i] == 0 && values[i] && values[i]->contains('\0')) refuseNul();
    }
    PGresult* result = PQexecParams(conn, sql.constData(), count, types.data(), pointers.data(),
                                    lengths.data(), formats.data(), 0);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    // A statement made only of comments gives PGRES_EMPTY_QUERY, which counts as success.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY)
        throwServerError(conn, result);
    return result;
}

PGresult* execParsed(PGconn* conn, const ParsedStatement& parsed, const std::vector<QVariant>& values)
{
    std::vector<std::optional<QByteArray>> texts;
    std::vector<unsigned> types;
    for (size_t i = 0; i < values.size(); ++i) {
        texts.push_back(dbtext::serverText(values[i]));
        unsigned type = 0;
        if (values[i].typeId() == QMetaType::QByteArray) type = kByteaOid;
        else if (parsed.onlyInComments[i]) type = kTextOid;  // nothing to infer a type from
        types.push_back(type);
    }
    return execStatement(conn, parsed.serverText, texts, types);
}
