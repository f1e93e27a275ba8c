#include "QtPrinters.h"
#include "dialogs/FiltroSql.h"
#include <gtest/gtest.h>
#include <map>

using namespace FiltroSql;

namespace {

const QStringList kBase{"SELECT * FROM (SELECT nome, codigo, data FROM t) tmp", "/* Clausula WHERE */",
                        "WHERE  \"NOME\" = 'OLD'", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""};

Campo campo(const QString& nome)
{
    static const std::map<QString, Campo> campos{
        {"NOME", {"NOME", TipoCampo::Texto}},
        {"CODIGO", {"CODIGO", TipoCampo::Outro}},
        {"DATA", {"DATA", TipoCampo::Data}},
    };
    auto it = campos.find(nome.toUpper());
    if (it == campos.end()) throw std::runtime_error("Field '" + nome.toStdString() + "' not found");
    return it->second;
}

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
    EXPECT_EQ(r.teste, (QStringList{kBase[0], "WHERE 1 = 0"}));
}

TEST(FiltroSql, CriteriaBecomeLinesOfANewWhereSection)
{
    const Resultado r = monta(kBase,
                              {{"OU", "NOME ", "IGUAL", "ABC", ""},
                               {"OU", "codigo", "MAIOR", " 10 ", ""},
                               {"E ", "DATA", "NULO", "ignored", "ignored"}},
                              campo);
    EXPECT_TRUE(r.valido);
    EXPECT_EQ(r.linhas, (QStringList{kBase[0], "/* Clausula WHERE */", "WHERE ", "  \"NOME\" = 'ABC'",
                                     "OR  \"CODIGO\" > 10", "AND  \"DATA\" IS NULL ", kBase[3], kBase[4]}));
    // The test keeps an OR from letting rows through, and leaves the order out.
    EXPECT_EQ(r.teste, (QStringList{kBase[0], "/* Clausula WHERE */", "WHERE ", "(", "  \"NOME\" = 'ABC'",
                                    "OR  \"CODIGO\" > 10", "AND  \"DATA\" IS NULL ", ")", "AND 1 = 0"}));
}

TEST(FiltroSql, OperatorsAndValueFormatting)
{
    struct Caso { const char* campo; const char* operador; const char* v1; const char* v2; const char* linha; };
    const Caso casos[] = {
        {"NOME", "CONTENDO", "D'Ávila", "", "  \"NOME\" LIKE '%D''Ávila%'"},
        {"NOME", "INICIADO", "ab", "", "  \"NOME\" LIKE 'ab%'"},
        {"NOME", "FINALIZADO", "ab", "", "  \"NOME\" LIKE '%ab'"},
        {"NOME", "DIFERENTE", "ab", "", "  \"NOME\" <> 'ab'"},
        {"NOME", "ENTRE", "a", "b", "  \"NOME\" BETWEEN 'a' AND 'b'"},
        {"NOME", "DENTRO", "'a', 'b''c'", "", "  \"NOME\" IN ('a', 'b''c')"},
        {"CODIGO", "DENTRO", "1, -2,3.5", "", "  \"CODIGO\" IN (1, -2,3.5)"},
        {"CODIGO", "MAIOR IGUAL", "-1.5", "", "  \"CODIGO\" >= -1.5"},
        {"CODIGO", "MENOR", "+.5", "", "  \"CODIGO\" < +.5"},
        {"CODIGO", "MENOR IGUAL", "7.", "", "  \"CODIGO\" <= 7."},
        {"DATA", "IGUAL", "1/3/2024", "", "  \"DATA\" = TO_DATE('01/03/2024', 'DD-MM-YYYY')"},
        {"DATA", "ENTRE", "01/03/2024", " 31/03/2024 ", "  \"DATA\" BETWEEN TO_DATE('01/03/2024', 'DD-MM-YYYY') AND TO_DATE('31/03/2024', 'DD-MM-YYYY')"},
        {"NOME", "NULO", "x", "y", "  \"NOME\" IS NULL "},
    };
    for (const Caso& c : casos) {
        const Resultado r = um(c.campo, c.operador, QString::fromUtf8(c.v1), QString::fromUtf8(c.v2));
        EXPECT_TRUE(r.valido) << c.operador << " " << c.v1;
        EXPECT_EQ(condicao(r), QString::fromUtf8(c.linha));
    }
}

TEST(FiltroSql, TextThatMayNotEnterTheStatementMakesItNotValid)
{
    struct Caso { const char* campo; const char* operador; const char* v1; const char* v2; };
    const Caso casos[] = {
        {"CODIGO", "IGUAL", "1 OR 1=1", ""},
        {"CODIGO", "IGUAL", "1; DROP TABLE t", ""},
        {"CODIGO", "IGUAL", "1 --", ""},
        {"CODIGO", "IGUAL", "1/**/", ""},
        {"CODIGO", "IGUAL", "1,5", ""},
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

    EXPECT_FALSE(monta(kBase, {{"E", "NOME", "NULO", "", ""}, {"NEM", "NOME", "NULO", "", ""}}, campo).valido);
}

TEST(FiltroSql, ADateFieldTakesOnlyADate)
{
    // A LIKE pattern never reads as a date.
    for (const char* operador : {"CONTENDO", "INICIADO", "FINALIZADO"})
        EXPECT_THROW(um("DATA", operador, "01/03/2024"), EDataInvalida) << operador;
    EXPECT_THROW(um("DATA", "IGUAL", "2024-03-01"), EDataInvalida);
    EXPECT_THROW(um("DATA", "IGUAL", "31/02/2024"), EDataInvalida);
    EXPECT_THROW(um("DATA", "ENTRE", "01/03/2024", "x') OR ('1'='1"), EDataInvalida);
}

TEST(FiltroSql, AnUnknownFieldPropagatesTheLookupError)
{
    EXPECT_THROW(um("SUMIU", "IGUAL", "1"), std::runtime_error);
}

TEST(FiltroSql, WithoutMarkersTheSectionGoesAtTheEnd)
{
    const Resultado r = monta({"SELECT nome FROM t"}, {{"E", "NOME", "IGUAL", "A", ""}}, campo);
    EXPECT_EQ(r.linhas, (QStringList{"SELECT nome FROM t", "/* Clausula WHERE */", "WHERE ", "  \"NOME\" = 'A'"}));
}
