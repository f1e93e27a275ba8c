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

    // True when the relation is read, and read only through the given index,
    // at most one row per loop: rows found by key, none looked through.
    bool readsOnlyThrough(const QString& relation, const QString& index) const;

    // Every node of the plan, the top one first.
    void forEachNode(const std::function<void(const QJsonObject&)>& f) const;
};

// The lines of the server's EXPLAIN (`options`) of `statement` on the database
// named, its parameters bound by `bind`.
QStringList explainLines(const QStringList& statement, const QString& options,
                         const std::function<void(TQuery&)>& bind, const QString& database = "Data_Base");
