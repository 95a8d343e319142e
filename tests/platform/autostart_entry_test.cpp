/*
 * Drives AutostartEntry through real files under a temporary config home: registering writes a
 * .desktop file, the status is read from what is on disk, and unregistering removes it. The
 * fixture owns that home and an entry for the running test binary, so a written entry names a
 * program that exists. Failures come back as an optional error, where nullopt means success.
 * Several tests put other contents, a plain file or a folder in the entry's way to fix how each
 * obstacle is reported.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>

#include "ScopedConfigHome.h"
#include "loginitems/AutostartEntry.h"

namespace velmoran::platform {
namespace {

using Status = AutostartEntry::Status;
using testsupport::ScopedConfigHome;

// The parent folder must exist already, since QFile does not create it. A failed assertion here
// returns from this helper only, and the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class AutostartEntryTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    // Only builds the path. Tests that need the folder make it themselves.
    QString folder() const { return home.filePath(QStringLiteral("autostart")); }

    // Declared before the entry, so the config home is in place first and outlives it.
    ScopedConfigHome home;
    // The test binary itself is a program that exists.
    AutostartEntry entry{QStringLiteral("org.velmoran.Velmoran"), QStringLiteral("Velmoran"),
                         QCoreApplication::applicationFilePath()};
};

TEST_F(AutostartEntryTest, RegisterWritesTheEntryAndUnregisterRemovesIt) {
    EXPECT_EQ(entry.filePath(), folder() + QStringLiteral("/org.velmoran.Velmoran.desktop"));
    EXPECT_EQ(entry.status(), Status::notRegistered);

    ASSERT_EQ(entry.registerEntry(), std::nullopt);
    QFile file(entry.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must hold exactly the bytes entryText() gives, with nothing added on the way to
    // disk.
    EXPECT_EQ(file.readAll(), entry.entryText());
    EXPECT_EQ(entry.status(), Status::enabled);

    ASSERT_EQ(entry.registerEntry(), std::nullopt);  // again: replaced, still one entry
    // Hidden files are counted too, so a dot-named leftover of the replacement would show.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    ASSERT_EQ(entry.unregisterEntry(), std::nullopt);
    EXPECT_FALSE(QFile::exists(entry.filePath()));
    EXPECT_EQ(entry.status(), Status::notRegistered);
    EXPECT_EQ(entry.unregisterEntry(), std::nullopt);  // nothing to remove: fine
}

TEST_F(AutostartEntryTest, EntryQuotesTheProgramForTheDesktopEntryRules) {
    const AutostartEntry odd(QStringLiteral("id"), QStringLiteral(" 벨모란\n앱"),
                             QStringLiteral("/opt/my app/\"v\" $1 50%\\bin"));
    // Exec is escaped twice: a quote, dollar or backslash gets a backslash inside the quotes, then
    // every backslash is doubled for the file. So one backslash in the path ends as four, and a
    // percent sign is doubled so that it is no field code. TryExec gets only the second step,
    // where one backslash becomes two.
    EXPECT_EQ(QString::fromUtf8(odd.entryText()),
              QStringLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=\\s벨모란\\n앱\n"
                             "Exec=\"/opt/my app/\\\\\"v\\\\\" \\\\$1 50%%\\\\\\\\bin\"\n"
                             "TryExec=/opt/my app/\"v\" $1 50%\\\\bin\n"
                             "X-GNOME-Autostart-enabled=true\n"));
}

TEST_F(AutostartEntryTest, StatusFollowsWhatTheDesktopMadeOfTheEntry) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString program = QCoreApplication::applicationFilePath();
    struct Case {
        const char* name;
        QByteArray text;
        Status expected;
    };
    // Without TryExec the program is not checked, so the third case is enabled.
    const Case cases[] = {
        {"switched off in the startup settings", "[Desktop Entry]\nType=Application\nHidden=true\n",
         Status::requiresApproval},
        {"disabled by the session",
         "[Desktop Entry]\nType=Application\nX-GNOME-Autostart-enabled=false\n",
         Status::requiresApproval},
        {"keys of another group do not count",
         "[Desktop Entry]\nType=Application\n[Other]\nHidden=true\n", Status::enabled},
        {"program missing", "[Desktop Entry]\nTryExec=/nonexistent/velmoran\n", Status::notFound},
        {"program present", "[Desktop Entry]\nTryExec=" + program.toUtf8() + "\n", Status::enabled},
    };
    for (const Case& c : cases) {
        writeFile(entry.filePath(), c.text);
        EXPECT_EQ(entry.status(), c.expected) << c.name;
    }
    // The file has to go first, as mkpath cannot make a folder where a file stands.
    ASSERT_TRUE(QFile::remove(entry.filePath()));
    ASSERT_TRUE(QDir().mkpath(entry.filePath()));  // a folder where the entry should be
    EXPECT_EQ(entry.status(), Status::notFound);
}

TEST_F(AutostartEntryTest, AutostartPathThatIsAFileIsRefusedWithTheReason) {
    // The plain file takes the place of the autostart folder itself, so registering cannot create
    // anything below it.
    writeFile(folder(), "not a folder");
    const std::optional<AutostartError> error = entry.registerEntry();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->domain, QStringLiteral("autostart"));
    EXPECT_EQ(error->code, ENOTDIR);
    EXPECT_EQ(error->reason, folder() + QStringLiteral(" is not a folder"));
    EXPECT_EQ(entry.status(), Status::notRegistered);
    // No entry can be there, so there is nothing to remove.
    EXPECT_EQ(entry.unregisterEntry(), std::nullopt);
}

TEST_F(AutostartEntryTest, RefusedRemovalReportsTheErrno) {
    // mkpath puts a folder at the entry's own path, which unlinking cannot remove; Linux answers
    // EISDIR.
    ASSERT_TRUE(QDir().mkpath(entry.filePath()));
    const std::optional<AutostartError> error = entry.unregisterEntry();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->domain, QStringLiteral("autostart"));
    EXPECT_EQ(error->code, EISDIR);
    EXPECT_TRUE(error->reason.startsWith(QStringLiteral("cannot remove ") + entry.filePath()))
        << error->reason.toStdString();
}

}  // namespace
}  // namespace velmoran::platform
