/*
 * Shows what the SOAP registry holds: the list of interfaces, one interface or operation, a WSDL
 * description, a filled request envelope, or a report of what is still undeclared. runServices
 * reads the arguments, rejects combinations that don't fit, prints binding failures to the error
 * stream, and then runs one mode. The modes look things up in the shared InvokableRegistry or the
 * services catalogue, build their whole text in memory and pass it to write once. An error while
 * the text is being built therefore leaves the standard output empty.
 */
#include "Commands.h"
#include "Output.h"
#include "db/InstallationSettings.h"
#include "services/ServiceUnits.h"
#include "soap/DescriptionWriter.h"
#include "soap/RequestWriter.h"
#include "soap/Undeclared.h"
#include <QTextStream>
#include <cstdio>
#include <map>

const char* const kServicesUsage =
    "services [--interface I [--wsdl | --operation O [--envelope [name=value | name.member=value | "
    "name[0]=value | name ...]]]] | --missing";

namespace {

using namespace soap;

// Gives the words in a fixed order, separated by spaces, or an empty text when no flag is set.
// Callers test the flags first, so that no empty entry lands between their "; " separators.
QString flagText(ElementFlags flags)
{
    QStringList names;
    if (flags & ElementFlag::Optional) names << QStringLiteral("optional");
    if (flags & ElementFlag::Nillable) names << QStringLiteral("nillable");
    if (flags & ElementFlag::Unqualified) names << QStringLiteral("unqualified");
    return names.join(QLatin1Char(' '));
}

// Tells apart three states: a declared type shows its name, a name without a known namespace says
// so, and a type without even a name is "(not declared)".
QString typeText(const TypeRef& type)
{
    if (type.declared()) return type.name;
    return type.name.isEmpty() ? QStringLiteral("(not declared)") : type.name + QStringLiteral(" (namespace not declared)");
}

// Builds the one-line signature used by both the interface listing and --operation. An optional
// parameter id of type int, with no namespace or item name, comes out as "id: int [optional]"; the
// brackets are left out when there is nothing to put in them.
QString operationText(const Operation& op)
{
    QStringList parameters;
    for (const Parameter& p : op.parameters) {
        QStringList details;
        if (!p.elementNamespace.isEmpty()) details << p.elementNamespace;
        if (!p.arrayItemName.isEmpty()) details << QStringLiteral("items ") + p.arrayItemName;
        if (p.flags) details << flagText(p.flags);
        parameters << p.name + QStringLiteral(": ") + typeText(p.type) +
                          (details.isEmpty() ? QString() : QStringLiteral(" [") + details.join(QStringLiteral("; ")) + QLatin1Char(']'));
    }
    // Added after the parameters that are known, so that an incomplete list, or an empty one,
    // doesn't read as the full signature.
    if (!op.parametersDeclared) parameters << QStringLiteral("... (not declared)");
    QString text = op.name + QLatin1Char('(') + parameters.join(QStringLiteral(", ")) + QLatin1Char(')');
    // A procedure has no result, so it leaves before the return fields are read.
    if (op.kind == CallKind::Procedure) return text + QStringLiteral(" procedure");
    // Unlike a parameter's, these brackets are always printed, because the name of the return
    // element is in the list from the start.
    QStringList result{op.returnElementName()};
    if (!op.returnNamespace.isEmpty()) result << op.returnNamespace;
    if (op.returnFlags) result << flagText(op.returnFlags);
    return text + QStringLiteral(" -> ") + typeText(op.returnType) + QStringLiteral(" [") + result.join(QStringLiteral("; ")) +
           QLatin1Char(']');
}

// Returns a reference to the registry's own entry, not a copy. An unknown name is the user's
// mistake, hence a UsageError rather than a null for each caller to test.
const Interface& interfaceNamed(const QString& name)
{
    const Interface* found = InvokableRegistry::instance().find(name);
    if (!found) throw UsageError(QStringLiteral("no interface %1 (run \"services\" for the list)").arg(name).toStdString());
    return *found;
}

// Opens, fills and commits the standard output in one go, so a failed write is thrown before the
// command can return success.
void write(const QByteArray& bytes)
{
    const std::unique_ptr<Output> out = Output::standardOutput();
    out->put(bytes);
    out->commit();
}

// The header a caller sends beside the envelope, in a processing instruction
// after the XML declaration: the output stays one XML document, and the action
// stays as it is whatever it holds ("--" of a punycode host cannot stand in a comment).
QByteArray withSoapAction(const Request& request)
{
    // "?>" ends a processing instruction, so an action holding it would spill its remainder into
    // the document.
    if (request.soapAction.contains(QStringLiteral("?>")))
        throw std::runtime_error(
            QStringLiteral("the SOAPAction \"%1\" is no URI (\"?>\"): check the NamespaceHost of the settings")
                .arg(request.soapAction)
                .toStdString());
    QByteArray out = request.envelope;
    // The envelope has to start with an XML declaration, whose "?>" is the first one found. In
    // <?xml version="1.0"?> it stands at 19, so the insertion goes to 21, just behind it.
    const qsizetype afterDeclaration = out.indexOf("?>") + 2;
    out.insert(afterDeclaration, "\n<?SOAPAction \"" + request.soapAction.toUtf8() + "\"?>");
    return out;
}

// Every style other than Document is shown as rpc.
QString styleText(const Interface& i) { return i.style == InvokeStyle::Document ? "document" : "rpc"; }

int list()
{
    QString out;
    QTextStream s(&out);
    // A field width stays in force for each later item until it is changed, so it is set back to 0
    // before the separators and the namespace, which would otherwise be padded too.
    for (const Interface& i : InvokableRegistry::instance().interfaces())
        s << qSetFieldWidth(30) << Qt::left << i.name << qSetFieldWidth(5) << Qt::right << i.operations.size()
          << qSetFieldWidth(0) << "  " << qSetFieldWidth(9) << Qt::left << styleText(i) << qSetFieldWidth(0) << i.ns << "\n";
    s.flush();
    write(out.toUtf8());
    return 0;
}

int describe(const Interface& i)
{
    QString out;
    QTextStream s(&out);
    s << i.name << "\n"
      << "  GUID        " << i.guid.toString(QUuid::WithBraces).toUpper() << "\n"
      << "  namespace   " << i.ns << "\n"
      << "  SOAPAction  " << (i.soapActionPattern.isEmpty() ? QStringLiteral("(none)") : i.soapActionPattern) << "\n"
      << "  style       " << styleText(i) << "\n"
      << "  encoding    " << (i.encoding.isEmpty() ? QStringLiteral("(not given)") : i.encoding) << "\n"
      << "  operations  " << i.operations.size() << "\n";
    // Operations are numbered from 1 in the order the interface holds them.
    int slot = 0;
    for (const Operation& op : i.operations) s << qSetFieldWidth(5) << Qt::right << ++slot << qSetFieldWidth(0) << " " << operationText(op) << "\n";
    s.flush();
    write(out.toUtf8());
    return 0;
}

// Reports in three sections (gaps, catalogue counts, addresses) and adds up totals on the way for
// the summary. Findings don't change the exit status: it is 0 however many there are.
int missing()
{
    QString out;
    QTextStream s(&out);
    // A sorted map, so the summary names the kinds in alphabetical order, whatever order the gaps
    // came in.
    std::map<QString, int> byKind;
    int missingItems = 0;
    for (const Gap& gap : undeclared()) {
        s << gapKindName(gap.kind) << ": " << gap.subject << (gap.detail.isEmpty() ? QString() : " (" + gap.detail + ")") << "\n";
        ++byKind[gapKindName(gap.kind)];
        // A gap with no positive count is still listed and counted under its kind, but adds
        // nothing to this total.
        if (gap.missing > 0) missingItems += gap.missing;
    }
    s << "\nnamed by the contracts but not registered:\n";
    int unnamed = 0;
    for (const services::CatalogueCount& c : services::catalogueCounts()) {
        // With 12 in the contract and 9 registered, 3 are reported as not named; zero or a
        // negative difference adds no remark.
        const int left = c.inContract - c.registered;
        s << "  " << c.what << ": " << c.inContract << " in the contract, " << c.registered << " registered";
        if (left > 0) s << ", " << left << " not named";
        s << "\n";
        // A row whose label starts with a space is printed like the others but kept out of the
        // total.
        if (left > 0 && !c.what.startsWith(QLatin1Char(' '))) unnamed += left;
    }
    s << "  Pedido, Stage: their customer-specific path is not given\n";
    s << "\naddresses:\n";
    const InstallationSettings settings = InstallationSettings::read();
    int unconfigured = 0;
    for (const services::ServiceUnit& unit : services::serviceUnits()) {
        const services::ServiceAddress address = services::serviceAddress(unit, settings);
        // A unit can have both notes, yet it takes one line and counts once. A unit with neither
        // is skipped.
        QStringList notes;
        if (address.placeholderHost) notes << "namespace host " + address.namespaceHost + " is a placeholder";
        if (address.endpoint.isEmpty()) notes << "no endpoint";
        if (notes.isEmpty()) continue;
        ++unconfigured;
        s << "  " << unit.name << ": " << notes.join("; ") << " (set [Service " << unit.name << "] in "
          << settings.files.join(" or ") << ")\n";
    }
    s << "\nsummary:";
    for (const auto& [kind, count] : byKind) s << " " << count << " " << kind << ";";
    s << " " << missingItems << " members or values counted but not written out; " << unnamed
      << " types or item names not named; " << unconfigured << " units without a configured address\n";
    s.flush();
    write(out.toUtf8());
    return 0;
}

}  // namespace

int runServices(const QStringList& arguments)
{
    QString interfaceName, operationName;
    bool wsdl = false, envelope = false, missingOnly = false;
    QStringList assignments;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Takes the next argument as it is, even one starting with "--", and moves i on so that
        // the loop doesn't read it again as an option.
        const auto value = [&]() {
            if (i + 1 >= arguments.size()) throw UsageError((a + " needs a value").toStdString());
            return arguments[++i];
        };
        // Tested first, so everything after --envelope is an assignment: "--envelope id=5 --wsdl"
        // gives two of them. --interface and --operation must therefore come before it.
        if (envelope) assignments << a;
        else if (a == "--interface") interfaceName = value();
        else if (a == "--operation") operationName = value();
        else if (a == "--wsdl") wsdl = true;
        else if (a == "--envelope") envelope = true;
        else if (a == "--missing") missingOnly = true;
        else throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(a).toStdString());
    }
    if (missingOnly && (!interfaceName.isEmpty() || envelope || wsdl)) throw UsageError("--missing stands alone");
    // Also catches --missing with --operation but no interface, which the check above lets
    // through.
    if ((wsdl || !operationName.isEmpty()) && interfaceName.isEmpty()) throw UsageError("--interface is needed");
    if (envelope && operationName.isEmpty()) throw UsageError("--envelope needs --operation");
    if (wsdl && !operationName.isEmpty()) throw UsageError("--wsdl describes a whole interface");

    // The bindings registered at start-up, as the library does at load.
    const QStringList failures = services::loadFailures();
    // Failures are printed in every mode and don't stop the command; only the plain list turns
    // them into exit status 2.
    for (const QString& failure : failures) std::fprintf(stderr, "vorel-afericao services: %s\n", qPrintable(failure));

    if (missingOnly) return missing();
    if (interfaceName.isEmpty()) {
        list();
        return failures.isEmpty() ? 0 : 2;
    }
    const Interface& i = interfaceNamed(interfaceName);
    if (wsdl) {
        const services::ServiceUnit* unit = services::unitOfInterface(i.name);
        // An interface that belongs to no unit is still described, with an empty endpoint.
        const QString endpoint =
            unit ? services::serviceAddress(*unit, InstallationSettings::read()).endpoint : QString();
        write(writeDescription(i, endpoint));
        return 0;
    }
    // From here on an operation name is given, and --envelope decides between its signature and a
    // full request.
    if (operationName.isEmpty()) return describe(i);
    const Operation* op = i.operation(operationName);
    if (!op) throw UsageError(QStringLiteral("%1 has no operation %2").arg(i.name, operationName).toStdString());
    if (!envelope) {
        write((operationText(*op) + "\n").toUtf8());
        return 0;
    }
    const Request request = writeRequest(i, *op, parseArguments(assignments));
    write(withSoapAction(request));
    return 0;
}
