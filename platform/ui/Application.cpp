/*
 * Runs event handlers and turns what they throw into a message. dispatch hands the exception to
 * HandleException, which stays silent for EAbort, calls OnException when it is set and otherwise
 * uses ShowException's box. One pointer in this file holds the application object, from the first
 * instance() call until destroyInstance().
 */
#include "Application.h"
#include "MessageBox.h"
#include <QApplication>
#include <QGuiApplication>
#include <cstdio>

void Abort() { throw EAbort(); }

namespace {
TApplication* theApplication = nullptr;
}

TApplication::TApplication() { setObjectName("Application"); }

TApplication* TApplication::instance()
{
    if (!theApplication) theApplication = new TApplication;
    return theApplication;
}

void TApplication::destroyInstance()
{
    delete theApplication;
    // Without this, instance() would hand out the deleted object; with it, a later call makes a
    // new one.
    theApplication = nullptr;
}

void TApplication::CreateHandle()
{
    if (handle_) return;
    handle_ = new QWidget;
    handle_->setObjectName("ApplicationWindow");
    handle_->setAttribute(Qt::WA_DontShowOnScreen);
    // The window has no parent to delete it, so it goes with the application object. The pointer
    // is captured by value because the members are already gone when destroyed is emitted.
    connect(this, &QObject::destroyed, handle_, [h = handle_] { delete h; });
}

void TApplication::ShowException(const std::exception& error)
{
    std::fprintf(stderr, "%s\n", error.what());
    MessageDlg(QString::fromUtf8(error.what()), mtError, mbOK);
}

void TApplication::HandleException(QObject* sender, std::exception_ptr error)
{
    // Rethrown only to sort the error by type. EAbort must be caught before std::exception, its
    // base, or it would be shown.
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        // The silent abort is the end of an action, not an error to show.
    } catch (const std::exception& e) {
        if (OnException) {
            try {
                OnException(sender, e);
            } catch (const std::exception& inner) {
                // The hook itself failed: the user still sees both errors.
                ShowException(e);
                ShowException(inner);
            }
        } else {
            ShowException(e);
        }
    } catch (...) {
        ShowException(std::runtime_error("Erro desconhecido"));
    }
}

bool TApplication::dispatch(QObject* sender, const std::function<void()>& handler)
{
    try {
        // An empty handler counts as success.
        if (handler) handler();
        return true;
    } catch (...) {
        HandleException(sender, std::current_exception());
        return false;
    }
}

TCursorGuard::TCursorGuard(Qt::CursorShape shape)
{
    // A process without a QGuiApplication has no cursor to change. Override cursors stack, so
    // nested guards each undo their own.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::setOverrideCursor(shape);
}

TCursorGuard::~TCursorGuard()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::restoreOverrideCursor();
}
