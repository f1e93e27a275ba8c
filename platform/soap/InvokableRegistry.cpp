/*
 * Keeps the process's invokable interfaces in one list and answers lookups by name.
 * registerInterface looks the name up first and appends a deep copy when it is new; the lookups
 * scan in stored order and hand out pointers into the vectors they scan. A pointer from the
 * registry holds until the next new registration or clear(), as either can move or destroy the
 * entries.
 */
#include "InvokableRegistry.h"
#include "OwnedText.h"
#include "SoapErrors.h"

namespace soap {

namespace {

TypeRef owned(const TypeRef& ref) { return {soap::owned(ref.ns), soap::owned(ref.name)}; }

Interface owned(const Interface& interface)
{
    // The plain copy brings over the guid, style, flags and lists, but its strings still share the
    // caller's text, so they are replaced below; a QString added to these structs needs a line
    // here too.
    Interface copy = interface;
    copy.name = soap::owned(interface.name);
    copy.ns = soap::owned(interface.ns);
    copy.encoding = soap::owned(interface.encoding);
    copy.soapActionPattern = soap::owned(interface.soapActionPattern);
    for (Operation& operation : copy.operations) {
        operation.name = soap::owned(operation.name);
        operation.returnType = owned(operation.returnType);
        operation.returnElement = soap::owned(operation.returnElement);
        operation.returnNamespace = soap::owned(operation.returnNamespace);
        for (Parameter& parameter : operation.parameters) {
            parameter.name = soap::owned(parameter.name);
            parameter.type = owned(parameter.type);
            parameter.elementNamespace = soap::owned(parameter.elementNamespace);
            parameter.arrayItemName = soap::owned(parameter.arrayItemName);
        }
    }
    return copy;
}

}  // namespace

const Parameter* Operation::parameter(const QString& name) const
{
    for (const Parameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

QString Interface::soapAction(const QString& operation) const
{
    QString action = soapActionPattern;
    // With the pattern "urn:x#%operationName%" and the operation Add this gives "urn:x#Add"; an
    // empty pattern stays empty.
    return action.replace(QLatin1String("%operationName%"), operation);
}

const Operation* Interface::operation(const QString& name) const
{
    for (const Operation& op : operations)
        if (op.name == name) return &op;
    return nullptr;
}

InvokableRegistry& InvokableRegistry::instance()
{
    static InvokableRegistry registry;
    return registry;
}

void InvokableRegistry::registerInterface(const Interface& interface)
{
    if (const Interface* known = find(interface.name)) {
        if (*known == interface) return;
        throw RegistrationConflict(
            QStringLiteral("the interface %1 is registered twice with different content").arg(interface.name).toStdString());
    }
    interfaces_.push_back(owned(interface));
}

const Interface* InvokableRegistry::find(const QString& name) const
{
    for (const Interface& interface : interfaces_)
        if (interface.name == name) return &interface;
    return nullptr;
}

}  // namespace soap
