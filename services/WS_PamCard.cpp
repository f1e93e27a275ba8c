/*
 * Registers the WSTransacional interface, with its single operation execute, and the types that
 * carry key and value pairs both ways. The host is the namespace as it stands, and parameter and
 * result elements are marked unqualified.
 */
#include "Declarations.h"
#include "ServiceUnits.h"

// PamCard transactional service.
namespace services {

namespace {

using soap::TypeKind;

const TypeDecl kTypes[] = {
    {TypeKind::Complex, "", "requestTO", "context:string fields:[fieldTO:fields]"},
    {TypeKind::Complex, "", "fieldTO", "key:string value:string"},
    {TypeKind::Array, "", "responseTO", "fieldTO", -1, 0, "fields"},
};

const SignatureDecl kSignatures[] = {
    {"execute", "arg0:requestTO", "responseTO"},
};

}  // namespace

void registerWS_PamCard(const ServiceAddress& address)
{
    const QString ns = address.namespaceHost;
    const TypeFamily types([ns](const QString&) { return ns; }, declarations(kTypes));
    soap::InvokableRegistry::instance().registerInterface(buildInterface(
        {"WSTransacional", "{A6A849BF-5D18-B19D-674A-39B261FB9539}", ns, QString(), soap::InvokeStyle::Document,
         nullptr, "execute", "", kSignatures},
        types,
        [](const QString& name, const soap::TypeRef& type) {
            // Leaves arg0 without a namespace prefix in the message.
            return soap::Parameter{name, type, {}, {}, soap::ElementFlag::Unqualified};
        },
        [](soap::Operation& op) {
            // Names the result element "return"; the flags below let it be absent and keep it out
            // of the namespace.
            op.returnElement = QStringLiteral("return");
            op.returnFlags = soap::ElementFlag::Optional | soap::ElementFlag::Unqualified;
        }));
    types.registerTypes();
}

}  // namespace services
