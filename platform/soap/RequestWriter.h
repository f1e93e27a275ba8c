#pragma once
#include "InvokableRegistry.h"
#include <QByteArray>
#include <QStringList>
#include <utility>
#include <vector>

namespace soap {

// A value a caller hands to an operation: text (scalars and enumeration
// names), nil, a record (members by name) or an array (items in order).
struct ArgumentValue {
    enum class Kind { Text, Nil, Record, Array };
    Kind kind = Kind::Text;
    QString text;
    std::vector<std::pair<QString, ArgumentValue>> fields;
    std::vector<ArgumentValue> items;
};

// Parameter name → value, in the order given.
using Arguments = std::vector<std::pair<QString, ArgumentValue>>;

// Assignments as a command line gives them: "name=text", "rec.member=text",
// "list[0].member=text", "list[1]=text"; a path alone (no '=') is nil.
// Throws ArgumentError on a malformed path or one that is both text and record.
Arguments parseArguments(const QStringList& assignments);

struct Request {
    QString soapAction;   // the SOAPAction header's value, unquoted
    QByteArray envelope;  // the SOAP 1.1 envelope, UTF-8
};

// The message a caller of `operation` sends: document/literal or RPC/encoded
// as the interface is registered. An absent parameter is nil when nillable,
// left out when optional, and an ArgumentError otherwise; so are names the
// registration does not know and text its type does not accept.
Request writeRequest(const Interface& interface, const Operation& operation, const Arguments& arguments);

}  // namespace soap
