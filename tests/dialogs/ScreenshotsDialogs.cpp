// The lookup and filter dialogs with the demo data: each comes up and none shows a
// text cut. Their pictures go to VOREL_SCREENSHOT_DIR when it is set (for people to
// look at: scripts/screenshots-dialogs.sh), otherwise to a folder dropped after the test.
#include "CutTexts.h"
#include "ModalWindows.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Query.h"
#include "dialogs/C_FiltroGlobal2.h"
#include "dialogs/C_PesquisaGlobal.h"
#include "dialogs/C_PesquisaGlobal2.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "ui/Application.h"
#include "ui/DesignFont.h"
#include "ui/Edit.h"
#include "ui/MessageBox.h"
#include "ui/SpeedButton.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

namespace {

// Target folder of the pictures; the test sets it before its first call to fotografa.
QString pasta;

// `abre` brings the dialog up; `prepara` runs on it before its picture is written.
void fotografa(TForm* form, const QString& nome, const std::function<void()>& abre,
               const std::function<void()>& prepara = {})
{
    // abre blocks inside the dialog's modal loop, so the checks and the picture have to happen in
    // this callback, while the window is up.
    quandoModal(abre, [&](QWidget* janela) {
        EXPECT_EQ(janela, form) << nome.toStdString();
        if (prepara) Application()->dispatch(form, prepara);
        // Runs the event loop for a moment so that pending layout and painting finish before texts
        // are measured and the window is grabbed.
        QTest::qWait(50);
        EXPECT_EQ(cutTexts(form), QStringList()) << nome.toStdString();
        EXPECT_TRUE(form->grab().save(QDir(pasta).filePath(nome + ".png"))) << nome.toStdString();
        // Ends the modal loop; without it abre would not return and the test would hang.
        form->setModalResult(mrCancel);
    });
}

// Sets the whole text at once and sends no key events, which is enough for a picture.
void digita(TEdit* edit, const QString& texto)
{
    edit->setText(texto);
}

// The quoted aliases become the column titles, and Open is given one of them, "Placa", by name.
// The raw string keeps these quotes free of escapes.
const char* const kVeiculos = R"SQL(SELECT DISTINCT e.numero_placa "Placa", SUBSTR(vorel_fro.descricao_equipamento(e.codigo_equipamento), 1, 30) "Descrição" FROM vorel_fro.equipamento e LEFT JOIN vorel_ven.parametro_equipamento p ON e.codigo_equipamento = p.codigo_equipamento LEFT JOIN vorel_rh.funcionario f ON p.codigo_motorista = f.codigo_funcionario WHERE e.ativo_inativo = 'A')SQL";

const char* const kMotoristas = R"SQL(SELECT codigo_funcionario "Código", nome "Nome" FROM vorel_rh.v_funcionario_ativo)SQL";


// Takes the dialogs through one shared database connection, one after the other. Order matters:
// the connection must exist before a dialog opens its query, and the dialogs are gone before the
// connection is.
TEST(Dialogos, AparecemSemTextoCortado)
{
    // Must live until the end of the test, since its destructor removes the folder and the
    // pictures in it.
    const QTemporaryDir temporaria;
    pasta = qEnvironmentVariable("VOREL_SCREENSHOT_DIR", temporaria.path());
    // Saving a picture does not create folders, so one named by the environment variable is made
    // here if needed.
    QDir().mkpath(pasta);
    // Answers message boxes with OK so that none waits for a user; the handler is taken out again
    // at the end.
    setMessageBoxAnswerer([](const MessageBoxCall&) { return int(mrOk); });

    TestDatabase server;
    TDatabase db;
    // Queries find their connection by this name, as lista does further down.
    db.DatabaseName = "Data_Base";
    db.setParams({"SERVER NAME=" + server.conninfo("postgres")});

    // Kept in the global pointer because the lambdas below capture nothing and reach the form
    // through it.
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(Application());
    fotografa(
        F_PesquisaGlobal5, "F_PesquisaGlobal5",
        [] { F_PesquisaGlobal5->Open(kVeiculos, 1, 2, 3, pgWordSearch, "Placa"); },
        [] {
            digita(F_PesquisaGlobal5->Word_Search, "Carreta");
            F_PesquisaGlobal5->B_Localiza->Click();
        });
    // The form is used again, so the word typed for the previous picture is removed first.
    F_PesquisaGlobal5->Word_Search->clear();
    fotografa(F_PesquisaGlobal5, "F_PesquisaGlobal5_motoristas",
              [] { F_PesquisaGlobal5->Open(kMotoristas, 1, 2, 3, pgWordSearch, "Nome"); });
    // A long column title: the field box widens to show it.
    fotografa(F_PesquisaGlobal5, "F_PesquisaGlobal5_transportadoras", [] {
        F_PesquisaGlobal5->Open(QString::fromUtf8("SELECT sequencial_transportadora \"Código\", razao_social "
                                                  "\"Razão Social da Transportadora\", cgc \"CNPJ\" "
                                                  "FROM vorel_ven.transportadora"),
                                1, 2, 2, pgWordSearch, QString());
    });

    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(Application());
    fotografa(
        F_PesquisaGlobal2, "F_PesquisaGlobal2", [] { F_PesquisaGlobal2->Open(kMotoristas, 1, 2, 1, pgWordSearch); },
        [] {
            digita(F_PesquisaGlobal2->Word_Search, "Silva");
            F_PesquisaGlobal2->B_Pesquisa->Click();
        });

    F_PesquisaGlobal = new TF_PesquisaGlobal(Application());
    // Open takes no arguments on this dialog: the statement, the result column and the search mode
    // must all be in place before it is called. The statement has to contain :WordSearch itself,
    // as the dialog only fills in the value.
    F_PesquisaGlobal->Query->SQL.setText(
        "SELECT sequencial_transportadora \"Código\", razao_social \"Razão Social\", cgc \"CNPJ\"\n"
        "  FROM vorel_ven.transportadora\n"
        " WHERE upper(razao_social) LIKE :WordSearch\n"
        " ORDER BY razao_social\n");
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    fotografa(
        F_PesquisaGlobal, "F_PesquisaGlobal", [] { F_PesquisaGlobal->Open(); },
        [] {
            // Lower case is fine here, since the dialog upper-cases the word before comparing it
            // with upper(razao_social).
            digita(F_PesquisaGlobal->Word_Search, "transportes");
            F_PesquisaGlobal->B_Pesquisa->Click();
        });

    TQuery lista;
    lista.DatabaseName = "Data_Base";
    // The inner select is wrapped so that conditions can name its output columns, and the two
    // marker lines show where the WHERE and ORDER BY parts belong.
    lista.SQL.setText("SELECT * FROM (SELECT id_equipamento_ctl_temperatura, codigo_empresa, data_conferencia,\n"
                      "                      nome_motorista, temperatura_veiculo, sequencial_transportadora\n"
                      "                 FROM vorel_fro.equipamento_ctl_temperatura) tmp\n"
                      "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"data_conferencia\"\n");
    lista.Open();
    // Declared after db and lista, so it is destroyed before both.
    TF_FiltroGlobal2 filtro(Application());
    filtro.Q_Criterio->Open();
    // Each row follows the order of campos below: connector, field, operator and two values. ENTRE
    // is the one that fills the second value, here with a range from three months ago until today,
    // and NULO leaves both empty.
    const QStringList criterios[] = {
        {"E", "id_equipamento_ctl_temperatura", "MAIOR IGUAL", "100", ""},
        {"E", "codigo_empresa", "IGUAL", "1", ""},
        {"E", "data_conferencia", "ENTRE", QDate::currentDate().addMonths(-3).toString("dd/MM/yyyy"),
         QDate::currentDate().toString("dd/MM/yyyy")},
        {"OU", "nome_motorista", "CONTENDO", "Silva", ""},
        {"E", "temperatura_veiculo", "NULO", "", ""},
    };
    for (const QStringList& c : criterios) {
        filtro.Q_Criterio->Append();
        const char* campos[] = {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"};
        // The index pairs campos with the row, so the two must keep the same order and both hold
        // five entries.
        for (int i = 0; i < 5; ++i) filtro.Q_Criterio->FieldByName(campos[i]).setAsString(c[i]);
        filtro.Q_Criterio->Post();
    }
    fotografa(&filtro, "F_FiltroGlobal2", [&] { filtro.Filtro(&lista); });

    // Deletes each form while db is still alive and leaves the global pointer null instead of
    // dangling.
    delete std::exchange(F_PesquisaGlobal5, nullptr);
    delete std::exchange(F_PesquisaGlobal2, nullptr);
    delete std::exchange(F_PesquisaGlobal, nullptr);
    setMessageBoxAnswerer({});
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when QApplication is constructed, so the default must be set before
    // that. A value chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Needs the application object, and must come before the forms are built, because the check
    // for cut texts depends on the fonts in use.
    useDesignFonts();  // as the host does
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
