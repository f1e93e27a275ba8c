#include "HostOptions.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

// The [section] key of a small INI file; empty when absent.
QString iniValue(const QString& path, const QString& section, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    QString current;
    for (QString line : QString::fromUtf8(file.readAll()).split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            current = line.mid(1, line.size() - 2).trimmed();
        } else if (current.compare(section, Qt::CaseInsensitive) == 0) {
            const int eq = line.indexOf('=');
            if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return line.mid(eq + 1).trimmed();
        }
    }
    return QString();
}

QString setting(const char* variable, const QString& path, const QString& section, const QString& key)
{
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable) : iniValue(path, section, key);
}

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
    QString path = qEnvironmentVariable("VOREL_SETTINGS");
    if (path.isEmpty()) path = QDir::homePath() + "/.config/vorel/vorel.ini";
    options.conninfo = parser.isSet("conninfo") ? parser.value("conninfo")
                                                : setting("VOREL_SERVER_NAME", path, "Database", "ServerName");
    options.userName = setting("VOREL_USER_NAME", path, "Database", "UserName");
    options.password = setting("VOREL_PASSWORD", path, "Database", "Password");
    options.rolePassword = setting("VOREL_ROLE_PASSWORD", path, "Role", "VorelUserPassword");
    options.language = number(parser.value("language"), "language");
    options.company = number(parser.value("company"), "company");
    if (parser.isSet("modal") && parser.isSet("non-modal")) throw std::runtime_error("--modal and --non-modal exclude each other");
    options.modal = !parser.isSet("non-modal");
    options.library = parser.isSet("library") ? parser.value("library")
                                              : QCoreApplication::applicationDirPath() + "/libvorel_afericao.so";
    return options;
}
