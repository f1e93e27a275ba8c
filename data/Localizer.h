#pragma once
#include "db/IniFile.h"
#include <QObject>
#include <QStringList>

// The localizer of the grids' and dialogs' own texts (group-by box, filter
// captions, "Nenhum dado a exibir", ...). Loaded and selected as the data
// module starts; our grid stand-ins draw none of those texts yet, so only
// text() callers see it. Its file has one section per language, in the order
// the file gives them, each with key=text lines:
//   [Português]
//   GridNoDataInfoText=<Nenhum dado a exibir>
//   [Español]
//   GridNoDataInfoText=<No hay datos para mostrar>
class TcxLocalizer : public QObject {
    Q_OBJECT
public:
    explicit TcxLocalizer(QObject* owner = nullptr);

    bool Active() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // Deactivates, then reads the file; throws when it cannot be read or parsed.
    void LoadFromFile(const QString& path);
    QStringList Languages() const;

    // Limited to the last language of the file; -1 when it has none.
    int LanguageIndex() const { return languageIndex_; }
    void setLanguageIndex(int index);

    // The text of the selected language while active, else the fallback.
    QString text(const QString& key, const QString& fallback) const;

private:
    bool active_ = false;
    int languageIndex_ = -1;
    std::vector<IniSection> languages_;
};
