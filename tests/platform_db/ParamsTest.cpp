/*
 * Checks the path from SQL with named markers to what PostgreSQL receives, without opening a
 * database. parseStatement replaces the markers with $1, $2 and so on and returns the names in
 * that numbering. TParams holds the values under those names and carries them over when the
 * statement changes. dbtext::serverText then turns a value into the text that is sent.
 */
#include "db/Params.h"
#include "db/Value.h"
#include <gtest/gtest.h>

struct ParseCase {
    const char* sql;
    const char* serverText;
    // In order of first appearance and in the spelling used there: the name at index 0 belongs to
    // $1.
    QStringList names;
};

class ParseStatement : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseStatement, MarkersBecomeNumberedPlaceholders)
{
    const ParseCase& c = GetParam();
    const ParsedStatement parsed = parseStatement(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.serverText.toStdString(), c.serverText);
    EXPECT_EQ(parsed.names, c.names);
}

INSTANTIATE_TEST_SUITE_P(Rules, ParseStatement, testing::Values(
    ParseCase{"select * from t where a = :a and b = :b", "select * from t where a = $1 and b = $2", {"a", "b"}},
    // A name used twice is one parameter, whatever its case.
    ParseCase{"where x = COALESCE(:PLACA, x) or y = :placa", "where x = COALESCE($1, x) or y = $1", {"PLACA"}},
    // A marker inside a comment still counts.
    ParseCase{"select 1 /* :hidden */ from t", "select 1 /* $1 */ from t", {"hidden"}},
    ParseCase{"select 1 -- :tail\nfrom t", "select 1 -- $1\nfrom t", {"tail"}},
    // Quoted literals and identifiers are skipped, doubled quotes included.
    ParseCase{"select ':no', 'it''s :no', \":no\" from t where a = :yes", "select ':no', 'it''s :no', \":no\" from t where a = $1", {"yes"}},
    // A doubled colon is a literal colon; four give two.
    ParseCase{"select '1' ::PLACA", "select '1' :PLACA", {}},
    ParseCase{"a ::::b", "a ::b", {}},
    ParseCase{"a :::b", "a :$1", {"b"}},
    // Digits make a name; a colon before a blank is just a colon.
    ParseCase{"where k = :1 and s = ' : '", "where k = $1 and s = ' : '", {"1"}},
    ParseCase{"select a : b", "select a : b", {}},
    ParseCase{"x = :old_id_x and y = :id_x", "x = $1 and y = $2", {"old_id_x", "id_x"}}));

TEST(ParseStatement, MarksParametersSeenOnlyInComments)
{
    const ParsedStatement parsed = parseStatement("select :a /* :b */ where c = :b /* :d */");
    ASSERT_EQ(parsed.names, (QStringList{"a", "b", "d"}));
    // :b appears first inside a comment and later in the statement proper. One use outside
    // comments is enough to clear the flag, while :d has none.
    EXPECT_FALSE(parsed.onlyInComments[0]);
    EXPECT_FALSE(parsed.onlyInComments[1]);
    EXPECT_TRUE(parsed.onlyInComments[2]);
}

TEST(Params, ValuesSurviveARebuildForNamesThatRemain)
{
    TParams params;
    params.rebuild({"a", "b"});
    // Names are found whatever their case: "A" reaches the parameter "a".
    params.ParamByName("A").setAsFloat(5);
    params.ParamByName("b").setAsString("x");
    // "a" moves from position 0 to 1 and keeps its 5, because values follow the name and not the
    // position. "c" is new and starts as null, and "b" goes away with its value.
    params.rebuild({"c", "a"});
    EXPECT_EQ(params.Count(), 2);
    EXPECT_EQ(params[0].Name(), "c");
    EXPECT_TRUE(params[0].IsNull());
    EXPECT_EQ(params.ParamByName("a").Value().toDouble(), 5.0);
    EXPECT_EQ(params.FindParam("b"), nullptr);
    EXPECT_THROW(params.ParamByName("b"), std::exception);
}

TEST(ServerText, NumbersTravelInTheirShortestExactForm)
{
    // 0.1 does not grow the extra digits of its binary form, 1e20 and 0.00001 are written without
    // an exponent, and negative zero loses its sign.
    const std::pair<double, const char*> cases[] = {
        {5, "5"}, {-12.5, "-12.5"}, {0.1, "0.1"}, {-0.0, "0"}, {1e20, "100000000000000000000"}, {0.00001, "0.00001"}};
    for (auto [value, text] : cases) EXPECT_EQ(dbtext::serverText(value)->toStdString(), text) << value;
    // Null has no text at all, which keeps it distinct from an empty string.
    EXPECT_FALSE(dbtext::serverText(QVariant()).has_value());
    EXPECT_EQ(dbtext::serverText(QDate(2026, 1, 2))->toStdString(), "2026-01-02");
}
