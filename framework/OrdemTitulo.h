#pragma once
#include "data/SqlSections.h"
#include <QString>
#include <QStringList>

// The sort section of a list statement, rewritten for a click on a column
// title. The statement is a list of lines; the sort section starts at the
// last line holding the ORDER BY marker and runs to the end. A marker on the
// first line (index 0) counts as none, as the forms have always read it.
namespace OrdemTitulo {

using SecoesSql::kMarcaOrderBy;
using SecoesSql::kMarcaWhere;
using SecoesSql::nomeCitado;
using SecoesSql::ultimaLinhaCom;

// When the WHERE marker line is added in front of the new sort section.
enum class RegraWhere {
    SemMarcaNoTexto,   // the list form: when no line of the text is that marker
    SemSecaoDeOrdem,   // the detail form: when no sort section was found
};

// The statement with its sort section replaced by an order on `campo`;
// `direcao` ("ASC"/"DESC") follows the name when given.
QStringList reescreve(const QStringList& linhas, const QString& campo, const QString& direcao, RegraWhere regra);

}  // namespace OrdemTitulo
