/*
 * Prepares the database, the connections and the open form for tests of the colour register.
 * Tables are created once per suite; rows and rights are put back before each test, which then
 * calls abre to build the data module and the form. Results are read through a second connection,
 * so they show what was committed rather than what the form holds. Exceptions and message boxes go
 * into lists instead of stopping the run.
 */
#include "RegisterFixture.h"
#include "db/Query.h"
#include "lang/Lang.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

TestDatabase& server()
{
    // Created on first use and shared by the whole process, so data outlives a single test.
    static TestDatabase db;
    return db;
}

void tecla(QWidget* controle, Qt::Key key, Qt::KeyboardModifiers mods)
{
    QApplication::setActiveWindow(controle->window());
    controle->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(controle, key, mods);
}

void Register::SetUpTestSuite()
{
    server().exec("CREATE TABLE IF NOT EXISTS public.cor (codigo integer PRIMARY KEY, nome varchar(30) NOT NULL);"
                  "CREATE TABLE IF NOT EXISTS public.carro (placa varchar(8) PRIMARY KEY,"
                  "  cor integer NOT NULL REFERENCES public.cor);"
                  "GRANT SELECT, INSERT, UPDATE, DELETE ON public.cor, public.carro TO vorel_user");
}

void Register::SetUp()
{
    // Both tables stand in one TRUNCATE because PostgreSQL refuses to truncate cor alone while
    // carro's foreign key refers to it.
    server().exec("TRUNCATE public.carro, public.cor;"
                  "INSERT INTO public.cor VALUES (1, 'Azul'), (2, 'Verde'), (3, 'Amarelo');"
                  "INSERT INTO public.carro VALUES ('ABC1234', 3);"
                  "UPDATE vorel.direito_usuario SET insere = usuario <> 'vorel_consulta',"
                  "  altera = usuario <> 'vorel_consulta', exclui = usuario = 'vorel_admin'");
    verifica = std::make_unique<TDatabase>();
    verifica->DatabaseName = "Verifica";
    // Connects as postgres, so the checks do not depend on the rights of the user under test.
    verifica->setParams({"SERVER NAME=" + server().conninfo("postgres")});
    Application()->OnException = [this](QObject*, const std::exception& e) { erros << QString::fromUtf8(e.what()); };
    resposta = [](const QString&) { return int(mrYes); };
    // resposta is looked up at each call, so a test can replace the default Yes after SetUp.
    setMessageBoxAnswerer([this](const MessageBoxCall& call) {
        perguntas << call.message;
        return resposta(call.message);
    });
}

void Register::TearDown()
{
    // The form goes before the module it works on, and the hooks go last because closing may still
    // reach them. They capture this, so they must not outlive the test.
    fecha();
    modulo.reset();
    verifica.reset();
    setMessageBoxAnswerer({});
    Application()->OnException = nullptr;
}

void Register::abre(const QString& usuario, const std::function<void(TF_Cores*)>& antes)
{
    modulo = std::make_unique<TDataModule_Library>();
    modulo->Database1->setParams({"SERVER NAME=" + server().conninfo(usuario)});
    DataModule_Library = modulo.get();
    form = new TF_Cores(nullptr);
    if (antes) antes(form);
    form->Show();
    QApplication::processEvents();
}

void Register::fecha()
{
    // Clearing the pointer lets a test close the register itself: the second delete, in TearDown,
    // then does nothing.
    delete form;
    form = nullptr;
}

QVariant Register::valor(const QString& sql) const
{
    TQuery query;
    query.DatabaseName = "Verifica";
    query.SQL.setText(sql);
    query.Open();
    return query.Fields(0)->Value();
}

QString Register::linhas() const
{
    // string_agg gives NULL for an empty table, which reads here as an empty string.
    return valor("SELECT string_agg(codigo || ':' || nome, ',' ORDER BY codigo) FROM public.cor").toString();
}

QStringList Register::coluna(int coluna) const
{
    QStringList textos;
    for (int row = 0; row < form->MainTable->RecordCount(); ++row)
        textos << form->MainTable->valueAt(row, coluna).toString();
    return textos;
}
