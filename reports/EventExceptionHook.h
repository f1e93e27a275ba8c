#pragma once

#include <exception>
#include <functional>

// Errors thrown by an event handler bound to a reports widget must not reach
// Qt's event loop. The widgets catch them and hand them to this hook; the
// application object takes it over once it exists.
extern std::function<void(std::exception_ptr)> ReportsEventExceptionHook;

// Hands the error to the hook (or, while nobody has bound it, to stderr).
void ReportEventException(std::exception_ptr error) noexcept;

// Runs one event handler; whatever it throws goes to the hook. Returns
// false when the handler threw, so the caller can abandon what it was doing.
template <class Handler>
bool RunEventHandler(Handler&& handler) noexcept
{
    try {
        handler();
        return true;
    } catch (...) {
        ReportEventException(std::current_exception());
        return false;
    }
}
