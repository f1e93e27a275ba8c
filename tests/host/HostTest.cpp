/*
 * Tests the host in two ways. The HostExecutable tests start the built program as a child process,
 * through a helper that writes a temporary settings file, and judge it by exit code and captured
 * output. The HostSessionRows tests build a HostSession in this process and read its effects back
 * with queries on the database name "Host". Both kinds work on one test database, created on first
 * use and kept until the process ends.
 */
#include "HostOptions.h"
#include "HostSession.h"
#include "TestDatabase.h"
#include "VorelVersion.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A function-local static puts off the database's creation until the first call and gives later
// callers the same one.
TestDatabase& server()
{
    static TestDatabase db;
    return db;
}

// When the run did not finish, code is -1, out is empty and err holds a fixed text. That keeps it
// apart from the exit codes 0 and 1 the tests expect.
struct HostRun {
    int code;
    QString out, err;
};

// `extra` overrides the environment; an empty value removes the variable.
HostRun runHost(const QStringList& arguments, const QMap<QString, QString>& extra = {})
{
    // The directory is deleted when this function returns, which is late enough because the child
    // has ended or been killed by then.
    QTemporaryDir dir;
    const QString settings = dir.filePath("vorel.ini");
    QFile file(settings);
    file.open(QIODevice::WriteOnly);
    // ServerName carries a whole connection string, user included, so UserName and Password stay
    // empty.
    file.write(("[Database]\nServerName=" + server().conninfo("vorel_admin") + "\nUserName=\nPassword=\n").toUtf8());
    // Closing flushes the text to disk, so the child finds a complete file when it starts.
    file.close();
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VOREL_SETTINGS", settings);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Applied last, so a test can replace or remove even the two variables set just above.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.value().isEmpty()) env.remove(it.key());
        else env.insert(it.key(), it.value());
    }
    host.setProcessEnvironment(env);
    host.start(HOST_PATH, arguments);
    // waitForFinished also returns false when the program could not be started, so that case gives
    // the same result as a run of over 30 seconds.
    if (!host.waitForFinished(30000)) {
        host.kill();
        return {-1, "", "timed out"};
    }
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardOutput()), QString::fromUtf8(host.readAllStandardError())};
}

TEST(HostExecutable, OpensTheModuleAndEndsWhenItsWindowsClose)
{
    for (const char* mode : {"--modal", "--non-modal"}) {
        // The test library's form closes itself once shown, so the host can reach its end in both
        // modes without a user.
        const HostRun run = runHost({mode, "--language", "2", "--library", TEST_PLUGIN_PATH});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith("vorel-host " VOREL_VERSION ": connected as vorel_admin (role vorel_user), "
                                       "wrote 4 session rows"))
            << run.out.toStdString();
        // mid(2) drops the two dashes, so "--non-modal" is expected in the output as "non-modal".
        EXPECT_TRUE(run.out.contains(QStringLiteral("DBSync done, module opened (%1), LibExit done, library unloaded")
                                         .arg(QString(mode).mid(2))))
            << run.out.toStdString();
    }
}

TEST(HostExecutable, RefusesBadOptionsAndAMissingLibrary)
{
    // "dois" is a word, not digits, so the host must stop with code 1 and name the option on
    // standard error.
    const HostRun language = runHost({"--language", "dois"});
    EXPECT_EQ(language.code, 1);
    EXPECT_TRUE(language.err.contains("--language needs a number"));
    const HostRun library = runHost({"--library", "/nonexistent/libvorel_afericao.so"});
    EXPECT_EQ(library.code, 1);
    EXPECT_TRUE(library.err.contains("/nonexistent/libvorel_afericao.so")) << library.err.toStdString();
}

// Asked from a terminal, even one with no display to open.
TEST(HostExecutable, AnswersHelpAndVersionWithoutADisplay)
{
    // The empty values remove both display variables, while xcb replaces the helper's offscreen
    // platform. Creating a GUI application would fail here, so the answers have to come before
    // that.
    const QMap<QString, QString> noDisplay{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    const HostRun version = runHost({"--version"}, noDisplay);
    EXPECT_EQ(version.code, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, "vorel-host " VOREL_VERSION "\n");
    // --help must win even when it follows another valid option.
    const HostRun help = runHost({"--language", "2", "--help"}, noDisplay);
    EXPECT_EQ(help.code, 0) << help.err.toStdString();
    for (const char* part : {"NAME\n", "SYNOPSIS\n", "OPTIONS\n", "FILES\n", "ENVIRONMENT\n", "EXIT STATUS\n",
                             "--non-modal", "--library PATH", "/etc/vorel/vorel.ini", "VOREL_SETTINGS"})
        EXPECT_TRUE(help.out.contains(part)) << part;
}

TEST(HostExecutable, WithoutSettingsSaysWhichFilesItLookedFor)
{
    QTemporaryDir home;
    // Removing both VOREL variables hides the helper's settings file and any server set on the
    // developer's machine. The fresh HOME makes the per-user file certain to be missing.
    const HostRun run = runHost({}, {{"VOREL_SETTINGS", ""}, {"VOREL_SERVER_NAME", ""}, {"HOME", home.path()}});
    EXPECT_EQ(run.code, 1);
    // The expected text stops at the /etc path, so what the host says about that file on this
    // machine is not checked.
    EXPECT_TRUE(run.err.contains("No database server: set ServerName in the [Database] section of " + home.path() +
                                 "/.config/vorel/vorel.ini (missing) or /etc/vorel/vorel.ini"))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("connected as"));
}

TEST(HostSessionRows, SetsTheCompanyAndWritesTheParametersInOrderWithoutPassword)
{
    HostOptions options;
    // The extra password keyword is there to be looked for later: it must not show up in the
    // server name row.
    options.conninfo = server().conninfo("vorel_admin") + " password=segredo123";
    options.rolePassword = qEnvironmentVariable("VOREL_ROLE_PASSWORD");
    options.language = 3;
    options.company = 2;
    HostSession session(options);
    EXPECT_EQ(session.writeParameterRows(options), 4);

    TQuery rows;
    rows.DatabaseName = "Host";
    // Sorting by n_value makes the result show the order the host gave the rows, not the order of
    // storage.
    rows.SQL.setText("select name, c_value from vorel.vorel_session order by n_value");
    rows.Open();
    QStringList names, values;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        names << rows.FieldByName("name").AsString();
        values << rows.FieldByName("c_value").AsString();
    }
    EXPECT_EQ(names, (QStringList{"*BDE*SERVER NAME", "*BDE*USER NAME", "*BDE*LANGUAGE", "*BDE*DEFAULT COMPANY"}));
    EXPECT_FALSE(values[0].contains("segredo123"));
    // The quoted dbname shows that the row still identifies the database after the password has
    // been left out.
    EXPECT_TRUE(values[0].contains("dbname='" + server().name() + "'")) << values[0].toStdString();
    EXPECT_EQ(values.mid(1), (QStringList{"vorel_admin", "3", "2"}));

    TQuery company;
    company.DatabaseName = "Host";
    company.SQL.setText("select vorel.get_empresa() e");
    company.Open();
    // The value 2 comes from options.company, read back through the server's own function.
    EXPECT_EQ(company.FieldByName("e").AsInteger(), 2);

    // The server's policies admit the host's session: it enabled the role with its password.
    TQuery measurements;
    measurements.DatabaseName = "Host";
    measurements.SQL.setText("select count(*) n from vorel_fro.equipamento_ctl_temperatura");
    measurements.Open();
    // Row policies hide rows instead of raising an error, so a session without the role would
    // count 0 here.
    EXPECT_GT(measurements.FieldByName("n").AsInteger(), 0);
}

TEST(HostSessionRows, AWrongRolePasswordEndsTheSessionBeforeAnyRow)
{
    HostOptions options;
    options.conninfo = server().conninfo("vorel_admin");
    options.rolePassword = "ERRADA";
    try {
        // The constructor throws, so the destructor of HostSession never runs. Whatever was opened
        // before the failure must be released on the way out.
        HostSession session(options);
        ADD_FAILURE() << "a wrong role password was accepted";
    } catch (const EDatabaseError& e) {
        // The text begins with the SQLSTATE, followed by the server's message.
        EXPECT_STREQ(e.what(), "28P01: Senha do papel VOREL_USER inválida.");
    }
    // Nothing of it is left behind: the next session is the only "Host".
    options.rolePassword = qEnvironmentVariable("VOREL_ROLE_PASSWORD");
    HostSession next(options);
    EXPECT_EQ(TDatabase::find("Host")->Handle(), next.handle());
}

// The session the host lends the library writes numbers into texts as the
// workstation does.
TEST(HostSessionRows, TheLentSessionWritesNumbersWithTheWorkstationsSeparator)
{
    const QLocale antes;
    for (const auto& [local, esperado] : {std::pair{QLocale(QLocale::Portuguese, QLocale::Brazil), "-18,8"},
                                          std::pair{QLocale(QLocale::English, QLocale::UnitedStates), "-18.8"}}) {
        // The default locale must be set before the session is created in each pass. The server
        // then turns -18.80 into "-18,8" or "-18.8", with the trailing zero dropped.
        QLocale::setDefault(local);
        HostOptions options;
        options.conninfo = server().conninfo("vorel_admin");
        options.rolePassword = qEnvironmentVariable("VOREL_ROLE_PASSWORD");
        HostSession session(options);
        TQuery texto;
        texto.DatabaseName = "Host";
        texto.SQL.setText("select vorel.numero_texto(-18.80) t");
        texto.Open();
        EXPECT_EQ(texto.FieldByName("t").AsString(), esperado) << local.name().toStdString();
    }
    // The default locale belongs to the whole process, so later tests would inherit the last one
    // tried.
    QLocale::setDefault(antes);
}

}  // namespace

int main(int argc, char** argv)
{
    // A core application is enough because the windows open in the child process, not here.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
