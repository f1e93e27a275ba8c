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

// The operator words, in the order the dialog lists them.
const QStringList& operadores();

enum class TipoCampo { Texto, Data, Outro };

// How a field of the caller's query is written: its name as the server
// returned it and its kind. Throws when the query has no such field.
struct Campo {
    QString nome;
    TipoCampo tipo;
};
using BuscaCampo = std::function<Campo(const QString& campo)>;

// A value that does not read as a date for a date field.
class EDataInvalida : public std::runtime_error {
public:
    EDataInvalida() : std::runtime_error("Data Inválida!") {}
};

// Typed text never enters the statement: text and dates are parameters the
// new lines name; only a plain number is written, after its check.
struct Resultado {
    QStringList linhas;  // the new statement: base, WHERE section, ORDER BY section
    QStringList teste;   // the same condition, fetching no row, without the ORDER BY section
    std::vector<std::pair<QString, QVariant>> parametros;  // name and value of each new parameter
    bool valido = true;  // false: a value failed its check; nothing may run
};

// Throws EDataInvalida, and whatever `busca` throws for an unknown field. A
// value holding a control character (a line break, a NUL) is not valid.
Resultado monta(const QStringList& linhas, const std::vector<Criterio>& criterios, const BuscaCampo& busca);

// Checks of typed text (exposed for their tests).
bool numeroSimples(const QString& texto);

// The items of a "DENTRO" list: plain numbers, or string literals in single
// quotes with inner quotes written twice (given back unquoted); none when
// the text is not such a comma-separated list.
struct ItemDentro {
    bool numero;
    QString valor;
};
std::optional<std::vector<ItemDentro>> itensDentro(const QString& texto);

}  // namespace FiltroSql
