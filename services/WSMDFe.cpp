#include "CargoContracts.h"
#include "ServiceUnits.h"

// Cargo-integration service, manifest (MDF-e) operations.
namespace services {

namespace {

const char* const kOperations =
    "BuscarMDFes BuscarMDFesPorCarga BuscarMDFesPorPeriodo BuscarMDFePorProtocolo "
    "SolicitarEncerramentoMDFePorChaveCTe EnviarArquivoXMLMDFe ConsultaStatusMDFePorChaveCTe "
    "SolicitarEmissaoMDFe BuscarMDFesPorMDFeManual EnviarMDFeAquaviario "
    "AtualizarSituacaoMDFeAquaviario";

// The signatures the contract writes out; the other operations' parameters
// and results are the remote service's.
const SignatureDecl kSignatures[] = {
    {"AtualizarSituacaoMDFeAquaviario",
     "chaveMDFe:string statusMDFe:StatusMDFe protocolo:string dataEvento:dateTime mensagemRetornoSefaz:string "
     "motivo:string",
     "RetornoOfboolean"},
};

}  // namespace

void registerWSMDFe(const ServiceAddress& address)
{
    const QString ns = address.namespaceHost + QLatin1Char('/');
    soap::InvokableRegistry::instance().registerInterface(cargo::buildCargoInterface(
        {"IMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}", ns, ns + QStringLiteral("IMDFe/%operationName%"), soap::InvokeStyle::Document,
         "utf-8", kOperations, "", kSignatures}));
    cargo::registerContracts();
}

}  // namespace services
