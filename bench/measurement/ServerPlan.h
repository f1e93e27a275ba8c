#pragma once
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

class TQuery;

// What the server reports for one run of a statement under
// EXPLAIN (ANALYZE, TIMING OFF, FORMAT JSON).
struct ServerPlan {
    double executionMs = 0;
    double planningMs = 0;
    QJsonObject root;  // the top plan node

    static ServerPlan fromJson(const QString& json);

    // Scans of a relation anywhere in the plan, one line each: node type,
    // index, direction, loops and rows per loop.
    QStringList scansOf(const QString& relation) const;

    // Every node of the plan, the top one first.
    void forEachNode(const std::function<void(const QJsonObject&)>& f) const;

    // True when every scan of the relation that runs more than once reads at
    // most one row per loop through the given index, backwards: the max of
    // each vehicle comes from the end of its index range, not from its rows.
    bool maxServedByIndex(const QString& relation, const QString& index) const;
};

// The lines of the server's EXPLAIN (`options`) of `statement` on the database
// named, its parameters bound by `bind`.
QStringList explainLines(const QStringList& statement, const QString& options,
                         const std::function<void(TQuery&)>& bind, const QString& database = "Data_Base");

