#pragma once
#include <QString>

// A database of its own for one test program, cloned from the suite's
// template on the private test server (VOREL_TEST_TEMPLATE names another,
// such as vorel_template_hostil, whose settings the clone then gets too),
// dropped again at the end.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return name_; }
    // libpq connection string for a user (the suite's users, or postgres).
    QString conninfo(const QString& user = "vorel_admin") const;
    // Runs statements as the server's superuser on this database.
    void exec(const QString& sql) const;

    static QString socketDir();
    static QString templateName();

private:
    QString name_;
};
