#include "Library.h"
#include "SharedInstances.h"
#include "accounting/ProcessarContabilizacao.h"
#include "data/Contexto.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "errors/U_Erro.h"
#include "framework/ModuleForms.h"
#include "lang/Lang.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/MessageBox.h"
#include <QApplication>
#include <QDialog>
#include <QTimeZone>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace library {

namespace {

State current = State::NotLoaded;

void requireLive()
{
    if (current == State::Released)
        throw std::runtime_error("A biblioteca já foi finalizada por LibExit.");
    if (current == State::NotLoaded)
        throw std::runtime_error("A biblioteca não foi inicializada (não havia QApplication ao carregá-la).");
}

void freeSharedInstances()
{
    FreeF_PesquisaGlobal5();
    FreeF_PesquisaGlobal2();
    FreeF_PesquisaGlobal();
    delete std::exchange(F_Erro, nullptr);
    delete std::exchange(DataModule_Library, nullptr);
}

// Shown modally until it hides; a QDialog runs its own loop.
void showModal(QWidget* form)
{
    // The platform's own modal show: centred, Modal() true, closed through ModalResult.
    if (auto* tform = qobject_cast<TForm*>(form)) {
        tform->ShowModal();
        return;
    }
    // The test harness's stand-in list form is a plain dialog.
    if (auto* dialog = qobject_cast<QDialog*>(form)) dialog->exec();
}

QDateTime naive(const QDateTime& t) { return QDateTime(t.date(), t.time(), QTimeZone::utc()); }

}  // namespace


void load()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "vorel_afericao: loaded without a QApplication; the library stays unusable\n");
        return;
    }
    TApplication* app = Application();
    CreateF_PesquisaGlobal5(app);
    CreateF_PesquisaGlobal2(app);
    CreateF_PesquisaGlobal(app);
    F_Erro = new TF_Erro(app);
    LigaProcessarContabilizacao();  // "CTB_ONLINE" errors take the accounting flow
    DataModule_Library = new TDataModule_Library(app);
    // The short date format "dd/mm/yyyy" is the access layer's fixed date
    // text (dbtext::kDateFormat); every other format follows QLocale::system().
    current = State::Loaded;
}

void dbSync(DbHandle handle)
{
    requireLive();
    TApplication* app = Application();
    app->CreateHandle();
    app->OnException = [](QObject* sender, const std::exception& error) {
        if (F_Erro) F_Erro->Translate(sender, error);
    };
    TDatabase* db = DataModule_Library->Database1;
    db->CloseDataSets();
    db->Close();
    db->setHandle(handle);
    const QString text = LeParametrosSessao();
    db->setHandle(0);
    db->setParams(text.split("\r\n", Qt::SkipEmptyParts));
    db->setHandle(handle);
    bool ok = false;
    int language = db->ParamValue("LANGUAGE").trimmed().toInt(&ok);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(ok ? language : LangPortuguese);
    current = State::Synchronized;
}

bool clocksTooFarApart(const QDateTime& server, const QDateTime& local)
{
    constexpr qint64 kThreeHours = 3 * 3600 * 1000;
    const qint64 ahead = naive(local).msecsTo(naive(server));
    return ahead > kThreeHours || ahead < -kThreeHours;
}

void showModule(bool modal)
{
    requireLive();
    const ListFormFactory& factory = RegisteredListFormFactory();
    if (!factory) {
        Application()->HandleException(
            Application(), std::make_exception_ptr(std::runtime_error(
                               "O módulo Aferição Temperatura Veicular não está disponível nesta versão da biblioteca.")));
        return;
    }
    QWidget* form = factory(Application());
    F_AfericaoTemperaturaVeicular = form;
    const QDateTime server = DataHoraServidor();
    // The server's clock has whole seconds: the local one is read the same way,
    // so that the 3-hour bounds hold exactly.
    QDateTime local = QDateTime::currentDateTime();
    local.setTime(QTime(local.time().hour(), local.time().minute(), local.time().second()));
    if (!modal) {
        form->show();
        return;
    }
    QPointer<QWidget> guard(form);
    if (clocksTooFarApart(server, local))
        MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."), mtWarning, mbOK);
    else
        showModal(form);
    delete guard.data();
}

void exit()
{
    requireLive();
    freeSharedInstances();
    // The hook would reach the freed message form; the host unloads next anyway.
    Application()->OnException = nullptr;
    current = State::Released;
}

void unload()
{
    if (current == State::NotLoaded) return;
    const bool released = current == State::Released;
    current = State::NotLoaded;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The process is ending after its QApplication: widgets cannot be
        // deleted any more, so they are left to the process's end.
        if (!released) std::fprintf(stderr, "Need call dxFinalize before free library!\n");
        return;
    }
    if (!released) {
        Application()->OnException = nullptr;
        Application()->ShowException(std::runtime_error("Need call dxFinalize before free library!"));
        freeSharedInstances();
    }
    // No code of this library may outlive it: its forms go with the application object.
    TApplication::destroyInstance();
}

}  // namespace library
