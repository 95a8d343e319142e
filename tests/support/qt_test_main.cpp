// main() of the app's test binaries: a QCoreApplication (a QGuiApplication on the offscreen
// platform for tests of windows, built with VELMORAN_GUI_TEST), and a configuration folder of
// the process's own, so that no test ever reads or writes the user's real files.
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

#ifdef VELMORAN_GUI_TEST
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
