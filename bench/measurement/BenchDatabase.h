#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TDatabase;

// The generated data set the benchmark runs on: a database of its own on the
// private test server (started, created from the suite template and filled by
// the suite's generator when missing or made from an older template), or any
// database given by conninfo.
struct BenchDatabase {
    QString conninfo;      // for the measured runs
    QString rolePassword;  // empty: the user needs no role
    QString ownerConninfo; // the database's owner, whom no row-level policy restricts; empty when unknown
    qint64 measurements = 0;
    int company = 0;       // the first generated company
    int largeCompany = 0;  // the company with a million measurements of its own fleet; 0 when absent

    static BenchDatabase prepare(const QString& conninfo);
    // `db` as the library's session on the measured database: "Data_Base",
    // the application role enabled after connecting where one is needed.
    void openSession(TDatabase& db) const;
    // The line a report opens with: the machine, the data set and the runs.
    void printHeader(int runs) const;
};

// What every benchmark's command line takes: --conninfo C, --runs N and,
// where `withPlan`, --plan. Nothing, after printing the usage, on any other word.
struct BenchOptions {
    QString conninfo;
    int runs = 5;
    bool plan = false;
    static std::optional<BenchOptions> parse(const QStringList& arguments, const char* program, bool withPlan);
};

double median(std::vector<double> values);

