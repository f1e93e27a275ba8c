#include "db/InstallationSettings.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& content,
              QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    file.setPermissions(permissions);
    return path;
}

// The user's own file first, the workstation's after it: a key the user's file
// gives a value wins, a missing or empty one comes from the workstation.
TEST(InstallationSettings, TheUsersKeysWinOverTheWorkstations)
{
    QTemporaryDir dir;
    const QString system = write(dir, "system.ini",
                                 "[Database]\nServerName=host=db.vorel dbname=vorel\nUserName=estacao\nPassword=\n"
                                 "[Role]\nVorelUserPassword=PAPELDAESTACAO\n"
                                 "[Service WS_CEP]\nNamespaceHost=https://cep.vorel\nEndpoint=https://cep.vorel/ws\n",
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QString user = write(dir, "user.ini", "[Database]\nUserName=ana\nPassword=segredo\nServerName=\n"
                                                "[Service WS_CEP]\nEndpoint=https://teste.vorel/ws\n");
    const QString missing = dir.filePath("missing.ini");

    const struct {
        QStringList files;
        const char *server, *user, *password, *role;
    } cases[] = {
        {{user, system}, "host=db.vorel dbname=vorel", "ana", "segredo", "PAPELDAESTACAO"},
        {{missing, system}, "host=db.vorel dbname=vorel", "estacao", "", "PAPELDAESTACAO"},
        {{user, missing}, "", "ana", "segredo", ""},
        {{missing, missing}, "", "", "", ""},
    };
    for (const auto& c : cases) {
        const InstallationSettings s = InstallationSettings::fromFiles(c.files);
        EXPECT_EQ(s.serverName, c.server) << c.files.join(' ').toStdString();
        EXPECT_EQ(s.userName, c.user) << c.files.join(' ').toStdString();
        EXPECT_EQ(s.password, c.password) << c.files.join(' ').toStdString();
        EXPECT_EQ(s.rolePassword, c.role) << c.files.join(' ').toStdString();
    }
    const auto cep = InstallationSettings::fromFiles({user, system}).services.at("WS_CEP");
    EXPECT_EQ(cep.endpoint, "https://teste.vorel/ws");
    EXPECT_EQ(cep.namespaceHost, "https://cep.vorel");
}

TEST(InstallationSettings, VorelSettingsNamesTheOneFileRead)
{
    const QByteArray saved = qgetenv("VOREL_SETTINGS");
    qunsetenv("VOREL_SETTINGS");
    EXPECT_EQ(InstallationSettings::filePaths(),
              QStringList({QDir::homePath() + "/.config/vorel/vorel.ini", "/etc/vorel/vorel.ini"}));
    qputenv("VOREL_SETTINGS", "/srv/vorel/teste.ini");
    EXPECT_EQ(InstallationSettings::filePaths(), QStringList{"/srv/vorel/teste.ini"});
    if (saved.isNull()) qunsetenv("VOREL_SETTINGS"); else qputenv("VOREL_SETTINGS", saved);
}

// One message that names the file: for a file that cannot be read, for a
// password every user may read (never the password itself), and for no server.
TEST(InstallationSettings, AProblemIsOneMessageNamingTheFile)
{
    QTemporaryDir dir;
    const QString openRole = write(dir, "role.ini", "[Role]\nVorelUserPassword=SEGREDO1\n",
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const QString openPassword = write(dir, "password.ini", "[Database]\npassword=SEGREDO2\n",
                                       QFile::ReadOwner | QFile::ReadOther);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    const struct {
        QString file;
        const char* says;
    } cases[] = {
        {openRole, "every user may read it: chmod o-r "},
        {openPassword, "every user may read it: chmod o-r "},
        {dir.filePath("folder.ini"), ""},
    };
    for (const auto& c : cases) {
        try {
            InstallationSettings::fromFiles({c.file});
            ADD_FAILURE() << c.file.toStdString();
        } catch (const std::runtime_error& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(c.file)) << e.what();
            EXPECT_TRUE(text.contains(c.says)) << e.what();
            EXPECT_FALSE(text.contains("SEGREDO")) << e.what();
        }
    }

    // Readable by every user is fine while it holds no password.
    const QString open = write(dir, "open.ini", "[Database]\nServerName=host=db\nPassword=\n",
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    EXPECT_EQ(InstallationSettings::fromFiles({open}).requireServerName(), "host=db");

    const InstallationSettings none = InstallationSettings::fromFiles({dir.filePath("a.ini"), open + ".x"});
    try {
        none.requireServerName();
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "No database server: set ServerName in the [Database] section of " + dir.filePath("a.ini") +
                      " (missing) or " + open + ".x (missing), or VOREL_SERVER_NAME");
    }
}

}  // namespace
