/*
 * Registers the INFe SOAP interface from a list of operation names and one known signature.
 * registerWSNFe derives the namespace and action from the host, has the cargo builder combine them
 * with the tables, and then registers the contracts that the cargo units share.
 */
#include "CargoContracts.h"
#include "ServiceUnits.h"

// Cargo-integration service, invoice (NF-e) operations.
namespace services {

namespace {

// Operation names separated by single spaces, including across the line ends.
// SolicitarCancelamentoDoPedido also belongs to ICargas; the two are registered under separate
// interfaces, so a change to one does not reach the other.
const char* const kOperations =
    "BuscarNotasFiscaisVinculadas EnviarStreamImagemCanhoto EnviarImagemCanhotoLeituraOCR "
    "EnviarImagemCanhoto BuscarCargasAguardandoNotasFiscais "
    "ConfirmarRecebimentoCargaAguardandoNotasFiscais EnviarArquivoXMLNFe IntegrarNotasFiscais "
    "IntegrarNotasFiscaisComAverbacaoeValePedagio IntegrarNotaFiscal InformarCancelamentoNotaFiscal "
    "IntegrarNotaFiscalPorPedido SolicitarNotasFiscais BuscarCanhotosAvulsos "
    "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario "
    "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario ExcluirNotaFiscalPorChave "
    "ExcluirNotaFiscal RemoverNotaFiscal InformarNotasFiscaisPorNumeroControle "
    "InformarDadosContabeisNotaFiscal IntegrarDadosNotasFiscais EnviarStreamImagemOcorrencia "
    "EnviarDigitalizacaoCanhoto EnviarImagemOcorrencia BuscarCanhotosNotasFiscaisDigitalizados "
    "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais BuscarCanhoto BuscarCanhotoPorChaveNFe "
    "SolicitarCancelamentoDoPedido EnvioNFeColeta BuscarNotasPorNumeroCarga EnviarXMLNotaFiscal "
    "VincularNotaFiscal";

// The signatures the contract writes out; the other operations' parameters
// and results are the remote service's.
const SignatureDecl kSignatures[] = {
    {"IntegrarNotasFiscais",
     "protocolo:Protocolos@Dominio.ObjetosDeValor.WebService.Carga TokensXMLNotasFiscais:ArrayOfTokenNF",
     "RetornoOfboolean"},
};

}  // namespace

// Takes its host from the "[Service WSNFe]" settings section, so it can have another namespace
// than the other cargo units.
void registerWSNFe(const ServiceAddress& address)
{
    const QString ns = address.namespaceHost + QLatin1Char('/');
    soap::InvokableRegistry::instance().registerInterface(cargo::buildCargoInterface(
        {"INFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", ns, ns + QStringLiteral("INFe/%operationName%"), soap::InvokeStyle::Document,
         "utf-8", kOperations, "", kSignatures}));
    cargo::registerContracts();
}

}  // namespace services
