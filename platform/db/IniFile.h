#pragma once
#include <QString>
#include <utility>
#include <vector>

// A small INI file: sections in file order, keys in file order. Lines are
// "[Section]", "key=value", blank, or comments starting with ';' or '#';
// CR line ends are accepted.
struct IniSection {
    QString name;
    std::vector<std::pair<QString, QString>> values;
    QString value(const QString& key) const;  // key ignoring case; empty when absent
};

// Throws std::runtime_error when the file cannot be read, is not a regular
// file (a FIFO is refused at once, never waited on) or is larger than
// kMaxIniFileSize, or when a line is none of the above; the message names the
// file and the line number, never the line itself (settings files hold
// passwords).
inline constexpr qint64 kMaxIniFileSize = 1024 * 1024;
std::vector<IniSection> readIniFile(const QString& path);
// A key or value holding a control character (a NUL, a line break, an escape)
// is refused, naming the key.
std::vector<IniSection> parseIni(const QByteArray& content, const QString& origin);

// A C0 or C1 control character, DEL included.
bool hasControlCharacter(const QString& text);
