#pragma once
#include "InvokableRegistry.h"
#include <QByteArray>

namespace soap {

// The WSDL 1.1 document of an interface: one XML Schema per namespace with
// every type its operations reach (what the registration leaves undeclared
// is open content, said so in an annotation), the messages, the port type,
// a SOAP 1.1 binding as registered (document/literal or RPC/encoded) and,
// when `endpoint` is given, the service's port.
//
// The interface's own schema also declares, for an RPC interface, the body's
// operation element with its (unqualified) accessors, so a request can be
// validated against the description whatever its style.
QByteArray writeDescription(const Interface& interface, const QString& endpoint = QString());

}  // namespace soap
