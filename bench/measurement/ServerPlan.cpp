/*
 * Runs EXPLAIN on a statement and turns the JSON answer into a plan tree that can be searched. The
 * tree stays as raw JSON, and the searches share one recursive walk that hands each node to a
 * callback, so scans nested at any depth are found.
 */
#include "ServerPlan.h"
#include "db/Query.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <stdexcept>

namespace {

// A leaf has no "Plans" key; that reads as an empty array and ends the recursion.
void visit(const QJsonObject& node, const std::function<void(const QJsonObject&)>& f)
{
    f(node);
    for (const QJsonValue& child : node["Plans"].toArray()) visit(child.toObject(), f);
}

}  // namespace

ServerPlan ServerPlan::fromJson(const QString& json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    // The server wraps the plan in an array. Text that does not parse gives a null document, which
    // fails the same test.
    if (!doc.isArray() || doc.array().isEmpty()) throw std::runtime_error("EXPLAIN gave no JSON plan");
    const QJsonObject top = doc.array().first().toObject();
    ServerPlan plan;
    plan.executionMs = top["Execution Time"].toDouble();
    plan.planningMs = top["Planning Time"].toDouble();
    plan.root = top["Plan"].toObject();
    return plan;
}

QStringList ServerPlan::scansOf(const QString& relation) const
{
    QStringList lines;
    visit(root, [&](const QJsonObject& node) {
        if (node["Relation Name"].toString() != relation) return;
        lines << QStringLiteral("%1%2%3 loops=%4 rows/loop=%5")
                     .arg(node["Node Type"].toString(),
                          node.contains("Index Name") ? " using " + node["Index Name"].toString() : QString(),
                          node.contains("Scan Direction") ? " " + node["Scan Direction"].toString() : QString())
                     .arg(node["Actual Loops"].toInt())
                     .arg(node["Actual Rows"].toDouble());
    });
    return lines;
}

bool ServerPlan::readsOnlyThrough(const QString& relation, const QString& index) const
{
    bool found = false, ok = true;
    visit(root, [&](const QJsonObject& node) {
        if (node["Relation Name"].toString() != relation) return;
        found = true;
        // "Actual Rows" is an average per loop: 5,000 loops of 1 row pass, 1 loop of 5,000 rows
        // fails. A sequential scan has no index name and fails too.
        ok = ok && node["Index Name"].toString() == index && node["Actual Rows"].toDouble() <= 1;
    });
    // Without found, a plan that never touches the relation would pass.
    return found && ok;
}

void ServerPlan::forEachNode(const std::function<void(const QJsonObject&)>& f) const { visit(root, f); }

QStringList explainLines(const QStringList& statement, const QString& options,
                         const std::function<void(TQuery&)>& bind, const QString& database)
{
    TQuery q;
    q.DatabaseName = database;
    q.SQL.Assign(QStringList{"explain (" + options + ")"} + statement);
    // Binding follows the SQL text, whose parameters it fills, and precedes the open.
    bind(q);
    q.Open();
    QStringList lines;
    for (q.First(); !q.Eof(); q.Next()) lines << q.Fields(0)->AsString();
    return lines;
}

