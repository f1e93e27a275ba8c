#include "data/SqlSections.h"
#include "db/Query.h"
#include <gtest/gtest.h>

namespace {

// This and the next constant are one section in its two forms, equal down to the run of spaces
// before '=', since a round trip must restore the text exactly.
const QString kPlacaLigada =
    "/*F_PLACA(I)*/ AND EQ1.NUMERO_PLACA    = DECODE(:PLACA, NULL, EQ1.NUMERO_PLACA, :PLACA) /*F_PLACA(F)*/";
const QString kPlacaDesligada =
    "/*F_PLACA(R) AND EQ1.NUMERO_PLACA    = DECODE(::PLACA, NULL, EQ1.NUMERO_PLACA, ::PLACA) F_PLACA(R)*/";

// Lists the names in the query's own order. A name used several times appears once: kPlacaLigada
// has :PLACA twice and gives one entry.
QStringList nomesDosParametros(const TQuery& query)
{
    QStringList nomes;
    for (int i = 0; i < query.Params.Count(); ++i) nomes << query.Params[i].Name();
    return nomes;
}

// Two sub-queries, each with the plate section and the id section, as the
// measurement statement has them.
QStringList duasSubconsultas()
{
    return {
        "select * from a where a.x = :x",
        "   " + kPlacaLigada,
        "   /*F_ID(I)*/ AND a.id = :id /*F_ID(F)*/",
        "union all",
        "select * from b where b.x = :x",
        "   " + kPlacaLigada,
        "   /*F_ID(I)*/ AND b.id = :id /*F_ID(F)*/",
    };
}

}  // namespace

TEST(SubstituiTexto, ReplacesLeftToRightWithoutRescanning)
{
    struct Caso { QString texto, antigo, novo, esperado; };
    // Four colons are two separate pairs and give two. A section switched off and on depends on
    // this to get its own '::' back.
    const Caso casos[] = {
        {"a:::b", "::", ":", "a::b"},        // the first two become one, the third stays
        {"::::", "::", ":", "::"},
        {"aaa", "a", "aa", "aaaaaa"},       // what was inserted is not searched again
        {"abcabc", "abc", "", ""},
        {"Abc abc", "abc", "x", "Abc x"},   // case matters
        {"texto", "", "x", "texto"},        // an empty old text is never found
        {"", "a", "b", ""},
        {"sem ocorrencia", "zz", "y", "sem ocorrencia"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SubstituiTexto(c.texto, c.antigo, c.novo), c.esperado) << c.texto.toStdString();
}

TEST(AlternaTrechosSQL, WorkedExampleOffAndBackOn)
{
    TQuery q;
    q.SQL.Assign({"select * from t where 1 = 1", kPlacaLigada});
    EXPECT_EQ(nomesDosParametros(q), QStringList{"PLACA"});

    AlternaTrechosSQL(q, {"F_PLACA"}, false);
    EXPECT_EQ(q.SQL.lines(), (QStringList{"select * from t where 1 = 1", kPlacaDesligada}));
    EXPECT_EQ(q.Params.Count(), 0);

    AlternaTrechosSQL(q, {"F_PLACA"}, true);
    EXPECT_EQ(q.SQL.lines(), (QStringList{"select * from t where 1 = 1", kPlacaLigada}));
    EXPECT_EQ(nomesDosParametros(q), QStringList{"PLACA"});
}

TEST(AlternaTrechosSQL, SwitchesEverySectionOfANameOnlyThatName)
{
    TQuery q;
    q.SQL.Assign(duasSubconsultas());
    AlternaTrechosSQL(q, {"F_ID", "F_PLACA"}, false);
    EXPECT_EQ(q.SQL.Text().count("/*F_PLACA(R)"), 2);
    EXPECT_EQ(q.SQL.Text().count("/*F_ID(R)"), 2);
    // x stands outside the sections and survives; :id and :PLACA are now doubled inside comments
    // and no longer count as parameters.
    EXPECT_EQ(nomesDosParametros(q), QStringList{"x"});

    AlternaTrechosSQL(q, {"F_ID"}, true);
    EXPECT_EQ(q.SQL.Text().count("/*F_ID(I)*/"), 2);
    EXPECT_EQ(q.SQL.Text().count("/*F_PLACA(R)"), 2);
    // The returning parameter takes its place by first appearance in the text: x is on the first
    // line, id on the third.
    EXPECT_EQ(nomesDosParametros(q), (QStringList{"x", "id"}));
    EXPECT_EQ(q.SQL[2], "   /*F_ID(I)*/ AND a.id = :id /*F_ID(F)*/");
    // The indentation lies outside the markers, so switching leaves it as it was.
    EXPECT_EQ(q.SQL[1], "   " + kPlacaDesligada);
}

TEST(AlternaTrechosSQL, SwitchingIntoTheCurrentFormChangesNothing)
{
    TQuery q;
    q.SQL.Assign(duasSubconsultas());
    AlternaTrechosSQL(q, {"F_PLACA"}, true);
    EXPECT_EQ(q.SQL.lines(), duasSubconsultas());

    AlternaTrechosSQL(q, {"F_PLACA"}, false);
    const QStringList desligado = q.SQL.lines();
    // A second pass must not double the colons again: ::PLACA would become ::::PLACA, and one
    // switch on would no longer restore the section.
    AlternaTrechosSQL(q, {"F_PLACA"}, false);
    EXPECT_EQ(q.SQL.lines(), desligado);
}

TEST(AlternaTrechosSQL, LiteralColonInASectionSurvivesTheRoundTrip)
{
    TQuery q;
    q.SQL.Assign({"select 1", "/*H(I)*/ AND to_char(d, 'HH24::MI') = :hora /*H(F)*/"});
    AlternaTrechosSQL(q, {"H"}, false);
    // The literal '::' grows to four colons and :hora to two. Halving gives two and one again, so
    // quoted text needs no special treatment.
    EXPECT_EQ(q.SQL[1], "/*H(R) AND to_char(d, 'HH24::::MI') = ::hora H(R)*/");
    AlternaTrechosSQL(q, {"H"}, true);
    EXPECT_EQ(q.SQL[1], "/*H(I)*/ AND to_char(d, 'HH24::MI') = :hora /*H(F)*/");
}

TEST(AlternaTrechosSQL, IncompleteOrMisplacedMarkersLeaveTheTextAlone)
{
    const QStringList casos[] = {
        {"select 1 /*F_PLACA(I)*/ AND p = :PLACA"},                   // only the opening marker
        {"select 1 AND p = :PLACA /*F_PLACA(F)*/"},                   // only the closing marker
        {"select 1 /*F_PLACA(F)*/ AND p = :PLACA /*F_PLACA(I)*/"},    // end ahead of start
        {"select 1 /*f_placa(I)*/ AND p = :PLACA /*f_placa(F)*/"},    // names are case-sensitive
    };
    // A section is rewritten whole or not at all. Acting on a lone opening marker would start a
    // comment with no end and swallow the rest of the statement.
    for (const QStringList& linhas : casos) {
        TQuery q;
        q.SQL.Assign(linhas);
        AlternaTrechosSQL(q, {"F_PLACA"}, false);
        EXPECT_EQ(q.SQL.lines(), linhas) << linhas.join('\n').toStdString();
    }
}

TEST(AlternaTrechosSQL, ClosesTheQueryAndKeepsValuesOfRemainingParameters)
{
    TQuery q;
    q.SQL.Assign(duasSubconsultas());
    // Setting x once serves both sub-queries, as the list holds one entry for it. The value must
    // outlive the re-reading of the parameters that follows the switch.
    q.ParamByName("x").setAsFloat(5);
    AlternaTrechosSQL(q, {"F_PLACA"}, false);
    EXPECT_EQ(q.ParamByName("x").Value().toDouble(), 5.0);
    EXPECT_FALSE(q.Active());
}
