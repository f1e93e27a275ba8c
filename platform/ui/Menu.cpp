/*
 * Menu items and popup menus whose shortcuts do not depend on Qt. A click arrives by the triggered
 * signal, a key by IsShortCut, and both end in Click() under dispatch.
 */
#include "Menu.h"
#include "Application.h"
#include "Component.h"

TMenuItem::TMenuItem(QObject* owner, const QString& name, TPopupMenu* menu) : QAction(menu)
{
    registerComponent(owner, this, name);
    if (menu) menu->addAction(this);
    connect(this, &QAction::triggered, this, [this] { Application()->dispatch(this, [this] { Click(); }); });
}

void TMenuItem::setCaption(const QString& caption)
{
    caption_ = caption;
    // A lone dash as caption makes a separator; any other caption turns it back into an ordinary
    // item.
    setSeparator(caption == "-");
    updateText();
}

void TMenuItem::setShortCut(const QKeySequence& shortCut)
{
    shortCut_ = shortCut;
    updateText();
}

void TMenuItem::updateText()
{
    // The shortcut is shown, not registered with Qt: the router fires it.
    const QString keys = shortCut_.toString(QKeySequence::NativeText);
    setText(keys.isEmpty() ? caption_ : caption_ + '\t' + keys);
}

void TMenuItem::Click()
{
    if (isEnabled() && OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu(QObject* owner, const QString& name, QWidget* parent) : QMenu(parent)
{
    registerComponent(owner, this, name);
}

QList<TMenuItem*> TPopupMenu::Items() const
{
    QList<TMenuItem*> items;
    for (QAction* action : actions())
        if (auto* item = qobject_cast<TMenuItem*>(action)) items << item;
    return items;
}

void TPopupMenu::Popup(const QPoint& globalPos) { popup(globalPos); }

bool TPopupMenu::IsShortCut(QKeyCombination key)
{
    for (TMenuItem* item : Items()) {
        const QKeySequence& shortCut = item->ShortCut();
        // Only the first key of a sequence is compared.
        if (shortCut.isEmpty() || shortCut[0] != key) continue;
        // A disabled item ends the search, so a later item with the same key does not fire.
        if (!item->isEnabled()) return false;
        Application()->dispatch(item, [item] { item->Click(); });
        // The key counts as used even when the item has no OnClick or its handler failed.
        return true;
    }
    return false;
}
