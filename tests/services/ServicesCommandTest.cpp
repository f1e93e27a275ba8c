#include "XmlSchemaCheck.h"
#include "soap/Undeclared.h"
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int status;
    QByteArray out;
    QString err;
};

ToolRun services(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(VOREL_AFERICAO), QStringList{"services"} + arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    return {tool.exitCode(), tool.readAllStandardOutput(), QString::fromUtf8(tool.readAllStandardError())};
}

TEST(ServicesCommand, ListsTheInterfacesWithTheirOperationCounts)
{
    const ToolRun run = services({});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[4].simplified().startsWith("ICargas 101 document http://tempuri.org/")) << lines[4].toStdString();
    EXPECT_TRUE(lines[9].simplified().startsWith("WSTransacional 1 document")) << lines[9].toStdString();
}

TEST(ServicesCommand, PrintsAnEnvelopeThatItsOwnDescriptionValidates)
{
    const ToolRun wsdl = services({"--interface", "ICargas", "--wsdl"});
    ASSERT_EQ(wsdl.status, 0) << wsdl.err.toStdString();
    const ToolRun envelope = services({"--interface", "ICargas", "--operation", "AverbarCarga", "--envelope",
                                   "protocoloIntegracaoCarga=12", "forma=Definitiva", "numeroBooking=A&B"});
    ASSERT_EQ(envelope.status, 0) << envelope.err.toStdString();
    EXPECT_TRUE(envelope.out.contains("<!-- SOAPAction: \"http://tempuri.org/ICargas/AverbarCarga\" -->"));
    EXPECT_EQ(SchemaSet(wsdl.out).validate(envelope.out), QString());
}

TEST(ServicesCommand, ReportsWhatTheRegistrationsLeaveUndeclared)
{
    const ToolRun run = services({"--missing"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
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
    EXPECT_TRUE(out.contains("cargo-integration complex types: 295 in the contract, 234 registered, 61 not named"));
    EXPECT_TRUE(out.contains("WSIntegracaoRavex: namespace host http://ravex.invalid is a placeholder"));
    EXPECT_TRUE(out.contains("\nsummary: ")) << out.toStdString();
}

TEST(ServicesCommand, RefusesWhatItCannotDo)
{
    for (const QStringList& arguments :
         {QStringList{"--envelope"}, QStringList{"--interface", "INada"}, QStringList{"--missing", "--wsdl"},
          QStringList{"--interface", "ICargas", "--operation", "AverbarCarga", "--envelope", "forma=Talvez"},
          QStringList{"--interface", "ICargas", "--operation", "Nada"}}) {
        const ToolRun run = services(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
        EXPECT_TRUE(run.out.isEmpty());
    }
}

}  // namespace
