/*
 * Runs the built program as a separate process with its services subcommand and judges it by exit
 * status, standard output and standard error. One helper starts it, waits and returns the three,
 * and a settings file reaches the child through its environment. The tests hold it to one
 * convention: status 0 with the result on standard output, or status 2 with a message on standard
 * error and no output. Envelopes are validated against the WSDL the same program prints, and the
 * gap report is compared with the registrations of the test process.
 */
#include "XmlSchemaCheck.h"
#include "soap/Undeclared.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// out stays raw bytes because the XML tests pass it to parsers that work out the encoding
// themselves; err is only searched and shown.
struct ToolRun {
    int status;
    QByteArray out;
    QString err;
};

// With an empty settingsFile the child inherits the environment of the test process, including
// VOREL_SETTINGS if it is set there.
ToolRun services(const QStringList& arguments, const QString& settingsFile = {})
{
    QProcess tool;
    if (!settingsFile.isEmpty()) {
        // The environment set on a QProcess replaces the inherited one, so the variable is added
        // to a copy of the system's rather than to an empty set.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VOREL_SETTINGS", settingsFile);
        tool.setProcessEnvironment(env);
    }
    tool.start(QStringLiteral(VOREL_AFERICAO), QStringList{"services"} + arguments);
    // A program that does not start, or runs past 60 seconds, is recorded here without returning,
    // since gtest's ASSERT macros need a void function. The status read afterwards is then not a
    // real exit status.
    EXPECT_TRUE(tool.waitForFinished(60000));
    return {tool.exitCode(), tool.readAllStandardOutput(), QString::fromUtf8(tool.readAllStandardError())};
}

TEST(ServicesCommand, ListsTheInterfacesWithTheirOperationCounts)
{
    const ToolRun run = services({});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    // Fatal, because lines[4] and lines[9] are read next. The fixed indexes also pin the order of
    // the listing.
    ASSERT_EQ(lines.size(), 10);
    // simplified() folds the column padding into single spaces, so the check does not depend on
    // column widths.
    EXPECT_TRUE(lines[4].simplified().startsWith("ICargas 101 document http://tempuri.org/")) << lines[4].toStdString();
    EXPECT_TRUE(lines[9].simplified().startsWith("WSTransacional 1 document")) << lines[9].toStdString();
}

TEST(ServicesCommand, PrintsAnEnvelopeThatItsOwnDescriptionValidates)
{
    const ToolRun wsdl = services({"--interface", "ICargas", "--wsdl"});
    ASSERT_EQ(wsdl.status, 0) << wsdl.err.toStdString();
    // The ampersand in A&B has to be escaped on the way into the XML; written raw, it would make
    // the envelope malformed and the validation below would fail.
    const ToolRun envelope = services({"--interface", "ICargas", "--operation", "AverbarCarga", "--envelope",
                                   "protocoloIntegracaoCarga=12", "forma=Definitiva", "numeroBooking=A&B"});
    ASSERT_EQ(envelope.status, 0) << envelope.err.toStdString();
    // The action travels as a processing instruction between the XML declaration and the envelope,
    // where it is legal XML and plays no part in the schema validation.
    EXPECT_TRUE(envelope.out.contains("?>\n<?SOAPAction \"http://tempuri.org/ICargas/AverbarCarga\"?>\n"));
    EXPECT_EQ(SchemaSet(wsdl.out).validate(envelope.out), QString());
}

// The SOAPAction beside the envelope stays as it is and the output stays one XML
// document, whatever the host: a punycode host holds "--", which no XML comment may.
TEST(ServicesCommand, TheActionStaysExactForAnyHost)
{
    QTemporaryDir dir;
    // The second host also ends in a hyphen and the third holds the very sequence that closes a
    // comment. The expected action is the host, the interface and the operation joined by slashes.
    const struct {
        const char* host;
        const char* action;
    } cases[] = {
        {"https://xn--frigorfico-s7a.example", "https://xn--frigorfico-s7a.example/ICargas/AverbarCarga"},
        {"https://cargas--teste.example-", "https://cargas--teste.example-/ICargas/AverbarCarga"},
        {"http://a.example/-->", "http://a.example/-->/ICargas/AverbarCarga"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        const QString settings = dir.filePath("vorel.ini");
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[Service WSCargas]\nNamespaceHost=") + c.host + "\n");
        file.close();
        const ToolRun run = services({"--interface", "ICargas", "--operation", "AverbarCarga", "--envelope",
                                      "protocoloIntegracaoCarga=12", "forma=Definitiva"},
                                     settings);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        QXmlStreamReader xml(run.out);
        QString action;
        // atEnd() also turns true on an error, so only hasError() after the loop tells a complete
        // document from a broken one. Reading on past the instruction is what exposes damage
        // further down.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isProcessingInstruction() && xml.processingInstructionTarget() == QLatin1String("SOAPAction"))
                action = xml.processingInstructionData().toString();
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << run.out.left(300).toStdString();
        // The quotation marks belong to the instruction's data, so they are part of the
        // comparison.
        EXPECT_EQ(action.toStdString(), "\"" + std::string(c.action) + "\"");
    }
}

// A control character cannot travel in XML (the writer would drop it without a
// word): the value is refused, naming it.
TEST(ServicesCommand, AControlCharacterInAValueIsRefused)
{
    // U+007F and U+0085 lie above the space character, so a test for codes below U+0020 alone
    // would let them through.
    const struct {
        QString value;
        const char* says;
    } cases[] = {
        {QStringLiteral("A\x1b[2JB"), "AverbarCarga.numeroBooking: a value cannot hold the control character U+001B"},
        {QStringLiteral("A") + QChar(0x01) + "B", "U+0001"},
        {QStringLiteral("A\u0085B"), "U+0085"},
        {QStringLiteral("A\x7f"), "U+007F"},
    };
    for (const auto& c : cases) {
        // forma is required but not given, so the control character has to be reported even though
        // another argument is missing.
        const ToolRun run = services({"--interface", "ICargas", "--operation", "AverbarCarga", "--envelope",
                                      "numeroBooking=" + c.value});
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << c.says << " / " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // Line breaks and tabs are text.
    const ToolRun multiline = services({"--interface", "ICargas", "--operation", "AverbarCarga", "--envelope",
                                        "forma=Definitiva", "numeroBooking=linha 1\nlinha\t2"});
    EXPECT_EQ(multiline.status, 0) << multiline.err.toStdString();
}

TEST(ServicesCommand, ReportsWhatTheRegistrationsLeaveUndeclared)
{
    const ToolRun run = services({"--missing"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The count finds the label after a line break, and one is added when the output opens with
    // it, as no line break comes before the first line.
    const QString out = QString::fromUtf8(run.out);
    // One line per gap of this process's own registrations (the same load).
    EXPECT_EQ(out.count("\nparameters: ") + out.startsWith("parameters: "), [] {
        int n = 0;
        for (const soap::Gap& g : soap::undeclared()) n += g.kind == soap::Gap::Kind::Parameters;
        return n;
    }());
    EXPECT_TRUE(out.contains("members: CTe {http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe} "
                             "(67 of 70 declared)"));
    EXPECT_TRUE(out.contains("enumeration values: TipoIntegracao"));
    // The figures have to agree with one another: 295 less 234 registered leaves 61.
    EXPECT_TRUE(out.contains("cargo-integration complex types: 295 in the contract, 234 registered, 61 not named"));
    EXPECT_TRUE(out.contains("WSIntegracaoRavex: namespace host http://ravex.invalid is a placeholder"));
    EXPECT_TRUE(out.contains("\nsummary: ")) << out.toStdString();
}

TEST(ServicesCommand, RefusesWhatItCannotDo)
{
    // The cases are an option without the interface it needs, an unknown interface, two reports
    // asked for at once, a value outside its enumeration and an unknown operation.
    for (const QStringList& arguments :
         {QStringList{"--envelope"}, QStringList{"--interface", "INada"}, QStringList{"--missing", "--wsdl"},
          QStringList{"--interface", "ICargas", "--operation", "AverbarCarga", "--envelope", "forma=Talvez"},
          QStringList{"--interface", "ICargas", "--operation", "Nada"}}) {
        const ToolRun run = services(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
        // Nothing may be printed before a refusal, or a caller that redirects the output would
        // keep part of a document.
        EXPECT_TRUE(run.out.isEmpty());
    }
}

}  // namespace
