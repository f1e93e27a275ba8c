#include "Session.h"
#include "internal/Connection.h"
#include "Errors.h"
#include "SessionSettings.h"
#include <map>
#include <vector>

namespace {

struct Entry {
    TSession* owner;
    PGconn* conn;
};

// One table per process: this library is loaded once however many binaries
// use it.
std::map<DbHandle, Entry>& handles()
{
    static std::map<DbHandle, Entry> table;
    return table;
}

DbHandle nextHandle = 0x5100;

}  // namespace

TSession::TSession(QString name) : name_(std::move(name))
{
    // Statics die in reverse order of construction: a table made before any
    // session outlives every session, the default one included.
    handles();
}

TSession::~TSession()
{
    auto& table = handles();
    for (auto it = table.begin(); it != table.end();) {
        if (it->second.owner == this) {
            PQfinish(it->second.conn);
            it = table.erase(it);
        } else {
            ++it;
        }
    }
}

TSession& TSession::Default()
{
    static TSession session("Default");
    return session;
}

DbHandle TSession::open(const QString& conninfo, const QString& user, const QString& password)
{
    const QByteArray info = conninfo.toUtf8(), userText = user.toUtf8(), passwordText = password.toUtf8();
    // libpq reads up to a NUL: the rest would be dropped without a word.
    if (info.contains('\0') || userText.contains('\0') || passwordText.contains('\0'))
        throw EConnectionLost("08001: a connection setting holds a NUL character", "08001");
    std::vector<const char*> keys{"dbname"}, values{info.constData()};
    if (!user.isEmpty()) { keys.push_back("user"); values.push_back(userText.constData()); }
    if (!password.isEmpty()) { keys.push_back("password"); values.push_back(passwordText.constData()); }
    keys.push_back("client_encoding"); values.push_back("UTF8");
    keys.push_back(nullptr); values.push_back(nullptr);
    // expand_dbname: the first value may be a whole connection string.
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string message = PQerrorMessage(conn);
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        PQfinish(conn);
        throw EConnectionLost("08001: " + message, "08001");
    }
    try {
        pinSessionSettings(conn);
    } catch (...) {
        PQfinish(conn);
        throw;
    }
    const DbHandle handle = ++nextHandle;
    handles()[handle] = {this, conn};
    return handle;
}

void TSession::close(DbHandle handle)
{
    auto& table = handles();
    auto it = table.find(handle);
    if (it == table.end() || it->second.owner != this) return;
    PQfinish(it->second.conn);
    table.erase(it);
}

bool TSession::owns(DbHandle handle) const
{
    auto it = handles().find(handle);
    return it != handles().end() && it->second.owner == this;
}

void TSession::checkOwns(DbHandle handle) const
{
    auto it = handles().find(handle);
    if (it == handles().end()) throw EDatabaseError("Invalid database handle");
    if (it->second.owner != this) throw EDatabaseError("Database handle owned by a different session");
}

PGconn* connectionOf(DbHandle handle)
{
    auto it = handles().find(handle);
    return it == handles().end() ? nullptr : it->second.conn;
}
