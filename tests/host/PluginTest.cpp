/*
 * Loads the module library into the test process as a host would and drives it through its three
 * entry points. The fixture plays the host: it owns the database connection, writes parameter rows
 * and answers message boxes in place of a user. Library and test share one QApplication, so the
 * tests can inspect the library's forms, database object and language from outside. The usual
 * order is load, DBSync, the form export, LibExit and unload, and some tests leave out a step to
 * check the result. One plugin path has the real list form, the other a small form that counts its
 * showings.
 */
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/RolePassword.h"
#include "lang/Lang.h"
#include "ui/MessageBox.h"
#include <QApplication>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QProcess>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdint>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include "db/internal/Connection.h"
#include <set>

namespace {

TestDatabase& server()
{
    static TestDatabase db;
    return db;
}

// The library as the host sees it: a file and three entry points.
struct Plugin {
    void* handle = nullptr;
    void (*DBSync)(std::uint32_t, std::uint32_t, std::uint32_t) = nullptr;
    void (*Ex_F_AfericaoTemperaturaVeicular)(std::uint32_t, unsigned char) = nullptr;
    void (*LibExit)() = nullptr;
    const char* path;

    explicit Plugin(const char* file) : path(file)
    {
        // RTLD_NOW resolves the symbols at load, so a missing function fails here and not in the
        // middle of a test. RTLD_LOCAL keeps the library's names out of later symbol lookups.
        handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw std::runtime_error(dlerror());
        DBSync = reinterpret_cast<decltype(DBSync)>(dlsym(handle, "DBSync"));
        Ex_F_AfericaoTemperaturaVeicular =
            reinterpret_cast<decltype(Ex_F_AfericaoTemperaturaVeicular)>(dlsym(handle, "Ex_F_AfericaoTemperaturaVeicular"));
        LibExit = reinterpret_cast<decltype(LibExit)>(dlsym(handle, "LibExit"));
    }
    ~Plugin() { unload(); }
    void unload()
    {
        if (!handle) return;
        // The handle is cleared before closing, so the destructor does nothing after a test has
        // already called unload.
        dlclose(std::exchange(handle, nullptr));
        // Really gone, so the next test loads it afresh.
        EXPECT_EQ(dlopen(path, RTLD_NOW | RTLD_NOLOAD), nullptr);
    }
};

// The host's side: its own connection, its rows in the session table.
class PluginTest : public testing::Test {
protected:
    // Runs before the test body loads a library, so the role and the message box answerer are
    // ready for whatever the library does.
    void SetUp() override
    {
        hostHandle = TSession::Default().open(server().conninfo("vorel_admin"));
        enableRoleWithPassword(hostHandle, "vorel_user",
                               qEnvironmentVariable("VOREL_ROLE_PASSWORD"));
        // The callback captures this fixture, so it must be taken away again before the fixture is
        // destroyed. Answering mrOk lets the code that raised the box carry on.
        setMessageBoxAnswerer([this](const MessageBoxCall& call) {
            boxes.push_back(call);
            return mrOk;
        });
        qApp->setProperty("testFormsShown", 0);
    }
    // Locals of the test body, the Plugin among them, are already gone at this point. The library
    // is thus unloaded while the connection is open and boxes are still recorded.
    void TearDown() override
    {
        setMessageBoxAnswerer(nullptr);
        TSession::Default().close(hostHandle);
    }

    // Runs one statement on the host's connection and returns the first column of the result as
    // text. A SQL null comes back as an empty string, and a failed statement throws the server's
    // message.
    QStringList exec(const QByteArray& sql, const std::vector<QByteArray>& params = {})
    {
        std::vector<const char*> values;
        // The pointers refer to the caller's byte arrays, which outlive the call. An empty value
        // is sent as an empty string, not as null.
        for (const auto& p : params) values.push_back(p.constData());
        const PgResult r(PQexecParams(connectionOf(hostHandle), sql.constData(), int(values.size()),
                                      nullptr, values.data(), nullptr, nullptr, 0));
        const auto status = PQresultStatus(r.get());
        QStringList rows;
        for (int i = 0; i < PQntuples(r.get()); ++i) rows << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
        const std::string message = PQresultErrorMessage(r.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw std::runtime_error(message);
        return rows;
    }
    void writeRow(const QByteArray& name, const QByteArray& value, int order)
    {
        exec("insert into vorel.vorel_session (name, c_value, n_value) values ($1, $2, $3)",
             {name, value, QByteArray::number(order)});
    }
    // Counts hidden windows too, which is how the tests find an F_Erro form that has never been
    // shown.
    static int formsNamed(const QString& name)
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += w->objectName() == name;
        return n;
    }
    static TDatabase* database() { return TDatabase::find("Data_Base"); }

    DbHandle hostHandle = 0;
    std::vector<MessageBoxCall> boxes;
};

TEST_F(PluginTest, ExportsExactlyTheThreeEntryPoints)
{
    for (const char* path : {PLUGIN_PATH, TEST_PLUGIN_PATH}) {
        QProcess nm;
        nm.start("nm", {"-D", "--defined-only", path});
        ASSERT_TRUE(nm.waitForFinished() && nm.exitCode() == 0) << "nm (binutils) reads the exports";
        std::set<QString> names;
        for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            names.insert(line.section(' ', -1));
        EXPECT_EQ(names, (std::set<QString>{"DBSync", "Ex_F_AfericaoTemperaturaVeicular", "LibExit"})) << path;
    }
}

// Loading alone must create the database object, the error form and the language dispatcher,
// before any call to DBSync.
TEST_F(PluginTest, LoadCreatesTheSharedInstancesUnconnected)
{
    Plugin plugin(PLUGIN_PATH);
    ASSERT_NE(database(), nullptr);
    EXPECT_FALSE(database()->Connected());
    EXPECT_EQ(database()->ParamValue("DEFAULT COMPANY"), "1");
    EXPECT_EQ(formsNamed("F_Erro"), 1);
    EXPECT_EQ(TsiLangDispatcher::main()->ActiveLanguage(), LangPortuguese);
    plugin.LibExit();
}

TEST_F(PluginTest, DBSyncTakesTheHostsParametersAndLanguage)
{
    Plugin plugin(PLUGIN_PATH);
    // The language row is written first but has order 2, so the expected Params list shows that
    // n_value decides the order.
    writeRow("*BDE*LANGUAGE", "2", 2);
    writeRow("*BDE*SERVER NAME", "host=servidor", 1);
    writeRow("OUTRO", "fica", 3);
    plugin.DBSync(0, hostHandle, 0);
    EXPECT_EQ(database()->Params(), (QStringList{"SERVER NAME=host=servidor", "LANGUAGE=2"}));
    EXPECT_EQ(database()->Handle(), hostHandle);
    EXPECT_EQ(TsiLangDispatcher::main()->ActiveLanguage(), LangSpanish);
    // Rows with the *BDE* prefix are taken out of the table as they are read. A row without it
    // stays for its owner.
    EXPECT_EQ(exec("select name from vorel.vorel_session"), QStringList{"OUTRO"});

    // Again without new rows: nothing left to read.
    plugin.DBSync(0, hostHandle, 0);
    EXPECT_TRUE(database()->Params().isEmpty());
    // The earlier Spanish setting must not survive a DBSync that finds no language row.
    EXPECT_EQ(TsiLangDispatcher::main()->ActiveLanguage(), LangPortuguese);

    struct Case {
        QByteArray language;  // empty: no row
        int active;
    };
    // "3" and "7" are taken as they are, while "abc" and a missing row both fall back to 1.
    for (const Case& c : {Case{"3", 3}, Case{"abc", 1}, Case{"7", 7}, Case{"", 1}}) {
        if (!c.language.isEmpty()) writeRow("*BDE*LANGUAGE", c.language, 1);
        // Gives DBSync a parameter row even in the case without a language, so the fallback there
        // comes from the missing language and not from an empty table.
        writeRow("*BDE*DEFAULT COMPANY", "x", 2);
        plugin.DBSync(0, hostHandle, 0);
        EXPECT_EQ(TsiLangDispatcher::main()->ActiveLanguage(), c.active) << c.language.constData();
    }
    // Attaching ran no session statement: the host's company setting is untouched.
    EXPECT_EQ(exec("select coalesce(current_setting('vorel.empresa', true), '')"), QStringList{""});
    plugin.LibExit();
}

TEST_F(PluginTest, DBSyncRefusesAHandleOfAnotherSession)
{
    Plugin plugin(PLUGIN_PATH);
    // A separate TSession owns this handle. It is a live connection, so ownership is the one
    // reason to refuse it.
    TSession other("Other");
    const DbHandle foreign = other.open(server().conninfo("vorel_admin"));
    try {
        plugin.DBSync(0, foreign, 0);
        ADD_FAILURE() << "a foreign handle was taken";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Database handle owned by a different session");
    }
    plugin.LibExit();
}

// The real library opens the real measurement list on the host's handle; any
// error of its show would reach the message form, which the poll records.
TEST_F(PluginTest, TheExportOpensTheMeasurementListOnTheHostsHandle)
{
    Plugin plugin(PLUGIN_PATH);
    plugin.DBSync(0, hostHandle, 0);
    QString errors;
    QTimer poll;
    // The timer also fires inside the nested event loop of a modal error form. Clicking its button
    // there closes the form, so the test can go on and report the text.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "F_Erro" && w->isVisible()) {
                errors += w->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
                w->findChild<QToolButton*>("SpeedButton1")->click();
            }
    });
    poll.start(10);
    plugin.Ex_F_AfericaoTemperaturaVeicular(0, 0);  // non-modal: returns at once
    QWidget* list = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "F_AfericaoTemperaturaVeicular") list = w;
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->metaObject()->className(), "TF_AfericaoTemperaturaVeicular");
    EXPECT_TRUE(list->isVisible());
    // Leaves time for several 10 ms polls, so an error raised just after the show is still
    // collected.
    QTest::qWait(50);
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    list->close();
    plugin.LibExit();
}

// Server clock moved by the session's time zone, local clock by the process's.
TEST_F(PluginTest, ClockGuardInModalModeOnly)
{
    struct Case {
        bool modal;
        const char* serverZone;  // ISO sign: ahead of UTC
        const char* localZone;   // POSIX sign: behind UTC
        bool shown;
    };
    const Case cases[] = {
        {true, "+03:00", "UTC0", true},
        {true, "-03:00", "UTC0", true},
        {true, "+03:00", "XXX+00:00:01", false},  // server 3 h 1 s ahead
        {true, "-03:00", "XXX-00:00:01", false},  // server 3 h 1 s behind
        {false, "+05:00", "UTC0", true},
    };
    const QByteArray savedZone = qgetenv("TZ");
    Plugin plugin(TEST_PLUGIN_PATH);
    plugin.DBSync(0, hostHandle, 0);
    for (const Case& c : cases) {
        boxes.clear();
        qApp->setProperty("testFormsShown", 0);
        // Changes the zone of the host's connection, which the library also uses, so the server's
        // local time moves without touching its clock.
        exec(QByteArray("SET TIME ZONE INTERVAL '") + c.serverZone + "' HOUR TO MINUTE");
        qputenv("TZ", c.localZone);
        // The C library rereads TZ here; changing the variable alone need not affect conversions
        // to local time.
        tzset();
        // Both clocks read within one second, early in it.
        while (QDateTime::currentMSecsSinceEpoch() % 1000 > 100) QThread::msleep(5);
        plugin.Ex_F_AfericaoTemperaturaVeicular(0, c.modal);
        // Lets the zero-delay timer of a non-modal test form run, so the form closes itself before
        // the checks.
        QApplication::processEvents();
        const std::string label = std::string(c.serverZone) + " " + c.localZone;
        EXPECT_EQ(qApp->property("testFormsShown").toInt(), c.shown ? 1 : 0) << label;
        ASSERT_EQ(boxes.size(), c.shown ? 0u : 1u) << label;
        if (!c.shown) {
            EXPECT_EQ(boxes[0].message, "Data/hora do servidor é muito diferente do computador local.");
            EXPECT_EQ(boxes[0].type, mtWarning);
            EXPECT_EQ(boxes[0].buttons, mbOK);
        }
        // A modal form is freed when the export returns; a non-modal one lives on.
        EXPECT_EQ(formsNamed("F_AfericaoTemperaturaVeicular"), c.modal ? 0 : 1) << label;
    }
    qputenv("TZ", savedZone);
    tzset();
    plugin.LibExit();
}

// LibExit removes the shared objects but leaves open forms alone; unloading then destroys those
// forms. After a proper LibExit the unload must be silent, with nothing on standard error and no
// message box.
TEST_F(PluginTest, NonModalFormsOutliveLibExitUntilUnload)
{
    Plugin plugin(TEST_PLUGIN_PATH);
    plugin.DBSync(0, hostHandle, 0);
    plugin.Ex_F_AfericaoTemperaturaVeicular(0, 0);
    // A second call opens another form instead of raising the first one, hence the count of 2.
    plugin.Ex_F_AfericaoTemperaturaVeicular(0, 0);
    EXPECT_EQ(formsNamed("F_AfericaoTemperaturaVeicular"), 2);
    plugin.LibExit();
    EXPECT_EQ(database(), nullptr);
    EXPECT_EQ(TsiLangDispatcher::main(), nullptr);
    EXPECT_EQ(formsNamed("F_Erro"), 0);
    EXPECT_EQ(formsNamed("F_AfericaoTemperaturaVeicular"), 2);
    testing::internal::CaptureStderr();
    plugin.unload();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(formsNamed("F_AfericaoTemperaturaVeicular"), 0);
}

// The counterpart of the silent unload: without LibExit the same message goes both to standard
// error and to a message box. The shared objects must still be gone afterwards.
TEST_F(PluginTest, UnloadingWithoutLibExitReportsAndDoesNotCrash)
{
    Plugin plugin(PLUGIN_PATH);
    plugin.DBSync(0, hostHandle, 0);
    testing::internal::CaptureStderr();
    plugin.unload();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Need call dxFinalize before free library!"), std::string::npos);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, "Need call dxFinalize before free library!");
    EXPECT_EQ(database(), nullptr);
    EXPECT_EQ(formsNamed("F_Erro"), 0);
    // The host's connection is the host's: still open.
    EXPECT_EQ(exec("select 1"), QStringList{"1"});
}

}  // namespace

int main(int argc, char** argv)
{
    // A full QApplication is needed because the library creates its widgets in this process. It is
    // built before the tests run and outlives the plugins they load.
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
