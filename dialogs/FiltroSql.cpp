#include "FiltroSql.h"
#include "PesquisaSql.h"
#include "db/Errors.h"
#include "db/Value.h"
#include <QDate>
#include <QRegularExpression>

namespace FiltroSql {

namespace {

using PesquisaSql::kMarcaOrderBy;
using PesquisaSql::kMarcaWhere;

using SecoesSql::apara;

// One value written for the kind of its field; `valido` drops to false for
// text that may not enter the statement.
QString formata(const QString& v, TipoCampo tipo, bool& valido)
{
    switch (tipo) {
    case TipoCampo::Texto:
        return QLatin1Char('\'') + PesquisaSql::literal(v) + QLatin1Char('\'');
    case TipoCampo::Data: {
        QDate data;
        try {
            data = dbtext::parseLocalDate(v);
        } catch (const EConvertError&) {
            throw EDataInvalida();  // the dialog words it for the user
        }
        return QStringLiteral("TO_DATE('") + data.toString(QStringLiteral("dd/MM/yyyy"))
             + QStringLiteral("', 'DD-MM-YYYY')");
    }
    case TipoCampo::Outro:
        if (!numeroSimples(v)) valido = false;
        return v;
    }
    return v;
}

struct Operador {
    const char* palavra;
    const char* sql;
};

const Operador kOperadores[] = {
    {"CONTENDO", "LIKE"}, {"DENTRO", "IN"}, {"DIFERENTE", "<>"}, {"ENTRE", "BETWEEN"},
    {"FINALIZADO", "LIKE"}, {"IGUAL", "="}, {"INICIADO", "LIKE"}, {"MAIOR", ">"},
    {"MAIOR IGUAL", ">="}, {"MENOR", "<"}, {"MENOR IGUAL", "<="}, {"NULO", "IS NULL"},
};

QString linha(const Criterio& c, bool primeiro, const BuscaCampo& busca, bool& valido)
{
    QString conector;
    if (!primeiro) {
        const QString palavra = apara(c.conector);
        if (palavra == QLatin1String("E")) conector = QStringLiteral("AND");
        else if (palavra == QLatin1String("OU")) conector = QStringLiteral("OR");
        else valido = false;
    }
    const Campo campo = busca(apara(c.campo));
    const QString operador = apara(c.operador);
    const QString v = apara(c.valor1), u = apara(c.valor2);

    QString sql, valor;
    for (const Operador& o : kOperadores)
        if (operador == QLatin1String(o.palavra)) sql = QLatin1String(o.sql);
    if (sql.isEmpty()) valido = false;
    else if (operador == QLatin1String("CONTENDO")) valor = formata(QLatin1Char('%') + v + QLatin1Char('%'), campo.tipo, valido);
    else if (operador == QLatin1String("INICIADO")) valor = formata(v + QLatin1Char('%'), campo.tipo, valido);
    else if (operador == QLatin1String("FINALIZADO")) valor = formata(QLatin1Char('%') + v, campo.tipo, valido);
    else if (operador == QLatin1String("DENTRO")) {
        if (!listaDentro(v)) valido = false;
        valor = QLatin1Char('(') + v + QLatin1Char(')');
    } else if (operador == QLatin1String("ENTRE")) {
        valor = formata(v, campo.tipo, valido) + QStringLiteral(" AND ") + formata(u, campo.tipo, valido);
    } else if (operador != QLatin1String("NULO")) {
        valor = formata(v, campo.tipo, valido);
    }
    return conector + QStringLiteral("  ") + PesquisaSql::nomeCitado(campo.nome) + QLatin1Char(' ') + sql
         + QLatin1Char(' ') + valor;
}

}  // namespace

const QStringList& operadores()
{
    static const QStringList lista = [] {
        QStringList l;
        for (const Operador& o : kOperadores) l << QLatin1String(o.palavra);
        return l;
    }();
    return lista;
}

bool numeroSimples(const QString& texto)
{
    static const QRegularExpression numero(QStringLiteral(R"(\A[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)\z)"));
    return numero.match(texto).hasMatch();
}

bool listaDentro(const QString& texto)
{
    const qsizetype n = texto.size();
    qsizetype i = 0;
    auto pulaBrancos = [&] { while (i < n && texto[i] == QLatin1Char(' ')) ++i; };
    while (true) {
        pulaBrancos();
        if (i >= n) return false;  // an empty item
        if (texto[i] == QLatin1Char('\'')) {
            ++i;
            while (true) {
                if (i >= n) return false;  // unclosed literal
                if (texto[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && texto[i + 1] == QLatin1Char('\'')) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
        } else {
            const qsizetype inicio = i;
            while (i < n && texto[i] != QLatin1Char(',') && texto[i] != QLatin1Char(' ')) ++i;
            if (!numeroSimples(texto.mid(inicio, i - inicio))) return false;
        }
        pulaBrancos();
        if (i >= n) return true;
        if (texto[i] != QLatin1Char(',')) return false;
        ++i;
    }
}

Resultado monta(const QStringList& linhas, const std::vector<Criterio>& criterios, const BuscaCampo& busca)
{
    QStringList base = linhas, cauda;
    const int w = PesquisaSql::ultimaLinhaCom(base, kMarcaWhere);
    const int o = PesquisaSql::ultimaLinhaCom(base, kMarcaOrderBy);
    if (o != 0) {
        cauda = base.mid(o);
        base.remove(o, base.size() - o);
    }
    if (w != 0 && w < base.size()) base.remove(w, base.size() - w);

    Resultado r;
    QStringList condicoes;
    for (size_t i = 0; i < criterios.size(); ++i) condicoes << linha(criterios[i], i == 0, busca, r.valido);

    if (condicoes.isEmpty()) {
        r.linhas = base + cauda;
        r.teste = base;
        r.teste << QStringLiteral("WHERE 1 = 0");
        return r;
    }
    const QStringList secao{kMarcaWhere, QStringLiteral("WHERE ")};
    r.linhas = base + secao + condicoes + cauda;
    // In parentheses, so that no OR among the criteria lets a row through.
    r.teste = base + secao;
    r.teste << QStringLiteral("(") << condicoes << QStringLiteral(")") << QStringLiteral("AND 1 = 0");
    return r;
}

}  // namespace FiltroSql
