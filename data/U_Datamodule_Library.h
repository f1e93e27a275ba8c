#pragma once
#include <QObject>
#include <QStringList>

class TDatabase;
class TsiLangDispatcher;
class TcxLocalizer;

// What every form of the library shares: the database "Data_Base", the
// language dispatcher and the localizer of the grids' and dialogs' texts.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    TsiLangDispatcher* siLangDispatcher_Main;
    TDatabase* Database1;
    TcxLocalizer* cxLocalizer;

    void DataModuleCreate(QObject* sender);
    void Database1AfterConnect(TDatabase* database);
    void SetEmpresa(double codigo_empresa);

    // The parameters Database1 connects with by itself until DBSync replaces them.
    static QStringList designParams();
    // "traducaodevexpress.ini" beside the host executable.
    static QString translationFilePath();
};

extern TDataModule_Library* DataModule_Library;

// What every connection of the suite runs first: the role VOREL_USER enabled
// with the installation's role password (a challenge answered with a proof: the
// password never reaches the server), then the session's NLS parameters (the
// decimal separator from the workstation's locale).
void HabilitaSessaoVorel(const QString& databaseName);

// Makes the company the current one of the session of "Data_Base".
void DefineEmpresaSessao(double codigo_empresa);
