/*
 * Drives the change-history window from the list form and checks the rows, captions and integrity
 * verdict it shows. The path is the same throughout: abre opens the list, comJanela presses F9 on
 * its current row and hands the modal window to a callback, and linhas turns the window's query
 * into plain strings to compare. Some changes are made through the entry form and others straight
 * on the database through server(), which is how a change from outside the program is imitated.
 * The active language and the edited history row outlive a window, so scope guards put both back.
 */
#include "AfericaoFixture.h"
#include "db/Query.h"
#include "grid/CxGridBandedTableView.h"
#include "grid/CxGridTableView.h"
#include "lang/Lang.h"
#include "modules/temperature/U_AfericaoTemperaturaVeicularDetalhe.h"
#include "modules/temperature/U_HistoricoAlteracoes.h"
#include "ui/DBEdit.h"
#include "ui/Label.h"
#include "ui/SpeedButton.h"
#include <QApplication>
#include <QScopeGuard>
#include <QTest>

namespace {

class HistoricoAlteracoes : public Afericao {
protected:
    // The rows the window lists, as "operation | user | field | old | new".
    static QStringList linhas(TF_HistoricoAlteracoes* h)
    {
        // Reading moves the cursor of the window's own query and leaves it at the end, so don't
        // count on its current row afterwards. An empty history gives an empty list.
        QStringList vistas;
        TQuery* q = h->Q_Alteracoes;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList colunas;
            // This order fixes the shape of the expected strings below. An empty old value leaves
            // two spaces between its bars, as in "Código |  | 12".
            for (const char* c : {"OPERACAO", "USUARIO", "CAMPO", "VALOR_ANTERIOR", "VALOR_NOVO"})
                colunas << q->FieldByName(c).AsString();
            vistas << colunas.join(" | ");
        }
        return vistas;
    }

    // Opens the window of the list's current row with F9 and runs `confere` on it.
    void comJanela(const std::function<void(TF_HistoricoAlteracoes*)>& confere)
    {
        const auto f9 = [&] {
            // The key goes to whatever widget has the focus, so the form must be active and the
            // grid focused before F9 is sent.
            QApplication::setActiveWindow(form);
            form->grdPrincipal->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        };
        quandoModal(f9, [&](QWidget* janela) {
            // Closes the window on each way out of this callback, also when the assertion below
            // returns early. Without it the modal loop would keep running and the test would hang.
            const auto fecha = qScopeGuard([janela] { qobject_cast<TF_Single_Form5*>(janela)->B_Sair->Click(); });
            auto* h = qobject_cast<TF_HistoricoAlteracoes*>(janela);
            ASSERT_TRUE(h);
            confere(h);
        });
    }
};

// A change saved in the entry form shows in the window as the user who made it,
// field by field in the user's words, and the chain is reported whole; once a
// record is tampered with on the server the window says where.
TEST_F(HistoricoAlteracoes, UmaAlteracaoAparecePorCampoEAIntegridadeEConferida)
{
    // This user name has to come back in the last history row.
    abre("vorel_operador");
    ASSERT_FALSE(form->MainTable->IsEmpty());
    const int id = campo("ID_EQUIPAMENTO_CTL_TEMPERATURA").toInt();
    const QString antes = form->MainTable->FieldByName("TEMPERATURA_VEICULO").AsString();
    // The test needs a real change of value: a record already at -7,5 would be saved with nothing
    // to report for this field.
    ASSERT_NE(antes, "-7,5");
    quandoModal([&] { clica(form->B_Altera); }, [&](QWidget*) {
        digita(detalhe()->edtTempVeiculo, "-7,5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    });
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // F9 works on the current row, so the cursor must be back on the changed record before the
    // window is opened.
    ASSERT_EQ(campo("ID_EQUIPAMENTO_CTL_TEMPERATURA").toInt(), id);

    comJanela([&](TF_HistoricoAlteracoes* h) {
        EXPECT_EQ(h->Caption(), "Histórico de alterações");
        EXPECT_TRUE(h->lblDescricao->Caption().startsWith(QString::number(id) + " - "));
        const QStringList vistas = linhas(h);
        // One row for the insertion and one for the change at least, so that first and last below
        // are different rows.
        ASSERT_GE(vistas.size(), 2);
        // Rows run from oldest to newest. An insertion gives a row per field with an empty old
        // value, starting with the key.
        EXPECT_TRUE(vistas.first().startsWith("Inclusão | postgres | Código |  | " + QString::number(id)))
            << vistas.first().toStdString();
        EXPECT_EQ(vistas.last(), "Alteração | vorel_operador | Temperatura Veículo | " + antes + " | -7,5");
        EXPECT_TRUE(vistas.contains("Inclusão | postgres | Data |  | "
                                    + valor(QString("select to_char(data_conferencia, 'DD/MM/YYYY') from"
                                                    " vorel_fro.equipamento_ctl_temperatura where"
                                                    " id_equipamento_ctl_temperatura = %1").arg(id)).toString()));
        EXPECT_EQ(h->lblIntegridade->Caption(),
                  "Histórico íntegro: cada registro confere com o seu hash e com o registro anterior.");
        EXPECT_EQ(h->grdAlteracoes->GetColumnByFieldName("VALOR_NOVO")->Caption(), "Valor novo");
    });

    // The save above wrote the newest history row of this record, so the highest id is the one to
    // tamper with.
    const QString registro = valor(QString("select max(id_historico) from vorel_fro.historico_afericao"
                                           " where id_equipamento_ctl_temperatura = %1").arg(id)).toString();
    // Only the user is changed and the stored hash is left alone, so the two no longer agree and
    // the label must name this row.
    server().exec("update vorel_fro.historico_afericao set usuario = 'outro' where id_historico = " + registro);
    const auto restaura = qScopeGuard([&] {
        server().exec("update vorel_fro.historico_afericao set usuario = 'vorel_operador' where id_historico = " + registro);
    });
    comJanela([&](TF_HistoricoAlteracoes* h) {
        EXPECT_EQ(h->lblIntegridade->Caption(), "Histórico adulterado no registro " + registro
                                                     + ": registro alterado: o seu hash não confere com o que ele guarda.");
        // The rows still show what the table holds now, the altered user included; it is the label
        // that reports the mismatch.
        EXPECT_EQ(linhas(h).last(), "Alteração | outro | Temperatura Veículo | " + antes + " | -7,5");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A reading changed on the server shows with every digit it holds, and NaN as such.
TEST_F(HistoricoAlteracoes, LeiturasMostramTodosOsDigitos)
{
    abre();
    ASSERT_FALSE(form->MainTable->IsEmpty());
    const int id = campo("ID_EQUIPAMENTO_CTL_TEMPERATURA").toInt();
    // The 23 digits are more than a double can hold exactly, so a reading that passed through one
    // would come back with other digits.
    server().exec(QString("update vorel_fro.equipamento_ctl_temperatura set odometro_horimetro = 12345678901234567890123,"
                          " temperatura_veiculo = 123456789.123456789, temperatura_termometro = 'NaN'"
                          " where id_equipamento_ctl_temperatura = %1").arg(id));
    comJanela([&](TF_HistoricoAlteracoes* h) {
        const QStringList vistas = linhas(h);
        const auto novo = [&](const QString& campo) {
            // Splitting "Alteração | postgres | Horímetro | 10 | 20" at the bars numbers the parts
            // from 0, so part 4 is the new value, 20. The bar after the field name keeps a name
            // from matching a longer one that starts alike.
            for (const QString& v : vistas)
                if (v.startsWith("Alteração | postgres | " + campo + " | ")) return v.section(" | ", 4);
            return QStringLiteral("(none)");
        };
        EXPECT_EQ(novo("Horímetro"), "12345678901234567890123");
        EXPECT_EQ(novo("Temperatura Veículo"), "123456789,123456789");
        EXPECT_EQ(novo("Temperatura Termômetro"), "NaN");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The language is switched with the list already open: its button must follow at once, and the
// window opened next must show its captions, operations and field names in that language.
TEST_F(HistoricoAlteracoes, TextosSeguemOIdioma)
{
    abre();
    ASSERT_FALSE(form->MainTable->IsEmpty());
    TsiLangDispatcher::main()->setActiveLanguage(LangEnglish);
    // The dispatcher is shared by the whole process, so a language left in English would reach the
    // tests that run after this one.
    const auto volta = qScopeGuard([] { TsiLangDispatcher::main()->setActiveLanguage(LangPortuguese); });
    EXPECT_EQ(form->B_Alteracoes->Caption(), "&Changes");
    comJanela([&](TF_HistoricoAlteracoes* h) {
        EXPECT_EQ(h->Caption(), "Change History");
        EXPECT_EQ(h->grdAlteracoes->GetColumnByFieldName("CAMPO")->Caption(), "Field");
        ASSERT_FALSE(linhas(h).isEmpty());
        EXPECT_TRUE(linhas(h).first().startsWith("Insert | postgres | Code | ")) << linhas(h).first().toStdString();
        EXPECT_TRUE(h->lblIntegridade->Caption().startsWith("History intact"));
    });
    TsiLangDispatcher::main()->setActiveLanguage(LangSpanish);
    EXPECT_EQ(form->B_Alteracoes->Caption(), "Ca&mbios");
}

}  // namespace
