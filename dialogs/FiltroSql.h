#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

// The filter dialog's rewriting of a statement's WHERE section from a list of
// criteria, with every value checked before it may enter the text.
namespace FiltroSql {

struct Criterio {
    QString conector;  // "E" or "OU"
    QString campo;
    QString operador;  // one of operadores()
    QString valor1, valor2;
};

// The operator words, in the order the dialog lists them; kept in the criteria as
// they are, shown in the user's language.
const QStringList& operadores();
// An operator or connector word ("MAIOR", "OU") in the user's language.
QString palavraTraduzida(const QString& palavra);

enum class TipoCampo { Texto, Data, Outro };

// How a field of the caller's query is written: its name as the server
// returned it and its kind. Throws when the query has no such field.
struct Campo {
    QString nome;
    TipoCampo tipo;
};
using BuscaCampo = std::function<Campo(const QString& campo)>;

// Typed text never enters the statement: text and dates are parameters the
// new lines name; only a plain number is written, after its check.
struct Resultado {
    QStringList linhas;  // the new statement: base, WHERE section, ORDER BY section
    QStringList teste;   // the same condition, fetching no row, without the ORDER BY section
    std::vector<std::pair<QString, QVariant>> parametros;  // name and value of each new parameter
    bool valido = true;  // false: a value failed its check; nothing may run
    int criterio = 0;    // the first criterion that failed, from 1
    QString motivo;      // why, in the user's words
};

// Throws whatever `busca` throws for an unknown field. A value holding a control
// character (a line break, a NUL) is not valid; nor is a date that does not read
// as dd/mm/yyyy. A number may be typed with the user's decimal separator or a dot.
Resultado monta(const QStringList& linhas, const std::vector<Criterio>& criterios, const BuscaCampo& busca);

// Checks of typed text (exposed for their tests).
bool numeroSimples(const QString& texto);
// A plain number typed with the user's decimal separator or a dot, written with
// a dot; empty when it is no plain number.
QString numeroDigitado(const QString& texto);

// The items of a "DENTRO" list: plain numbers, or string literals in single
// quotes with inner quotes written twice (given back unquoted); none when
// the text is not such a comma-separated list.
struct ItemDentro {
    bool numero;
    QString valor;
};
std::optional<std::vector<ItemDentro>> itensDentro(const QString& texto);

}  // namespace FiltroSql
