/*
 * Opens the TF_PesquisaGlobal5 search dialog modally over a real employee table, acts on it as a
 * user would, and checks the statement it builds, the rows it shows and the value Open returns. An
 * action passed to duranteModal runs while the dialog is up, and the choice is read once Open has
 * returned. A search that leaves exactly one row closes the dialog with that row, so tests that go
 * on working need a word matching none or several. One dialog serves a whole test, and its word
 * and case mode carry over from one opening to the next.
 */
#include "DialogsFixture.h"
#include "db/Query.h"
#include "dialogs/C_PesquisaGlobal5.h"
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

// Three rows: 1 is JOÃO DA SILVA, 2 is José D'Ávila and 3 is Antônio Conceição. The codes and
// match counts expected below rest on them.
const QString kFuncionarios = QString::fromUtf8(
    "SELECT codigo_funcionario \"Código\", nome \"Nome\" FROM vorel_rh.funcionario WHERE codigo_funcionario <= 3");

// Holds the dialog under test and the helpers that open it, search in it and read its query.
class Pesquisa5Test : public DialogsTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the dialog is created in the environment it prepares.
        DialogsTest::SetUp();
        dialogo = std::make_unique<TF_PesquisaGlobal5>(Application());
    }

    // Types the word and clicks "&Localizar" as the user does.
    void localiza(const QString& palavra)
    {
        // The box keeps its word between openings, so the old one has to go before the new one is
        // typed.
        dialogo->Word_Search->clear();
        digita(dialogo->Word_Search, palavra);
        // An empty box disables this button and a disabled button ignores clicks, so the word must
        // be typed first.
        QTest::mouseClick(dialogo->B_Localiza, Qt::LeftButton);
    }

    // Opens the dialog, runs acao inside it and returns what Open gave, an invalid QVariant when
    // no row was chosen. The numbers count from 1: column 1 supplies the result, field 2 is
    // preselected for the search, and operator 3 is "Contendo".
    QVariant abre(std::function<void()> acao, const QString& ordem = {}, const QString& sql = kFuncionarios)
    {
        QVariant escolhido;
        duranteModal(dialogo.get(), [&] { escolhido = dialogo->Open(sql, 1, 2, 3, pgWordSearch, ordem); }, acao);
        return escolhido;
    }

    // The first three lines wrap the caller's statement as a subquery, so the tests use mid(3) to
    // look at the sections alone.
    QStringList linhas() const { return dialogo->Query->SQL.lines(); }
    // Reads column 1, counted from 0, of each row in the order shown.
    QStringList nomes() const
    {
        QStringList n;
        for (int i = 0; i < dialogo->Query->RecordCount(); ++i) n << dialogo->Query->valueAt(i, 1).toString();
        return n;
    }

    // Kept for the whole test, so several abre calls share its settings. It is destroyed with the
    // fixture object, after TearDown has run.
    std::unique_ptr<TF_PesquisaGlobal5> dialogo;
};

}  // namespace

// The order is passed as " Nome " and comes out trimmed and quoted. Without a search the WHERE
// marker stands alone with no condition below it.
TEST_F(Pesquisa5Test, OpenShapesTheStatementAndOffersTheFields)
{
    const QVariant r = abre([&] {
        EXPECT_EQ(linhas(), (QStringList{"SELECT * FROM (", kFuncionarios, ") q", "/* Clausula WHERE */",
                                         "/* Clausula ORDER BY */", QString::fromUtf8("ORDER BY \"Nome\"")}));
        EXPECT_EQ(nomes(), (QStringList{QString::fromUtf8("Antônio Conceição"), QString::fromUtf8("JOÃO DA SILVA"),
                                        QString::fromUtf8("José D'Ávila")}));
        EXPECT_EQ(dialogo->ComboBox1->Items(), (QStringList{QString::fromUtf8("Código"), "Nome"}));
        EXPECT_EQ(dialogo->ComboBox1->Text(), "Nome");
        EXPECT_EQ(dialogo->ComboBox2->Text(), "Contendo");
        EXPECT_TRUE(dialogo->Panel1->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialogo->Word_Search);
    }, " Nome ");
    // No row was chosen, so the result is null, and the query is closed once Open has returned.
    EXPECT_FALSE(r.isValid());
    EXPECT_FALSE(dialogo->Query->Active());
}

TEST_F(Pesquisa5Test, RepeatedSearchesLeaveOneWhereLine)
{
    // JO matches two rows and leaves the dialog open for the second word. SILVA must replace both
    // the condition and the parameter value; adding a second line would search for both words.
    abre([&] {
        localiza("JO");
        localiza("SILVA");
        EXPECT_EQ(linhas().mid(3), (QStringList{"/* Clausula WHERE */", "WHERE Upper(\"Nome\") LIKE Upper(:pesquisa) ESCAPE '' ",
                                                "/* Clausula ORDER BY */"}));
        EXPECT_EQ(dialogo->Query->ParamByName("pesquisa").Value(), QVariant("%SILVA%"));
    });
}

TEST_F(Pesquisa5Test, ASearchThenATitleClickKeepsBoth)
{
    abre([&] {
        localiza("o");  // three rows contain an o
        // Column 1 is the name. The second click has to replace the order line of the first, and
        // neither may disturb the condition or its bound word.
        clicaTitulo(dialogo->DBGrid1, 1);
        clicaTitulo(dialogo->DBGrid1, 1);
        EXPECT_EQ(linhas().mid(3), (QStringList{"/* Clausula WHERE */", "WHERE Upper(\"Nome\") LIKE Upper(:pesquisa) ESCAPE '' ",
                                                "/* Clausula ORDER BY */", "ORDER BY \"Nome\""}));
        EXPECT_EQ(dialogo->Query->ParamByName("pesquisa").Value(), QVariant("%o%"));
        EXPECT_EQ(nomes().first(), QString::fromUtf8("Antônio Conceição"));
        EXPECT_EQ(nomes().size(), 3);
    });
}

// No OK is pressed here: the single match ends the dialog, and Open returns the code of that row.
TEST_F(Pesquisa5Test, ASingleMatchClosesWithThatRow)
{
    // D'Ávila: the quote is written twice and the name found.
    EXPECT_EQ(abre([&] { localiza(QString::fromUtf8("D'Ávila")); }), QVariant(2));
    EXPECT_EQ(abre([&] { localiza(QString::fromUtf8("JOÃO")); }), QVariant(1));
}

// A pasted line break, a NUL or a tab never reaches the statement: the
// dialog says so and stays as it was.
TEST_F(Pesquisa5Test, AWordWithAControlCharacterIsRefusedWithTheDialogsMessage)
{
    // The first word would add lines of its own to the statement, among them a false WHERE marker,
    // if it were copied in.
    const QString palavras[] = {"SILVA\n/* Clausula WHERE */\nOR true", QString("JO") + QChar(0) + "AO", "JO\tAO",
                                QString("JO") + QChar(0x2028) + "AO"};
    for (const QString& palavra : palavras) {
        // Emptied in each round so that the comparison below means exactly one message for this
        // word.
        mensagens.clear();
        abre([&] {
            const QStringList antes = linhas();
            // Set in one piece rather than typed, so the control characters reach the box as a
            // paste would bring them.
            dialogo->Word_Search->setText(palavra);
            QTest::mouseClick(dialogo->B_Localiza, Qt::LeftButton);
            EXPECT_EQ(mensagens, QStringList{"Erro no filtro!"});
            EXPECT_EQ(linhas(), antes);
            // The three rows of the opening are still there: the refusal comes before the query is
            // touched.
            EXPECT_EQ(dialogo->Query->RecordCount(), 3);
            EXPECT_TRUE(dialogo->isVisible());
        });
    }
    // At the ends they are trimmed like blanks: a pasted line with its break.
    mensagens.clear();
    EXPECT_EQ(abre([&] { localiza(QString::fromUtf8("JOÃO\r\n")); }), QVariant(1));
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// A typed backslash is a backslash and a quote a quote, whatever the server's
// literal syntax: the name below is found by words holding either.
TEST_F(Pesquisa5Test, QuotesAndBackslashesAreFoundAsTyped)
{
    // Two levels of escaping apply: C++ turns the four backslashes into two, and the E'' literal
    // turns those into one. The stored name is Ana\zz' OR true --, which the words below match in
    // part.
    server->exec("UPDATE vorel_rh.funcionario SET nome = E'Ana\\\\zz'' OR true --' WHERE codigo_funcionario = 3");
    EXPECT_EQ(abre([&] { localiza("a\\z"); }), QVariant(3));
    EXPECT_EQ(abre([&] { localiza("\\zz' or true --"); }), QVariant(3));
    // Puts the original name back, since other tests expect row 3 under it.
    server->exec("UPDATE vorel_rh.funcionario SET nome = E'Ant\\u00f4nio Concei\\u00e7\\u00e3o' WHERE codigo_funcionario = 3");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(Pesquisa5Test, TwoMatchesStayOpenOnTheFirst)
{
    // Noted inside the action, because by the time abre returns the dialog has closed either way.
    bool aberto = false;
    abre([&] {
        localiza("jo");
        aberto = dialogo->isVisible();
        EXPECT_EQ(dialogo->Query->RecordCount(), 2);
        EXPECT_EQ(dialogo->Query->RecNo(), 1);
    });
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The server maps the case of the word as it maps the column's, accented
// letters included; Idêntico compares as typed.
TEST_F(Pesquisa5Test, CaseModesMapEveryLetterOnBothSides)
{
    // No mode is chosen yet, so both sides go through Upper and joão finds JOÃO.
    EXPECT_EQ(abre([&] { localiza(QString::fromUtf8("joão")); }), QVariant(1));
    // Set between two openings; the dialog keeps it for the next one.
    dialogo->RadioMinuscula->setChecked(true);
    EXPECT_EQ(abre([&] { localiza(QString::fromUtf8("JOSÉ D'ÁV")); }), QVariant(2));
    dialogo->RadioIdentico->setChecked(true);
    abre([&] {
        // The name holds Ávila with a capital, so the lower-case word finds nothing. An empty
        // result leaves the dialog open, which lets the second word be tried in the same opening.
        localiza(QString::fromUtf8("ávila"));
        EXPECT_EQ(dialogo->Query->RecordCount(), 0) << "under Idêntico the word is compared as typed";
        localiza(QString::fromUtf8("Ávila"));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Three ways to leave without a row: the Cancel button, Escape in the grid, and OK when the search
// found nothing.
TEST_F(Pesquisa5Test, CancelAndAnEmptyOkGiveNull)
{
    EXPECT_FALSE(abre([&] { QTest::mouseClick(dialogo->B_Cancela, Qt::LeftButton); }).isValid());
    EXPECT_FALSE(abre([&] {
        dialogo->DBGrid1->setFocus();
        QTest::keyClick(dialogo->DBGrid1, Qt::Key_Escape);
    }).isValid());
    EXPECT_FALSE(abre([&] {
        localiza("nobody");
        QTest::mouseClick(dialogo->B_OK, Qt::LeftButton);
    }).isValid());
    // Enter in the grid is OK: the current row.
    EXPECT_EQ(abre([&] {
        // Ordered by name the rows are Antônio, JOÃO and José, so the last one has code 2.
        dialogo->Query->Last();
        dialogo->DBGrid1->setFocus();
        QTest::keyClick(dialogo->DBGrid1, Qt::Key_Return);
    }, "Nome"), QVariant(2));
}

TEST_F(Pesquisa5Test, WordCaseModeAndButtonSurviveBetweenUses)
{
    // silva matches one row and closes the dialog, so the next opening starts from a finished
    // search.
    abre([&] {
        dialogo->RadioMinuscula->setChecked(true);
        localiza("silva");
    });
    abre([&] {
        EXPECT_EQ(dialogo->Word_Search->Text(), "silva");
        EXPECT_TRUE(dialogo->RadioMinuscula->Checked());
        EXPECT_TRUE(dialogo->B_Localiza->isEnabled());
        // The old word is selected, so typing replaces it.
        EXPECT_EQ(dialogo->Word_Search->selectedText(), "silva");
        // Applying the remembered word would leave one row instead of three.
        EXPECT_EQ(dialogo->Query->RecordCount(), 3) << "no search runs before the user asks";
    });
    dialogo->Word_Search->clear();
    EXPECT_FALSE(dialogo->B_Localiza->isEnabled());
}

TEST_F(Pesquisa5Test, EnterInTheSearchBoxSearchesAndTheSilentEndKeepsTheFocus)
{
    abre([&] {
        digita(dialogo->Word_Search, "jo");
        // Enter must run the search here, not press OK as it does in the grid. Two matches keep
        // the dialog open so that the focus can be checked.
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
        EXPECT_EQ(dialogo->Query->RecordCount(), 2);
        EXPECT_EQ(QApplication::focusWidget(), dialogo->Word_Search);
        QTest::keyClick(dialogo->Word_Search, Qt::Key_F3);  // Pesquisar1
        EXPECT_TRUE(dialogo->isVisible());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(Pesquisa5Test, RowidIsNeitherShownNorOffered)
{
    // The alias rowid makes the first column the hidden one. It is still counted by Open's
    // numbers: field 2 is Nome although it is the first item offered, and column 1 still supplies
    // the result.
    const QString sql = "SELECT codigo_funcionario rowid, nome \"Nome\", situacao FROM vorel_rh.funcionario "
                        "WHERE codigo_funcionario <= 3";
    QVariant escolhido;
    duranteModal(dialogo.get(), [&] { escolhido = dialogo->Open(sql, 1, 2, 4, pgWordSearch, "rowid"); }, [&] {
        EXPECT_EQ(dialogo->ComboBox1->Items(), (QStringList{"Nome", "situacao"}));
        EXPECT_EQ(dialogo->ComboBox1->Text(), "Nome") << "DefaultField counts the ROWID column";
        EXPECT_TRUE(dialogo->DBGrid1->isColumnHidden(0));
        EXPECT_FALSE(dialogo->DBGrid1->isColumnHidden(1));
        EXPECT_EQ(dialogo->ComboBox2->Text(), "=");
        // The list is ordered by the hidden column, so the first row has code 1.
        dialogo->Query->First();
        QTest::mouseClick(dialogo->B_OK, Qt::LeftButton);
    });
    EXPECT_EQ(escolhido, QVariant(1));
}

TEST_F(Pesquisa5Test, ListOnlyHidesTheSearch)
{
    duranteModal(dialogo.get(), [&] { dialogo->Open(kFuncionarios, 1, 2, 3, pgSingle, {}); }, [&] {
        EXPECT_FALSE(dialogo->Panel1->isVisible());
        EXPECT_FALSE(dialogo->B_Localiza->isVisible());
        // The menu action is disabled too, so its shortcut cannot start a search whose controls
        // are hidden.
        EXPECT_FALSE(dialogo->Pesquisar1->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), dialogo->DBGrid1);
    });
}

// Offers a field that the statement does not have, so the server itself refuses the search with
// SQLSTATE 42703, undefined column.
TEST_F(Pesquisa5Test, AFailingSearchReachesTheHookAndTheDialogStaysOpen)
{
    abre([&] {
        dialogo->ComboBox1->setItems({"sumiu"});
        dialogo->ComboBox1->setItemIndex(0);
        localiza("x");
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_FALSE(dialogo->Query->Active());
        // The wait cursor has to be taken off on the failing path as well, or it would stay over
        // the whole application.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
    // Asserted because the next line reads the first entry; one failure must give one report.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("42703")) << erros[0].toStdString();
}

TEST_F(Pesquisa5Test, NumberAndDateColumnsAreSearchedThroughTheirText)
{
    const QString sql = "SELECT codigo_funcionario \"Código\", data_admissao \"Admissão\" FROM vorel_rh.funcionario "
                        "WHERE codigo_funcionario IN (1, 2, 12)";
    QVariant escolhido;
    duranteModal(dialogo.get(), [&] { escolhido = dialogo->Open(sql, 1, 1, 3, pgWordSearch, {}); }, [&] {
        // LIKE needs text, so the code is compared as text: %1% fits 1 and 12 but not 2.
        localiza("1");  // codes 1 and 12
        EXPECT_EQ(dialogo->Query->RecordCount(), 2);
        // Index 3 counts from 0 and is the operator that Open calls 4. With it, 12 fits one row
        // and closes the dialog.
        dialogo->ComboBox2->setItemIndex(3);  // "="
        dialogo->RadioIdentico->setChecked(true);
        localiza("12");
    });
    EXPECT_EQ(escolhido, QVariant(12));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Typed text enters the statement only as a literal: each word matches as
// written, and nothing else runs (the canary is checked after every test).
TEST_F(Pesquisa5Test, HostileWordsMatchLiterally)
{
    const char* const palavras[] = {
        "x' OR '1'='1", "'; DELETE FROM public.canario; --", "1; DROP TABLE public.canario",
        "/* a", "*/ OR 1=1 /*", ") OR (1=1", "-- ", "\\'; DROP TABLE public.canario; --",
        "' UNION SELECT 1, 'x' --", ":senha", "a''b", "'",
    };
    // One employee whose name is itself a hostile word.
    server->exec("INSERT INTO vorel_rh.funcionario (codigo_funcionario, nome) VALUES (3000, 'x'' OR ''1''=''1')");
    // Has no limit on the code, so that employee 3000 is in reach and the counts below cover the
    // same rows.
    const QString base = "SELECT codigo_funcionario \"Código\", nome \"Nome\" FROM vorel_rh.funcionario";
    // Pairs each operator of the dialog with a condition that counts the same rows through a bound
    // parameter, giving a result to compare with.
    const std::pair<const char*, const char*> operadores[] = {
        {"Contendo", "nome LIKE '%' || :p || '%'"}, {"=", "nome = :p"}, {"<", "nome < :p"}};
    for (const char* palavra : palavras) {
        const QString p = QString::fromUtf8(palavra);
        for (const auto& [operador, condicao] : operadores) {
            // Trimmed because the dialog trims what is typed: "-- " is searched as "--".
            const long long esperado = conta("SELECT count(*) FROM vorel_rh.funcionario WHERE " + QString(condicao), {p.trimmed()});
            // No count can be -1, so the comparison fails if the action does not run.
            long long achados = -1;
            QVariant codigo;
            duranteModal(dialogo.get(), [&] { codigo = dialogo->Open(base, 1, 2, 3, pgWordSearch, {}); }, [&] {
                // Chosen after each opening, because Open preselects operator 3 again.
                dialogo->ComboBox2->setCurrentText(operador);
                dialogo->RadioIdentico->setChecked(true);
                localiza(p);
                achados = dialogo->isVisible() ? dialogo->Query->RecordCount() : 1;  // one row closes
            });
            EXPECT_EQ(achados, esperado) << palavra << " " << operador;
            // Only the inserted employee can equal one of these words, so a single exact match
            // must return its code.
            if (esperado == 1 && QString(operador) == "=") {
                EXPECT_EQ(codigo, QVariant(3000)) << palavra;
            }
        }
    }
    // Takes the extra employee out again so that later counts are not changed by it.
    server->exec("DELETE FROM vorel_rh.funcionario WHERE codigo_funcionario = 3000");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}
