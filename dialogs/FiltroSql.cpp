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

struct Operador {
    const char* palavra;
    const char* sql;
};

const Operador kOperadores[] = {
    {"CONTENDO", "LIKE"}, {"DENTRO", "IN"}, {"DIFERENTE", "<>"}, {"ENTRE", "BETWEEN"},
    {"FINALIZADO", "LIKE"}, {"IGUAL", "="}, {"INICIADO", "LIKE"}, {"MAIOR", ">"},
    {"MAIOR IGUAL", ">="}, {"MENOR", "<"}, {"MENOR IGUAL", "<="}, {"NULO", "IS NULL"},
};

// Builds the condition lines and their parameters. The statement outside the
// new WHERE section (`fora`) decides which parameter names are free.
class Montagem {
public:
    Montagem(const QStringList& fora, const BuscaCampo& busca, Resultado& r) : fora_(fora), busca_(busca), r_(r) {}

    QString linha(const Criterio& c, bool primeiro)
    {
        QString conector;
        if (!primeiro) {
            const QString palavra = apara(c.conector);
            if (palavra == QLatin1String("E")) conector = QStringLiteral("AND");
            else if (palavra == QLatin1String("OU")) conector = QStringLiteral("OR");
            else r_.valido = false;
        }
        const Campo campo = busca_(apara(c.campo));
        const QString operador = apara(c.operador);
        const QString v = apara(c.valor1), u = apara(c.valor2);

        QString sql, valor;
        for (const Operador& o : kOperadores)
            if (operador == QLatin1String(o.palavra)) sql = QLatin1String(o.sql);
        if (sql.isEmpty()) {
            r_.valido = false;
        } else if (operador == QLatin1String("NULO")) {
            // no value
        } else if (SecoesSql::temCaractereDeControle(v) || SecoesSql::temCaractereDeControle(u)) {
            r_.valido = false;
        } else if (operador == QLatin1String("CONTENDO")) {
            valor = padrao(QLatin1Char('%') + v + QLatin1Char('%'), campo.tipo);
        } else if (operador == QLatin1String("INICIADO")) {
            valor = padrao(v + QLatin1Char('%'), campo.tipo);
        } else if (operador == QLatin1String("FINALIZADO")) {
            valor = padrao(QLatin1Char('%') + v, campo.tipo);
        } else if (operador == QLatin1String("DENTRO")) {
            valor = lista(v);
        } else if (operador == QLatin1String("ENTRE")) {
            valor = formata(v, campo.tipo);
            valor += QStringLiteral(" AND ") + formata(u, campo.tipo);
        } else {
            valor = formata(v, campo.tipo);
        }
        return conector + QStringLiteral("  ") + PesquisaSql::nomeCitado(campo.nome) + QLatin1Char(' ') + sql
             + QLatin1Char(' ') + valor;
    }

private:
    // A new parameter holding the value; its marker stands in the line.
    QString parametro(const QVariant& valor)
    {
        const QString nome = SecoesSql::parametroLivre(fora_, QStringLiteral("filtro_%1").arg(r_.parametros.size() + 1));
        r_.parametros.emplace_back(nome, valor);
        return QLatin1Char(':') + nome;
    }

    // One value for the kind of its field.
    QString formata(const QString& v, TipoCampo tipo)
    {
        switch (tipo) {
        case TipoCampo::Texto:
            return parametro(v);
        case TipoCampo::Data:
            try {
                return parametro(dbtext::parseLocalDate(v));
            } catch (const EConvertError&) {
                throw EDataInvalida();  // the dialog words it for the user
            }
        case TipoCampo::Outro:
            // A plain number is written as typed: bound as text, the server
            // would type it as the column and refuse 1.5 for an integer.
            if (!numeroSimples(v)) r_.valido = false;
            return v;
        }
        return v;
    }

    // A LIKE pattern: % and _ are the user's wildcards, a backslash is a backslash.
    QString padrao(const QString& p, TipoCampo tipo)
    {
        return formata(p, tipo) + (tipo == TipoCampo::Outro ? QString() : QStringLiteral(" ESCAPE ''"));
    }

    QString lista(const QString& v)
    {
        const auto itens = itensDentro(v);
        if (!itens) {
            r_.valido = false;
            return QStringLiteral("()");
        }
        QStringList escritos;
        for (const ItemDentro& item : *itens) escritos << (item.numero ? item.valor : parametro(item.valor));
        return QLatin1Char('(') + escritos.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    const QStringList& fora_;
    const BuscaCampo& busca_;
    Resultado& r_;
};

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

std::optional<std::vector<ItemDentro>> itensDentro(const QString& texto)
{
    std::vector<ItemDentro> itens;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    auto pulaBrancos = [&] { while (i < n && texto[i] == QLatin1Char(' ')) ++i; };
    while (true) {
        pulaBrancos();
        if (i >= n) return std::nullopt;  // an empty item
        if (texto[i] == QLatin1Char('\'')) {
            QString valor;
            ++i;
            while (true) {
                if (i >= n) return std::nullopt;  // unclosed literal
                if (texto[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && texto[i + 1] == QLatin1Char('\'')) {
                        valor += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                valor += texto[i++];
            }
            itens.push_back({false, valor});
        } else {
            const qsizetype inicio = i;
            while (i < n && texto[i] != QLatin1Char(',') && texto[i] != QLatin1Char(' ')) ++i;
            const QString numero = texto.mid(inicio, i - inicio);
            if (!numeroSimples(numero)) return std::nullopt;
            itens.push_back({true, numero});
        }
        pulaBrancos();
        if (i >= n) return itens;
        if (texto[i] != QLatin1Char(',')) return std::nullopt;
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
    const QStringList fora = base + cauda;
    Montagem montagem(fora, busca, r);
    QStringList condicoes;
    for (size_t i = 0; i < criterios.size(); ++i) condicoes << montagem.linha(criterios[i], i == 0);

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
