/*
 * Swaps a statement's sort section for a new one, working on a copy of its lines.
 */
#include "OrdemTitulo.h"
#include <algorithm>

namespace OrdemTitulo {

QStringList reescreve(const QStringList& linhas, const QString& campo, const QString& direcao, RegraWhere regra)
{
    const bool temWhere = std::any_of(linhas.begin(), linhas.end(),
                                      [](const QString& linha) { return SecoesSql::ehLinhaDeMarca(linha, kMarcaWhere); });
    const int ordem = ultimaLinhaCom(linhas, kMarcaOrderBy);

    QStringList resultado = ordem != 0 ? linhas.mid(0, ordem) : linhas;
    const bool poeWhere = regra == RegraWhere::SemMarcaNoTexto ? !temWhere : ordem == 0;
    if (poeWhere) resultado.append(kMarcaWhere);
    resultado.append(kMarcaOrderBy);
    QString linhaOrdem = "ORDER BY " + nomeCitado(campo);
    if (!direcao.isEmpty()) linhaOrdem += ' ' + direcao;
    resultado.append(linhaOrdem);
    return resultado;
}

}  // namespace OrdemTitulo
