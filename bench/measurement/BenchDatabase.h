#pragma once
#include <QString>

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
};

