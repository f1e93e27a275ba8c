/*
 * Checks the temperature classification without a database: first whether a reading lies in a
 * range and the verdict drawn from it, then how numbers and ranges are written for the user. The
 * text checks depend on Qt's default locale, which they switch as they go.
 */
#include "modules/temperature/Classificacao.h"
#include <QLocale>
#include <gtest/gtest.h>

TEST(Classificacao, RangeMembershipReadsAnEmptyBoundAsZero)
{
    struct Caso { double t; QVariant a, b; bool dentro; };
    const QVariant vazio;
    // Bounds may come in either order: -16 lies in -12..-18. Both ends belong to the range, so 7
    // passes 0..7 and 7.5 fails. With both bounds empty the range is 0..0, which admits 0 but not
    // 0.1.
    const Caso casos[] = {
        {4, 0, 7, true},     {0, 0, 7, true},      {7, 0, 7, true},    {7.5, 0, 7, false},
        {-1, 0, 7, false},   {-16, -12, -18, true}, {-12, -12, -18, true}, {-11.9, -12, -18, false},
        {3, vazio, 7, true}, {-3, vazio, 7, false}, {-3, -5, vazio, true}, {0, vazio, vazio, true},
        {0.1, vazio, vazio, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Classificacao::dentroDaFaixa(c.t, c.a, c.b), c.dentro)
            << c.t << " in " << c.a.toString().toStdString() << ".." << c.b.toString().toStdString();
        EXPECT_EQ(Classificacao::resultadoFaixa(c.t, c.a, c.b), c.dentro ? "Aprovado" : "Reprovado");
    }
}

TEST(Classificacao, ClientNumberTextUsesTheUsersSeparator)
{
    // The default locale is shared by the whole process, so the test puts the system's back at the
    // end.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(Classificacao::textoNumero(QVariant(-12.5)), "-12,5");
    EXPECT_EQ(Classificacao::textoNumero(QVariant(7.0)), "7");
    EXPECT_EQ(Classificacao::textoNumero(QVariant(0.1)), "0,1");
    EXPECT_EQ(Classificacao::textoNumero(QVariant()), "");
    EXPECT_EQ(Classificacao::faixaEsperada(QVariant(-18.0), QVariant(-12.5)), "Temperatura esperada de -18 à -12,5 Cº");
    // An empty bound is written as nothing, which leaves two spaces before the à, although the
    // range check reads it as zero.
    EXPECT_EQ(Classificacao::faixaEsperada(QVariant(), QVariant(7.0)), "Temperatura esperada de  à 7 Cº");

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Classificacao::faixaEsperada(QVariant(0.0), QVariant(7.5)), "Temperatura esperada de 0 à 7.5 Cº");
    QLocale::setDefault(QLocale::system());
}
