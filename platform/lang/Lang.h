#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QTranslator;

// Languages in the order the suite numbers them: 1 Portuguese, 2 Spanish,
// 3 English. Any other number is kept as given and shows Portuguese.
enum { LangPortuguese = 1, LangSpanish = 2, LangEnglish = 3 };

class TsiLang;

// Switches every linked translation component at once; components made later
// start in the active language. The main dispatcher also puts the language's
// Qt translations in place: Qt's own (its dialogs, the print and save-as
// windows) and the library's catalogue (texts written in Portuguese in the code
// and its Spanish and English in vorel_es.ts, vorel_en.ts), so a window made
// afterwards comes up in that language.
class TsiLangDispatcher : public QObject {
    Q_OBJECT
public:
    explicit TsiLangDispatcher(QObject* owner = nullptr);
    ~TsiLangDispatcher() override;

    int ActiveLanguage() const { return active_; }
    void setActiveLanguage(int language);

    void link(TsiLang* component);
    void unlink(TsiLang* component);

    // The dispatcher the library's forms link to (the data module's).
    static TsiLangDispatcher* main();
    static void setMain(TsiLangDispatcher* dispatcher);

private:
    void installTranslations();
    int active_ = LangPortuguese;
    std::vector<TsiLang*> linked_;
    std::unique_ptr<QTranslator> qtTranslator_, libraryTranslator_;
};

// The locale name of a language of the suite ("pt_BR", "es", "en").
QString languageLocaleName(int language);

// Texts in three languages.
struct Texts {
    QString pt, es, en;
    const QString& in(int language) const;
};

// One form's translations: properties of its components (by component name
// and property: "caption", "hint", "text", "title") and strings by id
// ("IDS_0"). Message boxes take their captions from messageBoxTexts(), the
// one table for every form; the SMsgDlg* strings some designs hold are kept
// as data only.
class TsiLang : public QObject {
    Q_OBJECT
public:
    explicit TsiLang(QObject* form);
    ~TsiLang() override;

    void setDispatcher(TsiLangDispatcher* dispatcher);
    int ActiveLanguage() const { return active_; }
    void setActiveLanguage(int language);

    void addProperty(const QString& component, const QString& property, const Texts& texts);
    void addString(const QString& id, const Texts& texts);
    QString GetTextOrDefault(const QString& id) const;

private:
    void apply();
    struct Entry {
        QString component, property;
        Texts texts;
    };
    QObject* form_;
    QPointer<TsiLangDispatcher> dispatcher_;
    int active_ = LangPortuguese;
    std::vector<Entry> properties_;
    QHash<QString, Texts> strings_;
};

// Captions of the platform's message boxes in the active language of the
// main dispatcher.
struct MessageBoxTexts {
    QString confirmation, error, information, warning;
    QString yes, no, cancel, ok, abort;
};
MessageBoxTexts messageBoxTexts();
