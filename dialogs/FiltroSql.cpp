/*
 * Turns a list of filter criteria into the WHERE section of a marked SQL statement. monta cuts the
 * statement at its section markers, has a Montagem write one condition line per criterion, and
 * joins the pieces twice: as the statement to run and as a test that fetches no row. Typed text
 * and dates leave as named parameters, while numbers enter the text after a pattern check. A value
 * that fails does not stop the work: the shared Resultado is marked not valid and keeps the first
 * reason, so the caller must look at valido before using the lines.
 */
#include "FiltroSql.h"
#include "PesquisaSql.h"
#include "db/Errors.h"
#include "db/Value.h"
#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace FiltroSql {

namespace {

using PesquisaSql::kMarcaOrderBy;
using PesquisaSql::kMarcaWhere;
using SecoesSql::apara;

// palavra is what a criterion stores and linha compares; sql is what goes into the statement.
// Three words share LIKE, so linha branches on the word, not on the SQL, to place the % signs.
struct Operador {
    const char* palavra;
    const char* sql;
};

// QT_TRANSLATE_NOOP only marks a word for the catalogue and leaves it in Portuguese here, so
// stored criteria match whatever the user's language. operadores() hands the words out in this
// order.
const Operador kOperadores[] = {
    {QT_TRANSLATE_NOOP("FiltroSql", "CONTENDO"), "LIKE"}, {QT_TRANSLATE_NOOP("FiltroSql", "DENTRO"), "IN"}, {QT_TRANSLATE_NOOP("FiltroSql", "DIFERENTE"), "<>"}, {QT_TRANSLATE_NOOP("FiltroSql", "ENTRE"), "BETWEEN"},
    {QT_TRANSLATE_NOOP("FiltroSql", "FINALIZADO"), "LIKE"}, {QT_TRANSLATE_NOOP("FiltroSql", "IGUAL"), "="}, {QT_TRANSLATE_NOOP("FiltroSql", "INICIADO"), "LIKE"}, {QT_TRANSLATE_NOOP("FiltroSql", "MAIOR"), ">"},
    {QT_TRANSLATE_NOOP("FiltroSql", "MAIOR IGUAL"), ">="}, {QT_TRANSLATE_NOOP("FiltroSql", "MENOR"), "<"}, {QT_TRANSLATE_NOOP("FiltroSql", "MENOR IGUAL"), "<="}, {QT_TRANSLATE_NOOP("FiltroSql", "NULO"), "IS NULL"},
};


// The connectors, marked for the catalogue: the dialog shows them translated.
[[maybe_unused]] const char* const kConectores[] = {QT_TRANSLATE_NOOP("FiltroSql", "E"), QT_TRANSLATE_NOOP("FiltroSql", "OU")};

// Builds the condition lines and their parameters. The statement outside the
// new WHERE section (`fora`) decides which parameter names are free.
class Montagem {
public:
    // Keeps references only: fora, busca and r must outlive the object. Parameters and failures go
    // straight into r.
    Montagem(const QStringList& fora, const BuscaCampo& busca, Resultado& r) : fora_(fora), busca_(busca), r_(r) {}

    // The condition line of criterion `numero`, counted from 1; the first gets no connector,
    // whatever its conector holds. A second criterion with OU, MAIOR and 15 on a field of kind
    // Outro gives OR, two blanks, the field's name as nomeCitado writes it, and > 15. After a
    // failure the line is still finished, so r_.valido alone tells that it must not run.
    QString linha(const Criterio& c, int numero)
    {
        numero_ = numero;
        QString conector;
        if (numero > 1) {
            const QString palavra = apara(c.conector);
            if (palavra == QLatin1String("E")) conector = QStringLiteral("AND");
            else if (palavra == QLatin1String("OU")) conector = QStringLiteral("OR");
            else falha(QCoreApplication::translate("FiltroSql", "o conector deve ser E ou OU"));
        }
        const Campo campo = busca_(apara(c.campo));
        const QString operador = apara(c.operador);
        const QString v = apara(c.valor1), u = apara(c.valor2);

        QString sql, valor;
        for (const Operador& o : kOperadores)
            if (operador == QLatin1String(o.palavra)) sql = QLatin1String(o.sql);
        if (sql.isEmpty()) {
            // The match is exact after trimming: "maior" in small letters finds no SQL and ends
            // here.
            falha(QCoreApplication::translate("FiltroSql", "escolha um operador da lista"));
        } else if (operador == QLatin1String("NULO")) {
            // no value
        } else if (SecoesSql::temCaractereDeControle(v) || SecoesSql::temCaractereDeControle(u)) {
            // NULO is handled before this test because its line uses neither value.
            falha(QCoreApplication::translate("FiltroSql", "o valor tem uma quebra de linha ou outro caractere de controle"));
        } else if (operador == QLatin1String("CONTENDO")) {
            valor = padrao(QLatin1Char('%') + v + QLatin1Char('%'), campo.tipo);
        } else if (operador == QLatin1String("INICIADO")) {
            valor = padrao(v + QLatin1Char('%'), campo.tipo);
        } else if (operador == QLatin1String("FINALIZADO")) {
            valor = padrao(QLatin1Char('%') + v, campo.tipo);
        } else if (operador == QLatin1String("DENTRO")) {
            valor = lista(v);
        } else if (operador == QLatin1String("ENTRE")) {
            // Two statements, so that the lower bound is formatted first: within one + expression
            // C++ leaves the order open, and the parameter numbers and the reason reported could
            // then start with the upper bound.
            valor = formata(v, campo.tipo);
            valor += QStringLiteral(" AND ") + formata(u, campo.tipo);
        } else {
            valor = formata(v, campo.tipo);
        }
        return conector + QStringLiteral("  ") + PesquisaSql::nomeCitado(campo.nome) + QLatin1Char(' ') + sql
             + QLatin1Char(' ') + valor;
    }

private:
    // The first failure is the one the user hears of.
    void falha(const QString& motivo)
    {
        if (!r_.valido) return;
        r_.valido = false;
        r_.criterio = numero_;
        r_.motivo = motivo;
    }

    // A new parameter holding the value; its marker stands in the line.
    QString parametro(const QVariant& valor)
    {
        // Numbered by the parameters already made: the first value asks for filtro_1, the second
        // for filtro_2. parametroLivre sees only the lines outside the new section, so the running
        // number is what keeps the new names apart.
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
                // The date is read before parametro runs, so a text that does not convert adds no
                // parameter.
                return parametro(dbtext::parseLocalDate(v));
            } catch (const EConvertError&) {
                falha(QCoreApplication::translate("FiltroSql", "\"%1\" não é uma data; digite dia, mês e ano, como 17/12/2026").arg(v));
                return QString();
            }
        case TipoCampo::Outro: {
            // A plain number is written as typed: bound as text, the server
            // would type it as the column and refuse 1.5 for an integer.
            const QString numero = numeroDigitado(v);
            // numeroDigitado gives an empty text for anything refused; the second look at v tells
            // a missing value from a wrong one. The -15.5 in the message is written with the
            // user's own decimal separator.
            if (numero.isEmpty())
                falha(v.isEmpty() ? QCoreApplication::translate("FiltroSql", "falta o valor") : QCoreApplication::translate("FiltroSql", "\"%1\" não é um número, como 15 ou %2").arg(v, QLocale().toString(-15.5)));
            return numero;
        }
        }
        // Each kind has returned by now; this line only closes the function for the compiler.
        return v;
    }

    // A LIKE pattern: % and _ are the user's wildcards, a backslash is a backslash.
    QString padrao(const QString& p, TipoCampo tipo)
    {
        // A date is bound as a date and has no text for % to match, so the three LIKE words are
        // refused for it.
        if (tipo == TipoCampo::Data) {
            falha(QCoreApplication::translate("FiltroSql", "uma data não se procura por partes; use IGUAL, MAIOR, MENOR ou ENTRE"));
            return QString();
        }
        return formata(p, tipo) + (tipo == TipoCampo::Outro ? QString() : QStringLiteral(" ESCAPE ''"));
    }

    // Numbers are written in place and texts become parameters, in the order typed: 'd''água', 15
    // gives (:filtro_1, 15).
    QString lista(const QString& v)
    {
        const auto itens = itensDentro(v);
        if (!itens) {
            falha(QCoreApplication::translate("FiltroSql", "a lista deve ter números ou textos entre aspas simples, separados por vírgulas"));
            return QStringLiteral("()");
        }
        QStringList escritos;
        for (const ItemDentro& item : *itens) escritos << (item.numero ? item.valor : parametro(item.valor));
        return QLatin1Char('(') + escritos.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    const QStringList& fora_;
    const BuscaCampo& busca_;
    Resultado& r_;
    int numero_ = 0;
};

}  // namespace

const QStringList& operadores()
{
    // Built at the first call and kept, so the reference handed out stays valid.
    static const QStringList lista = [] {
        QStringList l;
        for (const Operador& o : kOperadores) l << QLatin1String(o.palavra);
        return l;
    }();
    return lista;
}

QString palavraTraduzida(const QString& palavra)
{
    // translate gives back its source text when the catalogue has no entry, so a word it does not
    // know returns trimmed but otherwise unchanged.
    const QByteArray fonte = palavra.trimmed().toUtf8();
    return QCoreApplication::translate("FiltroSql", fonte.constData());
}

bool numeroSimples(const QString& texto)
{
    // \A and \z hold the whole text, where $ would let a final line break pass. Accepted are 15,
    // -1.5, 15. and .5; refused are an empty text, a lone dot, 1e5 and 1.2.3.
    static const QRegularExpression numero(QStringLiteral(R"(\A[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)\z)"));
    return numero.match(texto).hasMatch();
}

QString numeroDigitado(const QString& texto)
{
    QString numero = texto;
    const QString separador = QLocale().decimalPoint();
    // With a decimal comma, 1,5 becomes 1.5, and 1.5 passes as it is. 1.234,5 becomes 1.234.5 and
    // fails the check, so thousands separators are not accepted.
    if (separador != QLatin1String(".") && numero.count(separador) == 1) numero.replace(separador, QStringLiteral("."));
    return numeroSimples(numero) ? numero : QString();
}

// Reads one item per turn of the loop and gives up on the whole text at the first thing out of
// place. An empty text and a trailing comma both end as an empty item.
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
                    // Two quotes in a row stand for one inside the literal, and a single one
                    // closes it: 'a''b' gives a'b, and '' alone gives an empty text item. Commas
                    // and blanks before the closing quote belong to the value.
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
            // The comma separates items here, so decimals need a dot in any locale: 1,5 is read as
            // the two items 1 and 5.
            const QString numero = texto.mid(inicio, i - inicio);
            if (!numeroSimples(numero)) return std::nullopt;
            itens.push_back({true, numero});
        }
        pulaBrancos();
        if (i >= n) return itens;
        // Only a comma may follow an item; "1 2" is refused.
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
    // base has already lost its ORDER BY section, so a WHERE marker standing after that section is
    // out of range and is left alone.
    if (w != 0 && w < base.size()) base.remove(w, base.size() - w);

    Resultado r;
    const QStringList fora = base + cauda;
    Montagem montagem(fora, busca, r);
    QStringList condicoes;
    for (size_t i = 0; i < criterios.size(); ++i) condicoes << montagem.linha(criterios[i], int(i) + 1);

    if (condicoes.isEmpty()) {
        r.linhas = base + cauda;
        r.teste = base;
        // With no criteria the old WHERE section is simply gone from linhas, and the test needs a
        // false condition of its own to fetch nothing.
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
