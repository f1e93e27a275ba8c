#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Decimal.h"
#include "db/Errors.h"
#include "db/DisplayFormat.h"
#include "db/Query.h"
#include "db/Value.h"
#include <QLocale>
#include <gtest/gtest.h>

namespace {

std::string textOf(const std::optional<Decimal>& d) { return d ? std::string(d->text()) : "(refused)"; }

// What the server writes is kept to the last digit; anything else is refused.
TEST(Decimal, KeepsTheServersTextAndRefusesAnyOther)
{
    const struct {
        const char* text;
        const char* kept;  // nullptr: refused
    } cases[] = {
        {"0", "0"},
        {"-12.50", "-12.50"},
        {"12345678901234567890123", "12345678901234567890123"},  // 23 digits: held in the value itself
        {"123456789.123456789", "123456789.123456789"},
        {"-0.000000000000000000000000000001", "-0.000000000000000000000000000001"},  // on the heap
        {"NaN", "NaN"},
        {"Infinity", "Infinity"},
        {"-Infinity", "-Infinity"},
        {"", nullptr},
        {"1e5", nullptr},
        {"1.", nullptr},
        {".5", nullptr},
        {"+1", nullptr},
        {"1,5", nullptr},
        {"nan", nullptr},
        {"1.5 ", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<Decimal> d = Decimal::fromServerText(c.text);
        EXPECT_EQ(textOf(d), c.kept ? c.kept : "(refused)") << c.text;
    }
    // Typed by a person or a program: its forms become the server's.
    EXPECT_EQ(textOf(Decimal::fromText("+.5")), "0.5");
    EXPECT_EQ(textOf(Decimal::fromText("-7.")), "-7");
    EXPECT_EQ(textOf(Decimal::fromText("inf")), "Infinity");
    EXPECT_EQ(textOf(Decimal::fromText("x")), "(refused)");
    EXPECT_EQ(Decimal::fromDouble(0.1).text(), "0.1");
    EXPECT_EQ(Decimal::fromDouble(-0.0).text(), "0");
    EXPECT_EQ(Decimal::fromInteger(-42).text(), "-42");
}

// Ordered by value as the server orders numeric, whatever the spelling.
TEST(Decimal, ComparesByValueAsTheServerDoes)
{
    const struct {
        const char *a, *b;
        int order;
    } cases[] = {
        {"1.5", "1.50", 0},
        {"0", "-0.000", 0},
        {"007", "7", 0},
        {"-1", "0", -1},
        {"-2", "-1", -1},
        {"9.99", "10", -1},
        {"12345678901234567890122", "12345678901234567890123", -1},
        {"0.1000000000000000000000000000001", "0.1", 1},
        {"-Infinity", "-99999999999999999999999", -1},
        {"99999999999999999999999", "Infinity", -1},
        {"Infinity", "NaN", -1},
        {"NaN", "NaN", 0},
    };
    for (const auto& c : cases) {
        const Decimal a = *Decimal::fromServerText(c.a), b = *Decimal::fromServerText(c.b);
        EXPECT_EQ(Decimal::compare(a, b), c.order) << c.a << " " << c.b;
        EXPECT_EQ(Decimal::compare(b, a), -c.order) << c.b << " " << c.a;
    }
    // A QVariant compares them the same way (a cached update's "was it changed?").
    EXPECT_EQ(QVariant::fromValue(*Decimal::fromServerText("3.0")), QVariant::fromValue(*Decimal::fromServerText("3")));
    EXPECT_NE(QVariant::fromValue(*Decimal::fromServerText("3.01")), QVariant::fromValue(*Decimal::fromServerText("3")));
}

// Shown with the user's separators and the mask's places, rounded from the
// digits themselves; the general form is every digit.
TEST(Decimal, FormatsFromEveryDigit)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const struct {
        const char* value;
        const char* mask;
        const char* shown;
    } cases[] = {
        {"12345678901234567890123", "", "12345678901234567890123"},
        {"123456789.123456789", "", "123456789,123456789"},
        {"-0.50", "", "-0,50"},
        {"3", "0.0 Cº", "3,0 Cº"},
        {"2.25", "0.0 Cº", "2,3 Cº"},
        {"-2.25", "0.0 Cº", "-2,3 Cº"},
        {"-0.04", "0.0 Cº", "0,0 Cº"},
        {"9999999999999999999.95", "0.0", "10000000000000000000,0"},
        {"12345678901234567890123", "#,##0", "12.345.678.901.234.567.890.123"},
        {"NaN", "0.0 Cº", "NaN"},
        {"Infinity", "", "Infinity"},
        {"-Infinity", "0.0", "-Infinity"},
    };
    for (const auto& c : cases) {
        const QVariant value = QVariant::fromValue(*Decimal::fromServerText(c.value));
        EXPECT_EQ(dbtext::formatValue(value, QString::fromUtf8(c.mask)).toStdString(), c.shown)
            << c.value << " " << c.mask;
    }
}

class DecimalColumns : public testing::Test {
protected:
    static void SetUpTestSuite() { server = new TestDatabase; }
    static void TearDownTestSuite() { delete server; }
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        db.DatabaseName = "Data_Base";
        db.setParams({"SERVER NAME=" + server->conninfo()});
    }
    static TestDatabase* server;
    TDatabase db;
};
TestDatabase* DecimalColumns::server = nullptr;

// From the server to the field and back: every digit, NaN and the infinities
// as such (never as a missing value), and the server finds what it sent.
TEST_F(DecimalColumns, EveryDigitComesAndGoesBack)
{
    const struct {
        const char* stored;
        const char* shown;  // AsString, pt_BR
    } cases[] = {
        {"12345678901234567890123", "12345678901234567890123"},
        {"123456789.123456789", "123456789,123456789"},
        {"-18.50", "-18,50"},
        {"0.000000000000000000000000000001", "0,000000000000000000000000000001"},
        {"NaN", "NaN"},
        {"Infinity", "Infinity"},
        {"-Infinity", "-Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.setText("select CAST(:texto AS numeric) valor");
        q.ParamByName("texto").setAsString(c.stored);
        q.Open();
        TField& valor = q.FieldByName("valor");
        EXPECT_EQ(valor.DataType(), ftBCD);
        EXPECT_FALSE(valor.IsNull());
        EXPECT_EQ(valor.Value().toString().toStdString(), c.stored);
        EXPECT_EQ(valor.AsString().toStdString(), c.shown);

        TQuery back;
        back.DatabaseName = "Data_Base";
        back.SQL.setText("select CAST(:valor AS numeric) = CAST(:texto AS numeric) igual, CAST(:valor AS text) texto");
        back.ParamByName("valor").setValue(valor.Value());
        back.ParamByName("texto").setAsString(c.stored);
        back.Open();
        EXPECT_TRUE(back.FieldByName("igual").Value().toBool());
        EXPECT_EQ(back.FieldByName("texto").AsString().toStdString(), c.stored);
    }
}

// What a user types into a numeric field keeps its digits too.
TEST_F(DecimalColumns, TypedTextKeepsItsDigits)
{
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.setText("select CAST(1 AS numeric) valor");
    q.Open();
    q.Edit();
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"1.234,5", "1234.5"},
        {"3,5", "3.5"},
        {"3.5", "3.5"},  // a dot is a decimal separator too, as for doubles
        {"-0,000000000000000000001", "-0.000000000000000000001"},
        {"98765432109876543210987", "98765432109876543210987"},
    };
    for (const auto& c : cases) {
        q.FieldByName("valor").setAsString(c.typed);
        EXPECT_EQ(q.FieldByName("valor").Value().toString().toStdString(), c.kept) << c.typed;
    }
    EXPECT_THROW(q.FieldByName("valor").setAsString("três"), EConvertError);
    q.Cancel();
}

}  // namespace
