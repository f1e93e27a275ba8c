/*
 * Tests the written messages against the written descriptions. Each interface's description is
 * compiled into a schema set, which is built once and shared by the tests. Envelopes made from
 * textual arguments must validate against the set of their own interface, and envelopes damaged on
 * purpose must not. The first test also compares the structure of each description with the
 * registered interface.
 */
#include "XmlSchemaCheck.h"
#include "soap/DescriptionWriter.h"
#include "soap/InvokableRegistry.h"
#include "soap/RequestWriter.h"
#include <QDomDocument>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using namespace soap;

const char* const kInterfaces[] = {"ISDMCep", "SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet",
                                   "SiviraFullWebServiceHttpPost", "ICargas", "INFe", "ICTe", "IMDFe", "ISDM",
                                   "WSTransacional"};

// Throws on an unknown name, so a misspelt row in a table fails its test with a clear message and
// no null pointer is dereferenced.
const Interface& interfaceNamed(const char* name)
{
    const Interface* found = InvokableRegistry::instance().find(QLatin1String(name));
    if (!found) throw std::runtime_error(std::string("not registered: ") + name);
    return *found;
}

// One schema set per interface, built from its own description.
const SchemaSet& schemasOf(const char* name)
{
    // Kept for the whole run, so each description is compiled on first use only. The sets live on
    // the heap and are not erased, so returned references stay valid as the map grows.
    static std::map<std::string, std::unique_ptr<SchemaSet>> sets;
    // Indexing inserts a null pointer for a name not seen before, and the next line fills it.
    auto& set = sets[name];
    if (!set) set = std::make_unique<SchemaSet>(writeDescription(interfaceNamed(name), QStringLiteral("http://localhost/x")));
    return *set;
}

// Builds the envelope and SOAP action for one call. Arguments are texts such as forma=Provisoria,
// parsed before they reach the writer.
Request request(const char* interface, const char* operation, const QStringList& arguments)
{
    const Interface& i = interfaceNamed(interface);
    const Operation* op = i.operation(QLatin1String(operation));
    if (!op) throw std::runtime_error(std::string("no operation ") + operation);
    return writeRequest(i, *op, parseArguments(arguments));
}

TEST(Descriptions, EveryInterfaceDescribesItselfWithSchemasXmllintCompiles)
{
    for (const char* name : kInterfaces) {
        const Interface& i = interfaceNamed(name);
        const SchemaSet& set = schemasOf(name);
        EXPECT_TRUE(set.compiled()) << name << ": " << set.compileError().toStdString();

        // Port type, binding and messages cover every operation, and each
        // document part names an element the schemas declare.
        QDomDocument wsdl;
        // Namespace processing is off, so tag names keep their prefix and can be looked up below
        // as xs:element or wsdl:part.
        ASSERT_TRUE(wsdl.setContent(writeDescription(i), false));
        QStringList elements;
        const QDomNodeList declared = wsdl.elementsByTagName(QStringLiteral("xs:element"));
        // Keeps just the elements that sit directly under a schema. Elements nested inside a type
        // are local, and a message part cannot refer to them.
        for (int k = 0; k < declared.size(); ++k)
            if (declared.at(k).parentNode().nodeName() == QLatin1String("xs:schema"))
                elements << declared.at(k).toElement().attribute(QStringLiteral("name"));
        const QDomNodeList parts = wsdl.elementsByTagName(QStringLiteral("wsdl:part"));
        for (int k = 0; k < parts.size(); ++k) {
            const QString element = parts.at(k).toElement().attribute(QStringLiteral("element"));
            // A part that has no element attribute gives an empty string here and is passed over,
            // as there is no element to look for.
            if (!element.isEmpty()) {
                // mid(4) drops a three-letter prefix and its colon: tns:execute becomes execute,
                // which is how the schema declares the name.
                EXPECT_TRUE(elements.contains(element.mid(4))) << name << " " << element.toStdString();
            }
        }
        const QDomElement portType = wsdl.elementsByTagName(QStringLiteral("wsdl:portType")).at(0).toElement();
        // Counted inside the port type, because the binding has wsdl:operation elements too and a
        // search of the whole document would count both.
        EXPECT_EQ(portType.elementsByTagName(QStringLiteral("wsdl:operation")).size(), int(i.operations.size())) << name;
        EXPECT_EQ(wsdl.elementsByTagName(QStringLiteral("soap:operation")).size(), int(i.operations.size())) << name;
        EXPECT_EQ(wsdl.elementsByTagName(QStringLiteral("soap:binding")).at(0).toElement().attribute("style"),
                  i.style == InvokeStyle::Document ? "document" : "rpc");
    }
}

// One call and the SOAP action expected for it. An empty soapAction means that the action itself
// must be empty.
struct EnvelopeCase {
    const char* interface;
    const char* operation;
    QStringList arguments;
    const char* soapAction;
};

// A dot in an argument's path steps into a record and [n] picks an item of a list, so
// TokensXMLNotasFiscais[1].Token=t2 sets a member of the second item. Some paths have no equals
// sign and some have nothing after it. AdicionarCarga has no arguments at all and must still give
// a valid envelope. The numeroBooking value contains <, > and &, which break the XML unless they
// are escaped.
const EnvelopeCase kEnvelopes[] = {
    {"ICargas", "AdicionarCarga", {}, "http://tempuri.org/ICargas/AdicionarCarga"},
    {"ICargas", "ConfirmarIntegracaoCarga",
     {"protocolo.protocoloIntegracaoCarga=7", "protocolo.RastreamentoPedido=R-1", "protocolo.Remetente"},
     "http://tempuri.org/ICargas/ConfirmarIntegracaoCarga"},
    {"ICargas", "AverbarCarga",
     {"protocoloIntegracaoCarga=12", "codigoBooking=3", "numeroBooking=B<1>&\"x\"", "forma=Provisoria",
      "novoValorMercadoria=-1050.25"},
     "http://tempuri.org/ICargas/AverbarCarga"},
    {"ICargas", "CriarFaixaTemperatura", {"codigoIntegracao=RES", "descricao=Resfriado", "faixaInicial=0", "faixaFinal=7.5"},
     "http://tempuri.org/ICargas/CriarFaixaTemperatura"},
    {"INFe", "IntegrarNotasFiscais",
     {"protocolo.protocoloIntegracaoPedido=9", "TokensXMLNotasFiscais[0].Token=t1",
      "TokensXMLNotasFiscais[0].TipoNotaFiscalIntegrada", "TokensXMLNotasFiscais[1].Token=t2"},
     "http://tempuri.org/INFe/IntegrarNotasFiscais"},
    {"ICTe", "BuscarCTesPorCarga", {"protocoloIntegracaoCarga=5", "tipoDocumentoRetorno=XML", "inicio=0", "limite=50"},
     "http://tempuri.org/ICTe/BuscarCTesPorCarga"},
    {"ICTe", "EnviarArquivoXMLCTe", {"arquivo=PENUZT48L0NUZT4="}, "http://tempuri.org/ICTe/EnviarArquivoXMLCTe"},
    {"IMDFe", "AtualizarSituacaoMDFeAquaviario",
     {"chaveMDFe=3524", "statusMDFe=EventoInclusaoMotoristaEnviado", "dataEvento=2024-02-29T23:59:59-03:00"},
     "http://tempuri.org/IMDFe/AtualizarSituacaoMDFeAquaviario"},
    {"SiviraFullWebServiceSoap", "RetornarStatusVeiculo", {"Login=operador", "Senha=s3nha", "Placa=ABC1D23"},
     "http://ravex.invalid/sivirafull/Service.asmx/RetornarStatusVeiculo"},
    {"SiviraFullWebServiceSoap", "sgrAdicionarProgramacao",
     {"Login=u", "Senha=p", "CNPJUnidade=00.000.000/0001-00", "IdUnidade=4", "programacao.vlPeso=1200.5",
      "programacao.nrProgramacao=77", "programacao.dtConfirmacao=2024-01-02T08:00:00", "programacao.destinatarios[0]"},
     "http://ravex.invalid/sivirafull/Service.asmx/sgrAdicionarProgramacao"},
    {"SiviraFullWebServiceHttpGet", "RetornarStatusVeiculo", {"Login=u", "Senha=p", "Placa=XYZ9A87"}, ""},
    {"SiviraFullWebServiceHttpPost", "Autenticar", {"Login=u", "Senha=p"}, ""},
    {"ISDMCep", "ConsultaCep", {"pHashAut=h4sh", "cep=01001-000", "pInfo="}, "urn:U_SDM-ISDMCep#ConsultaCep"},
    {"ISDMCep", "ConsultaEndereco",
     {"pHashAut=h", "endereco=Rua A", "bairro=Centro", "nome_munic=Sao Paulo", "uf=SP", "limit=10", "pInfo=x"},
     "urn:U_SDM-ISDMCep#ConsultaEndereco"},
    {"ISDM", "ConsultaNotasDestinadas",
     {"grupo=g", "cnpj=1", "datainicial=2024-01-01", "datafinal=2024-01-31", "limit=5", "customwhere="},
     "urn:U_SDM-ISDM#ConsultaNotasDestinadas"},
    {"WSTransacional", "execute",
     {"arg0.context=ctx", "arg0.fields[0].key=viagem.id", "arg0.fields[0].value=1", "arg0.fields[1].key=k"}, ""},
};

TEST(Envelopes, ValidateAgainstTheirInterfacesDescription)
{
    for (const EnvelopeCase& c : kEnvelopes) {
        SCOPED_TRACE(std::string(c.interface) + "." + c.operation);
        const Request r = request(c.interface, c.operation, c.arguments);
        EXPECT_EQ(r.soapAction, QLatin1String(c.soapAction));
        // validate returns an empty string when the envelope conforms and a message otherwise, so
        // a failure shows the reason together with the envelope.
        EXPECT_EQ(schemasOf(c.interface).validate(r.envelope), QString()) << r.envelope.toStdString();
    }
}

// The check is strict: a message that breaks its description fails.
struct BrokenCase {
    // Label for the trace; it names the rule that the edit breaks.
    const char* what;
    const char* interface;
    const char* operation;
    QStringList arguments;
    // Text to find in the valid envelope, followed by its replacement; an empty replacement
    // removes it.
    const char* from;
    const char* to;
    // Second edit for rows that must change two places, such as an opening and a closing tag. Null
    // means that one edit is enough.
    const char* from2 = nullptr;
    const char* to2 = nullptr;
};

// Each row starts from a valid request and breaks one rule by editing its text, so the strings
// must match the writer's output exactly, prefixes included. For the wrong order, the first edit
// removes codigoIntegracao and the second puts it back after descricao. In "<cep " the space
// belongs to the match, since that start tag carries attributes.
const BrokenCase kBroken[] = {
    {"enumeration value", "ICargas", "AverbarCarga", {"forma=Definitiva"}, ">Definitiva<", ">Talvez<"},
    {"required element left out", "ICargas", "AverbarCarga", {"forma=Definitiva", "codigoBooking=3"},
     "<tns:codigoBooking>3</tns:codigoBooking>", ""},
    {"member of the wrong type", "ICargas", "ConfirmarIntegracaoCarga", {"protocolo.protocoloIntegracaoCarga=7"}, ">7<",
     ">sete<"},
    {"elements out of order", "ICargas", "CriarFaixaTemperatura", {"codigoIntegracao=A", "descricao=B"},
     "<tns:codigoIntegracao>A</tns:codigoIntegracao>", "", "<tns:descricao>B</tns:descricao>",
     "<tns:descricao>B</tns:descricao><tns:codigoIntegracao>A</tns:codigoIntegracao>"},
    {"RPC accessor qualified", "ISDMCep", "ConsultaCep", {"pHashAut=h", "cep=1", "pInfo=i"}, "<cep ", "<tns:cep ",
     "</cep>", "</tns:cep>"},
    {"undeclared element", "SiviraFullWebServiceSoap", "RetornarStatusVeiculo", {"Login=u", "Senha=p", "Placa=P"},
     "<tns:Placa>", "<tns:Extra/><tns:Placa>"},
    {"unqualified made qualified", "WSTransacional", "execute", {"arg0.context=c"}, "<arg0>", "<tns:arg0>", "</arg0>",
     "</tns:arg0>"},
};

TEST(Envelopes, ThatBreakTheirDescriptionAreRejected)
{
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.what);
        QByteArray envelope = request(c.interface, c.operation, c.arguments).envelope;
        // Without this check, a search text that no longer occurs would leave the envelope valid,
        // and the failure below would look like a fault in the validation.
        ASSERT_TRUE(envelope.contains(c.from)) << envelope.toStdString();
        // Works on a copy of the envelope bytes and replaces every occurrence. The second edit
        // sees the result of the first.
        envelope.replace(c.from, c.to);
        if (c.from2) envelope.replace(c.from2, c.to2);
        // The test passes when there is any error message; its wording is not compared.
        EXPECT_NE(schemasOf(c.interface).validate(envelope), QString()) << envelope.toStdString();
    }
}

}  // namespace
