/*
 * Drives two search dialogs over real queries and checks the SQL they run, the rows they show and
 * the value they hand back. Each test passes two lambdas to duranteModal: the first calls the
 * blocking Open, the second works the dialog while it is up. The first two tests hand the caller's
 * select to Open, which wraps it; the Pesquisa1Test ones need the whole statement placed in Query
 * before Open. The statements stop at employee code 3, which keeps the expected counts small and
 * fixed.
 */
#include "DialogsFixture.h"
#include "db/Query.h"
#include "dialogs/C_PesquisaGlobal.h"
#include "dialogs/C_PesquisaGlobal2.h"
#include "grid/DBGrid.h"
#include "ui/Application.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Menu.h"
#include "ui/Panel.h"
#include "ui/RadioGroup.h"
#include "ui/SpeedButton.h"
#include <QApplication>
#include <QTest>
#include <memory>

namespace {

const QString kFuncionarios = QString::fromUtf8(
    "SELECT codigo_funcionario \"Código\", nome \"Nome\" FROM vorel_rh.funcionario WHERE codigo_funcionario <= 3");


}  // namespace

using Pesquisa2Test = DialogsTest;

TEST_F(Pesquisa2Test, SearchesWithoutClosingAndOffersRowid)
{
    TF_PesquisaGlobal2 dialogo(Application());
    const QString sql = "SELECT codigo_funcionario rowid, nome \"Nome\" FROM vorel_rh.funcionario WHERE codigo_funcionario <= 3";
    QVariant escolhido;
    duranteModal(&dialogo, [&] { escolhido = dialogo.Open(sql, 1, 2, 1, pgWordSearch); }, [&] {
        EXPECT_EQ(dialogo.ComboBox1->Items(), (QStringList{"rowid", "Nome"}));
        EXPECT_EQ(dialogo.ComboBox2->Text(), "Contendo");
        EXPECT_FALSE(dialogo.DBGrid1->isColumnHidden(0));
        EXPECT_TRUE(dialogo.B_Pesquisa->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), dialogo.Word_Search);
        dialogo.Word_Search->clear();
        digita(dialogo.Word_Search, QString::fromUtf8("D'Ávila"));
        QTest::keyClick(dialogo.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(dialogo.isVisible()) << "one match does not close this generation";
        EXPECT_EQ(dialogo.Query->RecordCount(), 1);
        // mid(3) skips the three lines that wrap the caller's select, leaving the two markers with
        // the WHERE line between them. The text holds only the parameter name; the typed word,
        // apostrophe included, is checked as the bound value.
        EXPECT_EQ(dialogo.Query->SQL.lines().mid(3),
                  (QStringList{"/* Clausula WHERE */", "WHERE Upper(\"Nome\") LIKE Upper(:pesquisa) ESCAPE '' ",
                               "/* Clausula ORDER BY */"}));
        EXPECT_EQ(dialogo.Query->ParamByName("pesquisa").Value(), QVariant(QString::fromUtf8("%D'Ávila%")));
        // Two clicks on one title leave a single ORDER BY line without a direction, unlike the
        // ASC/DESC toggle of the other dialog. mid(5) skips the wrapper, the WHERE marker and the
        // WHERE line; the count of 1 shows that the condition survived the reordering.
        clicaTitulo(dialogo.DBGrid1, 1);
        clicaTitulo(dialogo.DBGrid1, 1);
        EXPECT_EQ(dialogo.Query->SQL.lines().mid(5), (QStringList{"/* Clausula ORDER BY */", "ORDER BY \"Nome\""}));
        EXPECT_EQ(dialogo.Query->RecordCount(), 1);
        dialogo.DBGrid1->setFocus();
        // Return in the grid takes the current row and closes the dialog, whereas Return in the
        // search box only ran the search.
        QTest::keyClick(dialogo.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(escolhido, QVariant(2));
}

TEST_F(Pesquisa2Test, ListOnlyAndCancel)
{
    TF_PesquisaGlobal2 dialogo(Application());
    // Starts out valid, so the final check passes only if Open really returned an invalid variant
    // on cancel.
    QVariant escolhido{1};
    duranteModal(&dialogo, [&] { escolhido = dialogo.Open(kFuncionarios, 1, 2, 1, pgSingle); }, [&] {
        EXPECT_FALSE(dialogo.Panel1->isVisible());
        EXPECT_FALSE(dialogo.Pesquisar1->isEnabled());
        // Three wrapper lines plus two markers with nothing under them.
        EXPECT_EQ(dialogo.Query->SQL.Count(), 5);
        QTest::mouseClick(dialogo.B_Cancela, Qt::LeftButton);
    });
    EXPECT_FALSE(escolhido.isValid());
}

namespace {

class Pesquisa1Test : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        dialogo = std::make_unique<TF_PesquisaGlobal>(Application());
        dialogo->Query->SQL.setText(
            "SELECT codigo_funcionario, nome FROM vorel_rh.funcionario\n"
            "WHERE codigo_funcionario <= 3 AND upper(nome) LIKE :WordSearch\n");
        // Result columns count from 1, so 2 makes Open return nome.
        dialogo->ResultField = 2;
        dialogo->WordSearch = true;
    }
    std::unique_ptr<TF_PesquisaGlobal> dialogo;
};

}  // namespace

TEST_F(Pesquisa1Test, TheSearchBoxFillsTheParameter)
{
    QVariant r;
    duranteModal(dialogo.get(), [&] { r = dialogo->Open(); }, [&] {
        // An empty box binds %%, which matches any non-null name, so all three rows show at once.
        EXPECT_EQ(dialogo->Query->ParamByName("WordSearch").Value(), QVariant("%%"));
        EXPECT_EQ(dialogo->Query->RecordCount(), 3);
        EXPECT_TRUE(dialogo->Pesquisar1->isEnabled());
        dialogo->RadioFinalizado->setChecked(true);
        dialogo->Word_Search->clear();
        digita(dialogo->Word_Search, " silva ");
        QTest::mouseClick(dialogo->B_Pesquisa, Qt::LeftButton);
        // The typed word is trimmed and upper-cased to meet upper(nome); the chosen radio button
        // puts the wildcard in front only.
        EXPECT_EQ(dialogo->Query->ParamByName("WordSearch").Value(), QVariant("%SILVA"));
        ASSERT_EQ(dialogo->Query->RecordCount(), 1);
        QTest::mouseClick(dialogo->B_OK, Qt::LeftButton);
    });
    EXPECT_EQ(r, QVariant(QString::fromUtf8("JOÃO DA SILVA")));
    EXPECT_EQ(dialogo->GetResults(1), QVariant(1));
    EXPECT_EQ(dialogo->GetResults(2), r);
    EXPECT_FALSE(dialogo->GetResults(3).isValid());

    // A cancel keeps the earlier row; the box starts empty again.
    r = 1;
    // The lambda leaves the dialog open, so duranteModal has to end it, and that must count as a
    // cancel.
    duranteModal(dialogo.get(), [&] { r = dialogo->Open(); },
                 [&] { EXPECT_TRUE(dialogo->Word_Search->Text().isEmpty()); });
    EXPECT_FALSE(r.isValid());
    EXPECT_EQ(dialogo->GetResults(1), QVariant(1));
}

TEST_F(Pesquisa1Test, WithoutWordSearchTheCallersParameterStays)
{
    dialogo->WordSearch = false;
    // JO% matches JOÃO DA SILVA and José D'Ávila but not Antônio Conceição, hence two rows;
    // overwriting it with %% would show three.
    dialogo->Query->ParamByName("WordSearch").setAsString("JO%");
    duranteModal(dialogo.get(), [&] { dialogo->Open(); }, [&] {
        EXPECT_FALSE(dialogo->Panel1->isVisible());
        EXPECT_FALSE(dialogo->Pesquisar1->isEnabled());
        EXPECT_EQ(dialogo->Query->RecordCount(), 2);
    });
}

TEST_F(Pesquisa1Test, TitleClicksToggleTheOrderAndKeepTheCondition)
{
    duranteModal(dialogo.get(), [&] { dialogo->Open(); }, [&] {
        clicaTitulo(dialogo->DBGrid1, 1);
        // The comment at the end of the statement carries the direction, and the next click on the
        // same title turns it round.
        EXPECT_TRUE(dialogo->Query->SQL.Text().contains("order by \"nome\" ASC /* ORDER ASC */"));
        EXPECT_EQ(dialogo->Query->valueAt(0, 1), QVariant(QString::fromUtf8("Antônio Conceição")));
        clicaTitulo(dialogo->DBGrid1, 1);
        EXPECT_TRUE(dialogo->Query->SQL.Text().contains("order by \"nome\" DESC /* ORDER DESC */"));
        EXPECT_EQ(dialogo->Query->valueAt(0, 1), QVariant(QString::fromUtf8("José D'Ávila")));
        EXPECT_EQ(dialogo->Query->RecordCount(), 3) << "the condition and its parameter stay";
        EXPECT_EQ(dialogo->Query->ParamByName("WordSearch").Value(), QVariant("%%"));
    });
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(Pesquisa1Test, ASplitThatBreaksTheStatementIsUndone)
{
    // "where" inside a column name: the split happens there.
    dialogo->Query->SQL.setText("SELECT nome AS somewhere FROM vorel_rh.funcionario\n"
                                "WHERE codigo_funcionario <= 3 AND upper(nome) LIKE :WordSearch\n");
    duranteModal(dialogo.get(), [&] { dialogo->Open(); }, [&] {
        // Taken before the click, as the text that must come back once the reordered statement
        // fails. Both sides are trimmed because blanks at the ends do not matter.
        const QString antes = dialogo->Query->SQL.Text();
        clicaTitulo(dialogo->DBGrid1, 0);
        EXPECT_EQ(mensagens, QStringList{"Erro no filtro!"});
        EXPECT_EQ(dialogo->Query->SQL.Text().trimmed(), antes.trimmed());
        EXPECT_TRUE(dialogo->Query->Active());
        EXPECT_EQ(dialogo->Query->RecordCount(), 3);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}
