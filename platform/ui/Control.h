#pragma once
#include "Events.h"
#include <QWidget>

class TPopupMenu;
class TFieldDataLink;

// Hidden by a call to hide(), not merely inside a window not shown yet.
inline bool hiddenByOwner(const QWidget* w)
{
    return w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
}

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// What every visible component adds to its Qt widget: events, popup menu,
// tag and alignment. Qt delivers clicks, focus and keys; the application's
// key router (Form.h) turns them into these events through
// Application()->dispatch, so nothing escapes into Qt.
class TControlBase {
public:
    explicit TControlBase(QWidget* self);
    virtual ~TControlBase();
    TControlBase(const TControlBase&) = delete;
    TControlBase& operator=(const TControlBase&) = delete;

    QWidget* widget() const { return self_; }
    static TControlBase* of(const QObject* object);  // null for foreign widgets

    TNotifyEvent OnClick, OnDblClick, OnEnter, OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TPopupMenu* PopupMenu = nullptr;

    bool Enabled() const { return self_->isEnabled(); }
    bool Visible() const { return !hiddenByOwner(self_); }  // its own flag, not the window's

    TAlign Align() const { return align_; }
    void setAlign(TAlign align);

    // A data-aware control hands the text it holds to its field; throws when
    // the field refuses it.
    virtual void UpdateRecord() {}
    // The field tie of a data-aware control; null for others.
    virtual TFieldDataLink* fieldLink() { return nullptr; }
    
    // Buttons report their clicks from Qt's clicked signal; other controls
    // from the mouse release the router sees.
    bool clicksFromMouse() const { return clicksFromMouse_; }

protected:
    void setClicksFromMouse(bool on) { clicksFromMouse_ = on; }
    // The end of every component constructor: joins a tool bar's row.
    void created();

private:
    QWidget* self_;
    TAlign align_ = alNone;
    bool clicksFromMouse_ = true;
};
