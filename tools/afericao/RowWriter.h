#pragma once
#include <QDateTime>
#include <QString>

class Output;
class TDataSet;

// Every column of every row of an open dataset, UTF-8, in column order,
// written to `out` as the rows are read: a query reading packets one way
// (PacketRecords, UniDirectional) is written a packet at a time and never
// held whole. CSV: RFC 4180 (comma, CRLF, quotes doubled), a header line of
// the column names, a null as an empty field. JSON: an array of objects, a
// null as null. Numbers with a dot and every digit the server sent, NaN and
// the infinities as text ("NaN", "Infinity", "-Infinity"); dates ISO 8601,
// a time with a zone with its offset. A CSV text cell that a spreadsheet
// would take for a formula (a leading =, +, -, @, tab or carriage return)
// starts with an apostrophe; JSON keeps text as it is. Throws when `out`
// cannot be written; does not commit it.
void writeCsv(TDataSet& rows, Output& out);
void writeJson(TDataSet& rows, Output& out);

// A time as the tool prints it: ISO 8601 with a 'T', milliseconds when it has
// them; an instant (a value of a column with a zone) with its offset from UTC.
QString isoDateTime(const QDateTime& time);

// Stored text as a line of the tool's text output shows it: a backslash, line
// breaks, control characters and the marks that reorder text on screen come
// as visible escapes (\\, \n, \r, \t, \u001b...), so no value can start a line
// of its own, pass for another field or command the terminal.
QString visibleText(const QString& text);
