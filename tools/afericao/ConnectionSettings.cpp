/*
 * Decides which server and login a command uses, prepares the connection and checks the company
 * against the login user. A command calls resolve(), then configureDatabase(), and
 * checkCompanyPermission() last, since its query runs on the database named Data_Base.
 */
#include "ConnectionSettings.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/InstallationSettings.h"
#include "db/Query.h"
#include <stdexcept>

ConnectionSettings ConnectionSettings::resolve(const QString& conninfo)
{
    const InstallationSettings installed = InstallationSettings::read();
    // --conninfo replaces the server name alone; user and password still come from the
    // installation. requireServerName() is evaluated just when --conninfo is empty, so a missing
    // server name does not matter otherwise.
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

void checkCompanyPermission(qint64 company)
{
    TQuery query;
    query.DatabaseName = "Data_Base";
    // In PostgreSQL session_user remains the login name after a SET ROLE, unlike current_user.
    query.SQL.setText("select vorel.permissao_empresa(:empresa) permitida, session_user usuario");
    query.ParamByName("empresa").setAsInteger(company);
    query.Open();
    if (query.FieldByName("permitida").AsInteger() != 1)
        throw std::runtime_error(QStringLiteral("O usuário %1 não tem permissão para trabalhar com a empresa %2.")
                                     .arg(query.FieldByName("usuario").AsString())
                                     .arg(company)
                                     .toStdString());
}
