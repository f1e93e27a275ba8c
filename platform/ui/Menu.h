#pragma once
#include "Events.h"
#include <QAction>
#include <QKeySequence>
#include <QMenu>

class TPopupMenu;

// A menu item: a QAction with a caption ("-" is a separator) and a shortcut
// shown beside it. The shortcut is the router's, not Qt's: it fires while
// focus is in a control (or form) whose PopupMenu holds the item, and only
// while the item is enabled; a disabled item lets the key pass on.
class TMenuItem : public QAction {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)
public:
    TMenuItem(QObject* owner, const QString& name, TPopupMenu* menu);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    QKeySequence ShortCut() const { return shortCut_; }
    void setShortCut(const QKeySequence& shortCut);
    bool Enabled() const { return isEnabled(); }
    bool Visible() const { return isVisible(); }

    TNotifyEvent OnClick;
    // The platform's click: runs OnClick when the item is enabled.
    void Click();

private:
    void updateText();
    QString caption_;
    QKeySequence shortCut_;
};

class TPopupMenu : public QMenu {
    Q_OBJECT
public:
    TPopupMenu(QObject* owner, const QString& name, QWidget* parent);

    QList<TMenuItem*> Items() const;
    void Popup(const QPoint& globalPos);
    // Runs the enabled item carrying this key; false when no enabled item does.
    bool IsShortCut(QKeyCombination key);
};
