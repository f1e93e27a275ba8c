#include "HostOptions.h"
#include "HostSession.h"
#include "Plugin.h"
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace {

const QString kModuleWindow = "F_AfericaoTemperaturaVeicular";

bool anyWindowVisible()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return true;
    return false;
}

// Notes the module's windows being shown and ends the event loop once no
// window of the library is visible any more.
class WindowWatch : public QObject {
public:
    bool moduleShown = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || !widget->isWindow()) return false;
        if (event->type() == QEvent::Show && widget->objectName() == kModuleWindow) moduleShown = true;
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            QTimer::singleShot(0, qApp, [] {
                if (!anyWindowVisible()) QCoreApplication::quit();
            });
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The host decides when it ends: not when a non-modal list form closes.
    app.setQuitOnLastWindowClosed(false);
    QStringList done;
    try {
        const HostOptions options = HostOptions::parse(app.arguments());
        HostSession session(options);
        done << "connected as " + session.user() + (session.roleEnabled() ? " (role vorel_user)" : " (no role password set)");
        done << QStringLiteral("wrote %1 session rows").arg(session.writeParameterRows(options));

        WindowWatch watch;
        app.installEventFilter(&watch);
        {
            Plugin plugin(options.library);
            done << "library " + options.library + " loaded";
            try {
                plugin.DBSync(session.handle());
                done << "DBSync done";
                plugin.Ex_F_AfericaoTemperaturaVeicular(options.modal);
                if (!options.modal && anyWindowVisible()) app.exec();
                done << (watch.moduleShown ? QStringLiteral("module opened (%1)").arg(options.modal ? "modal" : "non-modal")
                                           : QStringLiteral("module not opened (not available yet, or refused)"));
            } catch (...) {
                plugin.LibExit();
                throw;
            }
            plugin.LibExit();
            done << "LibExit done";
        }
        app.removeEventFilter(&watch);
        done << "library unloaded";
        std::printf("vorel-host: %s\n", qPrintable(done.join(", ")));
        return 0;
    } catch (const std::exception& e) {
        if (!done.isEmpty()) std::fprintf(stderr, "vorel-host: %s\n", qPrintable(done.join(", ")));
        std::fprintf(stderr, "vorel-host: %s\n", e.what());
        return 1;
    }
}
