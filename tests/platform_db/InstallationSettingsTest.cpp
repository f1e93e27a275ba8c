/*
 * Checks how connection settings are put together from ini files and environment variables, and
 * how problems with them are reported. The tests write real files with chosen permissions into a
 * temporary directory and hand their paths to fromFiles, which merges them key by key with the
 * earlier file winning. Other tests go through read(), which takes its file list from
 * VOREL_SETTINGS and lets further variables override what the files say. These variables belong to
 * the whole process, so a test that changes one saves it first and puts it back at the end.
 */
#include "db/InstallationSettings.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates one settings file and returns its full path. The default permissions leave the file to
// its owner, because fromFiles refuses a file that holds a password and that other users may read.
// Tests of that refusal pass their own permissions.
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
    // Group read together with a role password is accepted here: the refusal concerns the
    // permission for all other users, not the one for the group.
    const QString system = write(dir, "system.ini",
                                 "[Database]\nServerName=host=db.vorel dbname=vorel\nUserName=estacao\nPassword=\n"
                                 "[Role]\nVorelUserPassword=PAPELDAESTACAO\n"
                                 "[Service WS_CEP]\nNamespaceHost=https://cep.vorel\nEndpoint=https://cep.vorel/ws\n",
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // ServerName is present but empty, so the workstation's server must show through, while
    // UserName and Password replace the workstation's.
    const QString user = write(dir, "user.ini", "[Database]\nUserName=ana\nPassword=segredo\nServerName=\n"
                                                "[Service WS_CEP]\nEndpoint=https://teste.vorel/ws\n");
    // This path is never created. A file that does not exist counts as one without keys, not as an
    // error.
    const QString missing = dir.filePath("missing.ini");

    // The files are listed from strongest to weakest. With {missing, system} the user becomes
    // "estacao" and the password stays empty, since the workstation's Password has no value.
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
    // Service sections merge by key as well, not as a whole: Endpoint comes from the user's file,
    // and NamespaceHost, which that file lacks, from the workstation's.
    const auto cep = InstallationSettings::fromFiles({user, system}).services.at("WS_CEP");
    EXPECT_EQ(cep.endpoint, "https://teste.vorel/ws");
    EXPECT_EQ(cep.namespaceHost, "https://cep.vorel");
}

TEST(InstallationSettings, VorelSettingsNamesTheOneFileRead)
{
    // A null array means that the variable was not set, which isNull() tells apart from one set to
    // nothing when the value is restored at the end.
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
    // The key is written in lower case here, and the password must still be noticed.
    const QString openPassword = write(dir, "password.ini", "[Database]\npassword=SEGREDO2\n",
                                       QFile::ReadOwner | QFile::ReadOther);
    // A folder exists but cannot be read as settings, so it must raise an error, unlike a missing
    // file. Its wording is left open by the empty text in the table, which matches any message;
    // only the path is required.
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
            // The common beginning of both passwords is searched for, so one check covers SEGREDO1
            // and SEGREDO2.
            EXPECT_FALSE(text.contains("SEGREDO")) << e.what();
        }
    }

    // Readable by every user is fine while it holds no password.
    const QString open = write(dir, "open.ini", "[Database]\nServerName=host=db\nPassword=\n",
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    EXPECT_EQ(InstallationSettings::fromFiles({open}).requireServerName(), "host=db");

    // Building the settings from missing files succeeds. The lack of a server is reported only
    // when requireServerName asks for it, so the settings have to remember which files were tried
    // and that they were missing.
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

// An override from the environment is checked as a file's value is, and one set
// to nothing is named as such: it is not the files that lack a server.
TEST(InstallationSettings, TheEnvironmentsOverridesAreCheckedAndNamed)
{
    QTemporaryDir dir;
    const QString file = write(dir, "vorel.ini", "[Database]\nServerName=host=db\n");
    const QByteArray saved = qgetenv("VOREL_SETTINGS");
    // The file names a valid server, so a failure in the loop below can come only from the
    // variable under test.
    qputenv("VOREL_SETTINGS", file.toUtf8());
    const struct {
        const char* variable;
        QByteArray value;
        // The start of the expected message. A line break or a tab at the very end of a value is
        // enough for a refusal, and the value itself must not appear in the message.
        const char* says;
    } cases[] = {
        {"VOREL_SERVER_NAME", "", "No database server: VOREL_SERVER_NAME is set but empty"},
        {"VOREL_SERVER_NAME", "host=db\x1b[2J", "The environment variable VOREL_SERVER_NAME holds a control character"},
        {"VOREL_PASSWORD", "segredo\n", "The environment variable VOREL_PASSWORD holds a control character"},
        {"VOREL_ROLE_PASSWORD", "segredo\t", "The environment variable VOREL_ROLE_PASSWORD holds a control character"},
    };
    for (const auto& c : cases) {
        const QByteArray before = qgetenv(c.variable);
        // Recorded apart from the value, so that a variable that was set but empty is restored as
        // such instead of being removed.
        const bool wasSet = qEnvironmentVariableIsSet(c.variable);
        qputenv(c.variable, c.value);
        try {
            InstallationSettings::read().requireServerName();
            ADD_FAILURE() << c.says;
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(c.says)) << e.what();
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains("segredo")) << e.what();
        }
        if (wasSet) qputenv(c.variable, before); else qunsetenv(c.variable);
    }
    // Unset, the file's server stands.
    const bool serverSet = qEnvironmentVariableIsSet("VOREL_SERVER_NAME");
    const QByteArray server = qgetenv("VOREL_SERVER_NAME");
    // The machine running the tests may have a server of its own in this variable, which would
    // hide the one from the file.
    qunsetenv("VOREL_SERVER_NAME");
    EXPECT_EQ(InstallationSettings::read().requireServerName(), "host=db");
    if (serverSet) qputenv("VOREL_SERVER_NAME", server);
    if (saved.isNull()) qunsetenv("VOREL_SETTINGS"); else qputenv("VOREL_SETTINGS", saved);
}

}  // namespace
