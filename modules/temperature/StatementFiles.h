#pragma once
#include <QString>
#include <QStringList>

// The module's statements are SQL files (sql/*.sql), built into the library's
// resources. A file's leading comment lines say what it holds; pieces of a
// statement take the pieces they join as %1, %2, ..., so no comment may hold such
// a marker.
namespace StatementFiles {

// The file's text, blank lines around it removed. Throws std::logic_error when
// there is no such file.
QString text(const QString& name);
// The text as lines, as the queries hold statements.
QStringList lines(const QString& name);

// Reads the files from `folder` instead of the resources; an empty folder goes
// back to the resources. For tests that run over a changed copy of the files.
void readFrom(const QString& folder);

}  // namespace StatementFiles
