/*
 * Filters the application's widget events and turns keys, focus moves, clicks and context-menu
 * requests into the handlers of controls and forms. A key tries the popup menus' shortcuts first,
 * then the key-down handlers, then the key-press ones. For focus, the form remembers the entered
 * control and whether its exit has run; focusOut and focusIn both go by that state, so an exit is
 * neither lost nor run twice. Keys and context menus can be consumed here, while focus and mouse
 * events still reach their widget.
 */
#include "EventRouter.h"
#include "Application.h"
#include "Control.h"
#include "Form.h"
#include "Menu.h"
#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

TEventRouter* theRouter = nullptr;

TForm* formOf(QWidget* w) { return w ? qobject_cast<TForm*>(w->window()) : nullptr; }

// Events on a scroll area's viewport belong to the scroll area.
TControlBase* controlFor(QWidget* w)
{
    if (TControlBase* control = TControlBase::of(w)) return control;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w ? w->parentWidget() : nullptr))
        if (area->viewport() == w) return TControlBase::of(area);
    return nullptr;
}

// Brings both Enter keys and the keypad digits to one form, so that Ctrl with keypad 5 matches a
// shortcut set as Ctrl+5.
QKeyCombination combination(const QKeyEvent* event)
{
    int key = event->key();
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return QKeyCombination(mods, Qt::Key(key));
}

// A modifier pressed alone, or a key Qt cannot name, is no shortcut and reaches no handler.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == 0 || key == Qt::Key_unknown;
}

}  // namespace

void TEventRouter::install()
{
    // Needs an existing QApplication. A second call does nothing, as a second filter would run
    // each handler twice.
    if (theRouter || !qApp) return;
    theRouter = new TEventRouter;
    theRouter->setParent(qApp);
    qApp->installEventFilter(theRouter);
}

bool TEventRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: return key(w, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn: focusIn(w); return false;
    case QEvent::FocusOut: focusOut(w, static_cast<QFocusEvent*>(event)->reason()); return false;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return mouse(w, event);
    case QEvent::ContextMenu: return contextMenu(w, static_cast<QContextMenuEvent*>(event));
    default: return false;
    }
}

bool TEventRouter::key(QWidget* target, QKeyEvent* event)
{
    // Qt offers an ignored key to each parent in turn; only the first offer counts.
    QWidget* focus = QApplication::focusWidget();
    // With no focus widget only the window itself counts as the first target.
    if (focus ? target != focus : !target->isWindow()) return false;
    TForm* form = formOf(target);
    if (!form && !TControlBase::of(target)) return false;
    if (isModifierKey(event->key())) return false;

    const QKeyCombination shortCut = combination(event);
    // The search climbs from the focused control to its window, so the innermost menu that knows
    // the shortcut wins and the key goes no further.
    for (QWidget* w = target; w; w = w->parentWidget()) {
        TPopupMenu* menu = nullptr;
        if (TControlBase* control = TControlBase::of(w)) menu = control->PopupMenu;
        else if (w == form) menu = form->PopupMenu;
        if (menu && menu->IsShortCut(shortCut)) return true;
        if (w->isWindow()) break;
    }
    if (form && form != target && form->PopupMenu && form->PopupMenu->IsShortCut(shortCut)) return true;

    TControlBase* control = controlFor(target);
    // A key code of 0 means the key is used up: the remaining handlers are skipped and the event
    // is swallowed. A dispatch that returns false sets it too.
    int keyCode = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    auto keyDown = [&](const TKeyEvent& handler, QObject* sender) {
        if (!handler || keyCode == 0) return;
        if (!Application()->dispatch(sender, [&] { handler(sender, keyCode, mods); })) keyCode = 0;
    };
    // With KeyPreview the form sees the key before the control and can keep it from the control.
    if (form && form->KeyPreview) keyDown(form->OnKeyDown, form);
    if (control) keyDown(control->OnKeyDown, target);
    if (keyCode == 0) return true;

    const QString text = event->text();
    // Arrows and function keys carry no text, so they have no key-press step and go on to the
    // widget.
    if (text.size() != 1) return false;
    QChar ch = text.at(0);
    auto keyPress = [&](const TKeyPressEvent& handler, QObject* sender) {
        if (!handler || ch.isNull()) return;
        if (!Application()->dispatch(sender, [&] { handler(sender, ch); })) ch = QChar();
    };
    if (form && form->KeyPreview) keyPress(form->OnKeyPress, form);
    if (control) keyPress(control->OnKeyPress, target);
    return ch.isNull();
}

// Runs the exit still due for the form's entered control: UpdateRecord first, then OnExit. The
// result tells whether the focus may move on. With fromQt, failures are handled in dispatch, as a
// Qt event handler must not let exceptions through; otherwise they propagate to the caller.
bool TEventRouter::exitEntered(TForm* form, bool fromQt)
{
    QWidget* w = form->enteredControl();
    if (!w || form->enteredExited()) return true;
    TControlBase* control = TControlBase::of(w);
    if (!control) {
        form->setEnteredExited(true);
        return true;
    }
    if (fromQt) {
        // A refused value: the message, and the focus back where it was.
        if (!Application()->dispatch(w, [&] { control->UpdateRecord(); })) {
            w->setFocus(Qt::OtherFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
            return false;
        }
        // Set before OnExit runs, so a handler that moves the focus does not bring the same exit
        // up again.
        form->setEnteredExited(true);
        Application()->dispatch(w, [&] { if (control->OnExit) control->OnExit(w); });
        return true;
    }
    // If this throws, the flag is still unset and the exit stays due.
    control->UpdateRecord();
    form->setEnteredExited(true);
    try {
        if (control->OnExit) control->OnExit(w);
    } catch (...) {
        // The focus stays on the control, so its exit is still due next time.
        form->setEnteredExited(false);
        throw;
    }
    return true;
}

void TEventRouter::focusIn(QWidget* target)
{
    TControlBase* control = TControlBase::of(target);
    TForm* form = formOf(target);
    if (!form) {
        if (control && control->OnEnter) Application()->dispatch(target, [&] { control->OnEnter(target); });
        return;
    }
    // The focus came back to the same control, for example after a refused value: its exit becomes
    // due again, and OnEnter does not run a second time.
    if (form->enteredControl() == target) {
        form->setEnteredExited(false);
        return;
    }
    // A late activation may focus a control of a form already hidden: no
    // user's move, so the old control's exit waits for the next one.
    if (!form->isVisible()) return;
    // The window lost the focus before the user moved inside it: the old
    // control's exit is still due.
    if (form->enteredControl() && !exitEntered(form, true)) return;
    // Recorded before OnEnter, so if the handler moves the focus on, this control is the one that
    // gets the exit.
    form->setEnteredControl(target);
    if (control && control->OnEnter) Application()->dispatch(target, [&] { control->OnEnter(target); });
}

void TEventRouter::focusOut(QWidget* target, Qt::FocusReason reason)
{
    // Another window or a drop-down taking the focus is no exit.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    TForm* form = formOf(target);
    // Without a form there is no entered control to remember, so the update and the exit run right
    // here.
    if (!form) {
        TControlBase* control = TControlBase::of(target);
        if (!control) return;
        if (!Application()->dispatch(target, [&] { control->UpdateRecord(); })) {
            target->setFocus(Qt::OtherFocusReason);
            return;
        }
        Application()->dispatch(target, [&] { if (control->OnExit) control->OnExit(target); });
        return;
    }
    // Only the entered control owes an exit; after a refused move, the widget that briefly had the
    // focus was never entered.
    if (form->enteredControl() != target) return;
    exitEntered(form, true);
}

bool TEventRouter::mouse(QWidget* target, QEvent* event)
{
    TControlBase* control = controlFor(target);
    if (!control) return false;
    auto* me = static_cast<QMouseEvent*>(event);
    // Qt passes an ignored mouse event on to the parents: the child under
    // the mouse had it first, and it is its click.
    if (target->childAt(me->position().toPoint())) return false;
    if (me->button() != Qt::LeftButton) return false;
    QWidget* w = control->widget();
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (control->OnDblClick) Application()->dispatch(w, [&] { control->OnDblClick(w); });
        return false;
    }
    // A release outside the widget is a press that was dragged away, not a click. Controls that
    // report clicks by other means turn clicksFromMouse off.
    if (control->clicksFromMouse() && control->OnClick && target->rect().contains(me->position().toPoint()))
        Application()->dispatch(w, [&] { control->OnClick(w); });
    return false;
}

bool TEventRouter::contextMenu(QWidget* target, QContextMenuEvent* event)
{
    // The nearest menu on the way up to the window opens, and the event is then consumed so the
    // widget's own menu does not appear.
    for (QWidget* w = target; w; w = w->parentWidget()) {
        TPopupMenu* menu = nullptr;
        if (TControlBase* control = controlFor(w)) menu = control->PopupMenu;
        else if (auto* form = qobject_cast<TForm*>(w)) menu = form->PopupMenu;
        if (menu) {
            menu->Popup(event->globalPos());
            return true;
        }
        if (w->isWindow()) break;
    }
    return false;
}
