/*
 * Registers one remote service as three interfaces: SOAP in document style, and HTTP GET and POST
 * in RPC style with a shorter operation list. The static tables feed buildInterface, together with
 * a namespace made from the configured host, and the types are registered after the interfaces.
 * ravexCatalogueCounts later finds those types in the type registry by the path at the end of
 * their namespace, so that path has to stay the same in both functions.
 */
#include "Declarations.h"
#include "ServiceUnits.h"

// The Ravex fleet-monitoring service "SiviraFull": a SOAP interface and the
// same service over HTTP GET and POST, where every parameter travels as text.
namespace services {

namespace {

using soap::TypeKind;

// The contract names 30 complex types and 13 arrays (ArrayOf + item type,
// items named as the type); what it does not write out stays undeclared.
const TypeDecl kTypes[] = {
    // The other members' types are not given.
    {TypeKind::Complex, "", "programacao",
     "nrProgramacao:? cdProduto:? vlPeso:decimal cdTipoCarga:? nrCGCCPFLocalCarregamento:? dtPrevIniCarreg:? "
     "dtPrevFimCarreg:? dtConfirmacao:dateTime destinatarios:ArrayOfDestinatarioProgramacao"},
    {TypeKind::Complex, "", "DestinatarioProgramacao", nullptr},
    {TypeKind::Complex, "", "Viagem",
     "TemperaturaMinima:int TemperaturaMaxima:int Entregas:ArrayOfEntrega InicioPreFrio:dateTime ...", 32},
    {TypeKind::Complex, "", "Entrega", nullptr},
    {TypeKind::Complex, "", "NotaFiscal", nullptr},
    {TypeKind::Complex, "", "Item", nullptr},
    {TypeKind::Complex, "", "ViagemPlanejada", nullptr},
    {TypeKind::Complex, "", "EntregaPlanejada", nullptr},
    {TypeKind::Complex, "", "RoteiroViagem", nullptr},
    {TypeKind::Complex, "", "CoordenadaRoteiro", "Latitude:decimal Longitude:decimal Orderm:int"},
    {TypeKind::Complex, "", "Anomalia", nullptr},
    {TypeKind::Complex, "", "ItemAnomalia", nullptr},
    {TypeKind::Complex, "", "RetornoDevolucao", nullptr},
    {TypeKind::Complex, "", "ItemDevolucao", nullptr},
    {TypeKind::Complex, "", "NotaEntregue", nullptr},
    {TypeKind::Complex, "", "Indicadores", nullptr},
    {TypeKind::Complex, "", "StatusVeiculo", "Placa:string Status:string CodigoStatus:int"},
    {TypeKind::Complex, "", "Retorno", "Id:int Mensagem:string Identificador:string"},
    {TypeKind::Complex, "", "Pessoa", nullptr},
    {TypeKind::Complex, "", "Motorista", nullptr},
    {TypeKind::Complex, "", "Cliente", nullptr},
    {TypeKind::Complex, "", "Transportadora", nullptr},
    {TypeKind::Complex, "", "Produto", nullptr},
    // 24 upper-case columns of a reservation row.
    {TypeKind::Complex, "", "Table1", nullptr, 24},
    {TypeKind::Complex, "", "sgrRetornaReservasCliente", nullptr},
    {TypeKind::Complex, "", "sgrRetornaReservasClienteResult", nullptr},
    {TypeKind::Complex, "", "sgrAdicionarProgramacaoResult",
     "ReturnID:int ReturnDescription:string ReturnDataset:ReturnDataset"},
    {TypeKind::Complex, "", "sgrEditarProgramacaoResult",
     "ReturnID:int ReturnDescription:string ReturnDataset:ReturnDataset"},
    {TypeKind::Complex, "", "sgrCancelaProgramacaoResult", "Codigo:int Mensagem:string"},
    {TypeKind::Complex, "", "ReturnDataset", nullptr, -1, AnyContent},
    {TypeKind::Array, "", "ArrayOfDestinatarioProgramacao", "DestinatarioProgramacao"},
    {TypeKind::Array, "", "ArrayOfEntrega", "Entrega"},
    {TypeKind::Array, "", "ArrayOfIndicadores", "Indicadores"},
};

// These 27 names are the full set; kHttpOperations repeats some of them. A new operation that HTTP
// also offers has to be added to both lists.
const char* const kSoapOperations =
    "sgrImportarProgramacao sgrAdicionarProgramacao sgrCancelaProgramacao sgrEditarProgramacao "
    "sgrRetornaReservasCliente Autenticar ImportarViagem ImportarVendedor ImportarGerente "
    "ImportarSupervisor ImportarPromotor ImportarMotorista GravarLog ImportarCliente "
    "ImportarTransportadora ImportarProduto RetornarViagemDevolucao CancelarViagem "
    "ConsultaIndicadores ImportarRoteiroViagem RetornarAnomalias RetornarNFsEntregues "
    "RetornarStatusVeiculo ConsultarPlacaDisponivel ImportarViagemFaturada ImportarViagemPlanejada "
    "CancelarViagemPlanejada";

// Eleven of the 27 SOAP operations, in the same relative order. The Importar operations are
// absent, as are sgrAdicionarProgramacao, whose programacao parameter is a structure that cannot
// travel as plain text, and ConsultaIndicadores.
const char* const kHttpOperations =
    "sgrCancelaProgramacao sgrRetornaReservasCliente Autenticar GravarLog RetornarViagemDevolucao "
    "CancelarViagem RetornarAnomalias RetornarNFsEntregues RetornarStatusVeiculo "
    "ConsultarPlacaDisponivel CancelarViagemPlanejada";

// Every operation takes the caller's credentials first; nothing keeps them.
const char* const kCredentialsFirst = "Login:string Senha:string ...";

// A row holds a complete parameter list, so Login and Senha are written out again here although
// kCredentialsFirst is passed to the builder as well. In "programacao:programacao" the first word
// is the parameter and the second its type from kTypes.
const SignatureDecl kSoapSignatures[] = {
    {"sgrAdicionarProgramacao", "Login:string Senha:string CNPJUnidade:string IdUnidade:int programacao:programacao",
     "sgrAdicionarProgramacaoResult"},
    {"RetornarStatusVeiculo", "Login:string Senha:string Placa:string", "StatusVeiculo"},
    {"ConsultaIndicadores",
     "Login:string Senha:string IdUnidade:int TipoRetorno:string CNPJTransportadora:string InicioPeriodo:dateTime "
     "FimPeriodo:dateTime",
     "ArrayOfIndicadores"},
};

// The one signature of kSoapSignatures whose operation is also in kHttpOperations, so a change to
// it belongs in both tables.
const SignatureDecl kHttpSignatures[] = {
    {"RetornarStatusVeiculo", "Login:string Senha:string Placa:string", "StatusVeiculo"},
};

// Makes a parameter from its name and type and leaves the other three members at their defaults,
// unlike WS_PamCard, which marks its parameters unqualified.
soap::Parameter plain(const QString& name, const soap::TypeRef& type) { return {name, type, {}, {}, {}}; }

}  // namespace

void registerWSIntegracaoRavex(const ServiceAddress& address)
{
    const QString ns = address.namespaceHost + QStringLiteral("/sivirafull/Service.asmx");
    // The rows of kTypes leave their namespace empty, so the rule ignores its argument and answers
    // ns. It captures ns by value and does not depend on the local variable staying alive.
    const TypeFamily types([ns](const QString&) { return ns; }, declarations(kTypes));
    auto& registry = soap::InvokableRegistry::instance();
    // Changes nothing in the operation, so results keep the form buildInterface gave them. The
    // three interfaces share this rule.
    const ResultRule runtimeDefault = [](soap::Operation&) {};
    registry.registerInterface(buildInterface({"SiviraFullWebServiceSoap", "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}", ns,
                                               ns + QStringLiteral("/%operationName%"), soap::InvokeStyle::Document,
                                               "utf-8", kSoapOperations, "GravarLog", kSoapSignatures, kCredentialsFirst},
                                              types, plain, runtimeDefault));
    // The two HTTP interfaces differ in name and GUID alone; the rest of the description is common
    // to both.
    for (const char* name : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
        // Compares the characters, not the pointers. With two names in the list, whatever is not
        // GET is POST.
        const bool get = qstrcmp(name, "SiviraFullWebServiceHttpGet") == 0;
        registry.registerInterface(buildInterface(
            {name, get ? "{B967EE7D-5068-8102-A688-E873E4CF59D9}" : "{6C49A10C-1583-6431-6EDC-3E776CC236E0}", ns,
             QString(), soap::InvokeStyle::Rpc, "utf-8", kHttpOperations, "GravarLog", kHttpSignatures,
             kCredentialsFirst},
            types, plain, runtimeDefault));
    }
    // Runs once for the three interfaces, which share one type family. If building an interface
    // throws, this is not reached and the family stays unregistered.
    types.registerTypes();
}

// Counts what the registry holds at the moment of the call, so a load in which this unit failed
// shows up as a shortfall against the contract's numbers.
std::vector<CatalogueCount> ravexCatalogueCounts()
{
    int complex = 0, arrays = 0;
    for (const soap::RemotableType& t : soap::RemotableTypeRegistry::instance().types()) {
        if (!t.ns.endsWith(QLatin1String("/sivirafull/Service.asmx"))) continue;
        // The comparison adds 1 or 0; a type of some other kind enters neither count.
        complex += t.kind == TypeKind::Complex;
        arrays += t.kind == TypeKind::Array;
    }
    // 30 and 13 are the contract's own totals and do not follow kTypes. That table has 30 complex
    // rows but three arrays, so the array line can show a gap.
    return {{QStringLiteral("Ravex complex types"), 30, complex}, {QStringLiteral("Ravex array types"), 13, arrays}};
}

}  // namespace services
