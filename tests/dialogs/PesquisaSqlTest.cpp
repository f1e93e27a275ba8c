/*
 * Checks the text functions behind the search dialogs without a database. One group works on a
 * list of lines: inicial wraps the caller's select and adds two marker lines, then aplicaPesquisa
 * and aplicaOrdem each replace the line under their own marker. condicao, predicado and
 * valorPredicado supply the condition and the value to bind to its parameter. The other group,
 * reordenaTexto and valorWordSearch, serves statements kept as one text, where the sort direction
 * is read back from a trailing comment.
 */
#include "QtPrinters.h"
#include "dialogs/PesquisaSql.h"
#include <gtest/gtest.h>

using namespace PesquisaSql;

namespace {

const QString kSelect = QStringLiteral("SELECT codigo_funcionario \"Código\", nome \"Nome\" FROM vorel_rh.funcionario");

// The line list as it stands right after opening, with no search and no order.
QStringList aberto() { return inicial(kSelect); }

}  // namespace

TEST(PesquisaSql, OpenWrapsTheCallersSelectBetweenEmptySections)
{
    EXPECT_EQ(aberto(), (QStringList{"SELECT * FROM (", kSelect, ") q", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
    // A start field is trimmed, quoted and added as a sixth line; the blank one below adds
    // nothing, so the list stays at five.
    EXPECT_EQ(inicial(kSelect, "  Nome ").last(), "ORDER BY \"Nome\"");
    EXPECT_EQ(inicial(kSelect, "  ").size(), 5);
}

// The word never enters the text: the predicate names the parameter, the
// value is the trimmed word with the operator's wildcards.
TEST(PesquisaSql, PredicateNamesTheParameterAndTheValueCarriesTheWord)
{
    struct Caso { const char* operador; const char* palavra; const char* predicado; const char* valor; };
    // Only the LIKE operators add wildcards; comparisons bind the trimmed word as it is. A %, _ or
    // backslash typed by the user passes through unchanged, so a typed % still acts as a wildcard.
    // Quotes and SQL inside the word come back in the value alone.
    const Caso casos[] = {
        {"Contendo", " D'Ávila\t", "LIKE :p ESCAPE '' ", "%D'Ávila%"},
        {"Iniciado", "ab", "LIKE :p ESCAPE '' ", "ab%"},
        {"Finalizado", "ab", "LIKE :p ESCAPE '' ", "%ab"},
        {"=", "5", "= :p ", "5"},
        {"<", "5", "< :p ", "5"},
        {"<=", "5", "<= :p ", "5"},
        {">", "5", "> :p ", "5"},
        {">=", "5", ">= :p ", "5"},
        {"<>", "5", "<> :p ", "5"},
        {"Contendo", "", "LIKE :p ESCAPE '' ", "%%"},
        {"Contendo", "a%_b\\", "LIKE :p ESCAPE '' ", "%a%_b\\%"},
        {"=", "x'); DROP TABLE t; --", "= :p ", "x'); DROP TABLE t; --"},
    };
    for (const Caso& c : casos) {
        // predicado receives just the operator and the parameter name, so the word has no way into
        // its result.
        EXPECT_EQ(predicado(QString::fromUtf8(c.operador), "p"), QString::fromUtf8(c.predicado)) << c.operador;
        EXPECT_EQ(valorPredicado(QString::fromUtf8(c.operador), QString::fromUtf8(c.palavra)), QString::fromUtf8(c.valor))
            << c.operador << " " << c.palavra;
    }
}

TEST(PesquisaSql, CaseModesMapOnlyAsciiLetters)
{
    // The ã and á keep their case while the plain letters around them change.
    EXPECT_EQ(caixaAscii(QString::fromUtf8("joão D'ávila"), Caixa::Maiusculas), QString::fromUtf8("JOãO D'áVILA"));
    EXPECT_EQ(caixaAscii(QString::fromUtf8("JOÃO"), Caixa::Minusculas), QString::fromUtf8("joÃo"));
    EXPECT_EQ(caixaAscii(QString::fromUtf8("JoÃo"), Caixa::Identico), QString::fromUtf8("JoÃo"));
}

TEST(PesquisaSql, ConditionByCaseModeAndFieldKind)
{
    struct Caso { const char* campo; bool texto; Caixa caixa; const char* operador; const char* esperado; const char* valor; };
    // Upper and Lower wrap both the field and the parameter, so the database does the case folding
    // and the value stays "joão". A field that is not text is cast for LIKE but compared uncast
    // with >=. A quote inside a field name is doubled: a"b becomes "a""b".
    const Caso casos[] = {
        {"Nome", true, Caixa::Maiusculas, "Contendo", "Upper(\"Nome\") LIKE Upper(:w) ESCAPE '' ", "%joão%"},
        {"Nome", true, Caixa::Minusculas, "Iniciado", "Lower(\"Nome\") LIKE Lower(:w) ESCAPE '' ", "joão%"},
        {"Nome", true, Caixa::Identico, "=", "\"Nome\" = :w ", "joão"},
        {"Código", false, Caixa::Maiusculas, "Contendo", "Upper(CAST(\"Código\" AS text)) LIKE Upper(:w) ESCAPE '' ", "%joão%"},
        {"Código", false, Caixa::Identico, "Finalizado", "CAST(\"Código\" AS text) LIKE :w ESCAPE '' ", "%joão"},
        {"Código", false, Caixa::Identico, ">=", "\"Código\" >= :w ", "joão"},
        {"a\"b", true, Caixa::Identico, "=", "\"a\"\"b\" = :w ", "joão"},
    };
    for (const Caso& c : casos) {
        const Condicao r = condicao(QString::fromUtf8(c.campo), c.texto, c.caixa, QString::fromUtf8(c.operador),
                                    QString::fromUtf8("joão"), "w");
        EXPECT_EQ(r.texto, QString::fromUtf8(c.esperado));
        EXPECT_EQ(r.valor, QString::fromUtf8(c.valor));
    }
}

// The search's parameter never takes a name the caller's statement uses; the
// previous search's own parameter does not count.
TEST(PesquisaSql, TheSearchParameterHasAFreeName)
{
    QStringList linhas = inicial("SELECT * FROM t WHERE a = :pesquisa");
    EXPECT_EQ(parametroDaPesquisa(linhas), "pesquisa_2");
    // Writes the search's own WHERE line. If that line counted as a use of pesquisa_2, the next
    // search would have to move on to yet another name.
    aplicaPesquisa(linhas, "x = :pesquisa_2 ");
    EXPECT_EQ(parametroDaPesquisa(linhas), "pesquisa_2");
    EXPECT_EQ(parametroDaPesquisa(inicial(kSelect)), "pesquisa");
}

TEST(PesquisaSql, RepeatedSearchesLeaveOneWhereLine)
{
    // Searching for A and then B must give the same lines as searching for B alone; conditions
    // replace each other and do not add up.
    QStringList duas = aberto();
    aplicaPesquisa(duas, "x LIKE '%A%' ");
    aplicaPesquisa(duas, "x LIKE '%B%' ");
    QStringList uma = aberto();
    aplicaPesquisa(uma, "x LIKE '%B%' ");
    EXPECT_EQ(duas, uma);
    EXPECT_EQ(uma.mid(3), (QStringList{"/* Clausula WHERE */", "WHERE x LIKE '%B%' ", "/* Clausula ORDER BY */"}));
}

TEST(PesquisaSql, SearchAndTitleClickKeepEachOther)
{
    // Both sequences below must end in these seven lines: the last condition and the last order
    // win, whichever kind was applied first.
    const QStringList esperado{"SELECT * FROM (", kSelect, ") q", "/* Clausula WHERE */", "WHERE c ",
                               "/* Clausula ORDER BY */", "ORDER BY \"Nome\""};
    QStringList pesquisaPrimeiro = aberto();
    aplicaPesquisa(pesquisaPrimeiro, "c ");
    aplicaOrdem(pesquisaPrimeiro, "Código");
    aplicaOrdem(pesquisaPrimeiro, "Nome");
    EXPECT_EQ(pesquisaPrimeiro, esperado);

    // This time the order exists from the start, so aplicaOrdem has to replace a line that inicial
    // wrote.
    QStringList ordemPrimeiro = inicial(kSelect, "Código");
    aplicaOrdem(ordemPrimeiro, "Nome");
    aplicaPesquisa(ordemPrimeiro, "x ");
    aplicaPesquisa(ordemPrimeiro, "c ");
    EXPECT_EQ(ordemPrimeiro, esperado);
}

// A marker line is one the code wrote: the marker alone. The marker inside
// other text (a comment, a value that reached the text) is no section.
TEST(PesquisaSql, TheLastMarkerLineCounts)
{
    const QStringList linhas{"select 1", "  /* Clausula WHERE */ ", "b", "-- /* Clausula WHERE */ again",
                             "WHERE x = 'a /* Clausula ORDER BY */'", "c"};
    EXPECT_EQ(ultimaLinhaCom(linhas, kMarcaWhere), 1);
    // The marker appears only inside a literal, so the result is 0 for not found. That is also the
    // index of the first line, where inicial puts the opening of its wrapper and not a marker.
    EXPECT_EQ(ultimaLinhaCom(linhas, kMarcaOrderBy), 0);
}

TEST(PesquisaSql, WholeStatementTitleClickTogglesAndKeepsTheCondition)
{
    // Every rewrite keeps the blank before "where"; only the words matter.
    auto clique = [](const QString& texto, const QString& campo) { return reordenaTexto(texto + "\n", campo); };
    // The condition is cut at "where" and put back after an added blank, which explains the
    // newline followed by a space in the result.
    const QString primeira = clique("select nome from t\nwhere upper(nome) like :WordSearch", "NOME");
    EXPECT_EQ(primeira, "select nome from t\n where upper(nome) like :WordSearch order by \"NOME\" ASC /* ORDER ASC */");
    const QString segunda = clique(primeira, "NOME");
    // simplified() folds runs of blanks, because the blanks before "where" grow with each rewrite.
    EXPECT_EQ(segunda.simplified(), "select nome from t where upper(nome) like :WordSearch order by \"NOME\" DESC /* ORDER DESC */");
    EXPECT_EQ(clique(segunda, "NOME").simplified(),
              "select nome from t where upper(nome) like :WordSearch order by \"NOME\" ASC /* ORDER ASC */");
    // A different field starts at ASC, even though the statement was sorted DESC by NOME.
    EXPECT_EQ(clique(segunda, "CODIGO").simplified(),
              "select nome from t where upper(nome) like :WordSearch order by \"CODIGO\" ASC /* ORDER ASC */");
}

TEST(PesquisaSql, WholeStatementTitleClickWithoutConditionOrOrder)
{
    EXPECT_EQ(reordenaTexto("select a from t\n", "A"), "select a from t\n order by \"A\" ASC /* ORDER ASC */");
    // An order without the direction comment is cut out and replaced, whatever its letter case.
    EXPECT_EQ(reordenaTexto("select a from t\nORDER BY b\n", "A"), "select a from t\n order by \"A\" ASC /* ORDER ASC */");
    // An order on exactly that quoted name is dropped.
    EXPECT_EQ(reordenaTexto("select a from t\norder by \"A\"\n", "A"), "select a from t\n");
}

TEST(PesquisaSql, WordSearchParameterIsUpperCasedAndTrimmed)
{
    // As with caixaAscii, the ã stays lower case.
    EXPECT_EQ(valorWordSearch(QString::fromUtf8(" joão "), Modo::Conteudo), QString::fromUtf8("%JOãO%"));
    EXPECT_EQ(valorWordSearch("ab", Modo::IniciadoPor), "AB%");
    EXPECT_EQ(valorWordSearch("ab", Modo::FinalizadoPor), "%AB");
    // An empty word still gives a usable pattern, one that matches any non-null value.
    EXPECT_EQ(valorWordSearch("", Modo::Conteudo), "%%");
}
