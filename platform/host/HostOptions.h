#pragma once
#include <QString>
#include <QStringList>

// How the host is asked to run. The connection comes from --conninfo, else
// from the installation settings (VOREL_SETTINGS or ~/.config/vorel/vorel.ini,
// [Database] ServerName / UserName / Password, [Role] VorelUserPassword;
// VOREL_SERVER_NAME, VOREL_USER_NAME, VOREL_PASSWORD, VOREL_ROLE_PASSWORD
// override them), else from libpq's own environment (PGHOST, PGDATABASE, ...).
struct HostOptions {
    QString conninfo;
    QString userName;
    QString password;
    QString rolePassword;
    int language = 1;
    int company = 1;
    bool modal = true;
    QString library;

    // Throws std::runtime_error with the usage problem.
    static HostOptions parse(const QStringList& arguments);
};
