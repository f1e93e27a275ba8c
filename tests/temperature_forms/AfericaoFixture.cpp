/*
 * Drives a form under test the way a user would: real key presses and mouse clicks on its widgets,
 * with a database server behind it. SetUp prepares a second connection and the hooks that record
 * messages and errors; abre then logs a user in to a company and shows the form. A test types and
 * clicks, then compares what the form holds (campo) with what the database holds (valor).
 */
#include "AfericaoFixture.h"
#include "lang/Lang.h"
#include "db/Query.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"
#include "ui/SpeedButton.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTimer>

TestDatabase& server()
{
    // Built on the first call and shared by all later ones, so rows changed by one test are still
    // there for the next.
    static TestDatabase db;
    return db;
}

void digita(QWidget* edit, const QString& texto)
{
    // Offscreen windows are not activated by themselves; without it no focus-out, so no OnExit.
    if (QApplication::activeWindow() != edit->window()) QApplication::setActiveWindow(edit->window());
    edit->setFocus(Qt::OtherFocusReason);
    if (auto* linha = qobject_cast<QLineEdit*>(edit)) linha->selectAll();
    QTest::keyClicks(edit, texto);
}

void clica(QAbstractButton* botao) { QTest::mouseClick(botao, Qt::LeftButton); }

void apaga(QWidget* edit)
{
    // Typing an empty text only focuses the field and selects its content, which the Delete key
    // then removes.
    digita(edit, QString());
    QTest::keyClick(edit, Qt::Key_Delete);
}

void Afericao::SetUpTestSuite()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
}

void Afericao::TearDownTestSuite()
{
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
}

void Afericao::SetUp()
{
    verifica = std::make_unique<TDatabase>();
    verifica->DatabaseName = "Verifica";
    verifica->setParams({"SERVER NAME=" + server().conninfo("postgres")});
    Application()->OnException = [this](QObject*, const std::exception& e) { erros << QString::fromUtf8(e.what()); };
    resposta = [](const QString&) { return int(mrYes); };
    // resposta is looked up at each message, so a test can replace the default Yes at any point.
    setMessageBoxAnswerer([this](const MessageBoxCall& call) {
        mensagens << call.message;
        return resposta(call.message);
    });
}

void Afericao::TearDown()
{
    // The form goes while its data module and the message hook still exist.
    delete form;
    form = nullptr;
    modulo.reset();
    verifica.reset();
    setMessageBoxAnswerer({});
    Application()->OnException = nullptr;
}

// Call it once per test, since TearDown deletes only the last form.
void Afericao::abre(const QString& usuario, int empresa)
{
    modulo = std::make_unique<TDataModule_Library>();
    modulo->Database1->setParams(
        {"SERVER NAME=" + server().conninfo(usuario), "DEFAULT COMPANY=" + QString::number(empresa)});
    DataModule_Library = modulo.get();
    modulo->siLangDispatcher_Main->setActiveLanguage(idioma);
    form = Application()->CreateForm<TF_AfericaoTemperaturaVeicular>(nullptr);
    form->Show();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
}

QVariant Afericao::valor(const QString& sql) const
{
    TQuery query;
    query.DatabaseName = "Verifica";
    query.SQL.setText(sql);
    query.Open();
    return query.IsEmpty() ? QVariant() : query.Fields(0)->Value();
}

QVariant Afericao::campo(const QString& nome) const { return form->MainTable->FieldByName(nome).Value(); }

void Afericao::escolheNaPesquisa(const std::function<void()>& abre, const QVariant& chave)
{
    // The active modal widget is read before abre runs, so it is the window already open, or null.
    quandoModal(
        abre,
        [chave](QWidget*) {
            TQuery* lista = F_PesquisaGlobal5->Query;
            EXPECT_TRUE(lista->Locate(lista->Fields(0)->FieldName(), {chave})) << chave.toString().toStdString();
            F_PesquisaGlobal5->B_OK->Click();
        },
        QApplication::activeModalWidget());
}
