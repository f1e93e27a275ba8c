#include "SessionSettings.h"
#include "Errors.h"
#include "internal/Connection.h"
#include <QTimeZone>
#include <cstring>

namespace {

struct Pinned {
    const char* name;
    const char* value;     // what the connect routine sets
    const char* reported;  // what the server must report back: the whole value, or its start
    bool prefix;
};

// DateStyle keeps the order the library's own session statements use; only
// the ISO output matters to the reader, so only that is checked.
const Pinned kPinned[] = {
    {"standard_conforming_strings", "on", "on", false},
    {"DateStyle", "ISO, DMY", "ISO,", true},
    {"IntervalStyle", "postgres", "postgres", false},
    {"client_encoding", "UTF8", "UTF8", false},
};

// client_encoding travels with the connection request; the others are set
// here, the zone bound as a value. Qualified names: a search_path of the
// user's cannot stand in.
const char* const kSetSql =
    "SELECT pg_catalog.set_config('standard_conforming_strings', 'on', false),"
    " pg_catalog.set_config('DateStyle', 'ISO, DMY', false),"
    " pg_catalog.set_config('IntervalStyle', 'postgres', false),"
    " pg_catalog.set_config('TimeZone', $1, false)";

[[noreturn]] void refuse(const QString& detail)
{
    throw EDatabaseError(("08004: O servidor não aceitou a configuração de sessão de que as instruções dependem ("
                          + detail + ")").toStdString(),
                         "08004");
}

}  // namespace

QByteArray workstationTimeZone() { return QTimeZone::systemTimeZoneId(); }

QString settingThatDoesNotHold(const std::function<const char*(const char* name)>& reported)
{
    const auto wrong = [](const char* name, const char* value, const QString& expected) {
        return QStringLiteral("%1 = %2, esperado %3")
            .arg(QString::fromLatin1(name), value ? QString::fromUtf8(value) : QStringLiteral("(não informado)"), expected);
    };
    for (const Pinned& p : kPinned) {
        const char* value = reported(p.name);
        const bool holds = value && (p.prefix ? std::strncmp(value, p.reported, std::strlen(p.reported)) == 0
                                              : std::strcmp(value, p.reported) == 0);
        if (!holds) return wrong(p.name, value, QString::fromLatin1(p.value));
    }
    // The server writes a zone's name as its files spell it.
    const QByteArray zone = workstationTimeZone();
    const char* value = reported("TimeZone");
    if (!value || qstricmp(value, zone.constData()) != 0) return wrong("TimeZone", value, QString::fromUtf8(zone));
    return {};
}

namespace {

void checkReported(PGconn* conn)
{
    const QString wrong = settingThatDoesNotHold([conn](const char* name) { return PQparameterStatus(conn, name); });
    if (!wrong.isEmpty()) refuse(wrong);
}

}  // namespace

void checkSessionSettings(DbHandle handle) { checkReported(connectionOf(handle)); }

void pinSessionSettings(PGconn* conn)
{
    try {
        execStatement(conn, kSetSql, {workstationTimeZone()});
    } catch (const EDatabaseError& e) {
        refuse(QString::fromUtf8(e.what()));
    }
    checkReported(conn);
}
