#pragma once
#include <QFile>
#include <QStringList>
#include <stdexcept>

// The list's statement as it stood before it was made cheaper: what the test compares
// today's rows with and what the benchmarks time beside today's. The file's path comes
// from the build (VOREL_REFERENCE_STATEMENT).
inline QStringList referenceStatement()
{
    QFile file(VOREL_REFERENCE_STATEMENT);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " VOREL_REFERENCE_STATEMENT);
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
