/*
 * Registers the ICargas SOAP interface, the largest operation list of the cargo family. The tables
 * give the operation names and the few known signatures; registerWSCargas adds the namespace and
 * action derived from the host, hands the whole to the cargo builder and registers the result. The
 * shared contracts follow as a second step, so an exception in the first leaves them to the next
 * cargo unit.
 */
#include "CargoContracts.h"
#include "ServiceUnits.h"

// Cargo-integration service, cargo operations.
namespace services {

namespace {

// The list is split at spaces, so a missing space at the end of a line would join two operations.
// Names have to be compared whole: BuscarCargasPorTransportador is also the start of
// BuscarCargasPorTransportadorV2. Odd spellings such as AtualizarPLPeObejtoPostalCorreios are the
// names as registered, and changing one registers a different operation. A name used in
// kSignatures has to appear here in the same spelling.
const char* const kOperations =
    "GerarEncaixeRetira AtualizarPLPeObejtoPostalCorreios RecebimentoBooking SolicitarPreCalculoCarga "
    "InformarRotaCarga IntegrarValePedagioCarga InformarDadosTransporteCarga "
    "InformarEmbarqueContainer GerarCarregamento AjustarDatasPedido CallbackIntegracaoBooking "
    "SalvarDocumentoTransporte AdicionarCargaCompleta EnviarCancelamentoCarga EnviarCargaDocumentos "
    "ConfirmarFrete InformarSeparacaoMercadoria SalvarNavioViagemDirecao "
    "AlterarQuantidadeContainerBooking BuscarCargasPorTransportador BuscarCargasPorTransportadorV2 "
    "ConfirmarIntegracaoCargaTransportador EncerrarCarga BuscaTiposDeOperacao BuscarModelosVeiculares "
    "BuscarTiposDeCargaEmbarcador ConsultarCargaAtivaPorNumero AtualizarPedido AdicionarCarga "
    "AdicionarAgrupamentoDeCargas AgruparCargas AtualizarCarga AtualizarValorFrete "
    "AtualizarStatusPreCarga AtualizarRolagemCarga BuscarCarga "
    "BuscarCargasAgrupadasAguardandoIntegracao ConfirmarIntegracaoCargasAgrupadas BuscarSituacaoCarga "
    "BuscarDocumentacao BuscarDocumentacoesPendentesIntegracao BuscarCargasPendentesIntegracao "
    "BuscarCargasRedespachoPendenteIntegracao AdicionarPedido TransferirPedidoEntreCargas "
    "RemoverPedido ConfirmarIntegracaoCarga FecharCarga AverbarCarga BloquearCancelamentoCarga "
    "InformarSinitroAvariaCarga BuscarCargasAguardandoConfirmacaoCancelamento "
    "ConfirmarRecebimentoCancelamentoCarga SolicitarCancelamentoDaCarga "
    "SolicitarCancelamentoDosDocumentosDaCarga SolicitarCancelamentoDoPedido "
    "ConsultarDetalhesCancelamentoDaCarga ConsultarDetalhesCancelamentoDocumentosDaCarga "
    "ConsultarRateioFreteProdutos BuscarCargaPorCodigosIntegracao "
    "BuscarResumoCargaPorCodigosIntegracao BuscarCarregamentoEmMontagemPendenteIntegracao "
    "BuscarCarregamentosPendentesIntegracao BuscarPreCarga ConfirmarIntegracaoCarregamento "
    "ConfirmarIntegracaoCarregamentoEmMontagem VincularCargas BloquearCargaFilaCarregamento "
    "LiberarCargaFilaCarregamento LiberarEmissaoSemNFe SolicitarEnvioEmailDocumentosDaCarga "
    "ConfirmarImpressaoCarga ConfirmarIntegracaoCargaComCanhotosDigitalizados AlterarNumeroCarga "
    "RemoverOutrosNumerosCarga ConsultarCargaPedido InformarInicioViagemCarga "
    "BuscarCargasCanceladasPorTransportador ConfirmarIntegracaoCancelamentoTransportador "
    "BuscarDiarioBordo AlterarPedido AtualizarModeloVeicularCarga BuscarReciboValePedagio "
    "BuscarListaReciboValePedagio BuscarDocumentoCIOT ConsultarAlteracoesPedidosFinalizadas "
    "BuscarCargasComCanhotosDigitalizados CriarFaixaTemperatura AtualizarFaixaTemperatura "
    "BuscarEDINotfisCargas BuscarAgrupamentoCarga ConfirmarConsultaAlteracoesPedidosFinalizadas "
    "BuscarCargaPedidoDestinado BuscarDetalhesValePedagio ConfirmarIntegracaoCargaPedidoDestinado "
    "DisponibilizarCargaPedidosDestinadoParaSeparacao BuscarCargaPorTransportador SalvarProduto "
    "IniciarViagem FinalizarViagem AtualizarPrevisaoEntrega";

// The signatures the contract writes out; the other operations' parameters
// and results are the remote service's.
const SignatureDecl kSignatures[] = {
    {"AdicionarCarga", "cargaIntegracao:CargaIntegracao", "RetornoOfProtocolos"},
    {"BuscarCargasPendentesIntegracao",
     "inicio:int limite:int codigoIntegracaoTipoOperacao:string codigoIntegracaoFilial:string",
     "RetornoOfPaginacaoOfProtocolos"},
    {"ConfirmarIntegracaoCarga", "protocolo:Protocolos@Dominio.ObjetosDeValor.WebService.Carga", "RetornoOfboolean"},
    {"AverbarCarga",
     "protocoloIntegracaoCarga:int codigoBooking:int numeroBooking:string codigoOrdemServico:int "
     "numeroOrgemServico:string forma:FormaAverbacaoCTE novoValorMercadoria:decimal",
     "RetornoOfboolean"},
    {"CriarFaixaTemperatura", "codigoIntegracao:string descricao:string faixaInicial:decimal faixaFinal:decimal",
     "RetornoOfboolean"},
};

}  // namespace

// Reached through the kUnits table from registerServiceUnits, which turns a std::exception thrown
// here into a "WSCargas: ..." message and goes on with WSNFe. Of the address, namespaceHost alone
// is read; the endpoint plays no part in the registration.
void registerWSCargas(const ServiceAddress& address)
{
    const QString ns = address.namespaceHost + QLatin1Char('/');
    // The interface name is part of the action, which keeps equal operation names apart:
    // SolicitarCancelamentoDoPedido is listed here and in INFe, but one action goes through
    // ".../ICargas/" and the other through ".../INFe/".
    soap::InvokableRegistry::instance().registerInterface(cargo::buildCargoInterface(
        {"ICargas", "{84AE44A1-D31A-3469-0250-07F89224BC94}", ns, ns + QStringLiteral("ICargas/%operationName%"), soap::InvokeStyle::Document,
         "utf-8", kOperations, "", kSignatures}));
    // Comes after the interface; if it throws, the unit is reported as failed although ICargas has
    // already been handed to the registry.
    cargo::registerContracts();
}

}  // namespace services
