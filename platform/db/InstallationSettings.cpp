#include "InstallationSettings.h"
#include "IniFile.h"
#include <QDir>
#include <QFileInfo>

namespace {

void override(QString& value, const char* variable)
{
    if (qEnvironmentVariableIsSet(variable)) value = qEnvironmentVariable(variable);
}

}  // namespace

QString InstallationSettings::filePath()
{
    const QString path = qEnvironmentVariable("VOREL_SETTINGS");
    return path.isEmpty() ? QDir::homePath() + "/.config/vorel/vorel.ini" : path;
}

InstallationSettings InstallationSettings::read()
{
    InstallationSettings settings;
    const QString path = filePath();
    if (QFileInfo::exists(path)) {
        for (const IniSection& section : readIniFile(path)) {
            if (section.name.compare("Database", Qt::CaseInsensitive) == 0) {
                settings.serverName = section.value("ServerName");
                settings.userName = section.value("UserName");
                settings.password = section.value("Password");
            } else if (section.name.compare("Role", Qt::CaseInsensitive) == 0) {
                settings.rolePassword = section.value("VorelUserPassword");
            } else if (section.name.startsWith("Service ", Qt::CaseInsensitive)) {
                settings.services[section.name.mid(8).trimmed()] = {section.value("NamespaceHost"), section.value("Endpoint")};
            }
        }
    }
    override(settings.serverName, "VOREL_SERVER_NAME");
    override(settings.userName, "VOREL_USER_NAME");
    override(settings.password, "VOREL_PASSWORD");
    override(settings.rolePassword, "VOREL_ROLE_PASSWORD");
    return settings;
}
