/*
 * Runs a form's life from creation through showing and closing to destruction. Close() serves the
 * close box and callers; for a modal form it hands over to setModalResult, and both routes ask
 * closeQuery before anything is hidden. modal_ picks the route, and modalResult_ carries the
 * answer past exec() to the caller of ShowModal. Creation and destruction handlers are guarded by
 * flags, as several paths may reach them.
 */
#include "Form.h"
#include "Application.h"
#include "Component.h"
#include "EventRouter.h"
#include "MessageBox.h"
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

TForm::TForm(QObject* owner) : QDialog(qobject_cast<QWidget*>(owner))
{
    registerComponent(owner, this, QString());
    TEventRouter::install();
    setBorderIcons(true, true);
    resize(398, 210);
}

// A descendant's members are already gone here, so a handler that uses them must have run from the
// descendant's own destructor or from the DeferredDelete event.
TForm::~TForm() { runDestroyHandler(); }

QObject* TForm::Owner() const { return componentOwner(this); }

void TForm::setBorderStyle(TFormBorderStyle style) { borderStyle_ = style; }

void TForm::setBorderIcons(bool minimize, bool maximize)
{
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimize) flags |= Qt::WindowMinimizeButtonHint;
    if (maximize) flags |= Qt::WindowMaximizeButtonHint;
    // Qt hides a visible window when its flags change, so a form already on screen needs showing
    // again afterwards.
    setWindowFlags(flags);
}

void TForm::setEnteredControl(QWidget* control, bool exited)
{
    entered_ = control;
    enteredExited_ = exited;
}

QWidget* TForm::ActiveControl() const { return focusWidget(); }

void TForm::setActiveControl(QWidget* control)
{
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    TEventRouter::exitEntered(this, false);  // throws: the focus stays
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    setEnteredControl(nullptr);
}

void TForm::SelectNext(bool forward) { focusNextPrevChild(forward); }

void TForm::runCreateHandler()
{
    if (created_) return;
    // Set before the handler runs, so one that fails or calls back in does not start it twice.
    created_ = true;
    if (OnCreate) Application()->dispatch(this, [this] { OnCreate(this); });
}

void TForm::runDestroyHandler()
{
    if (destroyed_) return;
    destroyed_ = true;
    if (OnDestroy) Application()->dispatch(this, [this] { OnDestroy(this); });
}

void TForm::Show()
{
    if (Position == poScreenCenter && !centred_) {
        // Only the first Show() centres; a form the user has moved stays put when shown again.
        centred_ = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // For an area of 1920 x 1040 at 0,0 and a form of 398 x 210 this is (959, 519) - (198,
            // 104), so the form goes to (761, 415).
            move(area.center() - rect().center());
        }
    }
    if (borderStyle_ == bsSingle || borderStyle_ == bsDialog) setFixedSize(size());
    show();
    raise();
    activateWindow();
}

int TForm::ShowModal()
{
    modalResult_ = mrNone;
    modal_ = true;
    setModal(true);
    Show();
    exec();
    modal_ = false;
    // The value of exec() is not used: setModalResult stored the answer before done() ended the
    // loop.
    return modalResult_;
}

bool TForm::closeQuery(TCloseAction& action)
{
    bool canClose = true;
    // Both handlers are called without dispatch, so their exceptions reach the caller, which then
    // does not go on to hide the form.
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    if (!canClose) return false;
    if (OnClose) OnClose(this, action);
    return action != caNone;
}

void TForm::setModalResult(int result)
{
    modalResult_ = result;
    // When the form is not modal or not visible, the value is merely stored.
    if (!modal_ || result == mrNone || !isVisible()) return;
    TCloseAction action = caHide;
    bool closing = false;
    // As the platform's modal loop does: an error while closing is shown and
    // the form stays open.
    if (!Application()->dispatch(this, [&] { closing = closeQuery(action); }) || !closing) {
        // A refused result is taken back, so the form is again without an answer.
        modalResult_ = mrNone;
        return;
    }
    done(result);
    if (action == caFree) Release();
}

void TForm::Close()
{
    if (modal_) {
        setModalResult(mrCancel);
        return;
    }
    TCloseAction action = caHide;
    if (!closeQuery(action)) return;
    // Minimising applies to non-modal forms only; a modal one given caMinimize closes through
    // done().
    if (action == caMinimize) {
        showMinimized();
        return;
    }
    hide();
    if (action == caFree) Release();
}

void TForm::Release() { deleteLater(); }

void TForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window, and
    // are not the program showing the form.
    if (!event->spontaneous() && OnShow) Application()->dispatch(this, [this] { OnShow(this); });
}

void TForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous() && OnHide) Application()->dispatch(this, [this] { OnHide(this); });
}

void TForm::closeEvent(QCloseEvent* event)
{
    // The close box asks the form like Close() does.
    event->ignore();
    // Close() does the hiding itself when the handlers agree; the ignored event keeps Qt from
    // closing the form against a refusal.
    Application()->dispatch(this, [this] { Close(); });
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    // No dialog keys: Esc and Enter mean what the form's menus and handlers say.
    QWidget::keyPressEvent(event);
}

bool TForm::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (OnActivate) Application()->dispatch(this, [this] { OnActivate(this); });
        break;
    case QEvent::WindowDeactivate:
        if (OnDeactivate) Application()->dispatch(this, [this] { OnDeactivate(this); });
        break;
    // The object is still whole at this point, so OnDestroy can use a descendant's members even
    // before any destructor starts.
    case QEvent::DeferredDelete: runDestroyHandler(); break;
    default: break;
    }
    return QDialog::event(event);
}

void ProcessMessages() { QCoreApplication::processEvents(); }
