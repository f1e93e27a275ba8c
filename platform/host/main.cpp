#include "HostOptions.h"
#include "HostSession.h"
#include "Plugin.h"
#include "VorelVersion.h"
#include "ui/DesignFont.h"
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <exception>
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

const QString kSummary = QStringLiteral("vorel-host " VOREL_VERSION ": ");

// Started from the desktop's menu nobody reads the standard error.
void showError(const QString& message)
{
    const QString platform = QGuiApplication::platformName();
    if (platform != "offscreen" && platform != "minimal")
        QMessageBox::critical(nullptr, QStringLiteral("vorel-host"), message);
}

}  // namespace

int main(int argc, char** argv)
{
    // Answered before a display is needed: asked from a terminal on any machine.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0) {
            std::fputs(qPrintable(HostOptions::help()), stdout);
            return 0;
        }
        if (qstrcmp(argv[i], "--version") == 0) {
            std::puts("vorel-host " VOREL_VERSION);
            return 0;
        }
    }
    QApplication app(argc, argv);
    useDesignFonts();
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
            // LibExit runs after a failure too, and its own failure must be able to escape.
            std::exception_ptr failure;
            try {
                plugin.DBSync(session.handle());
                done << "DBSync done";
                plugin.Ex_F_AfericaoTemperaturaVeicular(options.modal);
                if (!options.modal && anyWindowVisible()) app.exec();
                done << (watch.moduleShown ? QStringLiteral("module opened (%1)").arg(options.modal ? "modal" : "non-modal")
                                           : QStringLiteral("module not opened (not available yet, or refused)"));
            } catch (...) {
                failure = std::current_exception();
            }
            plugin.LibExit();
            if (failure) std::rethrow_exception(failure);
            done << "LibExit done";
        }
        app.removeEventFilter(&watch);
        done << "library unloaded";
        std::printf("%s\n", qPrintable(kSummary + done.join(", ")));
        return 0;
    } catch (const std::exception& e) {
        if (!done.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(kSummary + done.join(", ")));
        std::fprintf(stderr, "vorel-host: %s\n", e.what());
        showError(QString::fromUtf8(e.what()));
        return 1;
    }
}
