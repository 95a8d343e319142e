/*
 * Drives SystemEvents through its two inputs, signals on a private session bus and changes to a
 * localtime file in a test folder, and counts the signals it emits. Bus delivery and file notices
 * are asynchronous, so each test first sets up its spies, then causes the change and spins the
 * event loop until the count is reached.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "FakeSystemServices.h"
#include "PrivateSessionBus.h"
#include "SpinUntil.h"
#include "systemevents/SystemEvents.h"

namespace velmoran::platform {
namespace {

// The order of the members matters: services connects through bus while being constructed, so bus
// has to be declared before it.
class SystemEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.isValid());
        ASSERT_TRUE(services.isRegistered());
        ASSERT_TRUE(file.isCreated());
    }
    QString localtime() const { return file.path(); }

    testsupport::LocaltimeFile file;
    testsupport::PrivateSessionBus bus;
    testsupport::FakeSystemServices services{bus.connect()};
};

TEST_F(SystemEventsTest, WakeIsTheEndOfASleep) {
    SystemEvents events(bus.connect(), localtime());
    EXPECT_TRUE(events.listensOnBus());
    QSignalSpy woke(&events, &SystemEvents::woke);
    services.prepareForSleep(true);
    services.prepareForSleep(false);
    testsupport::spinUntil([&] { return woke.count() == 1; });
    // One more round of events gives a surplus wake, from the signal with true, the chance to show
    // up before the exact count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(woke.count(), 1) << "going to sleep is no wake";
}

TEST_F(SystemEventsTest, OnlyATimezonePropertyChangesTheZone) {
    SystemEvents events(bus.connect(), localtime());
    QSignalSpy zone(&events, &SystemEvents::timeZoneChanged);
    services.timePropertiesChanged({{QStringLiteral("NTP"), true}});
    services.timePropertiesChanged({{QStringLiteral("Timezone"), QStringLiteral("Asia/Seoul")}});
    // Here Timezone is only named in the second list, without a value, and still counts. Of the
    // three changes the NTP one does not, which makes two.
    services.timePropertiesChanged({}, {QStringLiteral("Timezone")});
    testsupport::spinUntil([&] { return zone.count() == 2; });
}

TEST_F(SystemEventsTest, SignalsFromAnotherSenderAreIgnored) {
    SystemEvents events(bus.connect(), localtime());
    QSignalSpy woke(&events, &SystemEvents::woke);
    QDBusConnection stranger = bus.connect();
    QDBusMessage signal = QDBusMessage::createSignal(
        SystemEvents::loginPath, SystemEvents::loginInterface, QStringLiteral("PrepareForSleep"));
    // Path, interface, name and argument match a real wake, so only the sender can tell the two
    // apart. The stranger's signal goes out first; a listener that accepted it would end at two.
    signal << false;
    stranger.send(signal);
    services.prepareForSleep(false);
    testsupport::spinUntil([&] { return woke.count() >= 1; });
    QCoreApplication::processEvents();
    EXPECT_EQ(woke.count(), 1);
}

TEST_F(SystemEventsTest, ATouchedLocaltimeFileChangesTheZone) {
    // A connection name that was never opened gives a disconnected bus, which leaves the file as
    // the only source of zone changes.
    SystemEvents events(QDBusConnection(QStringLiteral("no bus")), localtime());
    EXPECT_FALSE(events.listensOnBus());
    QSignalSpy zone(&events, &SystemEvents::timeZoneChanged);
    QFile other(file.folder() + QStringLiteral("/neighbour"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    ASSERT_TRUE(file.touch());
    testsupport::spinUntil([&] { return zone.count() == 1; });
    // Replaced by another file, as the system does when the zone is set.
    QFile replacement(file.folder() + QStringLiteral("/localtime.new"));
    ASSERT_TRUE(replacement.open(QIODevice::WriteOnly));
    replacement.write("TZif2 longer");
    replacement.close();
    // QFile::rename does not overwrite an existing file, so the old one goes first. Removal and
    // rename may be noticed separately, hence the wait for at least two.
    ASSERT_TRUE(QFile::remove(localtime()));
    ASSERT_TRUE(QFile::rename(replacement.fileName(), localtime()));
    testsupport::spinUntil([&] { return zone.count() >= 2; });
}

}  // namespace
}  // namespace velmoran::platform
