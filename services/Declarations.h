#pragma once
#include "soap/InvokableRegistry.h"
#include "soap/RemotableTypeRegistry.h"
#include <QString>
#include <functional>
#include <span>
#include <vector>

// The bindings are written as tables that read like the contracts they come
// from; these turn the tables into registrations.
//
// A member or parameter list is "name:Type name:Type ...". Type is an XML
// Schema scalar (string, int, long, decimal, boolean, dateTime, unsignedByte,
// base64Binary), a type of the same family (looked up in the declaring
// type's namespace first, then wherever the family has exactly one of that
// name), "Type@path" when the family has several, "?Type" when the contract
// names a type but not which of several it is, "[Type:item]" for an inline
// array with its item element, or "?" when the contract does not say. A
// trailing "..." says the list goes on beyond what is declared.
namespace services {

enum TypeFlag { SuffixNotDeclared = 1, AnyContent = 2 };

struct TypeDecl {
    soap::TypeKind kind;
    const char* path;     // namespace, or a path the family turns into one
    const char* name;
    const char* content;  // members, an array's item type, an enumeration's values; nullptr: not declared
    int count = -1;       // members or values the contract has, when they are not all declared
    int flags = 0;
    const char* itemElement = nullptr;  // arrays whose items are not named after their type
};

// A TypeDecl whose names need not outlive the table (catalogues split at load).
struct Declaration {
    soap::TypeKind kind;
    QString path;
    QString name;
    const char* content;
    int count = -1;
    int flags = 0;
    const char* itemElement = nullptr;
};
std::vector<Declaration> declarations(std::span<const TypeDecl> table);

// Operations in slot order: names as the contract lists them, and the
// signatures it writes out. An operation without a signature has its
// parameters and result undeclared.
struct SignatureDecl {
    const char* name;
    const char* parameters;  // nullptr: not declared
    const char* result;      // nullptr: not declared (or a procedure)
};

class TypeFamily {
public:
    using NamespaceOf = std::function<QString(const QString& path)>;
    TypeFamily(NamespaceOf namespaceOf, const std::vector<Declaration>& declarations);

    std::vector<soap::RemotableType> types() const;
    void registerTypes() const;

    // Resolves a type as a member of a type in `contextNs` (empty: none).
    soap::TypeRef resolve(const QString& text, const QString& contextNs = QString()) const;
    // "name:Type ..." → (name, type, inline item element); `partial` set by a trailing "...".
    struct Field {
        QString name;
        soap::TypeRef type;
        QString inlineItem;
    };
    std::vector<Field> fields(const char* list, const QString& contextNs, bool* partial) const;
    const soap::RemotableType* find(const soap::TypeRef& ref) const;
    QString namespaceOf(const char* path) const { return namespaceOf_(QString::fromUtf8(path)); }

private:
    NamespaceOf namespaceOf_;
    std::vector<soap::RemotableType> types_;
};

// How an interface turns a declared parameter into its registration.
using ParameterRule = std::function<soap::Parameter(const QString& name, const soap::TypeRef& type)>;
// How it registers the result of a function (element name, namespace, flags).
using ResultRule = std::function<void(soap::Operation& operation)>;

struct InterfaceDecl {
    const char* name;
    const char* guid;
    QString ns;
    QString soapAction;      // pattern; empty: none
    soap::InvokeStyle style;
    const char* encoding;    // nullptr: not given
    const char* operations;  // names in slot order
    const char* procedures;  // the names among them that return nothing
    std::span<const SignatureDecl> signatures;
    const char* defaultParameters = nullptr;  // of operations without a signature; nullptr: not declared
};

soap::Interface buildInterface(const InterfaceDecl& decl, const TypeFamily& family, const ParameterRule& parameterRule,
                               const ResultRule& resultRule);

QStringList words(const char* text);

// How many of a kind the contract has against how many the bindings register.
struct CatalogueCount {
    QString what;
    int inContract;
    int registered;
};

}  // namespace services
