/*
 * Feeds lists of criteria to monta and checks the statement lines it returns, the bound
 * parameters, the validity flag and the texts explaining a refusal. A criterion is a connector, a
 * field name, an operator and two values; monta resolves the name through the lookup passed in and
 * rebuilds the WHERE section between the marker lines. Text and dates come back in parametros
 * while checked numbers stand in the line itself, so expectations on values look in both places.
 * No database is involved: the results are compared as strings and variants.
 */
#include "QtPrinters.h"
#include "dialogs/FiltroSql.h"
#include <QDate>
#include <QLocale>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <map>

using namespace FiltroSql;

namespace {

// Index 0 is the statement, 1 and 2 the WHERE section, 3 and 4 the order. The 'OLD' condition is
// there to be replaced, so an expected list without kBase[2] proves that the previous filter is
// gone.
const QStringList kBase{"SELECT * FROM (SELECT nome, codigo, data FROM t) tmp", "/* Clausula WHERE */",
                        "WHERE  \"NOME\" = 'OLD'", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""};

// Stands in for the caller's field lookup. It folds case but does not trim, so a criterion naming
// "NOME " succeeds only because monta strips the blank before asking.
Campo campo(const QString& nome)
{
    static const std::map<QString, Campo> campos{
        {"NOME", {"NOME", TipoCampo::Texto}},
        {"CODIGO", {"CODIGO", TipoCampo::Outro}},
        {"DATA", {"DATA", TipoCampo::Data}},
    };
    auto it = campos.find(nome.toUpper());
    // monta must let this exception through; AnUnknownFieldPropagatesTheLookupError depends on it.
    if (it == campos.end()) throw std::runtime_error("Field '" + nome.toStdString() + "' not found");
    return it->second;
}

// Builds a single criterion on kBase. Its connector E leaves no trace in the result, because the
// first condition is written with two blanks in place of AND or OR.
Resultado um(const QString& nome, const QString& operador, const QString& v1, const QString& v2 = {})
{
    return monta(kBase, {{"E", nome, operador, v1, v2}}, campo);
}

QString condicao(const Resultado& r) { return r.linhas.at(3); }

}  // namespace

TEST(FiltroSql, EmptyListRemovesTheWhereSectionAndKeepsTheOrder)
{
    const Resultado r = monta(kBase, {}, campo);
    EXPECT_TRUE(r.valido);
    EXPECT_EQ(r.linhas, (QStringList{kBase[0], kBase[3], kBase[4]}));
    // With no criteria there is still something to test: the statement gets a condition that is
    // false for each row, so running it would check the syntax and return nothing.
    EXPECT_EQ(r.teste, (QStringList{kBase[0], "WHERE 1 = 0"}));
}

TEST(FiltroSql, CriteriaBecomeLinesOfANewWhereSection)
{
    // The stray blanks and the lower case are deliberate: "NOME ", " 10 " and "E " must come out
    // as "NOME", 10 and AND. The leading OU is dropped because nothing precedes it, and NULO
    // discards both of its values.
    const Resultado r = monta(kBase,
                              {{"OU", "NOME ", "IGUAL", "ABC", ""},
                               {"OU", "codigo", "MAIOR", " 10 ", ""},
                               {"E ", "DATA", "NULO", "ignored", "ignored"}},
                              campo);
    EXPECT_TRUE(r.valido);
    EXPECT_EQ(r.linhas, (QStringList{kBase[0], "/* Clausula WHERE */", "WHERE ", "  \"NOME\" = :filtro_1",
                                     "OR  \"CODIGO\" > 10", "AND  \"DATA\" IS NULL ", kBase[3], kBase[4]}));
    // The test keeps an OR from letting rows through, and leaves the order out.
    EXPECT_EQ(r.teste, (QStringList{kBase[0], "/* Clausula WHERE */", "WHERE ", "(", "  \"NOME\" = :filtro_1",
                                    "OR  \"CODIGO\" > 10", "AND  \"DATA\" IS NULL ", ")", "AND 1 = 0"}));
    // Three criteria give one parameter: 10 is written into its line and NULO takes no value. The
    // size is asserted first because the next lines index the list.
    ASSERT_EQ(r.parametros.size(), 1u);
    EXPECT_EQ(r.parametros[0].first, "filtro_1");
    EXPECT_EQ(r.parametros[0].second, QVariant("ABC"));
}

// Text and dates are bound, numbers written after their check; a LIKE has no
// escape character, so a typed backslash is a backslash.
TEST(FiltroSql, OperatorsAndValueFormatting)
{
    using V = QVariantList;
    // linha is the condition expected in the statement, and valores the bound values in parameter
    // order.
    struct Caso { const char* campo; const char* operador; const char* v1; const char* v2; const char* linha; V valores; };
    // The wildcards of a LIKE go into the bound value, not into the line: INICIADO with ab binds
    // "ab%". DENTRO is split item by item, so 'x', 5 becomes (:filtro_1, 5) with only x bound, and
    // the doubled quote in 'b''c' is undone to b'c.
    const Caso casos[] = {
        {"NOME", "CONTENDO", "D'Ávila\\", "", "  \"NOME\" LIKE :filtro_1 ESCAPE ''", {QString::fromUtf8("%D'Ávila\\%")}},
        {"NOME", "INICIADO", "ab", "", "  \"NOME\" LIKE :filtro_1 ESCAPE ''", {"ab%"}},
        {"NOME", "FINALIZADO", "a_b", "", "  \"NOME\" LIKE :filtro_1 ESCAPE ''", {"%a_b"}},
        {"NOME", "DIFERENTE", "ab", "", "  \"NOME\" <> :filtro_1", {"ab"}},
        {"NOME", "ENTRE", "a", "b", "  \"NOME\" BETWEEN :filtro_1 AND :filtro_2", {"a", "b"}},
        {"NOME", "DENTRO", "'a', 'b''c'", "", "  \"NOME\" IN (:filtro_1, :filtro_2)", {"a", "b'c"}},
        {"NOME", "DENTRO", "'x', 5", "", "  \"NOME\" IN (:filtro_1, 5)", {"x"}},
        {"CODIGO", "DENTRO", "1, -2,3.5", "", "  \"CODIGO\" IN (1, -2, 3.5)", {}},
        {"CODIGO", "MAIOR IGUAL", "-1.5", "", "  \"CODIGO\" >= -1.5", {}},
        {"CODIGO", "MENOR", "+.5", "", "  \"CODIGO\" < +.5", {}},
        {"CODIGO", "MENOR IGUAL", "7.", "", "  \"CODIGO\" <= 7.", {}},
        {"DATA", "IGUAL", "1/3/2024", "", "  \"DATA\" = :filtro_1", {QDate(2024, 3, 1)}},
        {"DATA", "ENTRE", "01/03/2024", " 31/03/2024 ", "  \"DATA\" BETWEEN :filtro_1 AND :filtro_2",
         {QDate(2024, 3, 1), QDate(2024, 3, 31)}},
        {"NOME", "NULO", "x", "y", "  \"NOME\" IS NULL ", {}},
    };
    for (const Caso& c : casos) {
        const Resultado r = um(c.campo, c.operador, QString::fromUtf8(c.v1), QString::fromUtf8(c.v2));
        EXPECT_TRUE(r.valido) << c.operador << " " << c.v1;
        EXPECT_EQ(condicao(r), QString::fromUtf8(c.linha));
        // Comparing variants also checks the type: a date has to be bound as a QDate, not as its
        // text.
        V valores;
        for (const auto& p : r.parametros) valores << p.second;
        EXPECT_EQ(valores, c.valores) << c.operador << " " << c.v1;
    }
}

// The criteria's parameters never take a name the caller's statement uses.
TEST(FiltroSql, ParametersTakeFreeNames)
{
    // The caller's names sit on two different lines, one of them in the order section, so looking
    // at the SELECT alone would miss filtro_2. Both new parameters get the suffix _2.
    const Resultado r = monta({"SELECT * FROM t WHERE a = :filtro_1", "/* Clausula ORDER BY */", "ORDER BY :filtro_2"},
                              {{"E", "NOME", "ENTRE", "a", "b"}}, campo);
    EXPECT_EQ(condicao(r), "  \"NOME\" BETWEEN :filtro_1_2 AND :filtro_2_2");
}

// Numeric fields and unquoted DENTRO items are written into the statement as they are, so anything
// that is not a plain number has to be refused there.
TEST(FiltroSql, TextThatMayNotEnterTheStatementMakesItNotValid)
{
    struct Caso { const char* campo; const char* operador; const char* v1; const char* v2; };
    // In 'a'', 'b' the doubled quote belongs to the first literal, which therefore runs on to the
    // quote before b and holds a', and a blank. The b that follows is neither a comma nor the end,
    // so the list is refused.
    const Caso casos[] = {
        {"CODIGO", "IGUAL", "1 OR 1=1", ""},
        {"CODIGO", "IGUAL", "1; DROP TABLE t", ""},
        {"CODIGO", "IGUAL", "1 --", ""},
        {"CODIGO", "IGUAL", "1/**/", ""},
        {"CODIGO", "IGUAL", "1,,5", ""},
        {"CODIGO", "IGUAL", "1e3", ""},
        {"CODIGO", "IGUAL", "", ""},
        {"CODIGO", "ENTRE", "1", "2) OR (1=1"},
        {"CODIGO", "CONTENDO", "1", ""},
        {"NOME", "DENTRO", "1) OR (1=1", ""},
        {"NOME", "DENTRO", "'a'', 'b'", ""},
        {"NOME", "DENTRO", "'a'); DROP TABLE t; --", ""},
        {"NOME", "DENTRO", "'a' -- x", ""},
        {"NOME", "DENTRO", "1,,2", ""},
        {"NOME", "DENTRO", "", ""},
        {"NOME", "DENTRO", "'unclosed", ""},
        {"NOME", "SEMELHANTE", "a", ""},
    };
    for (const Caso& c : casos)
        EXPECT_FALSE(um(c.campo, c.operador, c.v1, c.v2).valido) << c.operador << " " << c.v1 << " " << c.v2;

    // Both conditions are valid on their own, so only the connector NEM can be the reason for the
    // refusal. It stands second because the first connector is not written.
    EXPECT_FALSE(monta(kBase, {{"E", "NOME", "NULO", "", ""}, {"NEM", "NOME", "NULO", "", ""}}, campo).valido);
}

// A pasted line break or NUL, or a line separator, makes the criteria not
// valid: such text never reaches a statement. At the ends it is trimmed.
TEST(FiltroSql, ControlCharactersInAValueMakeItNotValid)
{
    // Joined from pieces because a plain "a\0b" literal would be read only up to its NUL.
    const QString nul = QString("a") + QChar(0) + "b";
    struct Caso { const char* campo; const char* operador; QString v1, v2; bool valido; };
    const Caso casos[] = {
        {"NOME", "IGUAL", "x\n/* Clausula WHERE */", "", false},
        {"NOME", "CONTENDO", "x\r\n/* Clausula ORDER BY */\r\ny", "", false},
        {"NOME", "IGUAL", nul, "", false},
        {"NOME", "ENTRE", "a", "b\tc", false},
        {"NOME", "DENTRO", "'a\nb'", "", false},
        {"NOME", "IGUAL", QString("a") + QChar(0x2028) + "b", "", false},
        {"NOME", "IGUAL", QString("a") + QChar(0x85) + "b", "", false},
        {"NOME", "IGUAL", "\n ab\t\r\n", "", true},
        {"NOME", "NULO", "a\nb", "", true},  // the value is not used
    };
    for (const Caso& c : casos)
        EXPECT_EQ(um(c.campo, c.operador, c.v1, c.v2).valido, c.valido) << c.operador << " " << c.v1.toStdString();
}

// A value holding a marker stays a value: the sections are where the code
// put them, so a later title sort or filter replaces the right lines.
TEST(FiltroSql, AMarkerInAValueIsNoSection)
{
    // The markers appear in the value in reverse order, yet the value is bound and so is absent
    // from linhas.
    const Resultado r = um("NOME", "IGUAL", "a /* Clausula ORDER BY */ b /* Clausula WHERE */");
    ASSERT_TRUE(r.valido);
    EXPECT_EQ(r.linhas, (QStringList{kBase[0], "/* Clausula WHERE */", "WHERE ", "  \"NOME\" = :filtro_1", kBase[3], kBase[4]}));
    // Feeds the result back in as the next base, as a second filter would. The old condition is
    // replaced rather than joined by the new one.
    const Resultado segundo = monta(r.linhas, {{"E", "CODIGO", "IGUAL", "1", ""}}, campo);
    EXPECT_EQ(segundo.linhas, (QStringList{kBase[0], "/* Clausula WHERE */", "WHERE ", "  \"CODIGO\" = 1", kBase[3], kBase[4]}));
}

TEST(FiltroSql, ADateFieldTakesOnlyADate)
{
    // A LIKE pattern never reads as a date.
    for (const char* operador : {"CONTENDO", "INICIADO", "FINALIZADO"}) {
        const Resultado r = um("DATA", operador, "01/03/2024");
        EXPECT_FALSE(r.valido) << operador;
        EXPECT_TRUE(r.motivo.startsWith("uma data não se procura por partes")) << operador;
    }
    // Year first is refused even though the day exists; the order is day, month, year.
    EXPECT_EQ(um("DATA", "IGUAL", "2024-03-01").motivo,
              "\"2024-03-01\" não é uma data; digite dia, mês e ano, como 17/12/2026");
    // The shape is right but the day does not exist, so the calendar is checked too.
    EXPECT_FALSE(um("DATA", "IGUAL", "31/02/2024").valido);
    // The first date is good, so the refusal comes from checking the second value as well.
    EXPECT_FALSE(um("DATA", "ENTRE", "01/03/2024", "x') OR ('1'='1").valido);
}

// Numbers as the user writes them (-15,5 in Brazil) or with a dot; the statement
// gets the plain number. A failure names the criterion and says why.
TEST(FiltroSql, NumbersReadInTheUsersLocaleAndFailuresSayWhy)
{
    // A default-constructed QLocale copies the current default, so it has to be taken before
    // setDefault changes it.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Puts the locale back however the test ends; otherwise the tests that run later would read
    // numbers the Brazilian way.
    const auto volta = qScopeGuard([&] { QLocale::setDefault(antes); });
    EXPECT_EQ(condicao(um("CODIGO", "MAIOR", "-15,5")), "  \"CODIGO\" > -15.5");
    EXPECT_EQ(condicao(um("CODIGO", "MAIOR", "-15.5")), "  \"CODIGO\" > -15.5");
    EXPECT_EQ(condicao(um("CODIGO", "ENTRE", "1,5", "2")), "  \"CODIGO\" BETWEEN 1.5 AND 2");
    EXPECT_FALSE(um("CODIGO", "IGUAL", "1,5,5").valido);

    // The first criterion is valid, so criterio shows that criteria are counted from 1 and that
    // the failing one is named.
    const Resultado r = monta(kBase, {{"E", "NOME", "IGUAL", "a", ""}, {"E", "CODIGO", "MAIOR", "abc", ""}}, campo);
    EXPECT_FALSE(r.valido);
    EXPECT_EQ(r.criterio, 2);
    EXPECT_EQ(r.motivo, "\"abc\" não é um número, como 15 ou -15,5");
    EXPECT_EQ(um("CODIGO", "IGUAL", "").motivo, "falta o valor");
}

TEST(FiltroSql, AnUnknownFieldPropagatesTheLookupError)
{
    EXPECT_THROW(um("SUMIU", "IGUAL", "1"), std::runtime_error);
}

TEST(FiltroSql, WithoutMarkersTheSectionGoesAtTheEnd)
{
    // The base has no marker at all, so monta writes its own, which lets a later call find the
    // section.
    const Resultado r = monta({"SELECT nome FROM t"}, {{"E", "NOME", "IGUAL", "A", ""}}, campo);
    EXPECT_EQ(r.linhas, (QStringList{"SELECT nome FROM t", "/* Clausula WHERE */", "WHERE ", "  \"NOME\" = :filtro_1"}));
}
