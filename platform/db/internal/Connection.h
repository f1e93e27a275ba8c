#pragma once
// libpq's side of the access layer: included only by platform/db's own
// sources (and by tests and benchmarks that compare against raw libpq).
#include "db/Session.h"
#include <QByteArray>
#include <QVariant>
#include <libpq-fe.h>
#include <optional>
#include <utility>
#include <vector>

// The one owner of a libpq result: frees it when it goes.
class PgResult {
public:
    PgResult() = default;
    explicit PgResult(PGresult* result) noexcept : result_(result) {}
    PgResult(PgResult&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}
    PgResult& operator=(PgResult&& other) noexcept
    {
        if (this != &other) {
            reset();
            result_ = std::exchange(other.result_, nullptr);
        }
        return *this;
    }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    ~PgResult() { reset(); }

    PGresult* get() const { return result_; }
    explicit operator bool() const { return result_ != nullptr; }
    void reset()
    {
        if (result_) PQclear(std::exchange(result_, nullptr));
    }

private:
    PGresult* result_ = nullptr;
};

// The server's identifiers of the types the layer reads or declares.
enum class PgType : unsigned {
    FromContext = 0,  // a parameter the server types from where it stands
    Bool = 16,
    Bytea = 17,
    Int8 = 20,
    Int2 = 21,
    Int4 = 23,
    Text = 25,
    ObjectId = 26,
    Float4 = 700,
    Float8 = 701,
    Char = 1042,
    Varchar = 1043,
    Date = 1082,
    Timestamp = 1114,
    TimestampTz = 1184,
    Numeric = 1700,
};

// The connection behind any live handle, whoever owns it; null when none.
PGconn* connectionOf(DbHandle handle);

// One statement through the extended protocol: text with $n markers and the
// values as text (nullopt is NULL), each declared FromContext unless given;
// Bytea sends raw bytes. Throws EDatabaseError.
// A data set still reading rows on the connection reads the rest first.
PgResult execStatement(PGconn* conn, const QByteArray& sql,
                       const std::vector<std::optional<QByteArray>>& values,
                       const std::vector<PgType>& types = {});

struct ParsedStatement;

// A statement with its values as they go on the wire.
struct BoundStatement {
    QByteArray sql;
    std::vector<std::optional<QByteArray>> values;
    std::vector<PgType> types;
};

// A parsed statement with one value per distinct name (a null QVariant is
// NULL): bytes go as bytea, a name found only inside comments as text, every
// other value is typed by the server from its context.
BoundStatement bindParsed(const ParsedStatement& parsed, const std::vector<QVariant>& values);
PgResult execParsed(PGconn* conn, const ParsedStatement& parsed, const std::vector<QVariant>& values);

// Several statements in one round trip (libpq's pipeline mode), their results
// in order. The first that fails is thrown once all have been answered; the
// ones after it did not run.
std::vector<PgResult> execPipeline(PGconn* conn, const std::vector<BoundStatement>& statements);


// Throws the server's error for a failed statement or connection, typed by
// its SQLSTATE; the text is "<SQLSTATE>: <message>" with the DETAIL line.
[[noreturn]] void throwServerError(PGconn* conn, PgResult result);

// Sets the server settings our statements are written for on a new
// connection, and checks them (see SessionSettings.h).
void pinSessionSettings(PGconn* conn);

// enableRoleWithPassword (RolePassword.h) on a connection of libpq's own.
void enableRoleWithPassword(PGconn* conn, const QString& role, const QString& password);

// A data set that reads its rows in steps on a connection: while it reads,
// the connection is its own, so any other statement there first has it read
// the rest (readRest), which ends its hold.
class RowReader {
public:
    virtual void readRest() = 0;

protected:
    ~RowReader() = default;
};
void holdConnection(PGconn* conn, RowReader* reader);
void releaseConnection(PGconn* conn, RowReader* reader);
// Has the data set reading on the connection, if any, read the rest.
void readRestOn(PGconn* conn);
