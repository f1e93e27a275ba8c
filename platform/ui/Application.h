#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <stdexcept>

// The silent abort: ends the action under way; the exception hook never
// shows it.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};
[[noreturn]] void Abort();


// The library's application object: its hidden window, its exception hook,
// and the form-creation operation. Every event that Qt delivers to our code
// runs through dispatch(), so nothing escapes into Qt's event loop.
class TApplication : public QObject {
    Q_OBJECT
public:
    // The process's one application object (created on first use; the
    // library deletes it when it unloads).
    static TApplication* instance();
    static void destroyInstance();

    void CreateHandle();  // the hidden window; idempotent
    bool HasHandle() const { return handle_ != nullptr; }

    // The hook: called with the sender and the error; without it errors go to
    // a plain message box.
    using ExceptionHook = std::function<void(QObject* sender, const std::exception& error)>;
    ExceptionHook OnException;

    // Shows an error through the hook (or the default box); EAbort is silent.
    void HandleException(QObject* sender, std::exception_ptr error);
    void ShowException(const std::exception& error);  // the default box

    // Runs an event handler; whatever escapes goes to HandleException.
    // Returns false when the handler ended with an exception.
    bool dispatch(QObject* sender, const std::function<void()>& handler);

    // The first form created through CreateForm becomes the main form, as on
    // the original platform; the host decides what its closing means.
    QPointer<QWidget> MainForm;

    // Creates a form with its owner; errors of its creation handler reach the
    // hook and the form is created all the same (the form's constructor calls
    // runCreateHandler for that).
    template <class Form, class... Args>
    Form* CreateForm(QObject* owner, Args&&... args)
    {
        Form* form = new Form(owner ? owner : this, std::forward<Args>(args)...);
        if (!MainForm) MainForm = form;
        return form;
    }

private:
    TApplication();
    QWidget* handle_ = nullptr;
};

inline TApplication* Application() { return TApplication::instance(); }

// The hourglass for as long as the guard lives.
class TCursorGuard {
public:
    explicit TCursorGuard(Qt::CursorShape shape = Qt::WaitCursor);
    ~TCursorGuard();
    TCursorGuard(const TCursorGuard&) = delete;
    TCursorGuard& operator=(const TCursorGuard&) = delete;
};
