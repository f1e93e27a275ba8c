#include "ConnectionSettings.h"
#include "db/Database.h"
#include "db/Query.h"
#include <QDir>
#include <QFile>
#include <stdexcept>

QMap<QString, QMap<QString, QString>> readIni(const QString& path)
{
    QMap<QString, QMap<QString, QString>> ini;
    QFile file(path);
    if (!file.exists()) return ini;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    QString section;
    for (QString line : QString::fromUtf8(file.readAll()).split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq > 0) ini[section][line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
    }
    return ini;
}

ConnectionSettings ConnectionSettings::resolve(const QString& conninfo)
{
    const QString home = QDir::homePath();
    const QByteArray settingsPath = qgetenv("VOREL_SETTINGS");
    const auto ini = readIni(settingsPath.isEmpty() ? home + "/.config/vorel/vorel.ini"
                                                    : QString::fromLocal8Bit(settingsPath));
    // Each setting on its own, as the host reads them: environment first, then the file.
    const auto setting = [&ini](const char* variable, const QString& section, const QString& key) {
        return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable) : ini.value(section).value(key);
    };
    ConnectionSettings settings;
    settings.serverName = conninfo.isEmpty() ? setting("VOREL_SERVER_NAME", "Database", "ServerName") : conninfo;
    settings.userName = setting("VOREL_USER_NAME", "Database", "UserName");
    settings.password = setting("VOREL_PASSWORD", "Database", "Password");
    if (settings.serverName.isEmpty())
        throw std::runtime_error("no database given: use --conninfo, VOREL_SERVER_NAME or [Database] ServerName "
                                 "of the settings file");
    settings.rolePassword = setting("VOREL_ROLE_PASSWORD", "Role", "VorelUserPassword");
    return settings;
}

void configureDatabase(TDatabase& database, const ConnectionSettings& settings)
{
    QStringList params = {"SERVER NAME=" + settings.serverName};
    if (!settings.userName.isEmpty()) params << "USER NAME=" + settings.userName;
    if (!settings.password.isEmpty()) params << "PASSWORD=" + settings.password;
    database.setParams(params);
    const QString rolePassword = settings.rolePassword;
    // The suite's users hold no table rights until the role is set.
    database.AfterConnect = [rolePassword](TDatabase* db) {
        TQuery q;
        q.DatabaseName = db->DatabaseName;
        q.SQL.setText("select vorel.habilita_vorel_user(:senha) habilitado");
        q.ParamByName("senha").setAsString(rolePassword);
        q.Open();
        q.SQL.setText("set role vorel_user");
        q.ExecSQL();
        q.SQL.setText("call vorel.set_nls_parameters()");
        q.ExecSQL();
    };
}
