/*
 * Tests wrapText together with the functions that measure text. Line breaks depend on the font in
 * use, so the wrapping tests mostly check properties, such as lines that fit and text that
 * survives, and spell out exact lines just where the input's own breaks decide them.
 */
#include "TextMeasure.h"
#include <gtest/gtest.h>

using namespace vorel::report;

namespace {

TEST(TextWrap, LinesFitTheWidthAndKeepEveryWord)
{
    ReportFont font;
    font.pointSize = 8;
    const QString text = QStringLiteral(
        "Lançamento contábil sem conta de contrapartida para o histórico 12 da "
        "empresa 3; verifique o cadastro do plano de contas antes de gravar novamente.");
    struct Case {
        double widthMm;
    } cases[] = {{85.5}, {40.0}, {20.0}};
    for (const Case& c : cases) {
        const QStringList lines = wrapText(text, font, c.widthMm);
        EXPECT_GT(lines.size(), 1) << c.widthMm;
        for (const QString& line : lines)
            EXPECT_LE(textWidthMm(font, line), c.widthMm) << line.toStdString();
        // A break replaces one space, so joining with one space restores the text. This relies on
        // single spaces in the sample and on widths that hold its longest word.
        EXPECT_EQ(lines.join(QLatin1Char(' ')), text) << c.widthMm;
        for (int i = 0; i + 1 < lines.size(); ++i)   // greedy: the next word did not fit
            EXPECT_GT(textWidthMm(font, lines[i] + QLatin1Char(' ')
                                           + lines[i + 1].section(QLatin1Char(' '), 0, 0)),
                      c.widthMm);
    }
}

TEST(TextWrap, KeepsLineBreaksAndEmptyLines)
{
    ReportFont font;
    // A carriage return and line feed count as one break, and a final line feed yields a last
    // empty line.
    const QStringList lines = wrapText(QStringLiteral("Primeira\r\n\r\nTerceira\n"), font, 100);
    EXPECT_EQ(lines, (QStringList{"Primeira", "", "Terceira", ""}));
}

TEST(TextWrap, BreaksAWordWiderThanTheLineWithoutLosingCharacters)
{
    ReportFont font;
    const QString word(60, QLatin1Char('W'));
    const QStringList lines = wrapText(QStringLiteral("a ") + word, font, 30);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.first(), QStringLiteral("a"));
    // Breaks inside a word replace no character, so the pieces are joined with nothing between
    // them. The long word also starts on its own line instead of filling up the one that holds
    // "a".
    EXPECT_EQ(lines.mid(1).join(QString()), word);
    for (const QString& line : lines)
        EXPECT_LE(textWidthMm(font, line), 30);
}

TEST(TextWrap, HeightAndWidthScaleWithTheFont)
{
    // Doubling the point size should double both measures, so the ratios are tested instead of
    // font-dependent lengths.
    ReportFont small, large;
    small.pointSize = 8;
    large.pointSize = 16;
    // Within 1%: the font engine sizes glyphs in whole pixels of 1/1200 inch.
    EXPECT_NEAR(lineHeightMm(large) / lineHeightMm(small), 2.0, 0.02);
    EXPECT_NEAR(textWidthMm(large, "Aferição") / textWidthMm(small, "Aferição"), 2.0, 0.02);
    // Arial 10 pt is about 4 mm a line: the report does not use a stand-in font size.
    EXPECT_NEAR(lineHeightMm(ReportFont{}), 4.05, 0.25);
}

} // namespace
