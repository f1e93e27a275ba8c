/*
 * Collects what the two registries hold as not declared. undeclared() walks the interfaces and
 * then the types, in registration order, and adds one Gap per finding, so a single operation or
 * type can yield several. It reads the registries as they stand at the call and changes nothing;
 * gapKindName puts a gap's kind into words.
 */
#include "Undeclared.h"
#include "InvokableRegistry.h"
#include "RemotableTypeRegistry.h"

namespace soap {

QString gapKindName(Gap::Kind kind)
{
    switch (kind) {
    case Gap::Kind::Parameters: return QStringLiteral("parameters");
    case Gap::Kind::ResultType: return QStringLiteral("result type");
    case Gap::Kind::Members: return QStringLiteral("members");
    case Gap::Kind::MemberType: return QStringLiteral("member type");
    case Gap::Kind::Values: return QStringLiteral("enumeration values");
    case Gap::Kind::NameSuffix: return QStringLiteral("name suffix");
    }
    // Reached just for a value outside the enumerators; with no default above, a compiler can warn
    // when a new kind lacks a case.
    return {};
}

std::vector<Gap> undeclared()
{
    std::vector<Gap> gaps;
    for (const Interface& interface : InvokableRegistry::instance().interfaces()) {
        for (const Operation& op : interface.operations) {
            const QString subject = interface.name + QLatin1Char('.') + op.name;
            if (!op.parametersDeclared) {
                QStringList known;
                for (const Parameter& p : op.parameters) known << p.name;
                gaps.push_back({Gap::Kind::Parameters, subject,
                                known.isEmpty() ? QStringLiteral("none declared")
                                                : QStringLiteral("declared only: ") + known.join(QStringLiteral(", "))});
            }
            // A procedure has no result, so a missing return type is a gap for functions alone.
            if (op.kind == CallKind::Function && !op.returnType.declared())
                gaps.push_back({Gap::Kind::ResultType, subject, QStringLiteral("element ") + op.returnElementName()});
        }
    }
    for (const RemotableType& type : RemotableTypeRegistry::instance().types()) {
        const QString subject = type.name + QStringLiteral(" {") + type.ns + QLatin1Char('}');
        if (!type.nameSuffixDeclared) gaps.push_back({Gap::Kind::NameSuffix, subject, QStringLiteral("hash suffix")});
        if (!type.membersDeclared) {
            const int known = int(type.members.size());
            // With memberCount 10 and 4 members listed this says "4 of 10 declared" and counts 6
            // missing; without a positive total the count is -1.
            gaps.push_back({Gap::Kind::Members, subject,
                            type.memberCount > 0 ? QStringLiteral("%1 of %2 declared").arg(known).arg(type.memberCount)
                                                 : QStringLiteral("%1 declared, count unknown").arg(known),
                            type.memberCount > 0 ? type.memberCount - known : -1});
        }
        // Runs for partial lists too, so the listed members are checked even when the list itself
        // is a gap.
        for (const Member& m : type.members)
            if (!m.type.declared()) gaps.push_back({Gap::Kind::MemberType, subject + QLatin1Char('.') + m.name, QString()});
        if (type.kind == TypeKind::Enumeration && !type.valuesDeclared)
            gaps.push_back({Gap::Kind::Values, subject, QStringLiteral("%1 values").arg(type.valueCount), type.valueCount});
    }
    return gaps;
}

}  // namespace soap
