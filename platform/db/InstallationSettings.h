#pragma once
#include <QString>
#include <QStringList>
#include <map>

// What an installation keeps outside the programs: where the suite's database
// is and who logs in (the host, the tools, and the library when it connects by
// itself), and the password of the role VOREL_USER. INI files:
//   [Database] ServerName=<libpq conninfo>  UserName=...  Password=...
//   [Role]     VorelUserPassword=...
// The user's own ~/.config/vorel/vorel.ini first, then the workstation's
// /etc/vorel/vorel.ini: a key the user's file gives a value wins. VOREL_SETTINGS
// names one file to read instead of both. VOREL_SERVER_NAME, VOREL_USER_NAME,
// VOREL_PASSWORD and VOREL_ROLE_PASSWORD override the files. A missing file is
// an empty one; one that cannot be read, or that holds a password and every
// user may read, is an error naming it; so is a control character in any
// value, from a file or from the environment.
//
// A remote service's namespace host and endpoint address, per unit of its
// bindings:  [Service WSIntegracaoRavex] NamespaceHost=https://...  Endpoint=https://...
// The temperatures a measurement may hold, as typed:  [Afericao] TemperaturaMinima=-100
// TemperaturaMaxima=100 (empty: the module's defaults).
struct ServiceSettings {
    QString namespaceHost;
    QString endpoint;
};

struct InstallationSettings {
    QString serverName;
    QString userName;
    QString password;
    QString rolePassword;
    std::map<QString, ServiceSettings> services;  // by unit name, as the section writes it
    QString temperatureMinimum, temperatureMaximum;
    QStringList files;  // looked at, in the order they count
    bool serverNameFromEnvironment = false;  // VOREL_SERVER_NAME set, even to nothing

    static QStringList filePaths();
    static InstallationSettings read();
    static InstallationSettings fromFiles(const QStringList& paths);  // without the environment

    // The server name, else an error that says where it is looked for.
    QString requireServerName() const;

    // The FILES and ENVIRONMENT sections of the programs' --help.
    static QString helpSections();
};
