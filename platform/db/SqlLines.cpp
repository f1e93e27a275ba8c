/*
 * Converts a statement between one text and its lines.
 */
#include "SqlLines.h"

QString SqlLines::Text() const
{
    QString text;
    for (const QString& line : lines_) text += line + "\n";
    return text;
}

void SqlLines::setText(const QString& text)
{
    QString normalized = text;
    normalized.replace("\r\n", "\n");
    QStringList lines = normalized.split('\n');
    // "a\nb\n" splits into "a", "b" and ""; the empty tail is dropped.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    Assign(lines);
}
