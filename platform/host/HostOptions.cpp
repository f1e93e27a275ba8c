/*
 * Merges the command line and the installation settings into one HostOptions, and supplies the
 * manual text. parse reads the arguments first, then the settings, and throws on a bad number or
 * on contradictory modes. User name and passwords come from the settings alone; the other values
 * come from options, with a setting or a default behind them.
 */
#include "HostOptions.h"
#include "db/InstallationSettings.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <stdexcept>

namespace {

int number(const QString& text, const char* option)
{
    // The whole text must be a decimal integer that fits an int, so an empty value or "3x" throws.
    // An option left out arrives here as its default, "1".
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) throw std::runtime_error(std::string("--") + option + " needs a number");
    return value;
}

}  // namespace

HostOptions HostOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {"conninfo", "libpq connection string.", "conninfo"},
        {"language", "Interface language: 1 Portuguese, 2 Spanish, 3 English.", "n", "1"},
        {"company", "Default company code.", "n", "1"},
        {"modal", "Open the module modally (default)."},
        {"non-modal", "Open the module non-modally and run until its windows close."},
        {"library", "Path of libvorel_afericao.so.", "path"},
    });
    // QCommandLineParser::process itself ends the program on an unknown option or a missing value.
    // Neither --help nor --version is registered above, so a caller must deal with them before
    // calling parse.
    parser.process(arguments);

    HostOptions options;
    const InstallationSettings installed = InstallationSettings::read();
    // The server name is required of the settings only when --conninfo is absent, so a run with
    // that option does not ask for it.
    options.conninfo = parser.isSet("conninfo") ? parser.value("conninfo") : installed.requireServerName();
    options.userName = installed.userName;
    options.password = installed.password;
    options.rolePassword = installed.rolePassword;
    options.language = number(parser.value("language"), "language");
    options.company = number(parser.value("company"), "company");
    if (parser.isSet("modal") && parser.isSet("non-modal")) throw std::runtime_error("--modal and --non-modal exclude each other");
    options.modal = !parser.isSet("non-modal");
    // Looks beside the executable, not in the working directory; applicationDirPath needs the
    // QCoreApplication object to exist already.
    options.library = parser.isSet("library") ? parser.value("library")
                                              : QCoreApplication::applicationDirPath() + "/libvorel_afericao.so";
    return options;
}

QString HostOptions::help()
{
    // The defaults quoted in this text are not taken from parse, so both must be changed together.
    // The %1 mark is where arg puts the settings' own help sections.
    return QStringLiteral(R"(NAME
    vorel-host - open the vehicle temperature measurement module

SYNOPSIS
    vorel-host [--modal | --non-modal] [--language N] [--company N]
               [--conninfo CONNINFO] [--library PATH]
    vorel-host --help | --version

DESCRIPTION
    Connects to the suite's database as the suite's host does, writes the
    session's parameter rows, loads the module's library and opens the list
    of vehicle temperature measurements. Ends when the module's windows close;
    prints one summary line of what it did.

OPTIONS
    --modal
        Open the module modally, after checking that the server's clock is
        within three hours of this computer's (the default).
    --non-modal
        Open the module without the clock check and run until its windows close.
    --language N
        Interface language: 1 Portuguese (default), 2 Spanish, 3 English.
    --company N
        The company the session starts in (default 1).
    --conninfo CONNINFO
        A libpq connection string used instead of ServerName of the settings.
    --library PATH
        The module's library (default: libvorel_afericao.so beside the host's
        executable).
    --help
        Print this text.
    --version
        Print the version.

%1
EXIT STATUS
    0 when the module was opened and released; 1 on a bad option, a settings
    or database problem, or a library that does not load (the message goes to
    the standard error and, on a display, to a message box).
)")
        .arg(InstallationSettings::helpSections());
}
