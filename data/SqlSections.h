#pragma once
#include <QString>
#include <QStringList>

class TQuery;

// Every occurrence of `antigo` replaced by `novo`, left to right, case-sensitive,
// without rescanning what was inserted. An empty `antigo` changes nothing.
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);

// Switches the named optional sections of the query's statement on or off in
// place. On: "/*N(I)*/ ... :P ... /*N(F)*/". Off: "/*N(R) ... ::P ... N(R)*/",
// one comment whose parameter markers the layer no longer sees. Every section
// of each name is switched; a section already in the wanted form is left alone.
// The query is closed by the change of text; set parameters afterwards.
void AlternaTrechosSQL(TQuery& query, const QStringList& nomes, bool ligar);
