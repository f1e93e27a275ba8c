/*
 * Writes the WSDL description of an interface: a schema per namespace, then messages, port type,
 * binding and, if there is an endpoint, a service. Constructing Description walks the operations'
 * types and fills prefixes_, reached_ and order_; write() then only reads them, because the
 * prefixes have to be known before the first element goes out. The sections refer to one another
 * by name through the tns prefix, so names built in one must match those built in another. rpc_
 * switches messages, bodies and element qualification between the encoded and the literal form.
 */
#include "DescriptionWriter.h"
#include "SoapNames.h"
#include <QMap>
#include <QXmlStreamWriter>
#include <set>
#include <stdexcept>

namespace soap {

namespace {

// Keeps a reference to the interface and writes into the caller's byte array, so both must outlive
// it. write() produces a whole document and is meant to be called once.
class Description {
public:
    Description(const Interface& interface, QByteArray& out) : interface_(interface), xml_(&out)
    {
        rpc_ = interface.style == InvokeStyle::Rpc;
        // Entered before any type is reached, so the interface's namespace gets tns rather than a
        // numbered prefix. It also guarantees a schema for that namespace, which the operation
        // elements need even when no type lives there.
        prefixes_.insert(interface.ns, QStringLiteral("tns"));
        for (const Operation& op : interface.operations) {
            for (const Parameter& p : op.parameters) reach(p.type);
            if (op.kind == CallKind::Function) reach(op.returnType);
        }
    }

    void write(const QString& endpoint)
    {
        xml_.setAutoFormatting(true);
        xml_.writeStartDocument();
        // Namespaces written before the first element are declared on that element, here
        // definitions. The prefixes also occur inside attribute values such as type="xs:string",
        // which the stream writer does not recognise as namespace uses, so they have to be
        // declared by hand.
        xml_.writeNamespace(ns::Wsdl, QStringLiteral("wsdl"));
        xml_.writeNamespace(ns::WsdlSoap, QStringLiteral("soap"));
        xml_.writeNamespace(ns::Xsd, QStringLiteral("xs"));
        for (auto it = prefixes_.cbegin(); it != prefixes_.cend(); ++it) xml_.writeNamespace(it.key(), it.value());
        xml_.writeStartElement(ns::Wsdl, QStringLiteral("definitions"));
        xml_.writeAttribute(QStringLiteral("name"), interface_.name + QStringLiteral("service"));
        xml_.writeAttribute(QStringLiteral("targetNamespace"), interface_.ns);
        documentation(QStringLiteral("GUID %1").arg(interface_.guid.toString(QUuid::WithBraces).toUpper()));
        xml_.writeStartElement(ns::Wsdl, QStringLiteral("types"));
        // One schema for each collected namespace, in the map's key order.
        for (auto it = prefixes_.cbegin(); it != prefixes_.cend(); ++it) writeSchema(it.key());
        xml_.writeEndElement();
        writeMessages();
        writePortType();
        writeBinding();
        // Without an endpoint the description stops after the binding: it tells how to call the
        // interface but not where.
        if (!endpoint.isEmpty()) {
            xml_.writeStartElement(ns::Wsdl, QStringLiteral("service"));
            xml_.writeAttribute(QStringLiteral("name"), interface_.name + QStringLiteral("service"));
            xml_.writeStartElement(ns::Wsdl, QStringLiteral("port"));
            xml_.writeAttribute(QStringLiteral("name"), interface_.name + QStringLiteral("Port"));
            xml_.writeAttribute(QStringLiteral("binding"), QStringLiteral("tns:") + interface_.name + QStringLiteral("binding"));
            // Attributes written after writeEmptyElement() still go onto that element and it needs
            // no end call, so the two ends below close port and service.
            xml_.writeEmptyElement(ns::WsdlSoap, QStringLiteral("address"));
            xml_.writeAttribute(QStringLiteral("location"), endpoint);
            xml_.writeEndElement();
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
        xml_.writeEndDocument();
    }

private:
    // Collects the registered types a reference leads to, and a prefix per namespace.
    void reach(const TypeRef& type)
    {
        // Undeclared types and the XML Schema built-ins need no definition of their own, so the
        // walk ends at them.
        if (!type.declared() || type.ns == ns::Xsd) return;
        const RemotableType* registered = RemotableTypeRegistry::instance().find(type);
        // This is raised while the constructor runs, before anything is written to the output.
        if (!registered)
            throw std::logic_error(QStringLiteral("the type %1 of %2 is used by %3 but not registered")
                                       .arg(type.name, type.ns, interface_.name)
                                       .toStdString());
        // The insertion doubles as the visited test. A type that contains itself, directly or
        // through others, stops here instead of recursing without end. Types are told apart by the
        // address the registry returns.
        if (!reached_.insert(registered).second) return;
        // tns already counts as one entry, so the first foreign namespace becomes q1 and the next
        // q2. Entries are not removed, which keeps the numbers unique.
        if (!prefixes_.contains(type.ns)) prefixes_.insert(type.ns, QStringLiteral("q%1").arg(prefixes_.size()));
        // A type is listed before the types it uses; XML Schema allows such forward references.
        order_.push_back(registered);
        for (const Member& m : registered->members) reach(m.type);
        // The item type is the element type of an array or the base of a simple type.
        reach(registered->itemType);
    }

    // The name as it appears in attribute values. Types outside XML Schema must have gone through
    // reach() first, because their prefix comes from prefixes_; an undeclared type is described as
    // xs:anyType.
    QString qname(const TypeRef& type) const
    {
        if (!type.declared()) return QStringLiteral("xs:anyType");
        if (type.ns == ns::Xsd) return QStringLiteral("xs:") + type.name;
        return prefixes_.value(type.ns) + QLatin1Char(':') + type.name;
    }

    void documentation(const QString& text)
    {
        xml_.writeStartElement(ns::Wsdl, QStringLiteral("documentation"));
        xml_.writeCharacters(text);
        xml_.writeEndElement();
    }

    // XML Schema wants an annotation ahead of its parent's other content, so call this right after
    // the parent is started.
    void annotation(const QString& text)
    {
        xml_.writeStartElement(ns::Xsd, QStringLiteral("annotation"));
        xml_.writeStartElement(ns::Xsd, QStringLiteral("documentation"));
        xml_.writeCharacters(text);
        xml_.writeEndElement();
        xml_.writeEndElement();
    }

    // Content the registration does not declare: any elements, checked where known.
    void openContent()
    {
        xml_.writeEmptyElement(ns::Xsd, QStringLiteral("any"));
        xml_.writeAttribute(QStringLiteral("namespace"), QStringLiteral("##any"));
        xml_.writeAttribute(QStringLiteral("processContents"), QStringLiteral("lax"));
        xml_.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        xml_.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
    }

    // Attributes are written only where they depart from the schema's defaults: without them an
    // element occurs exactly once, may not be nil and is qualified. Optional together with
    // repeated therefore means any number, including none.
    void element(const QString& name, const TypeRef& type, bool optional, bool nillable, bool unqualified,
                 bool repeated = false)
    {
        xml_.writeEmptyElement(ns::Xsd, QStringLiteral("element"));
        xml_.writeAttribute(QStringLiteral("name"), name);
        xml_.writeAttribute(QStringLiteral("type"), qname(type));
        if (optional) xml_.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        if (repeated) xml_.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
        if (nillable) xml_.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
        if (unqualified) xml_.writeAttribute(QStringLiteral("form"), QStringLiteral("unqualified"));
    }

    void writeSchema(const QString& targetNs)
    {
        xml_.writeStartElement(ns::Xsd, QStringLiteral("schema"));
        xml_.writeAttribute(QStringLiteral("targetNamespace"), targetNs);
        // This default is why element() writes a form only for unqualified elements.
        xml_.writeAttribute(QStringLiteral("elementFormDefault"), QStringLiteral("qualified"));
        // Each schema imports the other collected namespaces, whether it uses them or not. The
        // imports must precede the definitions, and they need no location because the schemas
        // stand side by side in the same types section.
        for (auto it = prefixes_.cbegin(); it != prefixes_.cend(); ++it) {
            if (it.key() == targetNs) continue;
            xml_.writeEmptyElement(ns::Xsd, QStringLiteral("import"));
            xml_.writeAttribute(QStringLiteral("namespace"), it.key());
        }
        for (const RemotableType* type : order_)
            if (type->ns == targetNs) writeType(*type);
        // Operation elements belong to the interface's namespace alone, where the messages look
        // them up as tns names.
        if (targetNs == interface_.ns)
            for (const Operation& op : interface_.operations) writeOperationElements(op);
        xml_.writeEndElement();
    }

    void writeType(const RemotableType& type)
    {
        switch (type.kind) {
        case TypeKind::Enumeration:
            xml_.writeStartElement(ns::Xsd, QStringLiteral("simpleType"));
            xml_.writeAttribute(QStringLiteral("name"), type.name);
            // With a count of 5 the note reads "5 values, not declared here".
            if (!type.valuesDeclared)
                annotation(QStringLiteral("%1 values, not declared here").arg(type.valueCount));
            xml_.writeStartElement(ns::Xsd, QStringLiteral("restriction"));
            xml_.writeAttribute(QStringLiteral("base"), QStringLiteral("xs:string"));
            for (const QString& value : type.values) {
                xml_.writeEmptyElement(ns::Xsd, QStringLiteral("enumeration"));
                xml_.writeAttribute(QStringLiteral("value"), value);
            }
            xml_.writeEndElement();
            xml_.writeEndElement();
            return;
        case TypeKind::Simple:
            xml_.writeStartElement(ns::Xsd, QStringLiteral("simpleType"));
            xml_.writeAttribute(QStringLiteral("name"), type.name);
            xml_.writeEmptyElement(ns::Xsd, QStringLiteral("restriction"));
            xml_.writeAttribute(QStringLiteral("base"), qname(type.itemType));
            xml_.writeEndElement();
            return;
        case TypeKind::Array:
            xml_.writeStartElement(ns::Xsd, QStringLiteral("complexType"));
            xml_.writeAttribute(QStringLiteral("name"), type.name);
            nameNote(type);
            xml_.writeStartElement(ns::Xsd, QStringLiteral("sequence"));
            // Without an element name of its own an item is named after its type, so items of
            // xs:int become elements called "int".
            element(type.itemElement.isEmpty() ? type.itemType.name : type.itemElement, type.itemType, true, true, false,
                    true);
            xml_.writeEndElement();
            // Section-5 arrays carry soapenc:arrayType.
            if (rpc_) anyForeignAttribute();
            xml_.writeEndElement();
            return;
        case TypeKind::Complex:
            xml_.writeStartElement(ns::Xsd, QStringLiteral("complexType"));
            xml_.writeAttribute(QStringLiteral("name"), type.name);
            nameNote(type);
            xml_.writeStartElement(ns::Xsd, QStringLiteral("sequence"));
            // Members are written as elements only when their list is complete and the content is
            // not open. A partial list survives just as text in the note, and the open content
            // lets the remaining members through.
            if (type.anyContent || !type.membersDeclared) {
                if (!type.membersDeclared) annotation(memberNote(type));
                openContent();
            } else {
                for (const Member& m : type.members) writeMember(m);
            }
            xml_.writeEndElement();
            xml_.writeEndElement();
            return;
        }
    }

    // Admits attributes of other namespaces without checking them. Within a complexType it has to
    // follow the sequence, since XML Schema puts attributes after the content.
    void anyForeignAttribute()
    {
        xml_.writeEmptyElement(ns::Xsd, QStringLiteral("anyAttribute"));
        xml_.writeAttribute(QStringLiteral("namespace"), QStringLiteral("##other"));
        xml_.writeAttribute(QStringLiteral("processContents"), QStringLiteral("skip"));
    }

    void nameNote(const RemotableType& type)
    {
        if (!type.nameSuffixDeclared)
            annotation(QStringLiteral("the contract's name is %1 followed by a fixed suffix not declared here").arg(type.name));
    }

    // Builds the note for an incomplete type. With a count of 5 and no known member it gives "5
    // members, not declared here"; with a known string member a and a member b of undeclared type
    // it gives "5 members, declared here only: a:string, b:?". A count of 0 is left out.
    static QString memberNote(const RemotableType& type)
    {
        QString note = type.memberCount > 0 ? QStringLiteral("%1 members, ").arg(type.memberCount) : QString();
        if (type.members.empty()) return note + QStringLiteral("not declared here");
        QStringList known;
        for (const Member& m : type.members) known << m.name + QLatin1Char(':') + (m.type.declared() ? m.type.name : "?");
        return note + QStringLiteral("declared here only: ") + known.join(QStringLiteral(", "));
    }

    void writeMember(const Member& m)
    {
        // A plain member is optional and nillable, so a record may omit it or send it as nil.
        if (!m.inlineArray) {
            element(m.name, m.type, true, true, false);
            return;
        }
        // An inline array has no named type, so its wrapper element gets an anonymous complexType.
        // Here m.type is the type of one item and itemElement the item's name; the wrapper itself
        // may be absent or nil, and it may also be empty.
        xml_.writeStartElement(ns::Xsd, QStringLiteral("element"));
        xml_.writeAttribute(QStringLiteral("name"), m.name);
        xml_.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        xml_.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
        xml_.writeStartElement(ns::Xsd, QStringLiteral("complexType"));
        xml_.writeStartElement(ns::Xsd, QStringLiteral("sequence"));
        element(m.itemElement, m.type, true, true, false, true);
        xml_.writeEndElement();
        xml_.writeEndElement();
        xml_.writeEndElement();
    }

    // The body's elements: document wrappers, or RPC request and response accessors.
    void writeOperationElements(const Operation& op)
    {
        // The request element bears the operation's bare name and the response adds "Response";
        // writeMessages() refers to both by exactly these names in document style.
        xml_.writeStartElement(ns::Xsd, QStringLiteral("element"));
        xml_.writeAttribute(QStringLiteral("name"), op.name);
        xml_.writeStartElement(ns::Xsd, QStringLiteral("complexType"));
        xml_.writeStartElement(ns::Xsd, QStringLiteral("sequence"));
        // The note has to open the sequence, while the open content it explains comes after the
        // declared parameters, where the undeclared ones would follow.
        if (!op.parametersDeclared)
            annotation(op.parameters.empty() ? QStringLiteral("parameters not declared here")
                                             : QStringLiteral("parameters after %1 not declared here").arg(op.parameters.back().name));
        // RPC accessors carry no namespace, so in that style parameters are unqualified whatever
        // their flags say. In document style the flag decides.
        for (const Parameter& p : op.parameters)
            element(p.name, p.type, bool(p.flags & ElementFlag::Optional), bool(p.flags & ElementFlag::Nillable),
                    rpc_ || bool(p.flags & ElementFlag::Unqualified));
        if (!op.parametersDeclared) openContent();
        xml_.writeEndElement();
        xml_.writeEndElement();
        xml_.writeEndElement();

        xml_.writeStartElement(ns::Xsd, QStringLiteral("element"));
        xml_.writeAttribute(QStringLiteral("name"), op.name + QStringLiteral("Response"));
        xml_.writeStartElement(ns::Xsd, QStringLiteral("complexType"));
        xml_.writeStartElement(ns::Xsd, QStringLiteral("sequence"));
        // For an operation that is not a function the sequence stays empty. A function with an
        // undeclared result type still gets its element, typed xs:anyType and preceded by the
        // note.
        if (op.kind == CallKind::Function) {
            if (!op.returnType.declared()) annotation(QStringLiteral("result type not declared here"));
            element(op.returnElementName(), op.returnType, bool(op.returnFlags & ElementFlag::Optional),
                    bool(op.returnFlags & ElementFlag::Nillable), rpc_ || bool(op.returnFlags & ElementFlag::Unqualified));
        }
        xml_.writeEndElement();
        xml_.writeEndElement();
        xml_.writeEndElement();
    }

    // The attribute is "type" for an RPC part and "element" for a document part; the value is a
    // prefixed name in both cases.
    void part(const QString& name, const QString& attribute, const QString& value)
    {
        xml_.writeEmptyElement(ns::Wsdl, QStringLiteral("part"));
        xml_.writeAttribute(QStringLiteral("name"), name);
        xml_.writeAttribute(attribute, value);
    }

    void writeMessages()
    {
        for (const Operation& op : interface_.operations) {
            xml_.writeStartElement(ns::Wsdl, QStringLiteral("message"));
            xml_.writeAttribute(QStringLiteral("name"), op.name + QStringLiteral("Request"));
            // RPC style has one typed part per parameter. Document style has a single part
            // pointing at the wrapper element, which holds the parameters itself.
            if (rpc_) {
                if (!op.parametersDeclared) documentation(QStringLiteral("parts not declared here follow"));
                for (const Parameter& p : op.parameters) part(p.name, QStringLiteral("type"), qname(p.type));
            } else {
                part(QStringLiteral("parameters"), QStringLiteral("element"), QStringLiteral("tns:") + op.name);
            }
            xml_.writeEndElement();
            xml_.writeStartElement(ns::Wsdl, QStringLiteral("message"));
            xml_.writeAttribute(QStringLiteral("name"), op.name + QStringLiteral("Response"));
            // An RPC operation without a result still gets its response message, with no parts in
            // it, because the port type names a response for each operation.
            if (!rpc_)
                part(QStringLiteral("parameters"), QStringLiteral("element"), QStringLiteral("tns:") + op.name + QStringLiteral("Response"));
            else if (op.kind == CallKind::Function)
                part(op.returnElementName(), QStringLiteral("type"), qname(op.returnType));
            xml_.writeEndElement();
        }
    }

    // Each operation has an input and an output, so even one without a result is a request that
    // gets a response. The message names must match those of writeMessages().
    void writePortType()
    {
        xml_.writeStartElement(ns::Wsdl, QStringLiteral("portType"));
        xml_.writeAttribute(QStringLiteral("name"), interface_.name);
        for (const Operation& op : interface_.operations) {
            xml_.writeStartElement(ns::Wsdl, QStringLiteral("operation"));
            xml_.writeAttribute(QStringLiteral("name"), op.name);
            xml_.writeEmptyElement(ns::Wsdl, QStringLiteral("input"));
            xml_.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + op.name + QStringLiteral("Request"));
            xml_.writeEmptyElement(ns::Wsdl, QStringLiteral("output"));
            xml_.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + op.name + QStringLiteral("Response"));
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }

    // Shared by the input and output of an operation. The encoded form has to state the namespace
    // of the call, since RPC parts are given by type; in the literal form the wrapper element
    // brings its own namespace.
    void body()
    {
        xml_.writeEmptyElement(ns::WsdlSoap, QStringLiteral("body"));
        if (rpc_) {
            xml_.writeAttribute(QStringLiteral("use"), QStringLiteral("encoded"));
            xml_.writeAttribute(QStringLiteral("encodingStyle"), ns::Encoding);
            xml_.writeAttribute(QStringLiteral("namespace"), interface_.ns);
        } else {
            xml_.writeAttribute(QStringLiteral("use"), QStringLiteral("literal"));
        }
    }

    // Ties the port type to SOAP over HTTP. The port in write() refers to this binding by the
    // interface's name plus "binding", so the two must change together.
    void writeBinding()
    {
        xml_.writeStartElement(ns::Wsdl, QStringLiteral("binding"));
        xml_.writeAttribute(QStringLiteral("name"), interface_.name + QStringLiteral("binding"));
        xml_.writeAttribute(QStringLiteral("type"), QStringLiteral("tns:") + interface_.name);
        // WSDL expects this SOAP element before the operations it applies to; the style given here
        // is repeated on each of them.
        xml_.writeEmptyElement(ns::WsdlSoap, QStringLiteral("binding"));
        xml_.writeAttribute(QStringLiteral("style"), rpc_ ? QStringLiteral("rpc") : QStringLiteral("document"));
        xml_.writeAttribute(QStringLiteral("transport"), ns::HttpTransport);
        for (const Operation& op : interface_.operations) {
            xml_.writeStartElement(ns::Wsdl, QStringLiteral("operation"));
            xml_.writeAttribute(QStringLiteral("name"), op.name);
            xml_.writeEmptyElement(ns::WsdlSoap, QStringLiteral("operation"));
            xml_.writeAttribute(QStringLiteral("soapAction"), interface_.soapAction(op.name));
            xml_.writeAttribute(QStringLiteral("style"), rpc_ ? QStringLiteral("rpc") : QStringLiteral("document"));
            xml_.writeStartElement(ns::Wsdl, QStringLiteral("input"));
            body();
            xml_.writeEndElement();
            xml_.writeStartElement(ns::Wsdl, QStringLiteral("output"));
            body();
            xml_.writeEndElement();
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }

    const Interface& interface_;
    QXmlStreamWriter xml_;
    bool rpc_ = false;
    QMap<QString, QString> prefixes_;  // namespace → prefix
    // Serves only as the visited test; its order is by address and may differ between runs.
    std::set<const RemotableType*> reached_;
    // Order of discovery, which writeSchema() follows so that the same interface lists its types
    // in the same order each time.
    std::vector<const RemotableType*> order_;
};

}  // namespace

// Returns the finished document as bytes. An empty endpoint leaves out the service section, and a
// type that is used but not registered ends in std::logic_error.
QByteArray writeDescription(const Interface& interface, const QString& endpoint)
{
    QByteArray out;
    Description(interface, out).write(endpoint);
    return out;
}

}  // namespace soap
