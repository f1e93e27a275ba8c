#include "IniFile.h"
#include <QFile>
#include <stdexcept>

QString IniSection::value(const QString& key) const
{
    for (const auto& [k, v] : values)
        if (k.compare(key, Qt::CaseInsensitive) == 0) return v;
    return QString();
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
        sections.back().values.emplace_back(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return sections;
}

std::vector<IniSection> readIniFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                     .arg(path, file.errorString()).toStdString());
    return parseIni(file.readAll(), path);
}
