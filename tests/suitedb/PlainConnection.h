#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

typedef struct pg_conn PGconn;

// A connection through plain libpq, none of our access layer: what any client
// of the server (psql, a script) can do.
class PlainConnection {
public:
    explicit PlainConnection(const QString& conninfo);
    ~PlainConnection();
    PlainConnection(const PlainConnection&) = delete;
    PlainConnection& operator=(const PlainConnection&) = delete;

    struct Result {
        bool ok = false;
        QString state;    // SQLSTATE of a failure
        QString message;  // primary message of a failure
        int affected = 0;
        std::vector<QStringList> rows;
    };
    // Never throws: a refused statement comes back with ok false. A null QByteArray
    // is an SQL null.
    Result run(const QByteArray& sql, const std::vector<QByteArray>& params = {});
    // The first value of the first row; throws when the statement fails.
    QString value(const QByteArray& sql, const std::vector<QByteArray>& params = {});

    PGconn* conn() const { return conn_; }
    // The server's notices (RAISE NOTICE and the like) since the connection opened.
    const QStringList& notices() const { return notices_; }

private:
    PGconn* conn_;
    QStringList notices_;
};
