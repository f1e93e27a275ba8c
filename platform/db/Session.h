#pragma once
#include <QString>
#include <cstdint>
#include <vector>

using DbHandle = std::uint32_t;  // 0 is "no handle"

// Owner of open connections. Handles are 32-bit numbers that stand for a
// connection; the table is one per process (this library is shared), so the
// host and the plug-in, two binaries, reach the same connections through it.
class TSession {
public:
    explicit TSession(QString name);
    ~TSession();  // closes every connection it still owns
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    static TSession& Default();

    const QString& name() const { return name_; }

    // Opens a connection from libpq keywords (conninfo may itself be a
    // connection string). Throws EDatabaseError with the server's message.
    DbHandle open(const QString& conninfo, const QString& user = {}, const QString& password = {});
    void close(DbHandle handle);
    bool owns(DbHandle handle) const;

    // Throws "Database handle owned by a different session" for a handle of
    // another session and "Invalid database handle" for an unknown one.
    void checkOwns(DbHandle handle) const;

private:
    QString name_;
};
