// The program: a tray app with no main window. It lives until the session ends it (SIGTERM,
// SIGINT) or the status item's menu quits it; either way the delegate's termination runs.
#include <QtQml/qqmlextensionplugin.h>

#include <QGuiApplication>

#include "app/AppDelegate.h"
#include "desktopsettings/HangulFont.h"
#include "foundation/BundleInfo.h"
#include "systemevents/QuitSignals.h"

Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(velmoran::appDisplayName());
    QGuiApplication::setDesktopFileName(velmoran::bundleIdentifier());
    // Closing the panel or any other window never ends the app: only quitting does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setFont(velmoran::platform::withHangulFamilyFirst(QGuiApplication::font()));
    velmoran::platform::quitOnTerminationSignals();

    velmoran::AppDelegate delegate;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate,
                     [&delegate] { delegate.applicationWillTerminate(); });
    delegate.applicationDidFinishLaunching();
    return QGuiApplication::exec();
}
