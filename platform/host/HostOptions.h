#pragma once
#include <QString>
#include <QStringList>

// How the host is asked to run. The server comes from --conninfo, else from
// the installation settings (db/InstallationSettings.h); user and passwords
// from the settings.
struct HostOptions {
    QString conninfo;
    QString userName;
    QString password;
    QString rolePassword;
    int language = 1;
    int company = 1;
    bool modal = true;
    QString library;

    // Throws std::runtime_error with the usage problem or a settings problem.
    static HostOptions parse(const QStringList& arguments);

    // What --help prints, laid out as a manual page.
    static QString help();
};
