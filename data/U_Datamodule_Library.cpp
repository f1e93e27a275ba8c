/*
 * Sets up the library's data module: the language dispatcher, the database object with its
 * connection parameters, and the localizer. The constructor only prepares the connection; the
 * session is set up in the AfterConnect hook, which enables the role, passes on the decimal
 * separator and then chooses the company. The session routines are free functions that find the
 * database by name, so they can be called without the module.
 */
#include "U_Datamodule_Library.h"
#include "db/InstallationSettings.h"
#include "Localizer.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "db/RolePassword.h"
#include "db/Value.h"
#include "lang/Lang.h"
#include "ui/Application.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <memory>

TDataModule_Library* DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner)
{
    setObjectName("DataModule_Library");

    siLangDispatcher_Main = new TsiLangDispatcher(this);
    siLangDispatcher_Main->setObjectName("siLangDispatcher_Main");
    siLangDispatcher_Main->setActiveLanguage(LangPortuguese);
    TsiLangDispatcher::setMain(siLangDispatcher_Main);

    Database1 = new TDatabase(this);
    Database1->setObjectName("Database1");
    Database1->DatabaseName = "Data_Base";
    Database1->SessionName = "Default";
    Database1->LoginPrompt = false;
    Database1->AfterConnect = [this](TDatabase* db) { Database1AfterConnect(db); };

    cxLocalizer = new TcxLocalizer(this);

    // Like any creation handler: its errors are shown and the module exists anyway.
    Application()->dispatch(this, [this] {
        // If this throws, DataModuleCreate is skipped as well, and the localizer stays inactive.
        Database1->setParams(designParams());
        DataModuleCreate(this);
    });
}

TDataModule_Library::~TDataModule_Library()
{
    // Clears the global only when it points to this instance, so destroying another one leaves it
    // valid.
    if (DataModule_Library == this) DataModule_Library = nullptr;
}

QStringList TDataModule_Library::designParams()
{
    const InstallationSettings settings = InstallationSettings::read();
    return {
        "SERVER NAME=" + settings.serverName,
        "NET PROTOCOL=TNS",
        "OPEN MODE=READ/WRITE",
        "SCHEMA CACHE SIZE=8",
        "LANGDRIVER=BLLT1PT0",
        "SQLQRYMODE=SERVER",
        "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
        "SCHEMA CACHE TIME=-1",
        "MAX ROWS=-1",
        "BATCH COUNT=200",
        "ENABLE SCHEMA CACHE=FALSE",
        "SCHEMA CACHE DIR=",
        "ENABLE BCD=FALSE",
        "ENABLE INTEGERS=FALSE",
        "LIST SYNONYMS=NONE",
        "ROWSET SIZE=20",
        "BLOBS TO CACHE=6144",
        "BLOB SIZE=8192",
        "USER NAME=" + settings.userName,
        "PASSWORD=" + settings.password,
        "DEFAULT COMPANY=1",
    };
}

QString TDataModule_Library::translationFilePath()
{
    return QCoreApplication::applicationDirPath() + "/traducaodevexpress.ini";
}

void TDataModule_Library::DataModuleCreate(QObject*)
{
    const QString path = translationFilePath();
    // Without the file the localizer stays inactive and text() returns its callers' fallbacks.
    if (!QFileInfo::exists(path)) return;
    cxLocalizer->LoadFromFile(path);
    // Index 1 is the file's second section; a file with a single section gets index 0 instead.
    // Activation comes last because LoadFromFile switches the localizer off.
    cxLocalizer->setLanguageIndex(1);
    cxLocalizer->setActive(true);
}

// The name must belong to a registered TDatabase; otherwise EDatabaseError is thrown before
// anything is sent.
void HabilitaSessaoVorel(const QString& databaseName)
{
    TDatabase* database = TDatabase::find(databaseName);
    if (!database) throw EDatabaseError(QStringLiteral("Banco de dados '%1' não encontrado").arg(databaseName).toStdString());
    enableRoleWithPassword(database->connection(), "vorel_user", InstallationSettings::read().rolePassword);

    auto query = std::make_unique<TQuery>();
    query->DatabaseName = databaseName;
    // Numbers the database writes into texts take the workstation's separator.
    query->SQL.setText("CALL vorel.set_nls_parameters(:separador_decimal)");
    // Taken from the default QLocale: a Brazilian Portuguese one sends a comma.
    query->ParamByName("separador_decimal").setAsString(QLocale().decimalPoint());
    query->ExecSQL();
}

void TDataModule_Library::Database1AfterConnect(TDatabase* database)
{
    HabilitaSessaoVorel("Data_Base");

    // Stays 1 unless the parameter parses: " 2 " gives 2, while an empty text or "abc" gives 1.
    // Errors other than EConvertError pass through.
    double empresa = 1;
    const QString text = database->ParamValue("DEFAULT COMPANY").trimmed();
    try {
        if (!text.isEmpty()) empresa = dbtext::parseLocalNumber(text);
    } catch (const EConvertError&) {
        // Not a number: the first company, as for a missing parameter.
    }
    DefineEmpresaSessao(empresa);
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) { DefineEmpresaSessao(codigo_empresa); }

void DefineEmpresaSessao(double codigo_empresa)
{
    auto query = std::make_unique<TQuery>();
    query->DatabaseName = "Data_Base";
    query->SQL.setText("CALL vorel.set_empresa(:empresa)");
    query->ParamByName("empresa").setAsFloat(codigo_empresa);
    query->ExecSQL();
}
