// The program: a tray app with no main window, one copy per session. It lives until the
// session ends it (SIGTERM, SIGINT) or the status item's menu quits it; either way the
// delegate's termination runs.
#include <QtQml/qqmlextensionplugin.h>

#include <QDBusConnection>
#include <QGuiApplication>

#include "app/AppDelegate.h"
#include "desktopsettings/HangulFont.h"
#include "foundation/BundleInfo.h"
#include "foundation/Log.h"
#include "instance/SingleInstance.h"
#include "systemevents/QuitSignals.h"

Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(velmoran::appDisplayName());
    QGuiApplication::setDesktopFileName(velmoran::bundleIdentifier());
    // Closing the panel or any other window never ends the app: only quitting does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setFont(velmoran::platform::withHangulFamilyFirst(QGuiApplication::font()));
    if (velmoran::platform::hangulFontFamily().isEmpty()) {
        velmoran::Log::app().error(QStringLiteral(
            "no installed font covers Hangul: Korean text shows as boxes (install fonts-nanum)"));
    }
    velmoran::platform::quitOnTerminationSignals();

    // A second start brings the running copy's panel forward instead of a second tray item
    // over the same preferences and reminders.
    velmoran::platform::SingleInstance instance(QDBusConnection::sessionBus(),
                                                velmoran::bundleIdentifier());
    if (instance.role() == velmoran::platform::SingleInstance::Role::second) {
        if (instance.activateFirst()) {
            velmoran::Log::app().log(
                QStringLiteral("already running: its panel was asked to open"));
            return 0;
        }
        velmoran::Log::app().error(QStringLiteral("already running, but it did not answer"));
        return 1;
    }

    velmoran::AppDelegate delegate;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate,
                     [&delegate] { delegate.applicationWillTerminate(); });
    QObject::connect(&instance, &velmoran::platform::SingleInstance::activated, &delegate,
                     [&delegate] { delegate.applicationDidActivate(); });
    delegate.applicationDidFinishLaunching();
    return QGuiApplication::exec();
}
