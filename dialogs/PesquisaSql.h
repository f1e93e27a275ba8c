#pragma once
#include "data/SqlSections.h"
#include <QString>
#include <QStringList>

// The statement rewriting of the lookup dialogs, over the statement's lines.
// The dialogs call these and only run the result.
namespace PesquisaSql {

using SecoesSql::kMarcaOrderBy;
using SecoesSql::kMarcaWhere;
using SecoesSql::nomeCitado;
using SecoesSql::temCaractereDeControle;
using SecoesSql::ultimaLinhaCom;

enum class Caixa { Maiusculas, Minusculas, Identico };

// Upper or lower case of a-z / A-Z only; every other character as it stands
// (TF_PesquisaGlobal's parameter).
QString caixaAscii(const QString& texto, Caixa caixa);

// The statement `Open` builds around the caller's SELECT.
QStringList inicial(const QString& sql, const QString& campoOrdem = {});

// Right-hand side of the comparison for an operator item, the word standing
// as the parameter `parametro`; with `funcao` ("Upper", "Lower") the server
// applies it to the word. LIKE has no escape character: % and _ keep their
// meaning and a typed backslash is a backslash.
QString predicado(const QString& operador, const QString& parametro, const QString& funcao = {});

// The value the word is bound as: trimmed, with the wildcards of a LIKE item.
QString valorPredicado(const QString& operador, const QString& palavra);

// What the search puts after WHERE for a field (`texto`, naming the
// parameter) and the value that parameter is bound to. `campoTexto` false for
// a field the server holds as a number or date (compared through its text
// where the comparison is on text).
struct Condicao {
    QString texto;
    QString valor;
};
Condicao condicao(const QString& campo, bool campoTexto, Caixa caixa, const QString& operador,
                  const QString& palavra, const QString& parametro);

// A name for the search's parameter that the statement, outside its WHERE
// section, does not already use.
QString parametroDaPesquisa(const QStringList& linhas);

// The WHERE section replaced by one line holding `condicao`.
void aplicaPesquisa(QStringList& linhas, const QString& condicao);

// The ORDER BY section replaced by an ascending order on `campo`.
void aplicaOrdem(QStringList& linhas, const QString& campo);

// TF_PesquisaGlobal: the whole statement text rewritten for a click on
// `campo`'s title (condition kept, order toggled). The result is one line.
QString reordenaTexto(const QString& texto, const QString& campo);

// TF_PesquisaGlobal: the value of its parameter WordSearch.
enum class Modo { Conteudo, IniciadoPor, FinalizadoPor };
QString valorWordSearch(const QString& palavra, Modo modo);

}  // namespace PesquisaSql
