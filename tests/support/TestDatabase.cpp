/*
 * Gives a test program a private copy of a template database on the test server and drops it at
 * the end. Construction drops any namesake, clones the template and then copies its settings, in
 * that order, as the superuser connected to the postgres database. Each of those steps goes
 * through run(), which opens a connection, sends one string and closes it again, so no session of
 * this class lingers on the clone or the template.
 */
#include "TestDatabase.h"
#include "db/internal/Connection.h"
#include <QCoreApplication>
#include <QRegularExpression>
#include <libpq-fe.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// Throws on a failed connection or statement. Since a session lasts for one call, a SET or a
// temporary table does not reach the next one.
void run(const QString& conninfo, const QString& sql)
{
    PGconn* conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("test server: " + message);
    }
    // Statements sent in one string share a transaction, which CREATE and DROP DATABASE refuse, so
    // those need calls of their own.
    const PgResult result(PQexec(conn, sql.toUtf8().constData()));
    const auto status = PQresultStatus(result.get());
    std::string message = PQresultErrorMessage(result.get());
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

QString TestDatabase::templateName()
{
    const QString name = qEnvironmentVariable("VOREL_TEST_TEMPLATE", "vorel_template");
    // The name goes unquoted into SQL, hence the narrow pattern. A variable that is set but empty
    // also fails here, as the default applies only when it is unset.
    static const QRegularExpression plain(QStringLiteral("\\A[a-z_][a-z0-9_]*\\z"));
    if (!plain.match(name).hasMatch()) throw std::runtime_error("VOREL_TEST_TEMPLATE is not a plain database name");
    return name;
}

TestDatabase::TestDatabase()
{
    static int counter = 0;
    // The process id keeps parallel programs apart and the counter keeps objects within one apart:
    // process 4242 makes test_4242_1, then test_4242_2.
    name_ = QStringLiteral("test_%1_%2").arg(getpid()).arg(++counter);
    const QString admin = QStringLiteral("host=%1 dbname=postgres user=postgres").arg(socketDir());
    const QString source = templateName();
    // A process id can come round again, so a database left under this name goes first; FORCE ends
    // sessions still on it.
    run(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    run(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name_, source));
    // A clone does not inherit the template's own settings (ALTER DATABASE ...
    // SET, ALTER ROLE ... IN DATABASE ... SET): they are copied over.
    run(admin, QStringLiteral(R"SQL(
DO $$
DECLARE r record;
BEGIN
  FOR r IN SELECT s.setrole, a.rolname, split_part(c, '=', 1) AS nome, substr(c, strpos(c, '=') + 1) AS valor
             FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase
                  LEFT JOIN pg_roles a ON a.oid = s.setrole, unnest(s.setconfig) c
            WHERE d.datname = '%2'
  LOOP
    IF r.setrole = 0 THEN
      EXECUTE format('ALTER DATABASE %I SET %I = %L', '%1', r.nome, r.valor);
    ELSE
      EXECUTE format('ALTER ROLE %I IN DATABASE %I SET %I = %L', r.rolname, '%1', r.nome, r.valor);
    END IF;
  END LOOP;
END
$$)SQL").arg(name_, source));
}

TestDatabase::~TestDatabase()
{
    // An exception leaving a destructor would end the program, and socketDir() can throw as well
    // as run().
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
