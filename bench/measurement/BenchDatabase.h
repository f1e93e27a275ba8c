#pragma once
#include <QString>

// The generated data set the benchmark runs on: a database of its own on the
// private test server (started, created from the suite template and filled by
// the suite's generator when missing), or any database given by conninfo.
struct BenchDatabase {
    QString conninfo;      // for the measured runs
    QString rolePassword;  // empty: the user needs no role
    qint64 measurements = 0;
    int company = 0;       // the first generated company

    static BenchDatabase prepare(const QString& conninfo);
};

