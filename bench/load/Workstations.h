#pragma once
#include "LoadStatements.h"
#include <QString>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

typedef struct pg_conn PGconn;

// Simulated workstations of the measurement module: one libpq connection each,
// enabled as the library enables its session, all driven without blocking by one
// event loop over their sockets.
class Workstations {
public:
    struct Setup {
        QString conninfo;        // a suite user with every right
        QString rolePassword;    // empty when the user needs no role
        QList<int> companies;    // spread over the workstations in turn
        QList<int> vehicles;     // measured by the saves, chosen at random
        QList<int> carriers;
    };

    // How a workstation spends its time: as a user (the list every 30 s, a save every
    // 2 minutes, a certificate every 5 minutes, each with jitter), or opening the list
    // again as soon as it is in, after a fixed pause (a closed loop).
    struct Pace {
        bool closedLoop = false;
        std::chrono::milliseconds pause{0};
    };

    struct Result {
        std::vector<double> listMs;  // list opens: the parameters and the list, all rows in
        int saves = 0, certificates = 0, errors = 0;
        QStringList firstErrors;
        double seconds = 0;
        int statements = 0;
        int sessionsHolding = 0;     // connections still good at the end
    };

    explicit Workstations(Setup setup);
    ~Workstations();
    Workstations(const Workstations&) = delete;
    Workstations& operator=(const Workstations&) = delete;

    // Opens (or closes) connections until there are n; returns the seconds it took.
    // A new session opens the module as a user does: it reads the rights and
    // searches the list once (so its caches are as warm as a user's).
    double resize(int n, const LoadStatements& sql);
    int size() const { return int(stations_.size()); }

    // Runs the first n workstations for a while (or, with maxLists, until that many
    // lists are open) and waits for what they started.
    Result run(int n, const LoadStatements& sql, Pace pace, std::chrono::seconds duration, int maxLists = 0);

    // Every identifier a save took from the sequence, and those committed.
    const std::vector<qint64>& idsTaken() const { return taken_; }
    const std::vector<qint64>& idsSaved() const { return saved_; }

private:
    struct Station;
    Setup setup_;
    std::vector<std::unique_ptr<Station>> stations_;
    std::vector<qint64> taken_, saved_;
    std::mt19937 random_{19};
};

double percentile(std::vector<double> values, double p);
