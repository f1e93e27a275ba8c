/*
 * Turns tables of text declarations into remotable types and SOAP interfaces. A TypeFamily is
 * built first: its constructor enters every type's name and namespace, then resolves array items,
 * and then fills in members, base types and enumeration values. buildInterface then uses the
 * finished family to resolve the parameter and result types of each operation, leaving naming and
 * flags to the two rules it is given. Building a family registers nothing; that takes a separate
 * call to registerTypes. A contradiction found in a table throws std::logic_error, so no
 * half-built family or interface is returned.
 */
#include "Declarations.h"
#include "soap/SoapNames.h"
#include "soap/XsdScalars.h"
#include <QSet>
#include <stdexcept>

namespace services {

using namespace soap;

namespace {

[[noreturn]] void bad(const QString& message) { throw std::logic_error(message.toStdString()); }

}  // namespace

// Splits on spaces only and drops empty parts, so repeated spaces are harmless. A null pointer
// gives an empty list.
QStringList words(const char* text) { return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Path and name are copied into QStrings, but content and itemElement remain raw pointers, so
// their text must live until a TypeFamily has been built from the result.
std::vector<Declaration> declarations(std::span<const TypeDecl> table)
{
    std::vector<Declaration> all;
    for (const TypeDecl& d : table)
        all.push_back({d.kind, QString::fromUtf8(d.path), QString::fromUtf8(d.name), d.content, d.count, d.flags,
                       d.itemElement});
    return all;
}

TypeFamily::TypeFamily(NamespaceOf namespaceOf, const std::vector<Declaration>& declarations)
    : namespaceOf_(std::move(namespaceOf))
{
    for (const Declaration& d : declarations) {
        RemotableType type;
        type.kind = d.kind;
        type.name = d.name;
        type.ns = namespaceOf_(d.path);
        // Identity is name plus namespace, so the same name may appear under two namespaces. The
        // check comes before the push_back, or the type would find itself.
        if (find(type.ref())) bad(QStringLiteral("%1 of %2 is declared twice").arg(type.name, type.ns));
        types_.push_back(type);
    }
    // Now every name is known, the contents can refer to any of them;
    // arrays first, so members find their item names.
    for (size_t i = 0; i < types_.size(); ++i) {
        // types_ and declarations run in parallel, so index i means the same type in both;
        // skipping or reordering entries in the first loop would break this.
        if (declarations[i].kind != TypeKind::Array) continue;
        RemotableType& type = types_[i];
        type.itemType = resolve(QString::fromUtf8(declarations[i].content), type.ns);
        type.itemElement = declarations[i].itemElement ? QString::fromUtf8(declarations[i].itemElement) : type.itemType.name;
    }
    for (size_t i = 0; i < types_.size(); ++i) {
        const Declaration& d = declarations[i];
        RemotableType& type = types_[i];
        type.nameSuffixDeclared = !(d.flags & SuffixNotDeclared);
        type.anyContent = d.flags & AnyContent;
        switch (d.kind) {
        case TypeKind::Complex:
            if (!d.content) {
                // Without a member list the type counts as undeclared, unless AnyContent says that
                // there is nothing fixed to list.
                type.membersDeclared = type.anyContent;
                type.memberCount = d.count;
                break;
            }
            {
                bool partial = false;
                for (const Field& f : fields(d.content, type.ns, &partial)) {
                    Member m{f.name, f.type, f.inlineItem, !f.inlineItem.isEmpty()};
                    // A member whose type is a named array takes that array's item element, which
                    // is why the array pass has to be finished by now.
                    if (const RemotableType* t = find(f.type); t && t->kind == TypeKind::Array) m.itemElement = t->itemElement;
                    type.members.push_back(m);
                }
                type.membersDeclared = !partial;
                if (partial) type.memberCount = d.count;
                // A complete list must agree with a given count: "a:int b:string" with count 3
                // throws, while the default of -1 skips the check. With a trailing "..." the count
                // is stored instead.
                if (!partial && d.count >= 0 && d.count != int(type.members.size()))
                    bad(QStringLiteral("%1 has %2 members, not %3").arg(type.name).arg(type.members.size()).arg(d.count));
            }
            break;
        case TypeKind::Array:
            break;
        case TypeKind::Simple:
            // No context namespace is passed here, so a base name found in several namespaces
            // stays ambiguous unless written as Type@path.
            type.itemType = resolve(QString::fromUtf8(d.content));
            break;
        case TypeKind::Enumeration:
            if (!d.content) {
                type.valuesDeclared = false;
                type.valueCount = d.count;
                break;
            }
            type.values = words(d.content);
            if (d.count >= 0 && d.count != type.values.size())
                bad(QStringLiteral("%1 has %2 values, not %3").arg(type.name).arg(type.values.size()).arg(d.count));
            break;
        }
    }
}

// Both parts must match exactly. The pointer refers into types_, so it lives no longer than the
// family.
const RemotableType* TypeFamily::find(const TypeRef& ref) const
{
    for (const RemotableType& type : types_)
        if (type.name == ref.name && type.ns == ref.ns) return &type;
    return nullptr;
}

// The order of the tests decides the meaning: "?" markers, then an explicit path, then XML Schema
// scalars, then the context namespace, then the whole family. A scalar name therefore wins over a
// family type of the same name, which needs "@path" to be reached.
TypeRef TypeFamily::resolve(const QString& text, const QString& contextNs) const
{
    if (text == QLatin1String("?")) return {};
    // An empty namespace with a name marks a type that is known by name only; "?Foo" gives the
    // name Foo.
    if (text.startsWith(QLatin1Char('?'))) return {QString(), text.mid(1)};
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at > 0) {
        const TypeRef ref{namespaceOf_(text.mid(at + 1)), text.left(at)};
        if (!find(ref)) bad(QStringLiteral("no type %1 in %2").arg(ref.name, ref.ns));
        return ref;
    }
    if (isKnownXsdType(text)) return {ns::Xsd, text};
    if (!contextNs.isEmpty() && find({contextNs, text})) return {contextNs, text};
    QSet<QString> namespaces;
    for (const RemotableType& type : types_)
        if (type.name == text) namespaces.insert(type.ns);
    if (namespaces.isEmpty()) bad(QStringLiteral("no type named %1").arg(text));
    // Several namespaces have it and the contract does not say which.
    if (namespaces.size() > 1) return {QString(), text};
    return {*namespaces.begin(), text};
}

std::vector<TypeFamily::Field> TypeFamily::fields(const char* list, const QString& contextNs, bool* partial) const
{
    std::vector<Field> result;
    *partial = false;
    for (const QString& word : words(list)) {
        if (word == QLatin1String("...")) {
            *partial = true;
            continue;
        }
        // Only the first colon separates the name, so "items:[string:item]" gives the name "items"
        // and leaves "[string:item]" to be taken apart below, with string as the type and item as
        // the item element.
        const qsizetype colon = word.indexOf(QLatin1Char(':'));
        // Rejects a missing colon, an empty name, and anything that follows "...", which has to be
        // the last word.
        if (colon <= 0 || *partial) bad(QStringLiteral("\"%1\" is not name:Type").arg(word));
        Field f{word.left(colon), {}, {}};
        QString type = word.mid(colon + 1);
        if (type.startsWith(QLatin1Char('[')) && type.endsWith(QLatin1Char(']'))) {
            const QStringList parts = type.mid(1, type.size() - 2).split(QLatin1Char(':'));
            if (parts.size() != 2) bad(QStringLiteral("\"%1\" is not [Type:item]").arg(word));
            type = parts[0];
            f.inlineItem = parts[1];
        }
        f.type = resolve(type, contextNs);
        result.push_back(f);
    }
    return result;
}

std::vector<RemotableType> TypeFamily::types() const { return types_; }

void TypeFamily::registerTypes() const
{
    for (const RemotableType& type : types_) RemotableTypeRegistry::instance().registerType(type);
}

Interface buildInterface(const InterfaceDecl& decl, const TypeFamily& family, const ParameterRule& parameterRule,
                         const ResultRule& resultRule)
{
    Interface interface;
    interface.name = QString::fromUtf8(decl.name);
    interface.guid = QUuid(QString::fromLatin1(decl.guid));
    // QUuid turns text it cannot parse into a null value, so a mistyped GUID stops here.
    if (interface.guid.isNull()) bad(QStringLiteral("%1: bad GUID").arg(interface.name));
    interface.ns = decl.ns;
    interface.encoding = decl.encoding ? QString::fromUtf8(decl.encoding) : QString();
    interface.soapActionPattern = decl.soapAction;
    interface.style = decl.style;
    const QStringList procedures = words(decl.procedures);
    const QStringList names = words(decl.operations);
    // Signatures are looked up by operation name below, so a misspelt one would otherwise be
    // ignored without notice.
    for (const SignatureDecl& s : decl.signatures)
        if (!names.contains(QString::fromUtf8(s.name)))
            bad(QStringLiteral("%1 has no operation %2").arg(interface.name, s.name));
    for (const QString& name : names) {
        Operation op;
        op.name = name;
        op.kind = procedures.contains(name) ? CallKind::Procedure : CallKind::Function;
        // The default parameters apply only when no signature matches. A matching one replaces the
        // whole entry, so its null parameters mean undeclared, not the default; if several match,
        // the last wins.
        SignatureDecl signature{nullptr, decl.defaultParameters, nullptr};
        for (const SignatureDecl& s : decl.signatures)
            if (name == QLatin1String(s.name)) signature = s;
        op.parametersDeclared = false;
        if (signature.parameters) {
            bool partial = false;
            for (const TypeFamily::Field& f : family.fields(signature.parameters, QString(), &partial))
                op.parameters.push_back(parameterRule(f.name, f.type));
            op.parametersDeclared = !partial;
        }
        if (signature.result) op.returnType = family.resolve(QString::fromUtf8(signature.result));
        // Runs after returnType is set, so the rule can read it, and also for functions whose
        // result is undeclared. Procedures skip it.
        if (op.kind == CallKind::Function) resultRule(op);
        interface.operations.push_back(op);
    }
    return interface;
}

}  // namespace services
