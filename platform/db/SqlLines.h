#pragma once
#include <QStringList>
#include <functional>

// A statement kept as a list of lines; whoever owns it hears of every change
// (the query rebuilds its parameters from it).
class SqlLines {
public:
    int Count() const { return int(lines_.size()); }
    const QString& operator[](int index) const { return lines_.at(index); }
    const QStringList& lines() const { return lines_; }

    void Add(const QString& line) { lines_.append(line); changed(); }
    void Insert(int index, const QString& line) { lines_.insert(index, line); changed(); }
    void Delete(int index) { lines_.removeAt(index); changed(); }
    void Put(int index, const QString& line) { lines_[index] = line; changed(); }
    void Clear() { lines_.clear(); changed(); }
    void Assign(const QStringList& lines) { lines_ = lines; changed(); }

    // Lines joined, each followed by a line break; setting splits at breaks.
    QString Text() const;
    void setText(const QString& text);

    std::function<void()> OnChange;

private:
    void changed() { if (OnChange) OnChange(); }
    QStringList lines_;
};
