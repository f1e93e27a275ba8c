#pragma once
#include <QProcessEnvironment>
#include <QTemporaryDir>

// vorel-afericao's environment in these tests: settings the developer's own account or the
// workstation might hold stay out (an empty home and settings file under `home`), and
// numbers read as a Brazilian workstation writes them.
inline QProcessEnvironment ambienteDaFerramenta(const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.remove("VOREL_SERVER_NAME");
    env.insert("VOREL_SETTINGS", home.filePath("vorel.ini"));
    env.insert("LC_ALL", "pt_BR.UTF-8");
    return env;
}
