#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace soap {

// An XML type by namespace and name. Without a namespace it is a type the
// registration could not say, or could only name (written as xs:anyType).
struct TypeRef {
    QString ns;
    QString name;
    bool declared() const { return !name.isEmpty() && !ns.isEmpty(); }
    bool operator==(const TypeRef&) const = default;
};

// XML Schema's own scalar types.
TypeRef xsdType(const char* name);

enum class TypeKind { Complex, Array, Enumeration, Simple };

// One element of a complex type. An array-typed member names its items
// (itemElement); an inline array (no named array type) carries the item
// type in `type` and wraps its items in the member's element.
struct Member {
    QString name;
    TypeRef type;
    QString itemElement;
    bool inlineArray = false;
    bool operator==(const Member&) const = default;
};

struct RemotableType {
    TypeKind kind = TypeKind::Complex;
    QString name;
    QString ns;

    // Complex: members in order. membersDeclared false means the list is
    // partial or empty; memberCount is then the total the contract has, if known.
    std::vector<Member> members;
    bool membersDeclared = true;
    int memberCount = -1;
    // Content that is any XML document (a data set's schema and rows).
    bool anyContent = false;

    // Array: item type and item element. Simple: the base type in itemType.
    TypeRef itemType;
    QString itemElement;

    // Enumeration: values in order; valueCount is the contract's count when
    // the values are not declared.
    QStringList values;
    bool valuesDeclared = true;
    int valueCount = -1;

    // The name lacks a fixed suffix the contract appends (generic wrappers).
    bool nameSuffixDeclared = true;

    TypeRef ref() const { return {ns, name}; }
    bool operator==(const RemotableType&) const = default;
};

// The process's remotable types, by (namespace, name). Text is copied on
// registration, so entries never point into the unit that registered them.
class RemotableTypeRegistry {
public:
    static RemotableTypeRegistry& instance();

    // The same content under the same (namespace, name) is one entry; other
    // content under it throws RegistrationConflict and keeps the first.
    void registerType(const RemotableType& type);

    const RemotableType* find(const TypeRef& ref) const;
    const RemotableType* find(const QString& ns, const QString& name) const { return find(TypeRef{ns, name}); }
    // Registration order.
    const std::vector<RemotableType>& types() const { return types_; }
    void clear();

private:
    std::vector<RemotableType> types_;
    QHash<QString, std::size_t> index_;  // "{namespace}name"
};

}  // namespace soap
