#pragma once
#include <QByteArray>
#include <QVariant>
#include <optional>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

// One statement through the extended protocol: text with $n markers and the
// values as text (nullopt is NULL). A type of 0 lets the server type the
// value from its context; 17 (bytea) sends raw bytes. Returns the result, or
// throws EDatabaseError.
PGresult* execStatement(PGconn* conn, const QByteArray& sql,
                        const std::vector<std::optional<QByteArray>>& values,
                        const std::vector<unsigned>& types = {});

struct ParsedStatement;

// A parsed statement with one value per distinct name (a null QVariant is
// NULL): bytes go as bytea, a name found only inside comments as text, every
// other value is typed by the server from its context.
PGresult* execParsed(PGconn* conn, const ParsedStatement& parsed, const std::vector<QVariant>& values);

inline constexpr unsigned kTextOid = 25;
inline constexpr unsigned kByteaOid = 17;

// "<SQLSTATE>: <message>" with the DETAIL line, as EDatabaseError carries it.
[[noreturn]] void throwServerError(PGconn* conn, PGresult* result);
