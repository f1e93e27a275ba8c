#pragma once
#include <QString>
#include <QVariant>

// The part of the classification the entry form repeats while the user types,
// and the texts a new row shows before the database has classified it.
namespace Classificacao {

inline const QString Aprovado = QStringLiteral("Aprovado");
inline const QString Reprovado = QStringLiteral("Reprovado");

// Range membership with both bounds included and either order accepted. Unlike
// the database, an empty bound counts as 0.
bool dentroDaFaixa(double temperatura, const QVariant& inicio, const QVariant& fim);

// "Aprovado" or "Reprovado" for one range.
QString resultadoFaixa(double temperatura, const QVariant& inicio, const QVariant& fim);

// A number as the client writes it by default: shortest decimal form with the
// user's decimal separator; empty text for a null.
QString textoNumero(const QVariant& valor);

// A number with a fixed count of decimals and the user's decimal separator;
// empty text for a null.
QString textoNumero(const QVariant& valor, int casas);

// "Temperatura esperada de <a> à <b> Cº" with the client's number texts.
QString faixaEsperada(const QVariant& inicio, const QVariant& fim);

// "Variação: <d> Cº" as the database writes it beside the expected range: at or
// below the first bound, or above the second, how far from that bound (signed by
// the bound); empty text inside the range or with a bound missing.
QString variacao(double temperatura, const QVariant& inicio, const QVariant& fim);

// The expected range with its deviation, as the measurement statement joins them.
QString faixaComVariacao(double temperatura, const QVariant& inicio, const QVariant& fim);

}  // namespace Classificacao
