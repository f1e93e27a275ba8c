#include "Declarations.h"
#include "ServiceUnits.h"

// Postal-code lookup on a remote data-provider server.
namespace services {

namespace {

using soap::TypeKind;

const TypeDecl kTypes[] = {
    {TypeKind::Complex, "urn:ActionWebService", "CepStruct",
     "cod_munic:string cep:string endereco:string uf:string nome_munic:string bairro:string"},
    {TypeKind::Array, "urn:ActionWebService", "CepStructArray", "CepStruct"},
};

// The data-provider protocol's seven operations come first; their
// parameters are the platform protocol's and not declared here.
const SignatureDecl kSignatures[] = {
    {"ConsultaCep", "pHashAut:string cep:string pInfo:string", "CepStructArray"},
    {"ConsultaEndereco",
     "pHashAut:string endereco:string bairro:string nome_munic:string uf:string limit:int pInfo:string",
     "CepStructArray"},
};

}  // namespace

const char* const kDataProviderOperations =
    "AS_ApplyUpdates AS_GetRecords AS_DataRequest AS_GetProviderNames AS_GetParams AS_RowRequest AS_Execute";

// pHashAut is the caller's authentication value; nothing keeps it.
void registerWS_CEP(const ServiceAddress&)
{
    const TypeFamily types([](const QString& ns) { return ns; }, declarations(kTypes));
    const QString operations = QString::fromLatin1(kDataProviderOperations) + QStringLiteral(" ConsultaCep ConsultaEndereco");
    const QByteArray names = operations.toLatin1();
    soap::InvokableRegistry::instance().registerInterface(buildInterface(
        {"ISDMCep", "{FBC15975-7967-BAC4-3087-4AD43087F34B}", QStringLiteral("urn:U_SDM-ISDMCep"),
         QStringLiteral("urn:U_SDM-ISDMCep#%operationName%"), soap::InvokeStyle::Rpc, "utf-8", names.constData(),
         "AS_Execute", kSignatures},
        types, [](const QString& name, const soap::TypeRef& type) { return soap::Parameter{name, type, {}, {}, {}}; },
        [](soap::Operation&) {}));
    types.registerTypes();
}

}  // namespace services
