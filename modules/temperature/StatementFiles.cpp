/*
 * Loads the module's SQL statements by file name from one folder, a setting shared by the whole
 * process. Each call reads the file again, so a change of folder takes effect at the next read,
 * while statements already handed out stay as they are.
 */
#include "StatementFiles.h"
#include <QFile>
#include <stdexcept>

namespace StatementFiles {

namespace {

QString& folder()
{
    static QString path = QStringLiteral(":/vorel/sql");
    return path;
}

}  // namespace

QString text(const QString& name)
{
    QFile file(folder() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("statement file missing: " + file.fileName().toStdString());
    QStringList linhas = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    while (!linhas.isEmpty() && linhas.first().trimmed().isEmpty()) linhas.removeFirst();
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
    return linhas.join(QLatin1Char('\n'));
}

QStringList lines(const QString& name) { return text(name).split(QLatin1Char('\n')); }

void readFrom(const QString& path) { folder() = path.isEmpty() ? QStringLiteral(":/vorel/sql") : path; }

}  // namespace StatementFiles
