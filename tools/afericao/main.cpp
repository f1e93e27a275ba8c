#include "Commands.h"
#include "Output.h"
#include "VorelVersion.h"
#include "db/InstallationSettings.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <csignal>
#include <exception>
#include <iostream>
#include <memory>

namespace {

// New subcommands join here.
const Command kCommands[] = {
    {"export", kExportUsage, runExport},
    {"certificate", kCertificateUsage, runCertificate},
    {"due", kDueUsage, runDue},
    {"drift", kDriftUsage, runDrift},
    {"history", kHistoryUsage, runHistory},
    {"verify", kVerifyUsage, runVerify},
    {"services", kServicesUsage, runServices},
};

void printUsage()
{
    for (const Command& command : kCommands) std::cerr << "usage: vorel-afericao " << command.usage << "\n";
}

// --help: a manual page; its synopsis is the commands' own usage lines.
QByteArray help()
{
    std::string text = "NAME\n    vorel-afericao - vehicle temperature measurements without a window\n\nSYNOPSIS\n";
    for (const Command& command : kCommands) text += std::string("    vorel-afericao ") + command.usage + "\n";
    text += std::string("    vorel-afericao --help | --version\n\n") + kCommandsHelp + "\n" +
            InstallationSettings::helpSections().toStdString() + "\n" + kExitStatusHelp;
    return QByteArray::fromStdString(text);
}

// The manual page or the version reached the standard output, or exit 2 saying why.
int print(const QByteArray& text)
{
    try {
        const std::unique_ptr<Output> out = Output::standardOutput();
        out->put(text);
        out->commit();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "vorel-afericao: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    // A reader that went away (a closed pipe) is a failed write, reported and
    // exited 2, not a silent death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    if (argc == 2 && (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0)) {
        return print(help());
    }
    if (argc == 2 && qstrcmp(argv[1], "--version") == 0) {
        return print("vorel-afericao " VOREL_VERSION "\n");
    }
    // The certificate paints text, which needs a GUI application; offscreen
    // unless the caller picks a platform.
    const bool paints = argc > 1 && qstrcmp(argv[1], "certificate") == 0;
    if (paints && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        paints ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QStringList arguments = app->arguments().mid(1);
    if (arguments.isEmpty()) {
        printUsage();
        return 2;
    }
    const QString name = arguments.takeFirst();
    for (const Command& command : kCommands) {
        if (name != QLatin1String(command.name)) continue;
        try {
            return command.run(arguments);
        } catch (const UsageError& e) {
            std::cerr << "vorel-afericao " << command.name << ": " << e.what() << "\n"
                      << "usage: vorel-afericao " << command.usage << "\n";
            return 2;
        } catch (const std::exception& e) {
            std::cerr << "vorel-afericao " << command.name << ": " << e.what() << "\n";
            return 2;
        }
    }
    std::cerr << "vorel-afericao: unknown command " << name.toStdString() << "\n";
    printUsage();
    return 2;
}
