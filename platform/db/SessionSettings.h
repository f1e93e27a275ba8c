#pragma once
#include <QString>
#include <functional>

typedef struct pg_conn PGconn;

// The server settings the text of our statements is written for: string
// literals where a backslash is a backslash, ISO dates, postgres intervals,
// UTF-8. Server, database, role or PGOPTIONS may default to anything else.

// Sets them on a new connection and checks what the server then reports;
// throws EDatabaseError "08004: ..." naming the setting that does not hold.
void pinSessionSettings(PGconn* conn);

// Throws the same when a connection (one lent by somebody else, say) does
// not report them; runs nothing on the server.
void checkSessionSettings(PGconn* conn);

// The first setting that does not hold, as "name = reported value", or an
// empty text. `reported` answers for a setting name as PQparameterStatus
// does (null when the server never reported it).
QString settingThatDoesNotHold(const std::function<const char*(const char* name)>& reported);
