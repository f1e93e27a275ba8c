/*
 * Runs the filter dialog over a real list query and checks what happens to the statement, its
 * parameter and its rows. SetUp opens the list; filtra() writes criteria into Q_Criterio, runs
 * Filtro modally and clicks OK or Cancel; the test then compares the list with expected SQL or
 * with an independent count from conta(). A refused criterion brings a message and then the dialog
 * again, so aoVoltar() has to be set up beforehand to act on that second showing. Where a filter
 * must not apply, esperaIntocada() compares the list with its state after SetUp.
 */
#include "DialogsFixture.h"
#include "data/SqlSections.h"
#include "db/Query.h"
#include "dialogs/C_FiltroGlobal2.h"
#include "ui/Application.h"
#include "ui/DBComboBox.h"
#include "ui/DBEdit.h"
#include "ui/DBNavigator.h"
#include "ui/SpeedButton.h"
#include "ui/MessageBox.h"
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// A list's statement: a fixed condition with a parameter inside the inline
// view, the markers, an order.
const QStringList kLista{
    "SELECT * FROM (SELECT codigo_funcionario, nome, situacao, data_admissao",
    "                 FROM vorel_rh.funcionario WHERE situacao = :SITUACAO) tmp",
    "/* Clausula WHERE */",
    "WHERE  \"codigo_funcionario\" < 50",
    "/* Clausula ORDER BY */",
    "ORDER BY \"codigo_funcionario\" DESC",
};

// One row of the dialog's criteria, all as text, the way the user types it. {"E",
// "codigo_funcionario", "MAIOR IGUAL", "100", ""} ends up as "codigo_funcionario" >= 100.
struct Criterio {
    QString conector, campo, operador, valor1, valor2;
};

class FiltroTest : public DialogsTest {
protected:
    // After a refused criterion the dialog comes back with the criteria as
    // typed: the user does `depois` on that second showing (gives up by default).
    void aoVoltar(TF_FiltroGlobal2& dialogo, std::function<void()> depois = {})
    {
        // Takes the place of the fixture's answerer and refers to this dialog, so it must not be
        // called once the dialog is gone; filtra() therefore sets it anew for its own dialog.
        setMessageBoxAnswerer([this, &dialogo, depois](const MessageBoxCall& call) {
            mensagens << call.message;
            // The dialog shows again once the message is answered.
            auto* espera = new QTimer(&dialogo);
            // The message is answered before the dialog is back on screen, so the action has to
            // wait. The timer looks every 10 ms until the dialog is visible. It is the dialog's
            // child and the dialog is also the connection's context, so nothing fires after the
            // dialog is destroyed.
            QObject::connect(espera, &QTimer::timeout, &dialogo, [this, &dialogo, depois, espera] {
                if (!dialogo.isVisible()) return;
                // deleteLater() and not delete, because this runs inside the timer's own signal.
                espera->deleteLater();
                // Counted before the second action, so it is what the user would find on the
                // dialog's return.
                criteriosAoVoltar = dialogo.Q_Criterio->RecordCount();
                if (depois) depois();
                else QTest::mouseClick(dialogo.B_Cancela, Qt::LeftButton);
            });
            espera->start(10);
            return int(mrOk);
        });
    }

    void SetUp() override
    {
        DialogsTest::SetUp();
        lista = std::make_unique<TQuery>();
        lista->DatabaseName = "Data_Base";
        lista->SQL.Assign(kLista);
        // The order counts: SITUACAO exists as a parameter once the statement is assigned, and it
        // needs its value before Open() runs it.
        lista->ParamByName("SITUACAO").setAsString("D");
        lista->Open();
        antes = codigos();
    }

    // The list form's exchange: criteria in, Filtro, the dialog confirmed or cancelled.
    bool filtra(const std::vector<Criterio>& criterios, bool confirma = true)
    {
        TF_FiltroGlobal2 dialogo(Application());
        aoVoltar(dialogo);
        // -1 stays when the dialog does not come back, which keeps that case apart from a return
        // with 0 rows.
        criteriosAoVoltar = -1;
        dialogo.Q_Criterio->Open();
        for (const Criterio& c : criterios) {
            dialogo.Q_Criterio->Append();
            dialogo.Q_Criterio->FieldByName("CONECTOR").setAsString(c.conector);
            dialogo.Q_Criterio->FieldByName("CAMPO").setAsString(c.campo);
            dialogo.Q_Criterio->FieldByName("OPERADOR").setAsString(c.operador);
            dialogo.Q_Criterio->FieldByName("VALOR1").setAsString(c.valor1);
            dialogo.Q_Criterio->FieldByName("VALOR2").setAsString(c.valor2);
            dialogo.Q_Criterio->Post();
        }
        // As the list form's button does: errors and the silent end go to the hook.
        duranteModal(
            &dialogo, [&] { Application()->dispatch(&dialogo, [&] { dialogo.Filtro(lista.get()); }); },
            [&] { QTest::mouseClick(confirma ? dialogo.B_OK : dialogo.B_Cancela, Qt::LeftButton); });
        // Closed criteria must not have changes still pending; pending changes in an open dataset
        // are accepted.
        EXPECT_FALSE(dialogo.Q_Criterio->UpdatesPending() && !dialogo.Q_Criterio->Active());
        // OK is read after the modal run has ended: false covers a cancelled dialog, a refused
        // criterion and an error alike.
        return dialogo.OK;
    }

    // Column 0 is codigo_funcionario, the first one the list selects. The codes keep the row
    // order, so comparing two lists also compares the sorting.
    QList<int> codigos() const
    {
        QList<int> c;
        for (int i = 0; i < lista->RecordCount(); ++i) c << lista->valueAt(i, 0).toInt();
        return c;
    }

    // Leaving the list untouched means more than the same text: the parameter keeps its value, the
    // query is open and the rows are those read in SetUp, in the same order. It suits a list that
    // still holds kLista.
    void esperaIntocada()
    {
        EXPECT_EQ(lista->SQL.lines(), kLista);
        EXPECT_EQ(lista->ParamByName("SITUACAO").Value(), QVariant("D"));
        EXPECT_TRUE(lista->Active());
        EXPECT_EQ(codigos(), antes);
    }

    std::unique_ptr<TQuery> lista;
    QList<int> antes;
    int criteriosAoVoltar = -1;  // rows of the dialog when it came back after a refusal
    const QString erro = QString::fromUtf8("Erro no Critério de Seleção!");
};

}  // namespace

TEST_F(FiltroTest, AnEmptyListRemovesTheWhereSectionAndKeepsTheOrder)
{
    EXPECT_TRUE(filtra({}));
    // The marker and its WHERE line go together; the order section moves up unchanged.
    EXPECT_EQ(lista->SQL.lines(), (QStringList{kLista[0], kLista[1], kLista[4], kLista[5]}));
    // With the limit below 50 gone, what remains is the fixed condition inside the inline view, so
    // the count has to match situacao alone.
    EXPECT_EQ(codigos().size(), conta("SELECT count(*) FROM vorel_rh.funcionario WHERE situacao = 'D'"));
    const QList<int> todos = codigos();
    // The order is descending, so the codes must ascend when read from the back.
    EXPECT_TRUE(std::is_sorted(todos.rbegin(), todos.rend()));
}

TEST_F(FiltroTest, AKeptParameterStillFiltersAfterTheRebuild)
{
    EXPECT_TRUE(filtra({{"E", "codigo_funcionario", "MAIOR IGUAL", "100", ""},
                        {"OU", "nome", "CONTENDO", "D'Ávila", ""}}));
    // The first criterion loses its connector, as nothing stands before it, and the second turns
    // OU into OR. The number is written into the text, while the name goes through a bound
    // parameter. ESCAPE '' turns off LIKE's escape character, so a typed backslash is an ordinary
    // one.
    EXPECT_EQ(lista->SQL.lines(),
              (QStringList{kLista[0], kLista[1], "/* Clausula WHERE */", "WHERE ", "  \"codigo_funcionario\" >= 100",
                           "OR  \"nome\" LIKE :filtro_1 ESCAPE ''", kLista[4], kLista[5]}));
    EXPECT_EQ(lista->ParamByName("SITUACAO").Value(), QVariant("D"));
    // CONTENDO puts % on both sides. The apostrophe stays single because the value is bound; the
    // literal in the count below has to double it.
    EXPECT_EQ(lista->ParamByName("filtro_1").Value(), QVariant(QString::fromUtf8("%D'Ávila%")));
    // The parentheses do here what the inline view does in the list: without them the OR would let
    // in rows whose situacao is not D.
    EXPECT_EQ(codigos().size(),
              conta("SELECT count(*) FROM vorel_rh.funcionario WHERE situacao = 'D' "
                    "AND (codigo_funcionario >= 100 OR nome LIKE '%D''Ávila%')"));
    // Two equal counts of 0 would prove nothing, so there must be rows.
    EXPECT_FALSE(codigos().isEmpty());
}

TEST_F(FiltroTest, DatesBetweenTwoDays)
{
    const QDate hoje = QDate::currentDate();
    // Both ends are counted from today, like CURRENT_DATE in the check, so the test does not age.
    // ENTRE includes both ends, as BETWEEN does.
    const QString de = hoje.addDays(-2000).toString("dd/MM/yyyy"), ate = hoje.addDays(-1000).toString("dd/MM/yyyy");
    EXPECT_TRUE(filtra({{"E", "data_admissao", "ENTRE", de, ate}}));
    EXPECT_EQ(codigos().size(), conta("SELECT count(*) FROM vorel_rh.funcionario WHERE situacao = 'D' "
                                      "AND data_admissao BETWEEN CURRENT_DATE - 2000 AND CURRENT_DATE - 1000"));
    EXPECT_FALSE(codigos().isEmpty());
}

TEST_F(FiltroTest, CancelLeavesStatementParametersAndRowsUntouched)
{
    // This criterion is valid and would have been applied with OK, so the unchanged list is owed
    // to Cancel alone.
    EXPECT_FALSE(filtra({{"E", "nome", "IGUAL", "x", ""}}, false));
    esperaIntocada();
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(FiltroTest, ACriterionTheServerRefusesChangesNothing)
{
    // A well-formed list the column cannot take: only the server knows.
    EXPECT_FALSE(filtra({{"E", "codigo_funcionario", "DENTRO", "'a', 'b'", ""}}));
    ASSERT_EQ(mensagens.size(), 1);
    // Only the start is compared, since the rest is the server's own wording.
    EXPECT_TRUE(mensagens[0].startsWith(erro + "\n\nO banco de dados não aceitou os critérios: ")) << mensagens[0].toStdString();
    EXPECT_EQ(criteriosAoVoltar, 1) << "the dialog came back with the criterion";
    esperaIntocada();
}

// Each refusal names the criterion and why; the dialog comes back with every
// criterion as typed.
TEST_F(FiltroTest, ARefusedCriterionIsNamedAndTheCriteriaStay)
{
    struct Caso {
        std::vector<Criterio> criterios;
        QString motivo;
    };
    // 31/02/2024 has the right shape but is no day of the calendar. Criteria are numbered from 1,
    // so a bad second row is called 2 even though the first is fine. The example number follows
    // the current locale, hence the %1. An empty value leaves a blank before the closing
    // parenthesis.
    const Caso casos[] = {
        {{{"E", "data_admissao", "IGUAL", "31/02/2024", ""}},
         QString::fromUtf8("Critério 1 (data_admissao IGUAL 31/02/2024): \"31/02/2024\" não é uma data; digite dia, "
                           "mês e ano, como 17/12/2026.")},
        {{{"E", "nome", "IGUAL", "a", ""}, {"OU", "codigo_funcionario", "MAIOR", "dez", ""}},
         QString::fromUtf8("Critério 2 (codigo_funcionario MAIOR dez): \"dez\" não é um número, como 15 ou %1.")
             .arg(QLocale().toString(-15.5))},
        {{{"E", "codigo_funcionario", "IGUAL", "", ""}}, "Critério 1 (codigo_funcionario IGUAL ): falta o valor."},
    };
    for (const Caso& c : casos) {
        mensagens.clear();
        EXPECT_FALSE(filtra(c.criterios));
        // Comparing the whole list also proves that one message was shown and not several.
        EXPECT_EQ(mensagens, QStringList{erro + "\n\n" + c.motivo});
        EXPECT_EQ(criteriosAoVoltar, int(c.criterios.size()));
        esperaIntocada();
    }
    // A refusal is told by the message box; the silent end that follows must not count as an
    // error.
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The user mends the refused value on the second showing and the filter applies.
TEST_F(FiltroTest, AMendedCriterionAppliesOnTheSecondTry)
{
    // A default-constructed QLocale copies the current default, which is put back below. Inside
    // this test the name hides the member `antes`.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TF_FiltroGlobal2 dialogo(Application());
    // The second showing replaces "noventa" with a number and confirms; the default action would
    // have cancelled.
    aoVoltar(dialogo, [&] {
        dialogo.Q_Criterio->First();
        dialogo.Q_Criterio->Edit();
        dialogo.Q_Criterio->FieldByName("VALOR1").setAsString("99,5");  // the comma of Brazil
        dialogo.Q_Criterio->Post();
        QTest::mouseClick(dialogo.B_OK, Qt::LeftButton);
    });
    dialogo.Q_Criterio->Open();
    dialogo.Q_Criterio->Append();
    dialogo.Q_Criterio->FieldByName("CONECTOR").setAsString("E");
    dialogo.Q_Criterio->FieldByName("CAMPO").setAsString("codigo_funcionario");
    dialogo.Q_Criterio->FieldByName("OPERADOR").setAsString("MAIOR");
    dialogo.Q_Criterio->FieldByName("VALOR1").setAsString("noventa");
    dialogo.Q_Criterio->Post();
    duranteModal(&dialogo, [&] { Application()->dispatch(&dialogo, [&] { dialogo.Filtro(lista.get()); }); },
                 [&] { QTest::mouseClick(dialogo.B_OK, Qt::LeftButton); });
    QLocale::setDefault(antes);
    EXPECT_TRUE(dialogo.OK);
    // The one message belongs to the first try; the mended value raises none.
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_EQ(codigos().size(), conta("SELECT count(*) FROM vorel_rh.funcionario WHERE situacao = 'D' "
                                      "AND codigo_funcionario > 99.5"));
    // The typed 99,5 must be written with a point, since SQL does not read a decimal comma
    // whatever the locale.
    EXPECT_TRUE(lista->SQL.lines().contains("  \"codigo_funcionario\" > 99.5"));
}

// A pasted line break or NUL never reaches a statement: the dialog's message,
// and the list keeps its statement.
TEST_F(FiltroTest, AControlCharacterInAValueIsRefusedWithTheDialogsMessage)
{
    // The breaks stand in the first value, in the second and inside a quoted list. Two of them
    // carry a section marker at the start of a line, which a later filter could take for the
    // statement's own. The NUL is added as a QChar because a plain literal would end there.
    const Criterio criterios[] = {
        {"E", "nome", "IGUAL", "x\n/* Clausula WHERE */\nOR true", ""},
        {"E", "nome", "CONTENDO", QString("a") + QChar(0) + "b", ""},
        {"E", "nome", "ENTRE", "a", "b\r\n/* Clausula ORDER BY */"},
        {"E", "nome", "DENTRO", "'a\nb'", ""},
    };
    for (const Criterio& c : criterios) {
        mensagens.clear();
        EXPECT_FALSE(filtra({c})) << c.valor1.toStdString();
        ASSERT_EQ(mensagens.size(), 1);
        // The prefix with the criterion's number shows that the dialog itself refused the value,
        // not the server.
        EXPECT_TRUE(mensagens[0].startsWith(erro + "\n\nCritério 1")) << mensagens[0].toStdString();
        esperaIntocada();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Filter, search, filter again: whatever the first value held, the second
// filter replaces the first one's section, and the first value never ran.
TEST_F(FiltroTest, FilterSearchFilterLeavesOnlyTheLastCriteria)
{
    // The first value has a line break; the others keep the marker, the apostrophe or the
    // backslash within one line, where they may pass as ordinary text.
    const QString valores[] = {"x\n/* Clausula WHERE */\nOR true", "x /* Clausula WHERE */ OR true",
                               "x' /* Clausula ORDER BY */ --", "\\' OR true --"};
    const Criterio simples{"E", "codigo_funcionario", "MAIOR IGUAL", "100", ""};
    ASSERT_TRUE(filtra({simples}));
    // The plain filter's statement and rows are the yardstick: after a detour through any of the
    // values, the same filter must give the same result.
    const QStringList esperado = lista->SQL.lines();
    const QList<int> linhasEsperadas = codigos();
    for (const QString& valor : valores) {
        // Each round starts again from the original statement, so one value's outcome cannot carry
        // over into the next.
        lista->SQL.Assign(kLista);
        lista->ParamByName("SITUACAO").setAsString("D");
        lista->Open();
        // The result is not checked, because a value may be refused or bound as text. Either way
        // the next filter has to find the list's own sections.
        filtra({{"E", "nome", "IGUAL", valor, ""}});
        // The list's search switches sections over the whole text, lines re-split.
        AlternaTrechosSQL(*lista, {"F_QUALQUER"}, false);
        lista->Open();
        EXPECT_TRUE(filtra({simples})) << valor.toStdString();
        // A marker taken from a value would make the rebuild cut at the wrong line, and the
        // difference would show here.
        EXPECT_EQ(lista->SQL.lines(), esperado) << valor.toStdString();
        EXPECT_EQ(codigos(), linhasEsperadas) << valor.toStdString();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(FiltroTest, AnUnknownFieldReachesTheHook)
{
    EXPECT_FALSE(filtra({{"E", "sumiu", "IGUAL", "1", ""}}));
    // A field the list does not have is not a typing mistake to mend, so no criterion message is
    // expected: the exception leaves Filtro and dispatch() hands it to the hook.
    EXPECT_EQ(erros.size(), 1);
    esperaIntocada();
}

TEST_F(FiltroTest, NewCriteriaStartAsEIgualOnTheFirstField)
{
    TF_FiltroGlobal2 dialogo(Application());
    aoVoltar(dialogo);
    dialogo.Q_Criterio->Open();
    duranteModal(&dialogo, [&] { Application()->dispatch(&dialogo, [&] { dialogo.Filtro(lista.get()); }); }, [&] {
        // The defaults must come with the navigator's insert button, since nothing else has filled
        // in the row when it is read below.
        dialogo.DBNavigator1->BtnClick(nbInsert);
        EXPECT_EQ(dialogo.Q_Criterio->FieldByName("CONECTOR").AsString(), "E");
        EXPECT_EQ(dialogo.Q_Criterio->FieldByName("OPERADOR").AsString(), "IGUAL");
        EXPECT_EQ(dialogo.Q_Criterio->FieldByName("CAMPO").AsString(), "codigo_funcionario");
        // With no captions given, the box offers the list's own columns in the order of the
        // SELECT.
        EXPECT_EQ(dialogo.DBComboBox1->Items(), (QStringList{"codigo_funcionario", "nome", "situacao", "data_admissao"}));
        // The new row has no value yet, so OK leads to the refusal checked below, and aoVoltar()
        // cancels the second showing.
        QTest::mouseClick(dialogo.B_OK, Qt::LeftButton);
    });
    // IGUAL with no value: nothing runs.
    EXPECT_EQ(mensagens, QStringList{erro + "\n\nCritério 1 (codigo_funcionario IGUAL ): falta o valor."});
    EXPECT_FALSE(dialogo.OK);
}

// In an empty dialog the first field picked is the one the criterion gets; the
// fields go by their captions when the caller gives them; Esc closes.
TEST_F(FiltroTest, TheFieldPickedByCaptionIsTheOneUsedAndEscCloses)
{
    TF_FiltroGlobal2 dialogo(Application());
    dialogo.Rotulos = {{"Código", "codigo_funcionario"}, {"Nome do funcionário", "nome"}};
    dialogo.Q_Criterio->Open();
    duranteModal(&dialogo, [&] { Application()->dispatch(&dialogo, [&] { dialogo.Filtro(lista.get()); }); }, [&] {
        EXPECT_EQ(dialogo.DBComboBox1->Items(), (QStringList{"Código", "Nome do funcionário"}));
        const int i = dialogo.DBComboBox1->findText("Nome do funcionário");
        dialogo.DBComboBox1->setCurrentIndex(i);
        // setCurrentIndex() does not emit activated(), which Qt keeps for the user's own choice,
        // so the signal is sent by hand.
        emit dialogo.DBComboBox1->activated(i);
        // The dialog had no criteria, so picking a field must itself create the row and put the
        // choice into it.
        EXPECT_EQ(dialogo.Q_Criterio->RecordCount(), 1);
        // The row holds the caption, so Filtro has to turn it into the column nome through Rotulos
        // before it writes the SQL.
        EXPECT_EQ(dialogo.Q_Criterio->FieldByName("CAMPO").AsString().trimmed(), "Nome do funcionário");
        EXPECT_EQ(dialogo.DBComboBox1->currentText(), "Nome do funcionário");
        dialogo.Q_Criterio->FieldByName("OPERADOR").setAsString("INICIADO");
        dialogo.Q_Criterio->FieldByName("VALOR1").setAsString("J");
        QTest::mouseClick(dialogo.B_OK, Qt::LeftButton);
    });
    EXPECT_TRUE(dialogo.OK) << mensagens.join('|').toStdString();
    // INICIADO puts % after the value only, so J becomes J%.
    EXPECT_EQ(codigos().size(), conta("SELECT count(*) FROM vorel_rh.funcionario WHERE situacao = 'D' "
                                      "AND nome LIKE 'J%'"));

    TF_FiltroGlobal2 outro(Application());
    outro.Q_Criterio->Open();
    bool fechou = false;
    duranteModal(&outro, [&] { outro.Filtro(lista.get()); }, [&] {
        QTest::keyClick(&outro, Qt::Key_Escape);
        // Read inside the action, because duranteModal() cancels a form that is still open and
        // would hide a key that did nothing.
        fechou = !outro.isVisible();
    });
    EXPECT_TRUE(fechou);
    EXPECT_FALSE(outro.OK);
}

TEST_F(FiltroTest, TheOperatorDecidesWhichValueBoxesTakeText)
{
    TF_FiltroGlobal2 dialogo(Application());
    // Q_Criterio is not opened here, so Filtro has to open it before the insert below can work.
    // Nothing is confirmed either: duranteModal() cancels the dialog at the end.
    duranteModal(&dialogo, [&] { dialogo.Filtro(lista.get()); }, [&] {
        dialogo.DBNavigator1->BtnClick(nbInsert);
        // Both values are filled in first, so that clearing one shows.
        dialogo.Q_Criterio->FieldByName("VALOR1").setAsString("a");
        dialogo.Q_Criterio->FieldByName("VALOR2").setAsString("b");
        // Stands for the user's pick: the signal is emitted by hand because setting the index
        // alone does not send activated().
        auto escolhe = [&](const QString& operador) {
            const int i = dialogo.DBComboBox2->findText(operador);
            dialogo.DBComboBox2->setCurrentIndex(i);
            emit dialogo.DBComboBox2->activated(i);
        };
        escolhe("ENTRE");
        // The click comes before the check, so the box is tested as the user finds it on entering
        // it.
        QTest::mouseClick(dialogo.DBEdit2, Qt::LeftButton);
        EXPECT_FALSE(dialogo.DBEdit2->isReadOnly());
        EXPECT_EQ(dialogo.Q_Criterio->FieldByName("VALOR2").AsString(), "b");
        escolhe("MAIOR");
        EXPECT_EQ(dialogo.Q_Criterio->FieldByName("VALOR1").AsString(), "a");
        // MAIOR compares with one value: the first stays, while the second is emptied and its box
        // locked, so no leftover can slip into the criterion. ENTRE above kept both, and NULO
        // below takes none.
        EXPECT_TRUE(dialogo.Q_Criterio->FieldByName("VALOR2").IsNull());
        QTest::mouseClick(dialogo.DBEdit2, Qt::LeftButton);
        EXPECT_TRUE(dialogo.DBEdit2->isReadOnly());
        escolhe("NULO");
        EXPECT_TRUE(dialogo.Q_Criterio->FieldByName("VALOR1").IsNull());
        QTest::mouseClick(dialogo.DBEdit1, Qt::LeftButton);
        EXPECT_TRUE(dialogo.DBEdit1->isReadOnly());
    });
    EXPECT_EQ(dialogo.DBComboBox2->Items().first(), "CONTENDO");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Every kind of value, every hostile text: either the text is matched as a
// value or the criteria are refused; nothing else reaches the server (the
// canary is checked after every test).
TEST_F(FiltroTest, HostileValuesAreMatchedLiterallyOrRefused)
{
    // The texts try to close a quote, a parenthesis or a list, to open a comment, or to pass for a
    // parameter or a cast. Some begin with a digit, so a number check that stopped at the first
    // odd character would let them through. 13 texts over 8 uses make 104 rounds.
    const char* const textos[] = {
        "x' OR '1'='1", "'; DELETE FROM public.canario; --", "1; DROP TABLE public.canario",
        "1 /* a", "1 -- ", ") OR (1=1", "1) OR (1=1", "1 OR 1=1", "\\'; DROP TABLE public.canario; --",
        "1); DROP TABLE public.canario; --", "'a'); DROP TABLE public.canario; --", ":senha", "1::text",
    };
    // With doisValores the text is both ends of the range, which then holds just that one value.
    struct Uso { const char* campo; const char* operador; bool doisValores; };
    const Uso usos[] = {
        {"nome", "IGUAL", false}, {"nome", "CONTENDO", false}, {"nome", "ENTRE", true}, {"nome", "DENTRO", false},
        {"codigo_funcionario", "IGUAL", false}, {"codigo_funcionario", "ENTRE", true},
        {"codigo_funcionario", "DENTRO", false}, {"data_admissao", "MAIOR", false},
    };
    for (const char* texto : textos) {
        for (const Uso& u : usos) {
            mensagens.clear();
            // An applied filter leaves its own statement behind, so the list is set back before
            // each round.
            lista->SQL.Assign(kLista);
            lista->ParamByName("SITUACAO").setAsString("D");
            lista->Open();
            // x' OR '1'='1 shows both outcomes: nome IGUAL takes it as a name to look for, while
            // codigo_funcionario IGUAL refuses it because it is not a number.
            const bool aplicado = filtra({{"E", u.campo, u.operador, texto, u.doisValores ? texto : ""}});
            const QString onde = QString(texto) + " / " + u.campo + " " + u.operador;
            if (aplicado) {
                // Only a text column takes such text, and as a value that no name equals.
                EXPECT_EQ(QString(u.campo), "nome") << onde.toStdString();
                EXPECT_NE(QString(u.operador), "DENTRO") << onde.toStdString();
                EXPECT_TRUE(mensagens.isEmpty()) << onde.toStdString();
                // Finding no rows is the proof. Had 1 OR 1=1 run as a condition, every row with
                // situacao D would have come back.
                EXPECT_TRUE(codigos().isEmpty()) << onde.toStdString();
            } else {
                ASSERT_EQ(mensagens.size(), 1) << onde.toStdString();
                EXPECT_TRUE(mensagens[0].startsWith(erro)) << onde.toStdString();
                // Rows are not compared in this branch; the unchanged statement shows that no part
                // of the text stayed in it.
                EXPECT_EQ(lista->SQL.lines(), kLista) << onde.toStdString();
            }
        }
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}
