// main() of the app's test binaries: a QCoreApplication, and a configuration folder of the
// process's own, so that no test ever reads or writes the user's real files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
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

    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
