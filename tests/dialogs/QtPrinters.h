/*
 * Makes GoogleTest print QString and QStringList values as quoted text, through PrintTo overloads
 * it finds by argument lookup.
 */
#pragma once
#include <QString>
#include <QStringList>
#include <ostream>

// Readable failures for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& lines, std::ostream* os)
{
    *os << "{\n";
    for (const QString& line : lines) *os << "  \"" << line.toStdString() << "\"\n";
    *os << "}";
}
