// main() of the app's test binaries: a QCoreApplication (a QGuiApplication on the offscreen
// platform for tests of windows, built with VELMORAN_GUI_TEST), and a configuration folder of
// the process's own, so that no test ever reads or writes the user's real files. Built with
// VELMORAN_XVFB_TEST, the QGuiApplication runs on a virtual X server of the process's own
// instead, or on the offscreen platform where the machine has no Xvfb (the tests then skip).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#ifdef VELMORAN_GUI_TEST
#include <QGuiApplication>
#endif
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#ifdef VELMORAN_XVFB_TEST
#include <memory>

#include "XvfbServer.h"
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);

    QTemporaryDir configHome;
    if (!configHome.isValid()) {
        std::fprintf(stderr, "cannot make a temporary configuration folder\n");
        return 1;
    }
    // Before anything opens a settings file.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    QStandardPaths::setTestModeEnabled(true);

#ifdef VELMORAN_XVFB_TEST
    // Started before the application, which picks its display once.
    std::unique_ptr<velmoran::testsupport::XvfbServer> xvfb;
    if (!QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        xvfb = std::make_unique<velmoran::testsupport::XvfbServer>();
        if (xvfb->isRunning()) {
            qputenv("DISPLAY", xvfb->display().toLatin1());
            qputenv("QT_QPA_PLATFORM", "xcb");
            qunsetenv("WAYLAND_DISPLAY");
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(xvfb->error()));
        }
    }
#endif
#ifdef VELMORAN_GUI_TEST
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
