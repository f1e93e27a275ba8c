#pragma once
#include "Session.h"
#include <QString>
#include <functional>

// The server settings the text of our statements is written for: string
// literals where a backslash is a backslash, ISO dates, postgres intervals,
// UTF-8, and the workstation's time zone (so that "today" is the depot's day
// and a time with a zone reads as the instant it is). Server, database, role,
// PGOPTIONS or PGTZ may default to anything else.

// Throws EDatabaseError "08004: ..." naming the setting that does not hold
// when a connection (one lent by somebody else, say) does not report them;
// runs nothing on the server. A new connection sets them as it opens.
void checkSessionSettings(DbHandle handle);

// The zone the workstation's clock shows (TZ, else the system's), by name.
QByteArray workstationTimeZone();

// The first setting that does not hold, as "name = reported value", or an
// empty text. `reported` answers for a setting name as PQparameterStatus
// does (null when the server never reported it).
QString settingThatDoesNotHold(const std::function<const char*(const char* name)>& reported);
