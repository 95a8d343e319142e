/*
 * Drives a real X server with synthetic clicks and counts what the watcher reports. Holders are
 * counted: listening starts with the first hold and ends with the last release, and presses made
 * in between come out as the pressed signal.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "SpinUntil.h"
#include "XvfbServer.h"
#include "pointer/OutsideClickWatcher.h"

namespace velmoran::platform {
namespace {

// ASSERT_TRUE returns from this helper alone, so the calling test is marked failed but runs on.
void click(const QString& display, const QStringList& arguments) {
    const QString failure = testsupport::xdotool(display, arguments);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
}

TEST(OutsideClickWatcher, ReportsButtonPressesOnlyWhileHeld) {
    testsupport::XvfbServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    const auto watcher = OutsideClickWatcher::open(server.display().toLatin1());
    ASSERT_NE(watcher, nullptr);
    QSignalSpy pressed(watcher.get(), &OutsideClickWatcher::pressed);

    click(server.display(), {"mousemove", "10", "10", "click", "1"});  // nobody listens yet
    watcher->hold();
    // A second hold without a release, so one release below must leave the watcher listening.
    watcher->hold();
    EXPECT_TRUE(watcher->isListening());
    // Presses arrive in order: when the right button's is counted, the wheel's step was not.
    click(server.display(), {"click", "4", "click", "3"});
    testsupport::spinUntil([&] { return pressed.count() >= 1; });
    EXPECT_EQ(pressed.count(), 1);

    watcher->release();
    EXPECT_TRUE(watcher->isListening()) << "one holder left";
    watcher->release();
    EXPECT_FALSE(watcher->isListening());
    click(server.display(), {"click", "1"});
    watcher->hold();
    click(server.display(), {"click", "2"});
    testsupport::spinUntil([&] { return pressed.count() >= 2; });
    // The total is one press from each held span: the right button's, then the middle button's.
    EXPECT_EQ(pressed.count(), 2) << "the click while nobody held it was never sent";
}

TEST(OutsideClickWatcher, NoDisplayNoWatcher) {
    EXPECT_EQ(OutsideClickWatcher::open(":4093"), nullptr);
}

}  // namespace
}  // namespace velmoran::platform
