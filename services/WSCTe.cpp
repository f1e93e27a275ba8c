/*
 * Registers the ICTe SOAP interface from static tables of operation names and known signatures.
 * registerWSCTe takes the host that serviceAddress chose, makes the namespace and SOAP action from
 * it, registers what the cargo builder returns, and then registers the contracts shared with the
 * other cargo units.
 */
#include "CargoContracts.h"
#include "ServiceUnits.h"

// Cargo-integration service, transport document (CT-e) operations.
namespace services {

namespace {

// Adjacent literals are joined with nothing between them, so each line but the last ends in a
// space. Without it BuscarCTesPorOcorrencia and BuscarCTesPorBoleto would fuse into one name.
const char* const kOperations =
    "BuscarAverbacaoCTes BuscarCTes BuscarCTesTk BuscarCTesPorCarga BuscarCTesPorOcorrencia "
    "BuscarCTesPorBoleto BuscarCTesPorPeriodo BuscarCTesPorPeriodoTk "
    "BuscarCTesComplementaresAguardandoIntegracao ConfirmarIntegracaoCTeComplementar GerarCCe "
    "EnviarCCe ConfirmarRecebimentoCancelamentoCTeComplementar BuscarCTePorProtocolo "
    "InformarPrevisaoPagamentoCTe ConfirmarPagamentoCTe "
    "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta BuscarTitulosPorPeriodo "
    "BuscarCTeCanceladoPorProtocolo ConfirmarConsultaCTeCancelado BuscarOutrosDocsPorPeriodo "
    "BuscarFaturaCTes QuitarTituloCTe BuscarFaturasCTePorProtocolo BuscarNotaFiscal "
    "BuscarCTesFaturadosPendenteDeIntegracao ConfirmarIntegracaoCTeFaturado VerificarSituacaoCTe "
    "EnviarArquivoXMLCTe AnularCTe IntegrarDadosCTesAnteriores IntegrarCTesAnteriores "
    "ReemitirCTesRejeitados RetornarIntegracaoPagamento BuscarCTePorChave EnviarCTeAnterior "
    "EnviarDadosAverbacao BuscarDadosAverbacao SalvarDadosDoMercante IntegrarDadosCTeAnteriores "
    "RealizarAnulacaoGerencial EnviarCTe";

// The signatures the contract writes out; the other operations' parameters
// and results are the remote service's.
const SignatureDecl kSignatures[] = {
    {"BuscarCTesPorCarga",
     "protocoloIntegracaoCarga:int tipoDocumentoRetorno:TipoDocumentoRetorno inicio:int limite:int",
     "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"},
    {"EnviarArquivoXMLCTe", "arquivo:StreamBody", "RetornoOfstring"},
};

}  // namespace

void registerWSCTe(const ServiceAddress& address)
{
    const QString ns = address.namespaceHost + QLatin1Char('/');
    soap::InvokableRegistry::instance().registerInterface(cargo::buildCargoInterface(
        {"ICTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", ns, ns + QStringLiteral("ICTe/%operationName%"), soap::InvokeStyle::Document,
         "utf-8", kOperations, "", kSignatures}));
    // WSCargas, WSNFe and WSMDFe make the same call, so one registration pass runs it repeatedly.
    cargo::registerContracts();
}

}  // namespace services
