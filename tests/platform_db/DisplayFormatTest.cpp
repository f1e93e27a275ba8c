#include "db/DisplayFormat.h"
#include <QDateTime>
#include <gtest/gtest.h>

using namespace dbtext;

namespace {

struct FloatCase {
    const char* mask;
    double value;
    const char* expected;
};

// Separators come from the locale; the cases are written in the users' one.
void useBrazilianLocale() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

class FormatFloatTest : public ::testing::TestWithParam<FloatCase> {
    void SetUp() override { useBrazilianLocale(); }
};

TEST_P(FormatFloatTest, FormatsWithBrazilianSeparators)
{
    const FloatCase& c = GetParam();
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.mask), c.value).toStdString(), c.expected)
        << "mask " << c.mask << " value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Masks, FormatFloatTest, ::testing::Values(
    FloatCase{"0.0 Cº", 3, "3,0 Cº"},                 // a whole number keeps its zero
    FloatCase{"0.0 Cº", -12.5, "-12,5 Cº"},
    FloatCase{"0.0 Cº", -0.04, "0,0 Cº"},             // no minus on a value that rounds to 0
    FloatCase{"0.0 Cº", 2.25, "2,3 Cº"},              // half away from zero, not to even
    FloatCase{"0.0", -2.25, "-2,3"},
    FloatCase{"0.00", 1.005, "1,01"},                 // as written, not as stored in binary
    FloatCase{"0.0", 9.96, "10,0"},                   // carry into a new digit
    FloatCase{"#,##0.00", 1234567.891, "1.234.567,89"},
    FloatCase{"#,##0.00", 0.5, "0,50"},
    FloatCase{"#,##0", 999.5, "1.000"},
    FloatCase{"#.##", 0.5, ",5"},
    FloatCase{"0.##", 2.5, "2,5"},
    FloatCase{"0.##", 2, "2"},
    FloatCase{"000", 7, "007"},
    FloatCase{"Total:,0", 12345, "Total:12.345"},
    FloatCase{"0.0\" graus\"", 1, "1,0 graus"},
    FloatCase{"0.00;(0.00);zero", -3.5, "(3,50)"},
    FloatCase{"0.00;(0.00);\"zero\"", 0.001, "zero"},
    FloatCase{"", 1234.5, "1234,5"},                  // general form: no grouping
    FloatCase{"", 0.1, "0,1"},
    FloatCase{"0", 1e15, "1000000000000000"}));

TEST(FormatValue, ShowsEachKindAsItsFieldWould)
{
    useBrazilianLocale();
    const QDate d(2024, 3, 7);
    struct Case {
        QVariant value;
        const char* mask;
        const char* expected;
    } cases[] = {
        {QVariant(), "0.0", ""},
        {QVariant(QMetaType(QMetaType::Double)), "0.0", ""},   // null numeric field
        {d, "", "07/03/2024"},
        {QDateTime(d, QTime(0, 0)), "", "07/03/2024"},
        {QDateTime(d, QTime(14, 5, 9)), "", "07/03/2024 14:05:09"},
        {QDateTime(d, QTime(14, 5, 9)), "dd/mm/yyyy hh:mm", "07/03/2024 14:05"},
        {QDateTime(d, QTime(14, 5, 9)), "d/m/yy h:nn", "7/3/24 14:05"},
        {42, "", "42"},
        {qlonglong(1234567), "#,##0", "1.234.567"},
        {3.0, "0.0 Cº", "3,0 Cº"},
        {-18.25, "", "-18,25"},
        {QStringLiteral("APROVADO"), "0.0", "APROVADO"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.mask)).toStdString(), c.expected)
            << "mask " << c.mask << " value " << c.value.toString().toStdString();
}

} // namespace
