/*
 * Serves texts from one language section of an ini file, chosen by index, with the caller's
 * fallback while inactive.
 */
#include "Localizer.h"

TcxLocalizer::TcxLocalizer(QObject* owner) : QObject(owner) { setObjectName("cxLocalizer"); }

void TcxLocalizer::LoadFromFile(const QString& path)
{
    active_ = false;
    languages_ = readIniFile(path);
    // Clamps the kept index again: the new file may have fewer sections, and text() indexes
    // without a bounds check.
    setLanguageIndex(languageIndex_);
}

QStringList TcxLocalizer::Languages() const
{
    QStringList names;
    for (const IniSection& section : languages_) names << section.name;
    return names;
}

void TcxLocalizer::setLanguageIndex(int index)
{
    languageIndex_ = std::min(index, int(languages_.size()) - 1);
    if (languageIndex_ < -1) languageIndex_ = -1;
}

QString TcxLocalizer::text(const QString& key, const QString& fallback) const
{
    if (!active_ || languageIndex_ < 0) return fallback;
    for (const auto& [k, v] : languages_[size_t(languageIndex_)].values)
        if (k == key) return v;
    return fallback;
}
