/*
 * Turns assignments such as a.b[0]=x into a tree of argument values. parseArguments() walks each
 * path down from a root record; member() and item() return the node for one step, creating it when
 * absent, and the last node takes the text or becomes nil. New nodes start as empty records, which
 * fresh() reads as undecided, so the next step or the value settles their kind.
 */
#include "RequestWriter.h"
#include "SoapErrors.h"
#include <QRegularExpression>

namespace soap {

namespace {

[[noreturn]] void fail(const QString& message) { throw ArgumentError(message.toStdString()); }

// A node nobody has given a kind yet: a record with no members.
bool fresh(const ArgumentValue& v) { return v.kind == ArgumentValue::Kind::Record && v.fields.empty(); }

ArgumentValue& member(ArgumentValue& record, const QString& name, const QString& path)
{
    if (!fresh(record) && record.kind != ArgumentValue::Kind::Record) fail(QStringLiteral("%1 is not a record").arg(path));
    for (auto& [key, value] : record.fields)
        if (key == name) return value;
    ArgumentValue child;
    child.kind = ArgumentValue::Kind::Record;
    record.fields.emplace_back(name, child);
    return record.fields.back().second;
}

ArgumentValue& item(ArgumentValue& array, qsizetype index, const QString& path)
{
    if (fresh(array)) array.kind = ArgumentValue::Kind::Array;
    if (array.kind != ArgumentValue::Kind::Array) fail(QStringLiteral("%1 is not a list").arg(path));
    // Items must arrive in order: after a[0], a[2] fails because a[1] is due. A repeated index
    // returns the existing item, so a[0].x=1 and a[0].y=2 fill the same one.
    if (index > qsizetype(array.items.size()))
        fail(QStringLiteral("%1[%2] comes before %1[%3]").arg(path).arg(index).arg(array.items.size()));
    if (index == qsizetype(array.items.size())) {
        ArgumentValue child;
        child.kind = ArgumentValue::Kind::Record;
        array.items.push_back(child);
    }
    return array.items[size_t(index)];
}

}  // namespace

Arguments parseArguments(const QStringList& assignments)
{
    // A name followed by any number of indexes: "m[0][1]" captures "m" and "[0][1]".
    static const QRegularExpression segment(QStringLiteral("^([A-Za-z_][A-Za-z0-9_-]*)((?:\\[[0-9]+\\])*)$"));
    static const QRegularExpression index(QStringLiteral("\\[([0-9]+)\\]"));
    ArgumentValue root;
    root.kind = ArgumentValue::Kind::Record;
    for (const QString& assignment : assignments) {
        // Only the first '=' separates: "a=b=c" gives a the text "b=c", "a=" gives it empty text,
        // and "a" alone makes it nil.
        const qsizetype eq = assignment.indexOf('=');
        const QString path = eq < 0 ? assignment : assignment.left(eq);
        ArgumentValue* node = &root;
        QString walked;
        for (const QString& part : path.split('.')) {
            const QRegularExpressionMatch m = segment.match(part);
            if (!m.hasMatch()) fail(QStringLiteral("\"%1\" is not a parameter path (name, name.member, name[0])").arg(path));
            walked += (walked.isEmpty() ? QString() : QStringLiteral(".")) + m.captured(1);
            node = &member(*node, m.captured(1), walked);
            auto indexes = index.globalMatch(m.captured(2));
            while (indexes.hasNext()) {
                const qsizetype i = indexes.next().captured(1).toLongLong();
                node = &item(*node, i, walked);
                walked += QStringLiteral("[%1]").arg(i);
            }
        }
        // Refuses a node that already has a value or children, so "a=2" fails after "a=1" and also
        // after "a.b=1".
        if (!fresh(*node)) fail(QStringLiteral("%1 is given twice").arg(path));
        if (eq < 0) {
            node->kind = ArgumentValue::Kind::Nil;
        } else {
            node->kind = ArgumentValue::Kind::Text;
            node->text = assignment.mid(eq + 1);
        }
    }
    return root.fields;
}

}  // namespace soap
