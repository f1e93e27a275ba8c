#pragma once
#include <QByteArray>

class TDataSet;

// Every column of every row of an open dataset, UTF-8, in column order.
// CSV: RFC 4180 (comma, CRLF, quotes doubled), a header line of the column
// names, a null as an empty field. JSON: an array of objects, a null as null.
// Numbers with a dot, dates and times as ISO 8601.
QByteArray writeCsv(TDataSet& rows);
QByteArray writeJson(TDataSet& rows);

// The whole of `bytes` to standard output; throws when it cannot be written.
void writeStdout(const QByteArray& bytes);
