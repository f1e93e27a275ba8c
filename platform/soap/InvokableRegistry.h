#pragma once
#include "RemotableTypeRegistry.h"
#include <QFlags>
#include <QString>
#include <QUuid>
#include <vector>

namespace soap {

// The XML Schema properties of a parameter or return element.
enum class ElementFlag { Optional = 1, Nillable = 2, Unqualified = 4 };
Q_DECLARE_FLAGS(ElementFlags, ElementFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ElementFlags)

// A parameter. elementNamespace is the namespace of the element's content
// (a record's members, an array's items, an enumeration's or stream's type);
// the element itself is in the interface's namespace unless unqualified.
struct Parameter {
    QString name;
    TypeRef type;
    QString elementNamespace;
    QString arrayItemName;
    ElementFlags flags;
    bool operator==(const Parameter&) const = default;
};

enum class CallKind { Function, Procedure };

struct Operation {
    QString name;
    CallKind kind = CallKind::Function;
    // The parameters in order; when parametersDeclared is false the list is
    // the known head of a longer one (or empty).
    std::vector<Parameter> parameters;
    bool parametersDeclared = true;
    // Functions: the result's type (undeclared when unknown) and element.
    TypeRef returnType;
    QString returnElement;  // empty: the runtime's default, "return"
    QString returnNamespace;
    ElementFlags returnFlags;

    QString returnElementName() const { return returnElement.isEmpty() ? QStringLiteral("return") : returnElement; }
    const Parameter* parameter(const QString& name) const;
    bool operator==(const Operation&) const = default;
};

// RPC (the runtime's default, section-5 encoded) or document/literal.
enum class InvokeStyle { Rpc, Document };

struct Interface {
    QString name;
    QUuid guid;
    QString ns;
    QString encoding;            // the messages' character set; empty when not given
    QString soapActionPattern;   // "%operationName%" stands for the operation; empty: none
    InvokeStyle style = InvokeStyle::Rpc;
    std::vector<Operation> operations;  // slot order

    QString soapAction(const QString& operation) const;
    const Operation* operation(const QString& name) const;
    bool operator==(const Interface&) const = default;
};

// The process's invokable interfaces, by name, in registration order.
class InvokableRegistry {
public:
    static InvokableRegistry& instance();

    // Same content under the same name is one entry; other content throws
    // RegistrationConflict and keeps the first.
    void registerInterface(const Interface& interface);

    const Interface* find(const QString& name) const;
    const std::vector<Interface>& interfaces() const { return interfaces_; }
    void clear() { interfaces_.clear(); }

private:
    std::vector<Interface> interfaces_;
};

}  // namespace soap
