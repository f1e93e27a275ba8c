/*
 * Registers the ISDM interface and its two types. The operation list is the shared data-provider
 * list followed by two queries of this service, and the types keep the namespace declared in their
 * rows.
 */
#include "Declarations.h"
#include "ServiceUnits.h"

// Received-invoice query on a remote data-provider server.
namespace services {

namespace {

using soap::TypeKind;

const TypeDecl kTypes[] = {
    {TypeKind::Complex, "urn:U_SDM", "NFeStruct",
     "chave:string situacao:string serie:string dtautorizacao:string dtemissao:string dtcancelamento:string "
     "docdestinatario:string nomedestinatario:string cnpj:string nnf:int codnf:int xmldestinatario:string "
     "eventos:int email:string"},
    {TypeKind::Array, "urn:U_SDM", "NFeStructArray", "NFeStruct"},
};

const SignatureDecl kSignatures[] = {
    {"XmlArmazenado", "grupo:string chave:string", "unsignedByte"},
    {"ConsultaNotasDestinadas",
     "grupo:string cnpj:string datainicial:string datafinal:string limit:int customwhere:string", "NFeStructArray"},
};

}  // namespace

// The address is ignored: the namespaces are fixed "urn:" names, which is why kUnits gives this
// unit no default host.
void registerWS_MDE(const ServiceAddress&)
{
    const TypeFamily types([](const QString& ns) { return ns; }, declarations(kTypes));
    // The literal's leading space separates AS_Execute from XmlArmazenado. kDataProviderOperations
    // is defined in WS_CEP.cpp but is a constant-initialised pointer, so it is already set when
    // registration runs during static initialisation.
    const QByteArray names =
        QByteArray(kDataProviderOperations) + QByteArrayLiteral(" XmlArmazenado ConsultaNotasDestinadas");
    // names.constData() points into the local array, which has to outlive this call.
    soap::InvokableRegistry::instance().registerInterface(buildInterface(
        {"ISDM", "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}", QStringLiteral("urn:U_SDM-ISDM"),
         QStringLiteral("urn:U_SDM-ISDM#%operationName%"), soap::InvokeStyle::Rpc, "utf-8", names.constData(),
         "AS_Execute", kSignatures},
        types, [](const QString& name, const soap::TypeRef& type) { return soap::Parameter{name, type, {}, {}, {}}; },
        [](soap::Operation&) {}));
    types.registerTypes();
}

}  // namespace services
