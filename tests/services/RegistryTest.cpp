/*
 * Exercises the two process-wide registries, the path syntax for call arguments and the refusals
 * met while writing a request. Tests that empty the registries share a fixture whose teardown
 * registers the units again with default settings, because the request cases look their interfaces
 * up in the same singletons. Those cases send a table of arguments through parseArguments and
 * writeRequest and compare the text of the exception with an expected fragment.
 */
#include "db/InstallationSettings.h"
#include "services/ServiceUnits.h"
#include "soap/InvokableRegistry.h"
#include "soap/RemotableTypeRegistry.h"
#include "soap/RequestWriter.h"
#include "soap/SoapErrors.h"
#include "soap/SoapNames.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace soap;

// Tests that re-register put the process's registrations back as loaded.
class Reregistration : public testing::Test {
protected:
    // Clears before registering, since a type left by a test could conflict with a unit's own type
    // of the same name. The empty list means no unit failed, so a test that leaves the process
    // without its registrations shows up here.
    void TearDown() override
    {
        clear();
        EXPECT_EQ(services::registerServiceUnits(InstallationSettings{}), QStringList());
    }
    // Loading the units touches both registries, so both are emptied: a type left behind would
    // meet the next load.
    static void clear()
    {
        InvokableRegistry::instance().clear();
        RemotableTypeRegistry::instance().clear();
    }
};

// Equal arguments give equal definitions, and another member name gives a different definition
// under the same namespace and name, which is what the conflict tests need.
RemotableType record(const char* name, const char* member)
{
    RemotableType t;
    t.name = name;
    t.ns = "urn:test";
    t.members = {Member{member, {ns::Xsd, "string"}, {}, false}};
    return t;
}

TEST_F(Reregistration, TheSameTypeTwiceIsOneEntryAndADifferentOneIsRefused)
{
    clear();
    auto& types = RemotableTypeRegistry::instance();
    types.registerType(record("A", "x"));
    types.registerType(record("A", "x"));
    EXPECT_EQ(types.types().size(), 1u);
    // The refused call must also leave the first definition in place, which the lookup after it
    // confirms through member x.
    EXPECT_THROW(types.registerType(record("A", "y")), RegistrationConflict);
    EXPECT_EQ(types.find("urn:test", "A")->members.at(0).name, "x");
    types.registerType(record("B", "y"));
    EXPECT_EQ(types.types().size(), 2u);

    Interface i;
    i.name = "I";
    i.ns = "urn:i";
    auto& interfaces = InvokableRegistry::instance();
    interfaces.registerInterface(i);
    interfaces.registerInterface(i);
    EXPECT_EQ(interfaces.interfaces().size(), 1u);
    // Name and namespace stay the same and only the action pattern changes, so the comparison must
    // cover more than the key.
    i.soapActionPattern = "other";
    EXPECT_THROW(interfaces.registerInterface(i), RegistrationConflict);
}

TEST_F(Reregistration, AConflictAtLoadIsReportedAndTheOtherUnitsStillRegister)
{
    clear();
    // Occupies the name of a type that WS_CEP registers, with other members, before the units
    // load. That unit's failure must come back as text and must not stop the load.
    RemotableType cep = record("CepStruct", "cep");
    cep.ns = "urn:ActionWebService";
    RemotableTypeRegistry::instance().registerType(cep);
    const QStringList failures = services::registerServiceUnits(InstallationSettings{});
    // Fatal, because failures[0] is read next.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith("WS_CEP: the type CepStruct of urn:ActionWebService")) << failures[0].toStdString();
    EXPECT_TRUE(InvokableRegistry::instance().find("ICargas"));
    EXPECT_TRUE(InvokableRegistry::instance().find("WSTransacional"));
}

TEST_F(Reregistration, NamespaceHostsAndEndpointsComeFromTheInstallationSettings)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("vorel.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Service WSIntegracaoRavex]\nNamespaceHost=https://ravex.example.com/\nEndpoint=https://ravex.example.com/"
               "sivirafull/Service.asmx\n[Service WSCargas]\nEndpoint=https://sgt.example.com/Cargas.svc\n");
    // Closing flushes the buffered text, so the settings are read from a complete file.
    file.close();
    qputenv("VOREL_SETTINGS", path.toLocal8Bit());
    const InstallationSettings settings = InstallationSettings::read();
    // Once the settings are in memory the variable points away from the temporary file, which is
    // deleted with dir at the end of the test.
    qputenv("VOREL_SETTINGS", "/nonexistent/vorel.ini");

    clear();
    EXPECT_EQ(services::registerServiceUnits(settings), QStringList());
    const Interface* ravex = InvokableRegistry::instance().find("SiviraFullWebServiceSoap");
    ASSERT_TRUE(ravex);
    // The configured host ends in a slash, yet a single slash stands before sivirafull. The action
    // is this namespace, a slash and the operation name.
    EXPECT_EQ(ravex->ns, "https://ravex.example.com/sivirafull/Service.asmx");
    EXPECT_EQ(ravex->soapAction("Autenticar"), "https://ravex.example.com/sivirafull/Service.asmx/Autenticar");
    // The section for WSCargas sets an Endpoint but no NamespaceHost, so the namespace of ICargas
    // keeps its default: one setting does not imply the other.
    EXPECT_EQ(InvokableRegistry::instance().find("ICargas")->ns, "http://tempuri.org/");

    // Units are addressed by position, so reordering serviceUnits() changes what the indexes 1, 2
    // and 7 refer to.
    const services::ServiceUnit& cargas = services::serviceUnits()[2];
    ASSERT_STREQ(cargas.name, "WSCargas");
    EXPECT_EQ(services::serviceAddress(cargas, settings).endpoint, "https://sgt.example.com/Cargas.svc");
    EXPECT_FALSE(services::serviceAddress(services::serviceUnits()[1], settings).placeholderHost);
    EXPECT_TRUE(services::serviceAddress(services::serviceUnits()[7], settings).placeholderHost);
}

TEST(Arguments, PathsBuildRecordsListsAndNils)
{
    // Six paths give four arguments in order of first appearance: a, r, l and e. r.x and r.y share
    // one record, and r.y is nil because it has no equals sign. l[0].k makes the first item a
    // record and l[1] adds a second. The equals sign after e with nothing behind it gives an empty
    // text, not nil.
    const Arguments args = parseArguments({"a=1", "r.x=2", "r.y", "l[0].k=3", "l[1]=4", "e="});
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(args[0].second.text, "1");
    EXPECT_EQ(args[1].second.kind, ArgumentValue::Kind::Record);
    EXPECT_EQ(args[1].second.fields.at(1).second.kind, ArgumentValue::Kind::Nil);
    EXPECT_EQ(args[2].second.items.size(), 2u);
    EXPECT_EQ(args[2].second.items[0].fields.at(0).second.text, "3");
    EXPECT_EQ(args[3].second.kind, ArgumentValue::Kind::Text);
    EXPECT_TRUE(args[3].second.text.isEmpty());

    // Each list breaks one rule: a name given twice, a name used both as a text and as a record, a
    // list that starts at index 1, a name that starts with a digit, and an empty step between two
    // dots.
    for (const QStringList& bad : {QStringList{"a=1", "a=2"}, QStringList{"a=1", "a.b=2"}, QStringList{"l[1]=x"},
                                   QStringList{"1a=x"}, QStringList{"a..b=x"}})
        EXPECT_THROW(parseArguments(bad), ArgumentError) << bad.join(' ').toStdString();
}

// message is a fragment that must occur in the refusal, so the wording around it may change
// freely.
struct RefusedCase {
    const char* interface;
    const char* operation;
    QStringList arguments;
    const char* message;
};

// Leaving forma out and giving it without an equals sign are different cases, missing and nil,
// with different messages. 2023-02-29 has the shape of a date but 2023 has no such day, and 1,5
// fails because a decimal takes a point. The last two rows address a list without an index.
const RefusedCase kRefused[] = {
    {"ICargas", "AverbarCarga", {"forma=Talvez"}, "FormaAverbacaoCTE has no value \"Talvez\""},
    {"ICargas", "AverbarCarga", {}, "AverbarCarga.forma needs a value"},
    {"ICargas", "AverbarCarga", {"forma"}, "AverbarCarga.forma cannot be nil"},
    {"ICargas", "AverbarCarga", {"forma=Definitiva", "codigoBooking=3.5"}, "\"3.5\" is not a valid int"},
    {"ICargas", "AverbarCarga", {"forma=Definitiva", "novoValorMercadoria=1,5"}, "\"1,5\" is not a valid decimal"},
    {"ICargas", "AverbarCarga", {"forma=Definitiva", "frete=1"}, "AverbarCarga has no parameter frete"},
    {"ICargas", "AdicionarCarga", {"cargaIntegracao.NumeroCarga=1"}, "the members of CargaIntegracao are not declared"},
    {"ICargas", "ConfirmarIntegracaoCarga", {"protocolo.Numero=1"}, "Protocolos has no member Numero"},
    {"ICargas", "ConfirmarIntegracaoCarga", {"protocolo=7"}, "is a record of Protocolos"},
    {"ICargas", "GerarEncaixeRetira", {"x=1"}, "the parameter x is not declared"},
    {"IMDFe", "AtualizarSituacaoMDFeAquaviario", {"statusMDFe=Todos", "dataEvento=2023-02-29T10:00:00"},
     "is not a valid dateTime"},
    {"ICTe", "EnviarArquivoXMLCTe", {"arquivo=not base64!"}, "is not a valid base64Binary"},
    {"ISDMCep", "ConsultaCep", {"pHashAut=h", "pInfo=i"}, "ConsultaCep.cep needs a value"},
    {"INFe", "IntegrarNotasFiscais", {"TokensXMLNotasFiscais=t"}, "takes a list"},
    {"WSTransacional", "execute", {"arg0.fields.key=k"}, "takes a list"},
};

TEST(Requests, ValuesTheRegistrationCannotCarryAreRefused)
{
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.arguments.join(' ').toStdString());
        const Interface* i = InvokableRegistry::instance().find(QLatin1String(c.interface));
        ASSERT_TRUE(i);
        try {
            // Parsing is inside the try as well, since it throws the same ArgumentError. The
            // operation must exist in the interface, because the pointer is dereferenced at once.
            writeRequest(*i, *i->operation(QLatin1String(c.operation)), parseArguments(c.arguments));
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.message))) << e.what();
        }
    }
}

}  // namespace
