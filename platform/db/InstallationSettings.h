#pragma once
#include <QString>
#include <map>

// What an installation keeps outside the programs: where the suite's database
// is and who logs in (the host, the tools, and the library when it connects by
// itself), and the password of the role VOREL_USER. Read from the INI file named by VOREL_SETTINGS (else
// ~/.config/vorel/vorel.ini):
//   [Database] ServerName=<libpq conninfo>  UserName=...  Password=...
//   [Role]     VorelUserPassword=...
// and overridden by VOREL_SERVER_NAME, VOREL_USER_NAME, VOREL_PASSWORD,
// VOREL_ROLE_PASSWORD. A missing file is an empty one.
//
// A remote service's namespace host and endpoint address, per unit of its
// bindings:  [Service WSIntegracaoRavex] NamespaceHost=https://...  Endpoint=https://...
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

    static QString filePath();
    static InstallationSettings read();
};
