#pragma once
#include <QString>

class TDatabase;

// Where the host finds its database, each setting on its own: the server
// (a conninfo) from the command line, else VOREL_SERVER_NAME, else [Database]
// ServerName of the settings file (VOREL_SETTINGS or ~/.config/vorel/vorel.ini);
// VOREL_USER_NAME / VOREL_PASSWORD, else [Database] UserName / Password;
// VOREL_ROLE_PASSWORD, else [Role] VorelUserPassword.
struct ConnectionSettings {
    QString serverName;
    QString userName;
    QString password;
    QString rolePassword;

    static ConnectionSettings resolve(const QString& conninfo);
};

// Makes `database` connect by itself with these settings and enable the
// suite's role once connected, as the library does.
void configureDatabase(TDatabase& database, const ConnectionSettings& settings);
