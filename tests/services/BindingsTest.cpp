/*
 * Checks that the interfaces, operations, parameters and types held in the two soap registries
 * match the expected values written out in this code. The tests register nothing themselves, so
 * both registries must be filled before the first one runs. Most lookups go from interface name to
 * operation to parameter, through helpers that throw when a name is unknown, and the type tests
 * walk or search the type registry directly. The tables hold plain C strings, which the tests
 * convert to Qt strings to compare. The last test compares the totals in the services catalogue
 * with fixed pairs of numbers.
 */
#include "services/CargoContracts.h"
#include "services/ServiceUnits.h"
#include "soap/InvokableRegistry.h"
#include "soap/RemotableTypeRegistry.h"
#include "soap/SoapNames.h"
#include <gtest/gtest.h>

namespace {

using namespace soap;

// Common prefix of the data-contract namespaces. It ends in a slash, so a relative name such as
// SGT.WebService can be appended directly.
const QString kContracts = QStringLiteral("http://schemas.datacontract.org/2004/07/");

// Throws on an unknown name instead of returning null, so a missing registration fails the calling
// test with a message that names it. The reference points at the registry's own entry.
const Interface& interfaceNamed(const QString& name)
{
    const Interface* found = InvokableRegistry::instance().find(name);
    if (!found) throw std::runtime_error("not registered: " + name.toStdString());
    return *found;
}

// Goes through interfaceNamed, so an unknown interface and an unknown operation give different
// messages.
const Operation& operation(const QString& interface, const QString& name)
{
    const Operation* op = interfaceNamed(interface).operation(name);
    if (!op) throw std::runtime_error("no operation " + name.toStdString());
    return *op;
}

// Expected facts about one interface. An empty actionOfFirst means that soapAction must return an
// empty string for the first operation, not that the check is skipped; an empty encoding works the
// same way.
struct InterfaceCase {
    const char* name;
    int operations;
    const char* guid;
    const char* actionOfFirst;  // the SOAPAction of the first operation
    InvokeStyle style;
    const char* encoding;
    const char* first;
    const char* last;
};

// The order of the rows matters: row k is compared with the k-th registered interface, so a newly
// registered interface needs its row at the same position.
const InterfaceCase kInterfaces[] = {
    {"ISDMCep", 9, "{FBC15975-7967-BAC4-3087-4AD43087F34B}", "urn:U_SDM-ISDMCep#AS_ApplyUpdates", InvokeStyle::Rpc,
     "utf-8", "AS_ApplyUpdates", "ConsultaEndereco"},
    {"SiviraFullWebServiceSoap", 27, "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}",
     "http://ravex.invalid/sivirafull/Service.asmx/sgrImportarProgramacao", InvokeStyle::Document, "utf-8",
     "sgrImportarProgramacao", "CancelarViagemPlanejada"},
    {"SiviraFullWebServiceHttpGet", 11, "{B967EE7D-5068-8102-A688-E873E4CF59D9}", "", InvokeStyle::Rpc, "utf-8",
     "sgrCancelaProgramacao", "CancelarViagemPlanejada"},
    {"SiviraFullWebServiceHttpPost", 11, "{6C49A10C-1583-6431-6EDC-3E776CC236E0}", "", InvokeStyle::Rpc, "utf-8",
     "sgrCancelaProgramacao", "CancelarViagemPlanejada"},
    {"ICargas", 101, "{84AE44A1-D31A-3469-0250-07F89224BC94}", "http://tempuri.org/ICargas/GerarEncaixeRetira",
     InvokeStyle::Document, "utf-8", "GerarEncaixeRetira", "AtualizarPrevisaoEntrega"},
    {"INFe", 34, "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", "http://tempuri.org/INFe/BuscarNotasFiscaisVinculadas",
     InvokeStyle::Document, "utf-8", "BuscarNotasFiscaisVinculadas", "VincularNotaFiscal"},
    {"ICTe", 42, "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", "http://tempuri.org/ICTe/BuscarAverbacaoCTes",
     InvokeStyle::Document, "utf-8", "BuscarAverbacaoCTes", "EnviarCTe"},
    {"IMDFe", 11, "{5C66A51F-2581-396D-29FE-2EF0CA825275}", "http://tempuri.org/IMDFe/BuscarMDFes", InvokeStyle::Document,
     "utf-8", "BuscarMDFes", "AtualizarSituacaoMDFeAquaviario"},
    {"ISDM", 9, "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}", "urn:U_SDM-ISDM#AS_ApplyUpdates", InvokeStyle::Rpc, "utf-8",
     "AS_ApplyUpdates", "ConsultaNotasDestinadas"},
    {"WSTransacional", 1, "{A6A849BF-5D18-B19D-674A-39B261FB9539}", "", InvokeStyle::Document, "", "execute", "execute"},
};

TEST(Bindings, InterfacesAreRegisteredInLoadOrderAsTheContractsGiveThem)
{
    const std::vector<Interface>& all = InvokableRegistry::instance().interfaces();
    // Has to be an ASSERT: the loop indexes both lists with the same k, and a longer registry
    // would read past the end of kInterfaces.
    ASSERT_EQ(all.size(), std::size(kInterfaces));
    for (size_t k = 0; k < all.size(); ++k) {
        const InterfaceCase& c = kInterfaces[k];
        const Interface& i = all[k];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(i.name, QLatin1String(c.name));
        EXPECT_EQ(int(i.operations.size()), c.operations);
        // Both sides are compared as QUuid values, so the letter case of the text in the table has
        // no effect.
        EXPECT_EQ(i.guid, QUuid(QString::fromLatin1(c.guid)));
        // Looks the action up by the name of the operation that comes first, so this result also
        // depends on the order of registration, which the front and back checks below pin down.
        EXPECT_EQ(i.soapAction(i.operations.front().name), QLatin1String(c.actionOfFirst));
        EXPECT_EQ(i.style, c.style);
        EXPECT_EQ(i.encoding, QLatin1String(c.encoding));
        EXPECT_EQ(i.operations.front().name, QLatin1String(c.first));
        EXPECT_EQ(i.operations.back().name, QLatin1String(c.last));
    }
}

TEST(Bindings, ProceduresAreTheOnesTheContractsMark)
{
    // Names are gathered in registry order, then in operation order. Comparing the whole list
    // therefore catches a procedure that is missing, one that is extra and one that has moved.
    QStringList procedures;
    for (const Interface& i : InvokableRegistry::instance().interfaces())
        for (const Operation& op : i.operations)
            if (op.kind == CallKind::Procedure) procedures << i.name + "." + op.name;
    EXPECT_EQ(procedures, QStringList({"ISDMCep.AS_Execute", "SiviraFullWebServiceSoap.GravarLog",
                                       "SiviraFullWebServiceHttpGet.GravarLog", "SiviraFullWebServiceHttpPost.GravarLog",
                                       "ISDM.AS_Execute"}));
}

// Expected facts about one parameter, found by interface, operation and parameter name. An empty
// elementNamespace or itemName is itself the expected value, and flags must match exactly, so {}
// means that no flag may be set.
struct ParameterCase {
    const char* interface;
    const char* operation;
    const char* parameter;
    const char* type;
    const char* elementNamespace;  // after the data-contract prefix when relative
    const char* itemName;
    ElementFlags flags;
};

// The rows pick contrasting kinds: nillable simple types without a namespace, enumerations without
// flags, a record, an array that names its items, a stream whose namespace lies outside the common
// prefix, and an unqualified argument.
const ParameterCase kParameters[] = {
    {"ICargas", "AdicionarCarga", "cargaIntegracao", "CargaIntegracao", "Dominio.ObjetosDeValor.WebService.Carga", "",
     ElementFlag::Nillable},
    {"ICargas", "AverbarCarga", "protocoloIntegracaoCarga", "int", "", "", ElementFlag::Nillable},
    {"ICargas", "AverbarCarga", "numeroOrgemServico", "string", "", "", ElementFlag::Nillable},
    {"ICargas", "AverbarCarga", "forma", "FormaAverbacaoCTE", "Dominio.Enumeradores", "", {}},
    {"ICargas", "AverbarCarga", "novoValorMercadoria", "decimal", "", "", ElementFlag::Nillable},
    {"INFe", "IntegrarNotasFiscais", "protocolo", "Protocolos", "Dominio.ObjetosDeValor.WebService.Carga", "",
     ElementFlag::Nillable},
    {"INFe", "IntegrarNotasFiscais", "TokensXMLNotasFiscais", "ArrayOfTokenNF", "Dominio.ObjetosDeValor.Embarcador.NFe",
     "TokenNF", ElementFlag::Nillable},
    {"ICTe", "EnviarArquivoXMLCTe", "arquivo", "StreamBody", "http://schemas.microsoft.com/Message", "", {}},
    {"ICTe", "BuscarCTesPorCarga", "tipoDocumentoRetorno", "TipoDocumentoRetorno",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", {}},
    {"WSTransacional", "execute", "arg0", "requestTO", "", "", ElementFlag::Unqualified},
};

QString contract(const char* path)
{
    const QString p = QString::fromLatin1(path);
    return p.isEmpty() || p.contains("://") ? p : kContracts + p;
}

TEST(Bindings, ParametersCarryTheRegisteredNamespacesItemsAndFlags)
{
    for (const ParameterCase& c : kParameters) {
        SCOPED_TRACE(std::string(c.operation) + "." + c.parameter);
        const Parameter* p = operation(c.interface, c.operation).parameter(c.parameter);
        // Stops the test here, since the checks below dereference p.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->type.name, QLatin1String(c.type));
        EXPECT_EQ(p->elementNamespace, contract(c.elementNamespace));
        EXPECT_EQ(p->arrayItemName, QLatin1String(c.itemName));
        EXPECT_EQ(p->flags, c.flags);
    }
    // The table checks parameters one by one and says nothing about their order, so one complete
    // list is compared here. The spelling numeroOrgemServico is the registered name and must stay
    // as it is.
    const Operation& averbar = operation("ICargas", "AverbarCarga");
    QStringList names;
    for (const Parameter& p : averbar.parameters) names << p.name;
    EXPECT_EQ(names, QStringList({"protocoloIntegracaoCarga", "codigoBooking", "numeroBooking", "codigoOrdemServico",
                                  "numeroOrgemServico", "forma", "novoValorMercadoria"}));
}

TEST(Bindings, ResultsCarryTheirElementNamespaceAndFlags)
{
    // The four interfaces below share this one result namespace, whichever operation is called.
    const QString returns = kContracts + "SGT.WebService";
    for (const char* iface : {"ICargas", "INFe", "ICTe", "IMDFe"})
        for (const Operation& op : interfaceNamed(iface).operations) {
            // The result element is derived from the operation name: AverbarCarga must answer with
            // AverbarCargaResult.
            EXPECT_EQ(op.returnElement, op.name + "Result");
            EXPECT_EQ(op.returnNamespace, returns);
            // Compares the whole flag set, so a result with one of the two flags missing, or with
            // a further flag set, fails as well.
            EXPECT_EQ(op.returnFlags, ElementFlag::Optional | ElementFlag::Nillable);
        }
    EXPECT_EQ(operation("ICargas", "AdicionarCarga").returnType.name, "RetornoOfProtocolos");
    // Comparing a whole TypeRef checks namespace and name together; the neighbouring checks on
    // returnType.name look at the name alone.
    EXPECT_EQ(operation("ICargas", "AverbarCarga").returnType, (TypeRef{returns, "RetornoOfboolean"}));
    EXPECT_EQ(operation("ICTe", "EnviarArquivoXMLCTe").returnType, (TypeRef{returns, "RetornoOfstring"}));
    EXPECT_EQ(operation("ICTe", "BuscarCTesPorCarga").returnType.name, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU");

    // This interface departs from the pattern above: its element is called return, and it is
    // unqualified instead of nillable.
    const Operation& execute = operation("WSTransacional", "execute");
    EXPECT_EQ(execute.returnElement, "return");
    EXPECT_EQ(execute.returnFlags, ElementFlag::Optional | ElementFlag::Unqualified);
    // Follows the reference from the operation into the type registry, which shows that the return
    // type is registered and is a list whose items are elements named fields.
    const RemotableType* response = RemotableTypeRegistry::instance().find(execute.returnType);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->kind, TypeKind::Array);
    EXPECT_EQ(response->itemElement, "fields");
}

TEST(Bindings, RavexTakesCredentialsFirstAndTheHttpVariantsOnlyText)
{
    for (const char* name : {"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
        // The match is case-sensitive. It holds for the HttpGet and HttpPost names and not for the
        // Soap one, which decides how strict the type check below is.
        const bool http = QByteArray(name).contains("Http");
        for (const Operation& op : interfaceNamed(name).operations) {
            SCOPED_TRACE(std::string(name) + "." + op.name.toStdString());
            // Guards the two indexed reads that follow; an operation with fewer parameters ends
            // the test with its name in the trace.
            ASSERT_GE(op.parameters.size(), 2u);
            EXPECT_EQ(op.parameters[0].name, "Login");
            EXPECT_EQ(op.parameters[1].name, "Senha");
            for (const Parameter& p : op.parameters) {
                // For the two Http interfaces every parameter must be an XSD string. For the Soap
                // interface only the two credentials must be, because its other parameters may
                // have types such as int or dateTime.
                if (http || p.name == "Login" || p.name == "Senha") {
                    EXPECT_EQ(p.type, (TypeRef{ns::Xsd, "string"}));
                }
            }
        }
    }
    // Positions 0 and 1 are the credentials, so position 2 is the operation's first parameter of
    // its own.
    const Operation& indicadores = operation("SiviraFullWebServiceSoap", "ConsultaIndicadores");
    EXPECT_EQ(indicadores.parameters.at(2).type.name, "int");
    EXPECT_EQ(indicadores.parameters.at(6).type.name, "dateTime");
    EXPECT_EQ(indicadores.returnType.name, "ArrayOfIndicadores");
    EXPECT_EQ(operation("SiviraFullWebServiceHttpGet", "RetornarStatusVeiculo").returnType.name, "StatusVeiculo");
}

// One expected enumeration. Where values is set, it holds the names in order, separated by single
// spaces, and that text already fixes their number; count is compared for the rows with nullptr.
struct EnumerationCase {
    const char* name;
    int count;
    const char* values;  // nullptr: the contract gives the count only
};

const EnumerationCase kEnumerations[] = {
    {"TipoDocumentoRetorno", 4, "Nenhum PDF XML Todos"},
    {"FormaAverbacaoCTE", 2, "Definitiva Provisoria"},
    {"StatusMDFe", 13,
     "Todos EmDigitacao Pendente Enviado Autorizado EmEncerramento Encerrado EmCancelamento Cancelado Rejeicao "
     "EmitidoContingencia AguardandoCompraValePedagio EventoInclusaoMotoristaEnviado"},
    {"TipoPagamento", 3, "Pago A_Pagar Outros"},
    {"TipoServico", 8,
     "Normal SubContratacao Redespacho RedIntermediario ServVinculadoMultimodal TransporteDePessoas "
     "TransporteDeValores ExcessoDeBagagem"},
    {"SituacaoCarga", 17,
     "NaLogistica Nova CalculoFrete AgTransportador AgNFe PendeciaDocumentos AgImpressaoDocumentos ProntoTransporte "
     "EmTransporte LiberadoPagamento Encerrada Cancelada AgIntegracao EmTransbordo Anulada Todas PermiteCTeManual"},
    {"TipoIntegracao", 117, nullptr},
    {"TipoEmbarcacao", 56, nullptr},
    {"OrgaoEmissorRG", 17, nullptr},
};

TEST(Bindings, EnumerationsHoldTheValuesWrittenOutAndTheCountOfTheOthers)
{
    // Two tallies over the whole registry: all enumerations, and those whose values are written
    // out. Types without a row in the table still add to both, so the totals cover them too.
    int enumerations = 0, withValues = 0;
    for (const RemotableType& t : RemotableTypeRegistry::instance().types()) {
        if (t.kind != TypeKind::Enumeration) continue;
        ++enumerations;
        withValues += t.valuesDeclared ? 1 : 0;
        for (const EnumerationCase& c : kEnumerations) {
            // Matches by name and ignores the namespace, so enumerations that share a name would
            // each have to satisfy the row.
            if (t.name != QLatin1String(c.name)) continue;
            SCOPED_TRACE(c.name);
            if (c.values) {
                EXPECT_TRUE(t.valuesDeclared);
                EXPECT_EQ(t.values.join(' '), QLatin1String(c.values));
            } else {
                // A type may be registered with the number of its values and not the values
                // themselves; valuesDeclared tells the two cases apart.
                EXPECT_FALSE(t.valuesDeclared);
                EXPECT_EQ(t.valueCount, c.count);
            }
        }
    }
    EXPECT_EQ(enumerations, 105);
    // With 105 enumerations in all, this leaves 91 known by their count only. Writing out the
    // values of another one changes this number.
    EXPECT_EQ(withValues, 14);
}

TEST(Bindings, RecordMembersKeepTheContractsOrder)
{
    // Finds the record by namespace and name. The expected order below puts Remetente before
    // protocoloIntegracaoCarga because capitals sort before small letters in ordinal order.
    const RemotableType* protocolos =
        RemotableTypeRegistry::instance().find(kContracts + "Dominio.ObjetosDeValor.WebService.Carga", "Protocolos");
    ASSERT_TRUE(protocolos);
    QStringList names;
    for (const Member& m : protocolos->members) names << m.name;
    EXPECT_EQ(names, QStringList({"Destinatario", "ParametroIdentificacaoCliente", "RastreamentoPedido", "Remetente",
                                  "protocoloIntegracaoCarga", "protocoloIntegracaoPedido"}));
    // Every cargo record but the booking ones lists its members in ordinal order.
    for (const RemotableType& t : RemotableTypeRegistry::instance().types()) {
        // Types outside the data-contract prefix follow no such rule and are passed over, as are
        // those whose name starts with Booking.
        if (!t.ns.startsWith(kContracts) || t.name.startsWith("Booking")) continue;
        // Compares each member with the one before it, so k starts at 1 and a type with no members
        // or just one passes without a comparison. The strict less-than also rejects a repeated
        // name.
        for (size_t k = 1; k < t.members.size(); ++k)
            EXPECT_LT(QString::compare(t.members[k - 1].name, t.members[k].name, Qt::CaseSensitive), 0)
                << t.name.toStdString() << ": " << t.members[k].name.toStdString();
    }
    const RemotableType* cte =
        RemotableTypeRegistry::instance().find(kContracts + "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe");
    ASSERT_TRUE(cte);
    EXPECT_EQ(cte->members.size(), 67u);  // the contract counts 70 and writes out 67
    // Maps each member name to its item element. A list member such as Seguros names its items
    // Seguro, while Chave has no item name.
    std::map<QString, QString> items;
    for (const Member& m : cte->members) items[m.name] = m.itemElement;
    EXPECT_EQ(items["Containers"], "ModalAquaviarioContainer");
    EXPECT_EQ(items["Seguros"], "Seguro");
    EXPECT_EQ(items["Chave"], "");
    // memberCount keeps the contract's 70 although members holds 67 entries, and membersDeclared
    // is false to mark the list as incomplete.
    EXPECT_EQ(cte->memberCount, 70);
    EXPECT_FALSE(cte->membersDeclared);
}

TEST(Bindings, CatalogueCountsAreReportedAgainstTheContracts)
{
    // Keyed by the trimmed label, so spaces around the catalogue's text do not matter. Each pair
    // is the contract's count followed by the registered count. A label the catalogue lacks yields
    // 0 and 0, which none of the expected pairs equals.
    std::map<QString, std::pair<int, int>> counts;
    for (const services::CatalogueCount& c : services::catalogueCounts()) counts[c.what.trimmed()] = {c.inContract, c.registered};
    // 225 complex types named by path, plus the 9 wrappers and lists that are written out.
    EXPECT_EQ(counts["cargo-integration complex types"], std::make_pair(295, 225 + 9));
    EXPECT_EQ(counts["cargo-integration enumerations"], std::make_pair(105, 105));
    // The two numbers need not agree: 49 wrappers are in the contract and 6 are registered.
    // Registering another one means raising the second number here.
    EXPECT_EQ(counts["of them RetornoOf wrappers"], std::make_pair(49, 6));
    EXPECT_EQ(counts["array item names of array-typed members and parameters"], std::make_pair(230, 15));
    EXPECT_EQ(counts["Ravex complex types"], std::make_pair(30, 30));
    EXPECT_EQ(counts["Ravex array types"], std::make_pair(13, 3));
}

}  // namespace
