/*
 * Covers the licence window in three layers: reading the file into either text or a reason,
 * placing the frame, and the controller that joins both. The controller loads asynchronously, so
 * its tests show the window and spin until the text or the unavailable state appears. Closing
 * invalidates a load in progress, and the next show reads again.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "CapturingLogSink.h"
#include "ScopedConfigHome.h"
#include "SpinUntil.h"
#include "defaults/UserDefaults.h"
#include "windows/LicenseContent.h"
#include "windows/LicenseWindowController.h"

namespace velmoran {
namespace {

using testsupport::spinUntil;

// A function that returns a value cannot use ASSERT, hence EXPECT. The QFile closes on return,
// which flushes the bytes before the caller reads the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(LicenseContent, ReadsTextOrNamesTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(readLicenseContent(writeFile(dir, "ok.txt", "Qt 6 — LGPL-3.0\n")),
              LicenseContent{QStringLiteral("Qt 6 — LGPL-3.0\n")});
    EXPECT_EQ(readLicenseContent(std::nullopt), LicenseContent{LicenseContent::Missing{}});
    EXPECT_EQ(readLicenseContent(dir.filePath("absent.txt")),
              LicenseContent{LicenseContent::Missing{}});
    EXPECT_EQ(readLicenseContent(writeFile(dir, "empty.txt", "")),
              LicenseContent{LicenseContent::Empty{}});
    // In UTF-8 the byte E9 opens a three-byte sequence, and the newline after it cannot continue
    // one, so decoding fails.
    EXPECT_EQ(readLicenseContent(writeFile(dir, "latin1.txt", "caf\xe9\n")),
              LicenseContent{LicenseContent::Encoding{}});
    // A folder exists, so it is not missing, but it cannot be read as a file; this reaches the
    // read error without depending on permissions.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const LicenseContent folder = readLicenseContent(dir.filePath("folder"));
    const auto* reason = std::get_if<LicenseContent::Reason>(&folder.value);
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reasonName(*reason), u"readFailed");
    EXPECT_EQ(std::get<LicenseContent::ReadFailed>(*reason).domain, u"QFileDevice");
}

TEST(LicenseContent, TheShippedNoticesAreText) {
    const LicenseContent notices = readLicenseContent(QStringLiteral(":/ThirdPartyNotices.txt"));
    const auto* text = std::get_if<QString>(&notices.value);
    // The variant holds either text or a reason; stopping here avoids dereferencing null when the
    // resource did not load.
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->contains(u"libical"));
    EXPECT_TRUE(text->contains(u"libsodium"));
}

TEST(LicensePlacement, BesideCascadedCentredAndKeptOnScreen) {
    // The usable area ends at x 1440 and y 900. Centred: (1440 - 600) / 2 = 420 and 25 + (875 -
    // 520) / 2 = 202.5. Beside an anchor ending at 780, a gap of 20 gives x 800, and the right
    // edge at 1400 still fits.
    const QRectF visible(0, 25, 1440, 875);
    const QSizeF size(600, 520);
    // Centred without an anchor.
    EXPECT_EQ(licenseWindowFrame(size, visible, std::nullopt), QRectF(420, 202.5, 600, 520));
    // Beside the settings window, tops aligned.
    EXPECT_EQ(licenseWindowFrame(size, visible, QRectF(100, 100, 680, 520)),
              QRectF(800, 100, 600, 520));
    // At the right edge: 20 right of and 20 below its top-left, then moved inside.
    EXPECT_EQ(licenseWindowFrame(size, visible, QRectF(700, 100, 680, 520)),
              QRectF(720, 120, 600, 520));
    // Beside the anchor there is no room, so the cascade gives (1020, 520). That would end at 1620
    // and 1040, so it is pulled back to 1440 - 600 = 840 and 900 - 520 = 380.
    EXPECT_EQ(licenseWindowFrame(size, visible, QRectF(1000, 500, 400, 380)),
              QRectF(840, 380, 600, 520));
    // Larger than the screen: shrunk to it.
    EXPECT_EQ(licenseWindowFrame(size, QRectF(0, 0, 500, 400), std::nullopt),
              QRectF(0, 0, 500, 400));
}

class LicenseWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Without a name no saved frame takes part in the placement; the test about saved frames
        // sets one before its first show.
        controller.frameAutosaveName = std::nullopt;
    }

    void useFile(const QString& path) {
        // The path is captured by value because the controller calls this later, when the caller's
        // string may be gone.
        controller.fileURL = [path] { return std::optional(path); };
    }

    void press(int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        // sendEvent delivers before it returns, so the effect of a key can be checked on the next
        // line.
        QGuiApplication::sendEvent(controller.window(), &event);
    }

    // The order matters: the scoped configuration home must be in place before the defaults are
    // created, and the controller, which is given those defaults, is destroyed before them.
    testsupport::ScopedConfigHome home;
    platform::UserDefaults defaults{QStringLiteral("license.test")};
    QTemporaryDir dir;
    LicenseWindowController controller{defaults};
};

TEST_F(LicenseWindowTest, ShowsTheTextAndFindsInIt) {
    useFile(writeFile(dir, "n.txt", "libical MPL-2.0\nlibsodium ISC\nlibical again\n"));
    controller.showLicenseWindow(std::nullopt);
    EXPECT_EQ(controller.window()->title(), u"오픈소스 라이선스");
    spinUntil([&] { return !controller.text().isEmpty(); });
    EXPECT_FALSE(controller.unavailable());
    // Results are start and end offsets. The first line is 16 characters with its newline and the
    // second 14, which puts libsodium at 16 and the second libical at 30.
    EXPECT_EQ(controller.find("libical", 0, false), (QVariantList{0, 7}));
    EXPECT_EQ(controller.find("libical", 1, false), (QVariantList{30, 37}));
    EXPECT_EQ(controller.find("libical", 31, false), (QVariantList{0, 7})) << "wraps";
    // Searching backwards from 20 finds the match that starts at 16 although it runs past 20, and
    // case is ignored.
    EXPECT_EQ(controller.find("LIBSODIUM", 20, true), (QVariantList{16, 25}));
    EXPECT_TRUE(controller.find("없는 말", 0, false).isEmpty());
}

TEST_F(LicenseWindowTest, EachUnavailableReasonIsLoggedAndShowsTheMessage) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const std::vector<std::pair<QString, QString>> cases{
        {dir.filePath("absent.txt"), "license unavailable reason=missing"},
        {writeFile(dir, "e.txt", ""), "license unavailable reason=empty"},
        {writeFile(dir, "l.txt", "\xff\xfe"), "license unavailable reason=encoding"},
        {dir.filePath("folder"), "license unavailable reason=readFailed domain=QFileDevice"},
    };
    for (const auto& [path, line] : cases) {
        // A fresh capture for each case, so that exactly one message can be demanded.
        testsupport::ScopedLogCapture log;
        useFile(path);
        controller.showLicenseWindow(std::nullopt);
        spinUntil([&] { return controller.unavailable(); });
        EXPECT_TRUE(controller.text().isEmpty());
        const QStringList messages = log.messages();
        ASSERT_EQ(messages.size(), 1) << path.toStdString();
        // Only the start is compared, since a read failure may carry more detail after its domain.
        EXPECT_TRUE(messages[0].startsWith(line)) << messages[0].toStdString();
        // Showing a window that is still visible does not read again, so the next path would go
        // unnoticed without this close.
        controller.closeWindow();
    }
}

TEST_F(LicenseWindowTest, ACloseDuringTheReadDropsIt) {
    useFile(writeFile(dir, "n.txt", "text\n"));
    controller.showLicenseWindow(std::nullopt);
    // Closed before the event loop has had a turn, so the load is still undelivered. Its text must
    // not appear even once the read has finished.
    controller.closeWindow();
    spinUntil([&] { return controller.lastLoad().isFinished(); });
    EXPECT_TRUE(controller.text().isEmpty());
    controller.showLicenseWindow(std::nullopt);
    spinUntil([&] { return controller.text() == u"text\n"; });
}

TEST_F(LicenseWindowTest, TheCloseButtonHidesAndKeepsTheWindow) {
    useFile(writeFile(dir, "n.txt", "text\n"));
    controller.showLicenseWindow(std::nullopt);
    QWindow* window = controller.window();
    const qint64 generation = controller.loadGeneration();
    // This goes through the window itself, as the title bar button does, not through
    // closeWindow(); it must still raise the generation so that a load under way counts as
    // outdated.
    window->close();
    EXPECT_FALSE(controller.isVisible());
    EXPECT_GT(controller.loadGeneration(), generation);
    controller.showLicenseWindow(std::nullopt);
    EXPECT_EQ(controller.window(), window);
    spinUntil([&] { return controller.text() == u"text\n"; });
    // A show of the visible window does not read again.
    const qint64 shown = controller.loadGeneration();
    controller.showLicenseWindow(std::nullopt);
    EXPECT_EQ(controller.loadGeneration(), shown);
}

TEST_F(LicenseWindowTest, EscapeHidesTheFindBarThenCloses) {
    useFile(writeFile(dir, "n.txt", "text\n"));
    controller.showLicenseWindow(std::nullopt);
    spinUntil([&] { return !controller.text().isEmpty(); });
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(controller.findBarVisible());
    press(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(controller.findBarVisible());
    EXPECT_TRUE(controller.isVisible());
    // An added Shift must keep the shortcuts from matching: neither the find bar opens nor, below,
    // the window closes.
    press(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(controller.findBarVisible());
    press(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(controller.isVisible());
    press(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(controller.isVisible());
}

TEST_F(LicenseWindowTest, FindWithTheMessageShownDoesNothing) {
    useFile(dir.filePath("absent.txt"));
    controller.showLicenseWindow(std::nullopt);
    spinUntil([&] { return controller.unavailable(); });
    // There is no text to search while the message is shown, so the find bar stays hidden; Ctrl+W
    // still closes.
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(controller.findBarVisible());
    press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(controller.isVisible());
}

TEST_F(LicenseWindowTest, ASavedFrameWinsOverTheAnchor) {
    controller.frameAutosaveName = QStringLiteral("VelmoranLicenseWindow");
    // The autosave name is also the defaults key, and the value reads x, y, width, height. It must
    // be stored before the first show, which then ignores the anchor; closing writes the current
    // geometry back in the same form.
    defaults.setString(QStringLiteral("VelmoranLicenseWindow"), QStringLiteral("30 40 500 400"));
    useFile(writeFile(dir, "n.txt", "text\n"));
    controller.showLicenseWindow(QRect(100, 100, 680, 520));
    EXPECT_EQ(controller.window()->geometry(), QRect(30, 40, 500, 400));
    controller.window()->setGeometry(QRect(60, 70, 520, 420));
    controller.closeWindow();
    EXPECT_EQ(defaults.string(QStringLiteral("VelmoranLicenseWindow")), u"60 70 520 420");
}

}  // namespace
}  // namespace velmoran
