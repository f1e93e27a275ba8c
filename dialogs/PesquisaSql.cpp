/*
 * Writes the SQL text of the lookup dialogs. inicial wraps the caller's SELECT and adds two marker
 * lines, and aplicaPesquisa and aplicaOrdem later find those markers to replace one section
 * without touching the other. condicao prepares the comparison and the value to bind under the
 * name parametroDaPesquisa finds free. reordenaTexto and valorWordSearch work apart from this, on
 * statements without markers and on plain search words.
 */
#include "PesquisaSql.h"

namespace PesquisaSql {

namespace {

using SecoesSql::apara;

// The spelling must match exactly: CONTENDO, as FiltroSql writes it, is not recognised here.
bool ehLike(const QString& operador)
{
    return operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
        || operador == QLatin1String("Finalizado");
}

QString semQuebraFinal(QString texto)
{
    if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
    return texto;
}

}  // namespace

// Changes only the 26 unaccented letters, which lie 32 apart: joão becomes JOãO.
QString caixaAscii(const QString& texto, Caixa caixa)
{
    QString resultado = texto;
    for (QChar& c : resultado) {
        const char16_t u = c.unicode();
        if (caixa == Caixa::Maiusculas && u >= 'a' && u <= 'z') c = QChar(u - 32);
        if (caixa == Caixa::Minusculas && u >= 'A' && u <= 'Z') c = QChar(u + 32);
    }
    return resultado;
}

// As a subquery, the caller's SELECT can have clauses of its own without clashing with those added
// outside. Both markers are written even when there is no condition or order yet, because the
// later replacements look for them.
QStringList inicial(const QString& sql, const QString& campoOrdem)
{
    QStringList linhas{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") q"), kMarcaWhere, kMarcaOrderBy};
    const QString ordem = apara(campoOrdem);
    if (!ordem.isEmpty()) linhas << QStringLiteral("ORDER BY ") + nomeCitado(ordem);
    return linhas;
}

// "=" with the parameter pesquisa and the function Lower gives "= Lower(:pesquisa) ". An operator
// that is not one of the LIKE words is copied unchanged, so it must already be SQL.
QString predicado(const QString& operador, const QString& parametro, const QString& funcao)
{
    QString marcador = QLatin1Char(':') + parametro;
    if (!funcao.isEmpty()) marcador = funcao + QLatin1Char('(') + marcador + QLatin1Char(')');
    if (ehLike(operador)) return QStringLiteral("LIKE ") + marcador + QStringLiteral(" ESCAPE '' ");
    return operador + QLatin1Char(' ') + marcador + QLatin1Char(' ');
}

// A % or _ typed by the user stays a wildcard. An empty word with Contendo gives %%, which matches
// any text that is not null.
QString valorPredicado(const QString& operador, const QString& palavra)
{
    const QString v = apara(palavra);
    if (operador == QLatin1String("Contendo")) return QLatin1Char('%') + v + QLatin1Char('%');
    if (operador == QLatin1String("Iniciado")) return v + QLatin1Char('%');
    if (operador == QLatin1String("Finalizado")) return QLatin1Char('%') + v;
    return v;
}

Condicao condicao(const QString& campo, bool campoTexto, Caixa caixa, const QString& operador,
                  const QString& palavra, const QString& parametro)
{
    // The server has no implicit number-to-text conversion: a number or date
    // is compared through its text wherever the comparison is on text.
    const QString nome = nomeCitado(campo);
    const QString comoTexto = campoTexto ? nome : QStringLiteral("CAST(") + nome + QStringLiteral(" AS text)");
    // The server maps the case of both sides with the same function: the word
    // gets the column's full Unicode mapping (joão finds JOÃO).
    QString funcao;
    switch (caixa) {
    case Caixa::Maiusculas: funcao = QStringLiteral("Upper"); break;
    case Caixa::Minusculas: funcao = QStringLiteral("Lower"); break;
    case Caixa::Identico: break;
    }
    // Upper, Lower and LIKE all work on text, so they take the cast form. An Identico comparison
    // with an operator such as = uses the bare column, which keeps its own type.
    const QString expressao = !funcao.isEmpty() ? funcao + QLatin1Char('(') + comoTexto + QLatin1Char(')')
                              : ehLike(operador) ? comoTexto
                                                 : nome;
    return {expressao + QLatin1Char(' ') + predicado(operador, parametro, funcao), valorPredicado(operador, palavra)};
}

// The old WHERE section is left out of the copy, because its own :pesquisa would otherwise make
// the name look taken at the next search.
QString parametroDaPesquisa(const QStringList& linhas)
{
    QStringList fora = linhas;
    const int w = ultimaLinhaCom(fora, kMarcaWhere);
    const int o = ultimaLinhaCom(fora, kMarcaOrderBy);
    if (o > w) fora.remove(w, o - w);
    return SecoesSql::parametroLivre(fora, QStringLiteral("pesquisa"));
}

void aplicaPesquisa(QStringList& linhas, const QString& condicao)
{
    const int w = ultimaLinhaCom(linhas, kMarcaWhere);
    const int o = ultimaLinhaCom(linhas, kMarcaOrderBy);
    if (o > w) linhas.remove(w, o - w);
    linhas.insert(w, kMarcaWhere);
    linhas.insert(w + 1, QStringLiteral("WHERE ") + condicao);
}

// Cuts from the marker to the end, so the ORDER BY section has to be the last one.
void aplicaOrdem(QStringList& linhas, const QString& campo)
{
    const int o = ultimaLinhaCom(linhas, kMarcaOrderBy);
    linhas.remove(o, linhas.size() - o);
    linhas << kMarcaOrderBy << QStringLiteral("ORDER BY ") + nomeCitado(campo);
}

// Rebuilds a statement without markers, going by the first "where" and the first "order by" in any
// letter case. The offsets 6 and 9 are the lengths of these words plus one blank.
QString reordenaTexto(const QString& texto, const QString& campo)
{
    const qsizetype w = texto.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive);
    const qsizetype o = texto.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    QString cabeca = texto, condicaoTexto, ordemTexto;
    if (o >= 0) ordemTexto = semQuebraFinal(texto.mid(o + 9));
    if (w >= 0 && o < 0) {
        condicaoTexto = semQuebraFinal(texto.mid(w + 6));
        cabeca = texto.left(w);
    } else if (w >= 0) {
        condicaoTexto = texto.mid(w + 6, qMax<qsizetype>(0, o - w - 6));
        cabeca = texto.left(w);
    } else if (o >= 0) {
        cabeca = texto.left(o);
    }

    QString novo = cabeca;
    if (!condicaoTexto.isEmpty()) novo += QStringLiteral(" where ") + apara(condicaoTexto);
    const QString citado = nomeCitado(campo);
    // The comment written after the direction serves as memory: a text already ordered ASC by this
    // field turns to DESC, and the next call finds no ASC mark and returns to ASC.
    const QString direcao = texto.contains(QStringLiteral(" order by ") + citado + QStringLiteral(" ASC /* ORDER ASC */"))
                                ? QStringLiteral(" DESC /* ORDER DESC */")
                                : QStringLiteral(" ASC /* ORDER ASC */");
    if (ordemTexto != citado) novo += QStringLiteral(" order by ") + citado + direcao;
    return novo;
}

QString valorWordSearch(const QString& palavra, Modo modo)
{
    const QString p = apara(caixaAscii(palavra, Caixa::Maiusculas));
    switch (modo) {
    case Modo::Conteudo: return QLatin1Char('%') + p + QLatin1Char('%');
    case Modo::IniciadoPor: return p + QLatin1Char('%');
    case Modo::FinalizadoPor: return QLatin1Char('%') + p;
    }
    // A mode outside the cases above searches for the bare word, without wildcards.
    return p;
}

}  // namespace PesquisaSql
