/*
 * Runs the login item service against a configuration folder held by the fixture and checks three
 * results side by side: the desktop entry on disk, the status read back, and the lines logged.
 * Tests go through two calls, setEnabled and status, and prepare or block the autostart path
 * beforehand to provoke failures. The status follows what is on disk, so a test can change the
 * entry behind the service's back and ask again. The inert variant must leave both disk and log
 * untouched.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>

#include "CapturingLogSink.h"
#include "ScopedConfigHome.h"
#include "foundation/BundleInfo.h"
#include "foundation/LoginItemService.h"

namespace velmoran {
namespace {

using platform::LogLevel;
using testsupport::ScopedConfigHome;
using testsupport::ScopedLogCapture;

class LoginItemTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    QString autostartFolder() const { return home.filePath(QStringLiteral("autostart")); }
    QString entryPath() const {
        return autostartFolder() + QLatin1Char('/') + bundleIdentifier() +
               QStringLiteral(".desktop");
    }
    // The ASSERT macros leave only this helper, not the calling test. The file closes when the
    // function returns, so the text is on disk before the service looks for it.
    void writeEntry(const QByteArray& text) const {
        ASSERT_TRUE(QDir().mkpath(autostartFolder()));
        QFile file(entryPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
    }

    // Members are built in this order, so the folder and the log capture are in place before the
    // service is.
    ScopedConfigHome home;
    ScopedLogCapture capture;
    SystemLoginItemService service;
};

TEST_F(LoginItemTest, TogglingWritesAndRemovesTheAutostartEntry) {
    EXPECT_EQ(service.status(), LoginItemStatus::off);

    EXPECT_TRUE(service.setEnabled(true));
    EXPECT_TRUE(QFile::exists(entryPath()));
    EXPECT_EQ(service.status(), LoginItemStatus::on);
    QFile entry(entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The newlines on both sides make this a match of a whole line; a bare Name= could also match
    // inside a longer key.
    EXPECT_TRUE(text.contains(QStringLiteral("\nName=") + appDisplayName() + u'\n'))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nTryExec=") +
                              QCoreApplication::applicationFilePath() + u'\n'));

    EXPECT_TRUE(service.setEnabled(false));
    EXPECT_FALSE(QFile::exists(entryPath()));
    EXPECT_EQ(service.status(), LoginItemStatus::off);

    const auto records = capture.records();
    // Three status calls ran as well, so two records mean that asking for the status logs nothing.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].message, QStringLiteral("login item set enabled=true"));
    EXPECT_EQ(records[1].message, QStringLiteral("login item set enabled=false"));
    for (const auto& r : records) {
        EXPECT_EQ(r.category, QStringLiteral("app"));
        EXPECT_EQ(r.level, LogLevel::notice);
    }
}

TEST_F(LoginItemTest, AutostartPathThatIsAFileCannotBeUsed) {
    {
        // Opening creates a plain file under the folder's name, so a path below it fails with
        // ENOTDIR.
        QFile blocker(autostartFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(service.setEnabled(true));
    EXPECT_EQ(service.status(), LoginItemStatus::off);

    const auto records = capture.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].message, QStringLiteral("login item failed: autostart %1").arg(ENOTDIR));
    EXPECT_EQ(records[0].level, LogLevel::error);
    EXPECT_EQ(records[0].category, QStringLiteral("app"));
}

TEST_F(LoginItemTest, RefusedRemovalIsLoggedAndTheStatusIsWhatTheSystemHas) {
    ASSERT_TRUE(QDir().mkpath(entryPath()));  // a folder where the entry should be
    EXPECT_FALSE(service.setEnabled(false));
    EXPECT_EQ(capture.messages(),
              QStringList{QStringLiteral("login item failed: autostart %1").arg(EISDIR)});
    EXPECT_EQ(service.status(), LoginItemStatus::off);
}

TEST_F(LoginItemTest, StatusOfEntriesTheDesktopChanged) {
    // Hidden=true is told apart from a missing entry: it reads as requiresApproval, not off.
    writeEntry("[Desktop Entry]\nType=Application\nHidden=true\n");
    EXPECT_EQ(service.status(), LoginItemStatus::requiresApproval);
    // The program of the entry is not found: not a login item.
    writeEntry("[Desktop Entry]\nType=Application\nTryExec=/nonexistent/velmoran\n");
    EXPECT_EQ(service.status(), LoginItemStatus::off);
    // Enabling again writes a fresh entry the session will start.
    EXPECT_TRUE(service.setEnabled(true));
    EXPECT_EQ(service.status(), LoginItemStatus::on);
}

TEST_F(LoginItemTest, InertServiceDoesNothing) {
    InertLoginItemService inert;
    EXPECT_EQ(inert.status(), LoginItemStatus::off);
    // Both requests fail, even the one for the state it already reports.
    EXPECT_FALSE(inert.setEnabled(true));
    EXPECT_FALSE(inert.setEnabled(false));
    EXPECT_FALSE(QFile::exists(entryPath()));
    EXPECT_TRUE(capture.records().empty());
}

}  // namespace
}  // namespace velmoran
