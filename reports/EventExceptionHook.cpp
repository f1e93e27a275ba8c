#include "EventExceptionHook.h"

#include <QtGlobal>

std::function<void(std::exception_ptr)> ReportsEventExceptionHook;

void ReportEventException(std::exception_ptr error) noexcept
{
    if (ReportsEventExceptionHook) {
        try {
            ReportsEventExceptionHook(error);
            return;
        } catch (...) {
            // The hook itself failed: fall through so the original error is
            // still seen somewhere instead of escaping into the event loop.
        }
    }
    // No hook yet: an error nobody sees would be lost, so at least log it.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCritical("Unhandled error in an event handler: %s", e.what());
    } catch (...) {
        qCritical("Unhandled non-standard error in an event handler");
    }
}
