#include "IniFile.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

QString IniSection::value(const QString& key) const
{
    for (const auto& [k, v] : values)
        if (k.compare(key, Qt::CaseInsensitive) == 0) return v;
    return QString();
}

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f)) return true;
    return false;
}

std::vector<IniSection> parseIni(const QByteArray& content, const QString& origin)
{
    std::vector<IniSection> sections;
    const QStringList lines = QString::fromUtf8(content).split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            sections.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const int eq = line.indexOf('=');
        if (eq <= 0 || sections.empty())
            throw std::runtime_error(QStringLiteral("Arquivo %1: a linha %2 não é uma seção nem chave=valor.")
                                         .arg(origin).arg(i + 1).toStdString());
        const QString key = line.left(eq).trimmed(), value = line.mid(eq + 1).trimmed();
        // A NUL would cut the value where libpq reads it; a line break or an escape
        // would reach a connection string or a message as something else.
        if (hasControlCharacter(key) || hasControlCharacter(value)) {
            QString shown = key;
            for (QChar& c : shown)
                if (hasControlCharacter(QString(c))) c = QLatin1Char('?');
            throw std::runtime_error(QStringLiteral("Arquivo %1: o valor de %2 (linha %3) contém um caractere de controle.")
                                         .arg(origin, shown).arg(i + 1).toStdString());
        }
        sections.back().values.emplace_back(key, value);
    }
    return sections;
}

std::vector<IniSection> readIniFile(const QString& path)
{
    auto refuse = [&](const QString& why) {
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, why).toStdString());
    };
    // Non-blocking, so that a FIFO or a device put in the file's place is
    // refused by the checks below instead of waiting for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) refuse(QString::fromLocal8Bit(std::strerror(errno)));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        refuse(file.errorString());
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(info.st_mode)) refuse(QStringLiteral("não é um arquivo comum"));
    if (info.st_size > kMaxIniFileSize) refuse(QStringLiteral("maior que %1 bytes").arg(kMaxIniFileSize));
    // The size may have grown since: never more than the limit is read.
    const QByteArray content = file.read(kMaxIniFileSize + 1);
    if (file.error() != QFileDevice::NoError) refuse(file.errorString());
    if (content.size() > kMaxIniFileSize) refuse(QStringLiteral("maior que %1 bytes").arg(kMaxIniFileSize));
    return parseIni(content, path);
}
