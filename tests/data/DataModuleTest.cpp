/*
 * Takes the data module from construction to a working session: the components it is built with,
 * the parameters it derives, the statements that run when Database1 connects, and the translation
 * file it loads. The tests that need a session build a module with makeModule(), which fills in
 * Database1's parameters without connecting; the first query through scalar() then opens the
 * connection. Environment variables, the message box hook and the file beside the executable
 * belong to the whole process, so the tests that change them reset them before ending.
 */
#include "DataTestSupport.h"
#include "data/Contexto.h"
#include "data/Localizer.h"
#include "db/Errors.h"
#include "lang/Lang.h"
#include "ui/MessageBox.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

TEST(DataModule, DesignHasTheDatabaseAndTheMainDispatcher)
{
    auto module = makeModule();
    // scalar() queries through "Data_Base" and this lookup spells it "data_base"; both must reach
    // Database1, so the name is matched without regard to case.
    EXPECT_EQ(TDatabase::find("data_base"), module->Database1);
    EXPECT_EQ(TsiLangDispatcher::main(), module->siLangDispatcher_Main);
    EXPECT_EQ(module->siLangDispatcher_Main->ActiveLanguage(), LangPortuguese);
    EXPECT_FALSE(module->Database1->Connected());
    // Destroying the module has to clear the main dispatcher too, otherwise main() would still
    // point at a freed object.
    module.reset();
    EXPECT_EQ(TsiLangDispatcher::main(), nullptr);
}

TEST(DataModule, DesignParametersComeFromTheSettingsFileAndTheEnvironment)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("vorel.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The server name contains '=' itself, so the line must be split at the first '=' for the
    // value to arrive whole.
    file.write("[Database]\r\nServerName=host=/x dbname=vorel\r\nUserName=ana\r\nPassword=segredo\r\n"
               "[Role]\r\nVorelUserPassword=PAPEL\r\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray saved = qgetenv("VOREL_SETTINGS");
    qputenv("VOREL_SETTINGS", path.toUtf8());
    // The environment outranks the file: the file says ana, yet bia is expected below, while the
    // password still comes from the file.
    qputenv("VOREL_USER_NAME", "bia");
    const QStringList params = TDataModule_Library::designParams();
    qunsetenv("VOREL_USER_NAME");
    qputenv("VOREL_SETTINGS", saved);

    EXPECT_EQ(params.first(), "SERVER NAME=host=/x dbname=vorel");
    EXPECT_TRUE(params.contains("USER NAME=bia"));
    EXPECT_TRUE(params.contains("PASSWORD=segredo"));
    // Order is part of the contract: server first, company last. A parameter added or dropped also
    // changes the count of 21.
    EXPECT_EQ(params.last(), "DEFAULT COMPANY=1");
    EXPECT_EQ(params.size(), 21);
}

// Connecting by itself enables the role, sets the language settings and the
// company, in that order; a failure stops the rest.
TEST(DataModule, ConnectingByItselfRunsTheSessionStatements)
{
    struct Case {
        QStringList params;
        int company;
    };
    // Company 1 is the fallback when no line gives one, when the value is not a number and when it
    // is empty.
    const Case cases[] = {
        {{}, 1},
        {{"DEFAULT COMPANY=3"}, 3},
        {{"default company=abc"}, 1},
        {{"DEFAULT COMPANY="}, 1},
    };
    for (const Case& c : cases) {
        auto module = makeModule(c.params);
        // This query opens the connection, so the session statements have already run by the time
        // it reads the company.
        EXPECT_EQ(scalar("select vorel.get_empresa()").toInt(), c.company) << c.params.join(",").toStdString();
        // vorel_admin's rights include deleting: vorel_user and that right.
        EXPECT_EQ(scalar("select current_user").toString(), "vorel_user_exclusao");
        EXPECT_EQ(scalar("select current_setting('DateStyle')").toString(), "ISO, DMY");
    }
}

TEST(DataModule, WrongRolePasswordFailsWithTheServersMessageAndNoPassword)
{
    const QByteArray saved = qgetenv("VOREL_ROLE_PASSWORD");
    const QByteArray wrong = "ERRADA0SENHA0DO0PAPEL00000000";
    qputenv("VOREL_ROLE_PASSWORD", wrong);
    auto module = makeModule();
    testing::internal::CaptureStderr();
    std::string message;
    try {
        // The connection opens here and not in makeModule(), so a failure to enable the role
        // surfaces from this query.
        scalar("select 1");
        ADD_FAILURE() << "connected with a wrong role password";
    } catch (const EDatabaseError& e) {
        message = e.what();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    qputenv("VOREL_ROLE_PASSWORD", saved);

    EXPECT_NE(message.find("Senha do papel VOREL_USER inválida."), std::string::npos) << message;
    EXPECT_EQ(message.find(wrong.toStdString()), std::string::npos);
    EXPECT_EQ(err.find(wrong.toStdString()), std::string::npos);
    // The statements after the role did not run; the component stays connected.
    EXPECT_TRUE(module->Database1->Connected());
    // With true as its second argument, current_setting gives NULL for a setting nobody made,
    // which toString() turns into an empty text.
    EXPECT_EQ(scalar("select current_setting('vorel.empresa', true)").toString(), "");
    EXPECT_EQ(scalar("select current_user").toString(), "vorel_admin");

    // The exception, the standard error and the server's log are the three places searched for the
    // password.
    QFile log(TestDatabase::socketDir() + "/../log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    EXPECT_FALSE(log.readAll().contains(wrong));
}

TEST(DataModule, AttachingAHandleRunsNothing)
{
    auto module = makeModule();
    // The session opens this handle itself, so Database1's own connecting is bypassed: the login
    // user stays and no company is set.
    const DbHandle handle = TSession::Default().open(server().conninfo());
    module->Database1->setHandle(handle);
    EXPECT_EQ(scalar("select current_user").toString(), "vorel_admin");
    EXPECT_TRUE(scalar("select vorel.get_empresa()").isNull());
    // The component lets go of the handle before the session closes it, so it does not keep a dead
    // one.
    module->Database1->setHandle(0);
    TSession::Default().close(handle);
}

TEST(DataModule, SetEmpresaChangesTheSessionCompany)
{
    auto module = makeModule();
    // 2 differs from the default 1 that connecting sets, so the value read back can only come from
    // this call.
    module->SetEmpresa(2);
    EXPECT_EQ(EmpresaAtual(), QVariant(2));
}

TEST(DataModule, TranslationFileBesideTheExecutable)
{
    const QString path = TDataModule_Library::translationFilePath();
    ASSERT_EQ(QFileInfo(path).absolutePath(), QCoreApplication::applicationDirPath());
    std::vector<MessageBoxCall> boxes;
    setMessageBoxAnswerer([&](const MessageBoxCall& call) { boxes.push_back(call); return mrOk; });
    struct Case {
        const char* content;  // null: no file
        bool active;
        int index;
        QString text;
        bool error;
    };
    // The index counts the file's language sections from 0, and -1 means none was chosen. With
    // three sections Español, the second, wins at index 1; with English alone it is index 0. An
    // empty file still counts as loaded but has no language, so the default text is used.
    const Case cases[] = {
        {nullptr, false, -1, "padrão", false},
        {"[Português]\nGridNoDataInfoText=Nada\n[Español]\nGridNoDataInfoText=Nada es\n[English]\nGridNoDataInfoText=No data\n",
         true, 1, "Nada es", false},
        {"[English]\r\nGridNoDataInfoText=No data\r\n", true, 0, "No data", false},
        {"", true, -1, "padrão", false},
        {"[Português]\nesta linha não é chave=valor\nsem igual\n", false, -1, "padrão", true},
    };
    for (const Case& c : cases) {
        boxes.clear();
        QFile::remove(path);
        if (c.content) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The file closes at the end of this block, so its content is on disk before the next
            // module is built.
            file.write(c.content);
        }
        auto module = makeModule();
        EXPECT_EQ(module->cxLocalizer->Active(), c.active) << (c.content ? c.content : "no file");
        EXPECT_EQ(module->cxLocalizer->LanguageIndex(), c.index);
        EXPECT_EQ(module->cxLocalizer->text("GridNoDataInfoText", "padrão"), c.text);
        ASSERT_EQ(boxes.size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_EQ(boxes[0].type, mtError);
            EXPECT_TRUE(boxes[0].message.contains("linha 3")) << boxes[0].message.toStdString();
        }
    }
    QFile::remove(path);
    setMessageBoxAnswerer(nullptr);
}

}  // namespace
