/*
 * Judges a temperature against a two-bound range and builds the Portuguese texts that describe it.
 * The verdict counts a null bound as 0, whereas the deviation gives no text when a bound is null.
 * faixaComVariacao joins the range and deviation texts, which both write their numbers through
 * textoNumero.
 */
#include "Classificacao.h"
#include "db/Value.h"
#include <QLocale>
#include <cmath>

namespace Classificacao {

namespace {
// With a null start and an end of -18, a reading of -5 is therefore inside the range.
double limite(const QVariant& valor) { return valor.isNull() ? 0.0 : valor.toDouble(); }
}  // namespace

bool dentroDaFaixa(double temperatura, const QVariant& inicio, const QVariant& fim)
{
    const double a = limite(inicio);
    const double b = limite(fim);
    // The second half serves reversed bounds: for -15 and -18, a reading of -16 passes as -18 <=
    // -16 <= -15.
    return (a <= temperatura && temperatura <= b) || (b <= temperatura && temperatura <= a);
}

QString resultadoFaixa(double temperatura, const QVariant& inicio, const QVariant& fim)
{
    return dentroDaFaixa(temperatura, inicio, fim) ? Aprovado : Reprovado;
}

QString textoNumero(const QVariant& valor)
{
    if (valor.isNull()) return QString();
    if (dbtext::isDecimal(valor)) return dbtext::localNumber(valor.value<Decimal>());  // as the server wrote it
    return dbtext::localNumber(valor.toDouble());
}

QString textoNumero(const QVariant& valor, int casas)
{
    if (valor.isNull()) return QString();
    return QLocale().toString(valor.toDouble(), 'f', casas);
}

QString faixaEsperada(const QVariant& inicio, const QVariant& fim)
{
    return QStringLiteral("Temperatura esperada de ") + textoNumero(inicio) + QStringLiteral(" à ")
        + textoNumero(fim) + QStringLiteral(" Cº");
}

QString variacao(double temperatura, const QVariant& inicio, const QVariant& fim)
{
    if (inicio.isNull() || fim.isNull()) return QString();
    const double a = inicio.toDouble(), b = fim.toDouble();
    // For -18 to -15, a reading of -20 gives 2 and -10 gives -5; for 2 to 8, 0 gives -2 and 10
    // gives 2. A reading equal to the first bound gives 0, not an empty text.
    double d;
    if (temperatura <= a)
        d = a >= 0 ? temperatura - a : a - temperatura;
    else if (temperatura > b)
        d = b >= 0 ? temperatura - b : b - temperatura;
    else
        return QString();
    // The database subtracts decimals; a double difference such as 3.3 - 7 carries
    // binary noise that the shortest text would show.
    d = std::round(d * 1e9) / 1e9;
    return QStringLiteral("Variação: ") + textoNumero(d) + QStringLiteral(" Cº");
}

QString faixaComVariacao(double temperatura, const QVariant& inicio, const QVariant& fim)
{
    // Without a deviation the text still ends in the two separating spaces.
    return faixaEsperada(inicio, fim) + QStringLiteral("  ") + variacao(temperatura, inicio, fim);
}

}  // namespace Classificacao
