#include "Commands.h"
#include <QCoreApplication>
#include <exception>
#include <iostream>

namespace {

// New subcommands join here.
const Command kCommands[] = {
    {"export", kExportUsage, runExport},
};

void printUsage()
{
    for (const Command& command : kCommands) std::cerr << "usage: vorel-afericao " << command.usage << "\n";
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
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
