#include "TestDatabase.h"
#include <QCoreApplication>
#include <libpq-fe.h>
#include <stdexcept>
#include <unistd.h>

namespace {

void run(const QString& conninfo, const QString& sql)
{
    PGconn* conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("test server: " + message);
    }
    PGresult* result = PQexec(conn, sql.toUtf8().constData());
    const auto status = PQresultStatus(result);
    std::string message = PQresultErrorMessage(result);
    PQclear(result);
    PQfinish(conn);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw std::runtime_error("test server: " + message);
}

}  // namespace

QString TestDatabase::socketDir()
{
    const QByteArray dir = qgetenv("VOREL_TEST_PGHOST");
    if (dir.isEmpty()) throw std::runtime_error("VOREL_TEST_PGHOST is not set: run the tests through ctest");
    return QString::fromLocal8Bit(dir);
}

TestDatabase::TestDatabase()
{
    static int counter = 0;
    name_ = QStringLiteral("test_%1_%2").arg(getpid()).arg(++counter);
    const QString admin = QStringLiteral("host=%1 dbname=postgres user=postgres").arg(socketDir());
    run(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    run(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE vorel_template").arg(name_));
}

TestDatabase::~TestDatabase()
{
    try {
        run(QStringLiteral("host=%1 dbname=postgres user=postgres").arg(socketDir()),
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    } catch (...) {
        // A database left behind is removed with the test server's data.
    }
}

QString TestDatabase::conninfo(const QString& user) const
{
    return QStringLiteral("host=%1 dbname=%2 user=%3").arg(socketDir(), name_, user);
}

void TestDatabase::exec(const QString& sql) const { run(conninfo("postgres"), sql); }
