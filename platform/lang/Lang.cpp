/*
 * Keeps translated texts for forms and switches them when the language changes. A dispatcher holds
 * the active language and a list of linked components; setting its language reaches each of them,
 * and their apply() writes the matching texts into the form's objects, found by name. The
 * dispatcher registered as main, kept in a file-level pointer, also installs the application-wide
 * translators and decides the message box captions. A component links itself to the main
 * dispatcher when constructed, so setMain() has to come before the forms are made, unless
 * setDispatcher() is called on them later.
 */
#include "Lang.h"
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QWidget>
#include <algorithm>

namespace {
TsiLangDispatcher* mainDispatcher = nullptr;
}

const QString& Texts::in(int language) const
{
    if (language == LangSpanish) return es;
    if (language == LangEnglish) return en;
    return pt;
}

QString languageLocaleName(int language)
{
    if (language == LangSpanish) return QStringLiteral("es");
    if (language == LangEnglish) return QStringLiteral("en");
    return QStringLiteral("pt_BR");
}

TsiLangDispatcher::TsiLangDispatcher(QObject* owner) : QObject(owner) {}

TsiLangDispatcher::~TsiLangDispatcher()
{
    // Cleared first, so main() and messageBoxTexts() do not reach a dispatcher that is going away.
    if (mainDispatcher == this) mainDispatcher = nullptr;
    for (TsiLang* component : linked_) component->setDispatcher(nullptr);
    for (auto* t : {qtTranslator_.get(), libraryTranslator_.get()})
        if (t) QCoreApplication::removeTranslator(t);
}

TsiLangDispatcher* TsiLangDispatcher::main() { return mainDispatcher; }
void TsiLangDispatcher::setMain(TsiLangDispatcher* dispatcher)
{
    mainDispatcher = dispatcher;
    if (dispatcher) dispatcher->installTranslations();
}

void TsiLangDispatcher::installTranslations()
{
    // Translators act on the whole application, so a dispatcher that is not the main one changes
    // only its linked components.
    if (mainDispatcher != this) return;
    // The old translators leave the application before the assignments below destroy them; both
    // pointers are null on the first run.
    for (auto* t : {qtTranslator_.get(), libraryTranslator_.get()})
        if (t) QCoreApplication::removeTranslator(t);
    qtTranslator_ = std::make_unique<QTranslator>();
    libraryTranslator_ = std::make_unique<QTranslator>();
    // Language 2 gives "es", so qt_es and vorel_es.qm are loaded; an unlisted 7 gives "pt_BR", so
    // qt_pt_BR is tried and no library catalogue.
    const QString locale = languageLocaleName(active_);
    // Qt ships no English catalogue: its texts are English already. A missing
    // catalogue (qt6-translations-l10n not installed) leaves Qt's own texts English.
    if (qtTranslator_->load(QStringLiteral("qt_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator_.get());
    // Portuguese is the source the code is written in: no catalogue.
    if (active_ == LangSpanish || active_ == LangEnglish) {
        if (!libraryTranslator_->load(QStringLiteral(":/vorel/translations/vorel_") + locale + QStringLiteral(".qm")))
            qWarning("The library's %s catalogue is missing from its resources", qPrintable(locale));
        else
            QCoreApplication::installTranslator(libraryTranslator_.get());
    }
}

void TsiLangDispatcher::setActiveLanguage(int language)
{
    // Set before installTranslations(), which picks the catalogues from it.
    active_ = language;
    installTranslations();
    // Loops over a copy, so a link() or unlink() set off by changing a text does not invalidate
    // the iteration.
    const auto linked = linked_;
    for (TsiLang* component : linked) component->setActiveLanguage(language);
}

void TsiLangDispatcher::link(TsiLang* component)
{
    // Linking twice keeps one entry, so a component is updated once per switch.
    if (std::find(linked_.begin(), linked_.end(), component) == linked_.end()) linked_.push_back(component);
}

void TsiLangDispatcher::unlink(TsiLang* component)
{
    linked_.erase(std::remove(linked_.begin(), linked_.end(), component), linked_.end());
}

TsiLang::TsiLang(QObject* form) : QObject(form), form_(form)
{
    setObjectName("siLang_" + form->objectName());
    setDispatcher(TsiLangDispatcher::main());
}

TsiLang::~TsiLang()
{
    if (dispatcher_) dispatcher_->unlink(this);
}

void TsiLang::setDispatcher(TsiLangDispatcher* dispatcher)
{
    // Leaves the old dispatcher before joining the new one, whose language it takes over at once;
    // with null the component keeps the language it had.
    if (dispatcher_) dispatcher_->unlink(this);
    dispatcher_ = dispatcher;
    if (dispatcher_) {
        dispatcher_->link(this);
        setActiveLanguage(dispatcher_->ActiveLanguage());
    }
}

void TsiLang::setActiveLanguage(int language)
{
    active_ = language;
    apply();
}

void TsiLang::addProperty(const QString& component, const QString& property, const Texts& texts)
{
    // The property name is stored in lower case to match the comparisons in apply(). That call
    // goes through all entries again, not just the new one, so a text changed by other code since
    // then is overwritten.
    properties_.push_back({component, property.toLower(), texts});
    apply();
}

void TsiLang::addString(const QString& id, const Texts& texts) { strings_.insert(id, texts); }

QString TsiLang::GetTextOrDefault(const QString& id) const
{
    // An unknown id gives a null string.
    auto it = strings_.find(id);
    return it == strings_.end() ? QString() : it->in(active_);
}

void TsiLang::apply()
{
    for (const Entry& entry : properties_) {
        QObject* target = form_->objectName() == entry.component ? form_
                                                                 : form_->findChild<QObject*>(entry.component);
        // An object that does not exist yet is skipped and gets its text at a later apply().
        if (!target) continue;
        const QString& text = entry.texts.in(active_);
        if (entry.property == "caption" || entry.property == "text") {
            // A component with its own caption (a menu item keeps its shortcut
            // label beside it) takes the text through that property.
            const int own = target->metaObject()->indexOfProperty("caption");
            // The form itself is left out here, so that a top-level form takes its text as the
            // window title.
            if (own >= 0 && target->metaObject()->property(own).isWritable() && target != form_)
                target->setProperty("caption", text);
            else if (auto* w = qobject_cast<QWidget*>(target); w && w->isWindow() && target == form_) w->setWindowTitle(text);
            else if (auto* b = qobject_cast<QAbstractButton*>(target)) b->setText(text);
            else if (auto* a = qobject_cast<QAction*>(target)) a->setText(text);
            else if (auto* l = qobject_cast<QLabel*>(target)) l->setText(text);
            else if (auto* e = qobject_cast<QLineEdit*>(target)) e->setText(text);
            else target->setProperty("caption", text);
        } else if (entry.property == "hint") {
            if (auto* w = qobject_cast<QWidget*>(target)) w->setToolTip(text);
            else if (auto* a = qobject_cast<QAction*>(target)) a->setToolTip(text);
        } else {
            target->setProperty(entry.property.toUtf8().constData(), text);
        }
    }
}

MessageBoxTexts messageBoxTexts()
{
    // Without a main dispatcher the captions are Portuguese.
    const int language = mainDispatcher ? mainDispatcher->ActiveLanguage() : LangPortuguese;
    if (language == LangSpanish)
        return {"Confirm", "Error", "Informacíon", "Warning", "&Si", "&No", "Cancela", "OK", "&Abort"};
    if (language == LangEnglish)
        return {"Confirm", "Error", "Information", "Warning", "&Yes", "&No", "Cancel", "OK", "&Abort"};
    return {"Confirmação", "Erro", "Informação", "Advertência", "&Sim", "&Não", "Cancela", "OK", "&Aborta"};
}
