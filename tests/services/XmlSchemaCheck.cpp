/*
 * Cuts the schemas out of a WSDL into separate files and has xmllint validate documents against
 * them. The constructor does the preparation: it assigns file names, completes each schema, writes
 * it, and adds a driver schema that imports them all. It then probes the driver once and keeps any
 * compile error. Every later validation writes its document into the same temporary directory,
 * which lives as long as the object. Trouble with files or with starting xmllint is thrown, while
 * a rejected document is returned as text.
 */
#include "XmlSchemaCheck.h"
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <stdexcept>

namespace {

// Imports must come before the declarations of a schema, hence the place of %IMPORTS%. Header is
// lax, so entries no schema declares pass there. encodingStyle is declared because Body checks its
// attributes strictly.
const char* const kEnvelopeSchema = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
    xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"
    targetNamespace="http://schemas.xmlsoap.org/soap/envelope/">
  %IMPORTS%
  <xs:element name="Envelope">
    <xs:complexType>
      <xs:sequence>
        <xs:element ref="soap:Header" minOccurs="0"/>
        <xs:element ref="soap:Body"/>
      </xs:sequence>
      <xs:anyAttribute namespace="##other" processContents="lax"/>
    </xs:complexType>
  </xs:element>
  <xs:element name="Header">
    <xs:complexType>
      <xs:sequence><xs:any processContents="lax" minOccurs="0" maxOccurs="unbounded"/></xs:sequence>
    </xs:complexType>
  </xs:element>
  <xs:element name="Body">
    <xs:complexType>
      <xs:sequence><xs:any processContents="strict" minOccurs="0" maxOccurs="unbounded"/></xs:sequence>
      <xs:anyAttribute namespace="##any" processContents="strict"/>
    </xs:complexType>
  </xs:element>
  <xs:attribute name="encodingStyle" type="xs:anyURI"/>
</xs:schema>
)";

// A short write throws like a failed open. The file is closed on return, so xmllint, started
// later, reads the full content.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Empty means accepted, so a failure that printed nothing gets a fixed text; otherwise it would
// read as success.
QString runXmllint(const QStringList& arguments)
{
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), arguments);
    // Also false when the program could not be started at all.
    if (!xmllint.waitForFinished(60000)) throw std::runtime_error("xmllint did not run (package libxml2-utils)");
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0) return {};
    const QString said = QString::fromUtf8(xmllint.readAllStandardError());
    return said.isEmpty() ? QStringLiteral("xmllint failed") : said;
}

}  // namespace

SchemaSet::SchemaSet(const QByteArray& wsdl)
{
    // Read without namespace processing: the declarations stay attributes,
    // so a schema cut out of the document can take its parents' along.
    QDomDocument document;
    if (!document.setContent(wsdl, false)) throw std::runtime_error("the WSDL is not well-formed");
    const QDomElement root = document.documentElement();
    const QDomNamedNodeMap rootAttributes = root.attributes();
    // Without namespace processing the prefix is part of the name, so only schemas written with
    // the prefix xs are found.
    const QDomNodeList schemas = document.elementsByTagName(QStringLiteral("xs:schema"));
    // Maps each target namespace to its file. It is filled before anything is written, since a
    // schema may import one that comes later. Target namespaces must be distinct, as each has one
    // file.
    QMap<QString, QString> files;
    for (int i = 0; i < schemas.size(); ++i)
        files.insert(schemas.at(i).toElement().attribute(QStringLiteral("targetNamespace")),
                     dir_.filePath(QStringLiteral("schema%1.xsd").arg(i)));
    if (files.isEmpty()) throw std::runtime_error("the WSDL has no schema");
    for (int i = 0; i < schemas.size(); ++i) {
        QDomElement schema = schemas.at(i).toElement();
        for (int a = 0; a < rootAttributes.size(); ++a) {
            const QDomAttr attribute = rootAttributes.item(a).toAttr();
            // A prefix the schema declares itself keeps its own meaning; only missing ones are
            // taken from the root.
            if (attribute.name().startsWith(QLatin1String("xmlns")) && !schema.hasAttribute(attribute.name()))
                schema.setAttribute(attribute.name(), attribute.value());
        }
        const QDomNodeList imports = schema.elementsByTagName(QStringLiteral("xs:import"));
        for (int j = 0; j < imports.size(); ++j) {
            QDomElement import = imports.at(j).toElement();
            import.setAttribute(QStringLiteral("schemaLocation"), files.value(import.attribute(QStringLiteral("namespace"))));
        }
        // A node belongs to its document, so a deep copy is imported into the new one before it is
        // appended.
        QDomDocument alone;
        alone.appendChild(alone.importNode(schema, true));
        writeFile(files.value(schema.attribute(QStringLiteral("targetNamespace"))), alone.toByteArray());
    }
    QString imports;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        imports += QStringLiteral("<xs:import namespace=\"%1\" schemaLocation=\"%2\"/>\n").arg(it.key(), it.value());
    driver_ = dir_.filePath(QStringLiteral("envelope.xsd"));
    writeFile(driver_, QString::fromLatin1(kEnvelopeSchema).replace(QLatin1String("%IMPORTS%"), imports).toUtf8());
    // A schema that does not compile fails every document; say so once.
    const QString probe = dir_.filePath(QStringLiteral("probe.xml"));
    // No schema declares probe, so xmllint is expected to reject it.
    writeFile(probe, "<probe/>");
    const QString said = runXmllint({QStringLiteral("--noout"), QStringLiteral("--schema"), driver_, probe});
    // The missing declaration is reported only after the schemas compiled, so any other answer is
    // kept as the compile error. It is not thrown: callers ask compiled().
    if (!said.contains(QLatin1String("No matching global declaration"))) compileError_ = said;
}

// Each call overwrites document.xml, so calls on one object must not overlap.
QString SchemaSet::validate(const QByteArray& document) const
{
    const QString path = dir_.filePath(QStringLiteral("document.xml"));
    writeFile(path, document);
    return runXmllint({QStringLiteral("--noout"), QStringLiteral("--schema"), driver_, path});
}
