#include "ConnectionSettings.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/InstallationSettings.h"

ConnectionSettings ConnectionSettings::resolve(const QString& conninfo)
{
    const InstallationSettings installed = InstallationSettings::read();
    return {conninfo.isEmpty() ? installed.requireServerName() : conninfo, installed.userName, installed.password};
}

void configureDatabase(TDatabase& database, const ConnectionSettings& settings)
{
    QStringList params = {"SERVER NAME=" + settings.serverName};
    if (!settings.userName.isEmpty()) params << "USER NAME=" + settings.userName;
    if (!settings.password.isEmpty()) params << "PASSWORD=" + settings.password;
    database.setParams(params);
    // The suite's users hold no table rights until the role is set.
    database.AfterConnect = [](TDatabase* db) { HabilitaSessaoVorel(db->DatabaseName); };
}
