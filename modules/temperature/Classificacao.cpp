#include "Classificacao.h"
#include "db/Value.h"
#include <QLocale>

namespace Classificacao {

namespace {
double limite(const QVariant& valor) { return valor.isNull() ? 0.0 : valor.toDouble(); }
}  // namespace

bool dentroDaFaixa(double temperatura, const QVariant& inicio, const QVariant& fim)
{
    const double a = limite(inicio);
    const double b = limite(fim);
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

}  // namespace Classificacao
