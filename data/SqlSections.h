#pragma once
#include <QString>
#include <QStringList>

class TQuery;

// The section markers list statements share with the filter and lookup
// dialogs, and the small text rules every rewriting of a statement uses.
namespace SecoesSql {

inline const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// Index of the last marker line of `marca`; 0 when there is none, so a marker
// on the first line counts as none, as the forms have always read it. A marker
// line is one the code wrote: the marker and nothing else but blanks. A
// marker inside other text (a comment, a value) does not count.
int ultimaLinhaCom(const QStringList& linhas, const QString& marca);
bool ehLinhaDeMarca(const QString& linha, const QString& marca);

// Whether a typed value holds a control character (a line break, a NUL, ...)
// or a line or paragraph separator: such a value is refused, never sent.
bool temCaractereDeControle(const QString& valor);

// A parameter name that starts with `base` and that no parameter of the
// statement's lines already has (compared without regard to case).
QString parametroLivre(const QStringList& linhas, const QString& base);

// A name between double quotes, inner double quotes written twice.
QString nomeCitado(const QString& nome);

// Blanks and control characters off both ends, as the platform's Trim.
QString apara(const QString& texto);

}  // namespace SecoesSql

// Every occurrence of `antigo` replaced by `novo`, left to right, case-sensitive,
// without rescanning what was inserted. An empty `antigo` changes nothing.
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);

// Switches the named optional sections of the query's statement on or off in
// place. On: "/*N(I)*/ ... :P ... /*N(F)*/". Off: "/*N(R) ... ::P ... N(R)*/",
// one comment whose parameter markers the layer no longer sees. Every section
// of each name is switched; a section already in the wanted form is left alone.
// The query is closed by the change of text; set parameters afterwards.
void AlternaTrechosSQL(TQuery& query, const QStringList& nomes, bool ligar);
