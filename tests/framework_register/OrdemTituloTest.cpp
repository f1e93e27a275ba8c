/*
 * Checks how a statement's lines are rewritten when the user sorts by a column title. Whole line
 * lists are compared, so a lost, extra or misplaced line fails a case. The table of cases covers
 * both where-rules; a separate test feeds the output back in, to show that repeated sorting does
 * not pile up sections.
 */
#include "framework/OrdemTitulo.h"
#include <gtest/gtest.h>

using OrdemTitulo::RegraWhere;

namespace {

const QString W = OrdemTitulo::kMarcaWhere;
const QString O = OrdemTitulo::kMarcaOrderBy;

// One call of reescreve and the exact lines it must return. nome becomes part of the test's name,
// so it must be unique and hold only letters, digits or underscores.
struct Caso {
    const char* nome;
    QStringList linhas;
    QString campo, direcao;
    RegraWhere regra;
    QStringList esperado;
};

class OrdemTituloTest : public testing::TestWithParam<Caso> {};

TEST_P(OrdemTituloTest, RewritesTheSortSection)
{
    const Caso& c = GetParam();
    EXPECT_EQ(OrdemTitulo::reescreve(c.linhas, c.campo, c.direcao, c.regra), c.esperado);
}

const QString base = "select codigo, nome from cor";

// The two rules part when the text has a where marker but no sort section: SemMarcaNoTexto keeps
// the one marker, while SemSecaoDeOrdem turns {base, W} into {base, W, W, O, ...}. An old sort
// section is replaced from its marker to the end of the text, which is why "-- rest" is gone from
// the expected lines.
INSTANTIATE_TEST_SUITE_P(
    Casos, OrdemTituloTest,
    testing::Values(
        Caso{"ListWithoutMarkersGetsBoth", {base}, "PLACA", {}, RegraWhere::SemMarcaNoTexto,
             {base, W, O, "ORDER BY \"PLACA\""}},
        Caso{"ListKeepsItsWhereMarkerAndCriteria", {base, W, "WHERE ", "  \"nome\" = 'A'"}, "nome", {},
             RegraWhere::SemMarcaNoTexto, {base, W, "WHERE ", "  \"nome\" = 'A'", O, "ORDER BY \"nome\""}},
        Caso{"ListReplacesTheOldSection", {base, W, O, "ORDER BY \"codigo\"", "-- rest"}, "nome", {},
             RegraWhere::SemMarcaNoTexto, {base, W, O, "ORDER BY \"nome\""}},
        Caso{"MarkerOnTheFirstLineIsNotRecognised", {"select * from cor " + O}, "nome", {},
             RegraWhere::SemMarcaNoTexto, {"select * from cor " + O, W, O, "ORDER BY \"nome\""}},
        Caso{"InnerQuotesAreDoubled", {base}, "a\"b", {}, RegraWhere::SemMarcaNoTexto,
             {base, W, O, "ORDER BY \"a\"\"b\""}},
        Caso{"ViewDirectionFollowsTheName", {base, W, O, "ORDER BY \"nome\" ASC"}, "nome", "DESC",
             RegraWhere::SemMarcaNoTexto, {base, W, O, "ORDER BY \"nome\" DESC"}},
        Caso{"DetailAddsWhereWhenNoSortSection", {base, W}, "nome", {}, RegraWhere::SemSecaoDeOrdem,
             {base, W, W, O, "ORDER BY \"nome\""}},
        Caso{"DetailAddsNoWhereOverAnOldSection", {base, O, "ORDER BY 1"}, "nome", {}, RegraWhere::SemSecaoDeOrdem,
             {base, O, "ORDER BY \"nome\""}}),
    [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

TEST(OrdemTitulo, SortingTwiceLeavesOneSection)
{
    QStringList linhas{base};
    for (int i = 0; i < 2; ++i) linhas = OrdemTitulo::reescreve(linhas, "nome", {}, RegraWhere::SemMarcaNoTexto);
    // filter matches substrings, so a marker glued to other text would be counted too.
    EXPECT_EQ(linhas.filter(O).size(), 1);
    EXPECT_EQ(linhas.filter(W).size(), 1);
    EXPECT_EQ(linhas.last(), "ORDER BY \"nome\"");
}

}  // namespace
