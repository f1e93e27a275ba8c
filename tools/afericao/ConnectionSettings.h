#pragma once
#include <QString>
#include <QtGlobal>

class TDatabase;

// The installation settings (db/InstallationSettings.h) with the server
// replaced by --conninfo when given; throws when no server is known.
struct ConnectionSettings {
    QString serverName;
    QString userName;
    QString password;

    static ConnectionSettings resolve(const QString& conninfo);
};

// Makes `database` connect by itself with these settings and prepare its
// session as the library does.
void configureDatabase(TDatabase& database, const ConnectionSettings& settings);

// Refuses a company the login user may not work with (vorel.permissao_empresa),
// before anything is read or written for it.
void checkCompanyPermission(qint64 company);
