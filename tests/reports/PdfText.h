#pragma once
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

// What a PDF shows, read back with poppler's tools.
namespace pdf {

inline QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page as pdftotext -layout lays it out.
inline QStringList pages(const QString& path)
{
    QStringList pages = run("pdftotext", {"-layout", path, "-"}).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

struct Word {
    int page;        // from 1
    QString text;
    double xMin, yMin;  // points from the page's top-left corner
};

// Every word with its position (pdftotext -bbox).
inline std::vector<Word> words(const QString& path)
{
    const QString html = run("pdftotext", {"-bbox", path, "-"});
    std::vector<Word> words;
    int page = 0;
    static const QRegularExpression token(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        QString text = m.captured(3);
        text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        words.push_back({page, text, m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

inline const Word* find(const std::vector<Word>& words, int page, const QString& text)
{
    for (const Word& w : words)
        if (w.page == page && w.text == text) return &w;
    return nullptr;
}

// "Page size: 841.89 x 595.276 pts (A4)" of page 1.
inline bool landscape(const QString& path)
{
    const QString info = run("pdfinfo", {path});
    const auto m = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(info);
    return m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
}

constexpr double kPtPerMm = 72.0 / 25.4;

}  // namespace pdf
