/*
 * Builds the settings in layers. fromFiles walks the paths in order and fills only the fields that
 * are still empty, so an earlier file beats a later one; read then replaces the result with
 * whatever environment variables are set. Values from both sources pass the same control character
 * test, in parseIni for files and in override for variables. A missing server name is no error
 * until requireServerName is called, and its message is built from the paths recorded while
 * loading.
 */
#include "InstallationSettings.h"
#include "IniFile.h"
#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace {

const char* const kSystemFile = "/etc/vorel/vorel.ini";

// A variable that is set but empty still replaces the file's value, so the environment can blank a
// password the files give. Only an unset variable leaves the value alone.
void override(QString& value, const char* variable)
{
    if (!qEnvironmentVariableIsSet(variable)) return;
    value = qEnvironmentVariable(variable);
    if (hasControlCharacter(value))
        throw std::runtime_error(
            QStringLiteral("The environment variable %1 holds a control character").arg(variable).toStdString());
}

// The first non-empty value stays, so callers must go from the strongest source to the weakest. If
// the user's file says UserName=ana and the workstation's says UserName=rui, the second call
// changes nothing. A key left empty in the first file counts as absent.
void fillEmpty(QString& value, const QString& fromFile)
{
    if (value.isEmpty()) value = fromFile;
}

// A password in a file every user of the machine may read is no secret.
void refuseReadableSecret(const QString& path, const std::vector<IniSection>& sections)
{
    // With the read bit for others set, the two password keys are looked for in every section, not
    // just in those fromFiles takes values from. A password left empty is accepted.
    if (!(QFileInfo(path).permissions() & QFileDevice::ReadOther)) return;
    for (const IniSection& section : sections)
        for (const auto& [key, value] : section.values)
            if (!value.isEmpty() && (key.compare("Password", Qt::CaseInsensitive) == 0 ||
                                     key.compare("VorelUserPassword", Qt::CaseInsensitive) == 0))
                throw std::runtime_error(QStringLiteral("The settings file %1 holds a password and every user may "
                                                        "read it: chmod o-r %1")
                                             .arg(path)
                                             .toStdString());
}

}  // namespace

QStringList InstallationSettings::filePaths()
{
    // Set but empty counts as unset here, unlike in override: the two default paths are then used.
    const QString named = qEnvironmentVariable("VOREL_SETTINGS");
    if (!named.isEmpty()) return {named};
    return {QDir::homePath() + "/.config/vorel/vorel.ini", kSystemFile};
}

InstallationSettings InstallationSettings::fromFiles(const QStringList& paths)
{
    InstallationSettings settings;
    // Kept whole, missing files included, so that requireServerName can list every place looked
    // at.
    settings.files = paths;
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path)) continue;
        const std::vector<IniSection> sections = readIniFile(path);
        refuseReadableSecret(path, sections);
        for (const IniSection& section : sections) {
            if (section.name.compare("Database", Qt::CaseInsensitive) == 0) {
                fillEmpty(settings.serverName, section.value("ServerName"));
                fillEmpty(settings.userName, section.value("UserName"));
                fillEmpty(settings.password, section.value("Password"));
            } else if (section.name.compare("Role", Qt::CaseInsensitive) == 0) {
                fillEmpty(settings.rolePassword, section.value("VorelUserPassword"));
            } else if (section.name.compare("Afericao", Qt::CaseInsensitive) == 0) {
                fillEmpty(settings.temperatureMinimum, section.value("TemperaturaMinima"));
                fillEmpty(settings.temperatureMaximum, section.value("TemperaturaMaxima"));
            } else if (section.name.startsWith("Service ", Qt::CaseInsensitive)) {
                // Cuts the 8 characters of "Service ", so [Service Abc] is stored under Abc.
                // operator[] finds the entry an earlier file or section made, or creates an empty
                // one, and fields already filled stay. The prefix ignores case but the map key
                // does not: Abc and ABC are two entries.
                ServiceSettings& service = settings.services[section.name.mid(8).trimmed()];
                fillEmpty(service.namespaceHost, section.value("NamespaceHost"));
                fillEmpty(service.endpoint, section.value("Endpoint"));
            }
        }
    }
    return settings;
}

InstallationSettings InstallationSettings::read()
{
    InstallationSettings settings = fromFiles(filePaths());
    override(settings.serverName, "VOREL_SERVER_NAME");
    // An empty server name looks the same whether the files or the variable left it so; this flag
    // lets requireServerName tell the two apart.
    settings.serverNameFromEnvironment = qEnvironmentVariableIsSet("VOREL_SERVER_NAME");
    override(settings.userName, "VOREL_USER_NAME");
    override(settings.password, "VOREL_PASSWORD");
    override(settings.rolePassword, "VOREL_ROLE_PASSWORD");
    return settings;
}

QString InstallationSettings::requireServerName() const
{
    if (!serverName.isEmpty()) return serverName;
    if (serverNameFromEnvironment)
        throw std::runtime_error("No database server: VOREL_SERVER_NAME is set but empty; give it a connection string, "
                                 "or unset it to use ServerName of the settings");
    QStringList where;
    for (const QString& path : files)
        where << path + (QFileInfo::exists(path) ? QString() : QStringLiteral(" (missing)"));
    throw std::runtime_error(QStringLiteral("No database server: set ServerName in the [Database] section of %1, "
                                            "or VOREL_SERVER_NAME")
                                 .arg(where.join(QStringLiteral(" or ")))
                                 .toStdString());
}

QString InstallationSettings::helpSections()
{
    return QStringLiteral(R"(FILES
    ~/.config/vorel/vorel.ini
        The user's settings (mode 600 when it holds a password).
    %1
        The workstation's settings, read after the user's own: a key the
        user's file gives a value wins. A file that holds a password must not
        be readable by every user.
    Both are INI files:
        [Database]
        ServerName=<libpq connection string>
        UserName=<database user>
        Password=<its password>
        [Role]
        VorelUserPassword=<password of the role vorel_user>

ENVIRONMENT
    VOREL_SETTINGS
        One settings file to read instead of both files above.
    VOREL_SERVER_NAME, VOREL_USER_NAME, VOREL_PASSWORD, VOREL_ROLE_PASSWORD
        Override ServerName, UserName, Password and VorelUserPassword.
)")
        .arg(kSystemFile);
}
