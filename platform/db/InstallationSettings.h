#pragma once
#include <QString>

// What an installation keeps outside the programs: where the suite's database
// is and who logs in (the host, the tools, and the library when it connects by
// itself), and the password of the role VOREL_USER. Read from the INI file named by VOREL_SETTINGS (else
// ~/.config/vorel/vorel.ini):
//   [Database] ServerName=<libpq conninfo>  UserName=...  Password=...
//   [Role]     VorelUserPassword=...
// and overridden by VOREL_SERVER_NAME, VOREL_USER_NAME, VOREL_PASSWORD,
// VOREL_ROLE_PASSWORD. A missing file is an empty one.
struct InstallationSettings {
    QString serverName;
    QString userName;
    QString password;
    QString rolePassword;

    static QString filePath();
    static InstallationSettings read();
};
