#include "ConnectionSettings.h"
#include "db/Database.h"
#include "db/Query.h"
#include "data/InstallationSettings.h"
#include <stdexcept>

ConnectionSettings ConnectionSettings::resolve(const QString& conninfo)
{
    // The same settings the data module connects with: file, then environment.
    const InstallationSettings installed = InstallationSettings::read();
    ConnectionSettings settings;
    settings.serverName = conninfo.isEmpty() ? installed.serverName : conninfo;
    settings.userName = installed.userName;
    settings.password = installed.password;
    settings.rolePassword = installed.rolePassword;
    if (settings.serverName.isEmpty())
        throw std::runtime_error("no database given: use --conninfo, VOREL_SERVER_NAME or [Database] ServerName "
                                 "of the settings file");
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
