#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

class TDataSet;

// Every column of every row of an open dataset, UTF-8, in column order.
// CSV: RFC 4180 (comma, CRLF, quotes doubled), a header line of the column
// names, a null as an empty field. JSON: an array of objects, a null as null.
// Numbers with a dot, dates and times as ISO 8601. A CSV text cell that a
// spreadsheet would take for a formula (a leading =, +, -, @, tab or carriage
// return) starts with an apostrophe; JSON keeps text as it is.
QByteArray writeCsv(TDataSet& rows);
QByteArray writeJson(TDataSet& rows);

// The whole of `bytes` to standard output; throws when it cannot be written.
void writeStdout(const QByteArray& bytes);

// The whole of `bytes` to the file at `path`, under a temporary name renamed
// into place only when every byte was written; throws otherwise, and then no
// file is left.
void writeFile(const QString& path, const QByteArray& bytes);

// The same for a file too big to hold in memory: what `write` puts into the device.
// An exception of `write` passes through, and then too no file is left.
void writeFile(const QString& path, const std::function<void(QIODevice&)>& write);
