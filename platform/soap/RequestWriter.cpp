/*
 * Turns an operation's argument values into a SOAP 1.1 envelope, checking them against the
 * registered types as it goes. writeRequest sets an EnvelopeWriter on the request's byte array;
 * write() opens Envelope, Body and the operation element and sends the parameters through
 * writeParameter to writeValue, which recurses through arrays and records down to writeText or
 * writeNil. The path passed along, such as Add.list[1].id, names the spot in error messages. A
 * refusal can be thrown with the envelope half written, but the exception then leaves writeRequest
 * and the partial text is discarded.
 */
#include "RequestWriter.h"
#include "SoapErrors.h"
#include "SoapNames.h"
#include "XsdScalars.h"
#include <QXmlStreamWriter>

namespace soap {

namespace {

using Kind = ArgumentValue::Kind;

// Does not return, so the checks that call it need no else: the code after them can rely on the
// condition.
[[noreturn]] void fail(const QString& message) { throw ArgumentError(message.toStdString()); }

// XML cannot carry most control characters (the writer would drop them without a
// word), and the others are no part of a value a service expects: refused, named.
// Tab, line feed and carriage return are text.
void checkCharacters(const QString& text, const QString& path)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const bool control = (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || (u >= 0x7f && u <= 0x9f);
        // A high surrogate must be followed by a low one. U+1F600 arrives as D83D DE00: D83D
        // passes with DE00 behind it, while a lone half of either sort is refused.
        const bool surrogate = text[i].isSurrogate() &&
                               !(text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate());
        if (control || surrogate || u == 0xfffe || u == 0xffff)
            fail(QStringLiteral("%1: a value cannot hold the control character U+%2")
                     .arg(path, QString::number(u, 16).rightJustified(4, QLatin1Char('0')).toUpper()));
        // Steps over the low half of a pair just accepted; looked at by itself it would count as a
        // lone surrogate and be refused.
        if (text[i].isHighSurrogate()) ++i;
    }
}

class EnvelopeWriter {
public:
    EnvelopeWriter(const Interface& interface, QByteArray& out) : interface_(interface), xml_(&out)
    {
        rpc_ = interface.style == InvokeStyle::Rpc;
    }

    void write(const Operation& operation, const Arguments& arguments)
    {
        // Names are checked before anything is written, since the loop over the declared
        // parameters below would pass over an unknown one in silence.
        for (const auto& [name, value] : arguments)
            if (!operation.parameter(name))
                fail(operation.parametersDeclared
                         ? QStringLiteral("%1 has no parameter %2").arg(operation.name, name)
                         : QStringLiteral("%1: the parameter %2 is not declared (only the first %3 are)")
                               .arg(operation.name, name)
                               .arg(operation.parameters.size()));
        xml_.setAutoFormatting(true);
        xml_.writeStartDocument();
        // Declared with no element open, these prefixes land on Envelope, the next element
        // started. RPC needs xsd as well, because type names go out as plain attribute text such
        // as "xsd:int", which the writer does not resolve.
        xml_.writeNamespace(ns::Envelope, QStringLiteral("soap"));
        xml_.writeNamespace(ns::Xsi, QStringLiteral("xsi"));
        if (rpc_) {
            xml_.writeNamespace(ns::Xsd, QStringLiteral("xsd"));
            xml_.writeNamespace(ns::Encoding, QStringLiteral("soapenc"));
        }
        xml_.writeStartElement(ns::Envelope, QStringLiteral("Envelope"));
        xml_.writeStartElement(ns::Envelope, QStringLiteral("Body"));
        if (rpc_) xml_.writeAttribute(ns::Envelope, QStringLiteral("encodingStyle"), ns::Encoding);
        // Body's start tag is still open here, so tns is declared on Body and covers the operation
        // element and its content; without it the writer would make up a prefix.
        xml_.writeNamespace(interface_.ns, QStringLiteral("tns"));
        xml_.writeStartElement(interface_.ns, operation.name);
        for (const Parameter& parameter : operation.parameters) writeParameter(operation, parameter, arguments);
        xml_.writeEndElement();
        xml_.writeEndElement();
        xml_.writeEndElement();
        xml_.writeEndDocument();
    }

private:
    void writeParameter(const Operation& operation, const Parameter& parameter, const Arguments& arguments)
    {
        const ArgumentValue* value = nullptr;
        // No early exit: when a name is given twice, the last value wins.
        for (const auto& [name, v] : arguments)
            if (name == parameter.name) value = &v;
        const QString path = operation.name + QLatin1Char('.') + parameter.name;
        // RPC accessors are unqualified; document ones are in the interface's namespace.
        const bool qualified = !rpc_ && !(parameter.flags & ElementFlag::Unqualified);
        const QString elementNs = qualified ? interface_.ns : QString();
        if (!value) {
            // Nillable is tested before optional, so an absent parameter with both flags is sent
            // as an explicit nil, not left out.
            if (parameter.flags & ElementFlag::Nillable) {
                writeNil(elementNs, parameter.name);
                return;
            }
            if (parameter.flags & ElementFlag::Optional) return;
            fail(QStringLiteral("%1 needs a value").arg(path));
        }
        // Checked here because writeValue accepts nil for whatever type it gets; record members
        // and array items carry no such flag and may be nil.
        if (value->kind == Kind::Nil && !(parameter.flags & ElementFlag::Nillable))
            fail(QStringLiteral("%1 cannot be nil").arg(path));
        writeValue(elementNs, parameter.name, parameter.type, *value, path);
    }

    void writeNil(const QString& elementNs, const QString& name)
    {
        xml_.writeStartElement(elementNs, name);
        xml_.writeAttribute(ns::Xsi, QStringLiteral("nil"), QStringLiteral("true"));
        xml_.writeEndElement();
    }

    // xsi:type on RPC accessors, as section-5 encoding carries it.
    void writeTypeAttribute(const TypeRef& type)
    {
        if (!rpc_ || !type.declared()) return;
        if (type.ns == ns::Xsd) {
            xml_.writeAttribute(ns::Xsi, QStringLiteral("type"), QStringLiteral("xsd:") + type.name);
            return;
        }
        // Must run while the element's start tag is open, as this declares t on that very element.
        // A nested element declares t again for its own type's namespace.
        xml_.writeNamespace(type.ns, QStringLiteral("t"));
        xml_.writeAttribute(ns::Xsi, QStringLiteral("type"), QStringLiteral("t:") + type.name);
    }

    void writeText(const QString& elementNs, const QString& name, const TypeRef& type, const QString& text,
                   const QString& path)
    {
        checkCharacters(text, path);
        xml_.writeStartElement(elementNs, name);
        writeTypeAttribute(type);
        xml_.writeCharacters(text);
        xml_.writeEndElement();
    }

    void writeValue(const QString& elementNs, const QString& name, const TypeRef& type, const ArgumentValue& value,
                    const QString& path)
    {
        if (value.kind == Kind::Nil) {
            writeNil(elementNs, name);
            return;
        }
        // Schema scalars and undeclared types are settled without the registry. An undeclared type
        // gives nothing to check against, so its text passes with the character check alone.
        if (!type.declared() || type.ns == ns::Xsd) {
            if (value.kind != Kind::Text) fail(QStringLiteral("%1 takes a single value").arg(path));
            if (type.declared() && !isXsdLexical(type.name, value.text))
                fail(QStringLiteral("%1: \"%2\" is not a valid %3").arg(path, value.text, type.name));
            writeText(elementNs, name, type, value.text, path);
            return;
        }
        const RemotableType* registered = RemotableTypeRegistry::instance().find(type);
        // A logic_error, not an ArgumentError: the registration refers to a type it lacks, which
        // no other argument value can cure.
        if (!registered)
            throw std::logic_error(
                QStringLiteral("%1: the type %2 of %3 is not registered").arg(path, type.name, type.ns).toStdString());
        // There is no default; a new TypeKind without a case would drop its value from the message
        // without an error.
        switch (registered->kind) {
        case TypeKind::Enumeration:
            if (value.kind != Kind::Text) fail(QStringLiteral("%1 takes one value of %2").arg(path, type.name));
            if (registered->valuesDeclared && !registered->values.contains(value.text))
                fail(QStringLiteral("%1: %2 has no value \"%3\" (%4)")
                         .arg(path, type.name, value.text, registered->values.join(QStringLiteral(", "))));
            writeText(elementNs, name, type, value.text, path);
            return;
        case TypeKind::Simple:
            if (value.kind != Kind::Text) fail(QStringLiteral("%1 takes a single value").arg(path));
            // The text is checked against the base type, while writeText is given the simple
            // type's own name for xsi:type.
            if (!isXsdLexical(registered->itemType.name, value.text))
                fail(QStringLiteral("%1: \"%2\" is not a valid %3").arg(path, value.text, registered->itemType.name));
            writeText(elementNs, name, type, value.text, path);
            return;
        case TypeKind::Array:
            writeArray(elementNs, name, *registered, value, path);
            return;
        case TypeKind::Complex:
            writeRecord(elementNs, name, *registered, value, path);
            return;
        }
    }

    void writeArray(const QString& elementNs, const QString& name, const RemotableType& array,
                    const ArgumentValue& value, const QString& path)
    {
        if (value.kind != Kind::Array) fail(QStringLiteral("%1 takes a list (%1[0]=...)").arg(path));
        xml_.writeStartElement(elementNs, name);
        writeTypeAttribute(array.ref());
        // Without an item element the items are named after their type: an array of xsd:int gets
        // items called int. They go in the array type's namespace, and an empty list leaves an
        // empty element.
        const QString itemName = array.itemElement.isEmpty() ? array.itemType.name : array.itemElement;
        for (size_t i = 0; i < value.items.size(); ++i)
            writeValue(array.ns, itemName, array.itemType, value.items[i], path + QStringLiteral("[%1]").arg(i));
        xml_.writeEndElement();
    }

    // A member Tags with the item element string and two items becomes one Tags element holding
    // two string elements, all in the record's namespace. The wrapper gets no xsi:type, as an
    // inline array has no named type.
    void writeInlineArray(const QString& elementNs, const Member& member, const ArgumentValue& value,
                          const QString& path)
    {
        if (value.kind != Kind::Array) fail(QStringLiteral("%1 takes a list (%1[0]=...)").arg(path));
        xml_.writeStartElement(elementNs, member.name);
        for (size_t i = 0; i < value.items.size(); ++i)
            writeValue(elementNs, member.itemElement, member.type, value.items[i], path + QStringLiteral("[%1]").arg(i));
        xml_.writeEndElement();
    }

    void writeRecord(const QString& elementNs, const QString& name, const RemotableType& record,
                     const ArgumentValue& value, const QString& path)
    {
        // An empty text passes for a record of any sort and gives an empty element.
        if (value.kind == Kind::Text && !value.text.isEmpty() && !record.anyContent)
            fail(QStringLiteral("%1 is a record of %2: give its members (%1.member=...)").arg(path, record.name));
        if (value.kind == Kind::Array) fail(QStringLiteral("%1 is a record, not a list").arg(path));
        for (const auto& [field, v] : value.fields) {
            bool known = false;
            for (const Member& m : record.members) known = known || m.name == field;
            if (!known)
                fail(record.membersDeclared ? QStringLiteral("%1: %2 has no member %3").arg(path, record.name, field)
                                            : QStringLiteral("%1: the members of %2 are not declared (%3)")
                                                  .arg(path, record.name, field));
        }
        xml_.writeStartElement(elementNs, name);
        writeTypeAttribute(record.ref());
        if (value.kind == Kind::Text) {
            checkCharacters(value.text, path);
            xml_.writeCharacters(value.text);
        }
        // Members go in the registered order, whatever order they were given in.
        for (const Member& m : record.members) {
            // A member with no field given is left out, without an error.
            for (const auto& [field, v] : value.fields) {
                if (field != m.name) continue;
                const QString memberPath = path + QLatin1Char('.') + field;
                // For an inline array m.type is the item type, so a list must not reach
                // writeValue. Nil may: it is written before the type is looked at.
                if (m.inlineArray && v.kind != Kind::Nil)
                    writeInlineArray(record.ns, m, v, memberPath);
                else
                    writeValue(record.ns, m.name, m.type, v, memberPath);
            }
        }
        xml_.writeEndElement();
    }

    const Interface& interface_;
    QXmlStreamWriter xml_;
    bool rpc_ = false;
};

}  // namespace

Request writeRequest(const Interface& interface, const Operation& operation, const Arguments& arguments)
{
    Request request;
    request.soapAction = interface.soapAction(operation.name);
    EnvelopeWriter(interface, request.envelope).write(operation, arguments);
    return request;
}

}  // namespace soap
