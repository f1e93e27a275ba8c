#include "HostOptions.h"
#include "db/InstallationSettings.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <stdexcept>

namespace {

int number(const QString& text, const char* option)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) throw std::runtime_error(std::string("--") + option + " needs a number");
    return value;
}

}  // namespace

HostOptions HostOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Loads the measurement module library and opens it, as the suite's host does.");
    parser.addHelpOption();
    parser.addOptions({
        {"conninfo", "libpq connection string.", "conninfo"},
        {"language", "Interface language: 1 Portuguese, 2 Spanish, 3 English.", "n", "1"},
        {"company", "Default company code.", "n", "1"},
        {"modal", "Open the module modally (default)."},
        {"non-modal", "Open the module non-modally and run until its windows close."},
        {"library", "Path of libvorel_afericao.so.", "path"},
    });
    parser.process(arguments);

    HostOptions options;
    const InstallationSettings installed = InstallationSettings::read();
    options.conninfo = parser.isSet("conninfo") ? parser.value("conninfo") : installed.serverName;
    options.userName = installed.userName;
    options.password = installed.password;
    options.rolePassword = installed.rolePassword;
    options.language = number(parser.value("language"), "language");
    options.company = number(parser.value("company"), "company");
    if (parser.isSet("modal") && parser.isSet("non-modal")) throw std::runtime_error("--modal and --non-modal exclude each other");
    options.modal = !parser.isSet("non-modal");
    options.library = parser.isSet("library") ? parser.value("library")
                                              : QCoreApplication::applicationDirPath() + "/libvorel_afericao.so";
    return options;
}
