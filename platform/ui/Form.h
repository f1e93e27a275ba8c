#pragma once
#include "Events.h"
#include <QDialog>
#include <QPointer>

class TPopupMenu;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poScreenCenter };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };

// Passed by a descendant's constructor to its base: build the design, run no
// creation handler (the most-derived constructor runs it, last).
struct TInheritedTag {};
inline constexpr TInheritedTag Inherited{};

// The platform's form: a QDialog, so ShowModal is exec(). Owned by `owner`
// (a form, the application object, or nothing). Handlers run through
// Application()->dispatch: an error of OnCreate or OnShow reaches the
// exception hook and the form is still created or shown.
//
// A form class ends its constructor with runCreateHandler(); a class that is
// also a base offers a protected constructor taking TInheritedTag that does
// not. Destructors of form classes start with runDestroyHandler().
class TForm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)
public:
    explicit TForm(QObject* owner);
    ~TForm() override;

    QObject* Owner() const;

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    int ClientWidth() const { return width(); }
    void setClientSize(int width, int height) { resize(width, height); }

    TPosition Position = poScreenCenter;
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TFormBorderStyle style);
    // biSystemMenu is always there; minimise and maximise boxes are optional.
    void setBorderIcons(bool minimize, bool maximize);

    bool KeyPreview = false;  // the form's key events see every key first
    TPopupMenu* PopupMenu = nullptr;  // context menu; its shortcuts work anywhere in the form
    int Tag = 0;

    // The focused control. Setting null takes the focus off every control:
    // the focused one runs its exit (a data-aware control writes its field);
    // when that throws the focus stays and the exception propagates.
    QWidget* ActiveControl() const;
    void setActiveControl(QWidget* control);
    // Focus to the next (or previous) control in tab order.
    void SelectNext(bool forward = true);

    int ModalResult() const { return modalResult_; }
    void setModalResult(int result);  // non-zero closes a modal form
    bool Modal() const { return modal_; }

    void Show();
    int ShowModal();
    void Close();    // OnCloseQuery, OnClose, then hide or free
    void Release();  // deleted once the events under way are done

    TNotifyEvent OnCreate, OnShow, OnHide, OnActivate, OnDeactivate, OnDestroy;
    std::function<void(QObject* Sender, TCloseAction& Action)> OnClose;
    std::function<void(QObject* Sender, bool& CanClose)> OnCloseQuery;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

    void runCreateHandler();   // once
    void runDestroyHandler();  // once

    // The control OnEnter last ran for (the form's idea of focus), and
    // whether its exit has run since.
    QWidget* enteredControl() const { return entered_; }
    void setEnteredControl(QWidget* control, bool exited = false);
    bool enteredExited() const { return enteredExited_; }
    void setEnteredExited(bool exited) { enteredExited_ = exited; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool closeQuery(TCloseAction& action);

    TFormBorderStyle borderStyle_ = bsSizeable;
    int modalResult_ = 0;
    bool modal_ = false;
    bool created_ = false;
    bool destroyed_ = false;
    bool centred_ = false;
    QPointer<QWidget> entered_;
    bool enteredExited_ = false;
};

// Waiting events of the application, once (the platform's ProcessMessages).
void ProcessMessages();
