/*
 * Talks to the server through libpq alone, for tests that must see what a client meets outside the
 * access layer. Opening either yields a usable connection or throws, so the other methods assume a
 * live conn_. A statement goes through run(), which turns the server's answer into a plain Result,
 * and value() builds on it, turning a refusal into an exception.
 */
#include "PlainConnection.h"
#include "db/internal/Connection.h"
#include <libpq-fe.h>
#include <stdexcept>

PlainConnection::PlainConnection(const QString& conninfo) : conn_(PQconnectdb(conninfo.toUtf8().constData()))
{
    if (PQstatus(conn_) != CONNECTION_OK) {
        // Copied first: the text belongs to the connection that PQfinish frees.
        const std::string message = PQerrorMessage(conn_);
        PQfinish(conn_);
        throw std::runtime_error("cannot connect: " + message);
    }
    // The callback keeps this object's address, which holds because the class cannot be copied.
    PQsetNoticeReceiver(
        conn_,
        [](void* self, const PGresult* notice) {
            static_cast<PlainConnection*>(self)->notices_
                << QString::fromUtf8(PQresultErrorField(notice, PG_DIAG_MESSAGE_PRIMARY));
        },
        this);
}

PlainConnection::~PlainConnection() { PQfinish(conn_); }

PlainConnection::Result PlainConnection::run(const QByteArray& sql, const std::vector<QByteArray>& params)
{
    std::vector<const char*> values;
    // A null pointer sends SQL null, while an empty but non-null QByteArray sends an empty string.
    for (const QByteArray& p : params) values.push_back(p.isNull() ? nullptr : p.constData());
    const PgResult owned(PQexecParams(conn_, sql.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
    PGresult* r = owned.get();
    Result result;
    const ExecStatusType status = PQresultStatus(r);
    result.ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (result.ok) {
        result.affected = atoi(PQcmdTuples(r));
        for (int row = 0; row < PQntuples(r); ++row) {
            QStringList values;
            // An SQL null reads as an empty string here, so a test that must tell them apart has
            // to ask in its SQL.
            for (int col = 0; col < PQnfields(r); ++col) values << QString::fromUtf8(PQgetvalue(r, row, col));
            result.rows.push_back(values);
        }
    } else {
        result.state = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        result.message = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    }
    return result;
}

QString PlainConnection::value(const QByteArray& sql, const std::vector<QByteArray>& params)
{
    const Result r = run(sql, params);
    if (!r.ok) throw std::runtime_error((r.state + ": " + r.message + " in " + QString::fromUtf8(sql)).toStdString());
    return r.rows.empty() ? QString() : r.rows.front().value(0);
}
