// The notification centre against a stub notification server on a private session bus, with
// a real pending file and fake time.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <QUuid>
#include <thread>

#include "AwaitOnMainThread.h"
#include "CapturingLogSink.h"
#include "PrivateSessionBus.h"
#include "SpinUntil.h"
#include "StubNotificationServer.h"
#include "TestEvents.h"
#include "foundation/Scheduler.h"
#include "services/ReminderModel.h"
#include "services/SystemNotificationCenter.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using testsupport::awaitOnMainThread;
using testsupport::spinUntil;

const QTimeZone seoul("Asia/Seoul");
const QDateTime startTime(QDate(2026, 3, 9), QTime(8, 0), seoul);

// The fire time is passed on unchecked, so a test can hand in an invalid one or one that has
// passed.
ReminderRequest reminder(const QString& id, const QDateTime& fire, const QDateTime& eventStart) {
    return {QStringLiteral("velmoran.reminder.") + id,
            fire,
            QStringLiteral("회의"),
            QStringLiteral("10분 뒤에 시작해요"),
            true,
            id,
            eventStart};
}

// No server runs until a test calls startServer, so the centre can also be tried without one.
// Members are destroyed in reverse order and the centres are locals of the test body, so a centre
// goes before the file, the clock, the server and the bus it uses.
class SystemNotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.isValid()) << "no private dbus-daemon";
        ASSERT_TRUE(dir.isValid());
    }

    // A server on the bus, then a centre on another connection, as two programs would be.
    void startServer() { ASSERT_TRUE(server.registerOn(bus.connect())); }
    // Each call opens a new connection but shares the scheduler and the pending file, so a second
    // centre stands for the next process of the same program. The clock is the start time plus the
    // scheduler's time: advance(60s) runs timers and moves the clock to 08:01 together, and the
    // two can't drift apart.
    std::unique_ptr<SystemNotificationCenter> makeCentre() {
        return std::make_unique<SystemNotificationCenter>(SystemNotificationCenter::Environment{
            bus.connect(), scheduler,
            [this] { return startTime.addMSecs(scheduler.now().count()); },
            dir.filePath(QStringLiteral("state/pending-notifications.json")),
            QStringLiteral("Velmoran")});
    }
    QString pendingPath() const {
        return dir.filePath(QStringLiteral("state/pending-notifications.json"));
    }

    testsupport::PrivateSessionBus bus;
    testsupport::StubNotificationServer server;
    FakeScheduler scheduler;
    QTemporaryDir dir;
};

// The same centre answers restricted first and authorized once a server is there, so the answer
// has to be looked up each time. A cached one would keep reminders off when the server starts
// after the program.
TEST_F(SystemNotificationCenterTest, TheServerDecidesTheAuthorization) {
    auto centre = makeCentre();
    EXPECT_EQ(awaitOnMainThread(centre->authorizationStatus()),
              NotificationAuthorization::restricted);
    startServer();
    EXPECT_EQ(awaitOnMainThread(centre->authorizationStatus()),
              NotificationAuthorization::authorized);
    EXPECT_EQ(awaitOnMainThread(centre->requestAuthorization()),
              NotificationAuthorization::authorized);
}

// The middle request has an invalid fire date. It is logged once and skipped, while the ones
// before and after it are kept in order and the future still completes.
TEST_F(SystemNotificationCenterTest, AFailedRequestLeavesTheOthersPending) {
    const testsupport::ScopedLogCapture log;
    auto centre = makeCentre();
    const QDateTime event = startTime.addSecs(3600);
    awaitOnMainThread(centre->schedule({reminder("a", startTime.addSecs(60), event),
                                        reminder("b", QDateTime(), event),
                                        reminder("c", startTime.addSecs(120), event)}));
    const std::vector<ReminderRequest> pending = awaitOnMainThread(centre->pendingReminders());
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].eventID, QStringLiteral("a"));
    EXPECT_EQ(pending[1].eventID, QStringLiteral("c"));
    EXPECT_EQ(log.messages().filter(QStringLiteral("알림 예약 실패: ")).size(), 1);
}

TEST_F(SystemNotificationCenterTest, AnEmptyScheduleTouchesNothing) {
    auto centre = makeCentre();
    awaitOnMainThread(centre->schedule({}));
    // The file first appears with the first real entry, and no timer is left behind for an empty
    // list.
    EXPECT_FALSE(QFile::exists(pendingPath()));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

// The fire time is cut down, not rounded: 08:59:30.700 comes back as 08:59:30. The lost fraction
// stays below the full second at which reminderChanges would schedule the request again, so
// reading it back does not cause endless rescheduling.
TEST_F(SystemNotificationCenterTest, PendingFireDatesKeepWholeSeconds) {
    auto centre = makeCentre();
    const QDateTime fire(QDate(2026, 3, 9), QTime(8, 59, 30, 700), seoul);
    const QDateTime event(QDate(2026, 3, 9), QTime(9, 10, 0, 250), seoul);
    const ReminderRequest request = reminder("x", fire, event);
    awaitOnMainThread(centre->schedule({request}));
    const std::vector<ReminderRequest> pending = awaitOnMainThread(centre->pendingReminders());
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireDate, QDateTime(QDate(2026, 3, 9), QTime(8, 59, 30), seoul));
    EXPECT_EQ(pending[0].eventStart, event) << "the event's start keeps its fraction";
    ReminderRequest expected = request;
    // Only the fire time is replaced before comparing, so the equality shows that every other
    // field it covers came through the file unchanged.
    expected.fireDate = pending[0].fireDate;
    EXPECT_EQ(pending[0], expected);
}

TEST_F(SystemNotificationCenterTest, ForeignEntriesAreLeftOut) {
    // The file is written before any centre exists, so the test has to make the directory itself.
    QDir().mkpath(dir.filePath("state"));
    QFile file(pendingPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Holds both values an entry needs to lead back to its event. The entries below each lack one
    // thing: the common prefix, the event id, the event start, or only the title flag.
    const QJsonObject info{{"velmoranEventID", "e"}, {"velmoranEventStart", 1.78e9}};
    file.write(
        QJsonDocument(
            QJsonArray{
                QJsonObject{
                    {"identifier", "other.app.1"}, {"fireSeconds", 1.78e9}, {"userInfo", info}},
                QJsonObject{{"identifier", "velmoran.reminder.noid"},
                            {"fireSeconds", 1.78e9},
                            {"userInfo", QJsonObject{{"velmoranEventStart", 1.78e9}}}},
                QJsonObject{{"identifier", "velmoran.reminder.nostart"},
                            {"fireSeconds", 1.78e9},
                            {"userInfo", QJsonObject{{"velmoranEventID", "e"}}}},
                QJsonObject{{"identifier", "velmoran.reminder.notitleflag"},
                            {"fireSeconds", 1.78e9},
                            {"userInfo", info}},
            })
            .toJson());
    file.close();
    auto centre = makeCentre();
    const std::vector<ReminderRequest> pending = awaitOnMainThread(centre->pendingReminders());
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].identifier, QStringLiteral("velmoran.reminder.notitleflag"));
    // A missing title flag is not an error: the entry stays and counts as carrying no title.
    EXPECT_FALSE(pending[0].carriesEventTitle);
}

// Follows one reminder through its whole life: pending, shown when due, reported as delivered, no
// longer pending, and tapped.
TEST_F(SystemNotificationCenterTest, ADueRequestIsShownThenDeliveredAndAClickTaps) {
    startServer();
    auto centre = makeCentre();
    int delivered = 0;
    std::vector<ReminderTap> taps;
    centre->setOnDelivered([&] { ++delivered; });
    centre->setOnTap([&](const ReminderTap& tap) { taps.push_back(tap); });
    const QDateTime event = startTime.addSecs(600);
    awaitOnMainThread(centre->schedule({reminder("e1", startTime.addSecs(300), event)}));

    // The clock stops one second short of the due time and then lands exactly on it, which shows
    // that a reminder is neither early nor in need of a later tick.
    scheduler.advance(299s);
    EXPECT_TRUE(server.shown.empty()) << "not due yet";
    scheduler.advance(1s);
    // The server's answer comes back over the bus, so the delivery has to be awaited in the event
    // loop; fake time alone doesn't bring it.
    spinUntil([&] { return delivered == 1; });
    ASSERT_EQ(server.shown.size(), 1u);
    EXPECT_EQ(server.shown[0].summary, QStringLiteral("회의"));
    EXPECT_EQ(server.shown[0].body, QStringLiteral("10분 뒤에 시작해요"));
    // Servers that draw actions as buttons draw a button only for a labelled action.
    EXPECT_EQ(server.shown[0].actions, (QStringList{"default", "열기"}));
    EXPECT_EQ(server.shown[0].hints.value("sound-name"), QStringLiteral("message-new-instant"));
    EXPECT_TRUE(awaitOnMainThread(centre->pendingReminders()).empty()) << "no longer pending";

    server.click(server.shown[0].id);
    spinUntil([&] { return !taps.empty(); });
    // A tap carries the event's start as well as its id.
    EXPECT_EQ(taps[0], (ReminderTap{QStringLiteral("e1"), event}));

    server.click(server.shown[0].id + 100);  // another program's notification
    // The absence of a tap has no event to wait for, so the loop simply runs for 50 real
    // milliseconds to give a wrong one time to arrive.
    QEventLoop settle;
    QTimer::singleShot(50, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(taps.size(), 1u);
}

// A server that sends clicks only to the connection that showed the notification: after a
// restart the old process's reminders are closed and shown again by the new one, silently,
// and a click on them opens their event; one whose event has begun is closed and dropped.
TEST_F(SystemNotificationCenterTest, AReminderShownBeforeARestartOpensItsEventAfterIt) {
    // With this set, a click reaches the new process only if the new process showed the
    // notification itself, so merely remembering the old id would not be enough.
    server.toSenderOnly = true;
    startServer();
    const QDateTime event = startTime.addSecs(600);
    std::vector<uint> earlierIds;
    {
        // Held here instead of using makeCentre because the test needs the connection's name to
        // end it.
        QDBusConnection earlierBus = bus.connect();
        auto earlier =
            std::make_unique<SystemNotificationCenter>(SystemNotificationCenter::Environment{
                earlierBus, scheduler,
                [this] { return startTime.addMSecs(scheduler.now().count()); }, pendingPath(),
                QStringLiteral("Velmoran")});
        int delivered = 0;
        earlier->setOnDelivered([&] { ++delivered; });
        awaitOnMainThread(
            earlier->schedule({reminder("r1", startTime.addSecs(60), event),
                               reminder("begun", startTime.addSecs(60), startTime.addSecs(90))}));
        scheduler.advance(60s);
        spinUntil([&] { return delivered == 2; });
        ASSERT_EQ(server.shown.size(), 2u);
        earlierIds = {server.shown[0].id, server.shown[1].id};
        // A connection closes only when its last QDBusConnection copy is gone. The centre is
        // therefore destroyed before the name is dropped, and earlierBus, the copy held here, goes
        // at the end of the block.
        earlier.reset();
        QDBusConnection::disconnectFromBus(earlierBus.name());  // the process ended
    }
    scheduler.advance(60s);  // the second event has begun meanwhile

    auto centre = makeCentre();
    int delivered = 0;
    std::vector<ReminderTap> taps;
    // The callbacks are set before load, because load already shows notifications and a click may
    // follow.
    centre->setOnDelivered([&] { ++delivered; });
    centre->setOnTap([&](const ReminderTap& tap) { taps.push_back(tap); });
    const testsupport::ScopedLogCapture log;
    centre->load();
    spinUntil([&] { return server.shown.size() == 3u; });
    EXPECT_EQ(server.closed, earlierIds) << "both old ones leave the screen";
    const auto& again = server.shown[2];
    EXPECT_EQ(again.summary, QStringLiteral("회의"));
    EXPECT_EQ(again.actions, (QStringList{"default", "열기"}));
    EXPECT_EQ(again.hints.value("suppress-sound"), QVariant(true)) << "not a new reminder";
    // The sender is the new connection, which is what lets this server send the click to it.
    EXPECT_NE(again.sender, server.shown[0].sender);
    EXPECT_TRUE(log.messages().contains(
        QStringLiteral("reminder dropped at load id=velmoran.reminder.begun reason=eventPassed")));

    server.click(again.id);
    spinUntil([&] { return !taps.empty(); });
    EXPECT_EQ(taps[0], (ReminderTap{QStringLiteral("r1"), event}));
    // Delivery was reported by the earlier process; counting it again would announce one reminder
    // twice.
    EXPECT_EQ(delivered, 0) << "shown again, not delivered again";

    server.dismiss(again.id);
    // Closing the notification also deletes its entry. The other one was dropped at load, so the
    // file ends up empty, and a third start would show nothing.
    spinUntil([&] { return platform::PendingNotificationFile(pendingPath()).load().empty(); });
}

// The server ended with the session and another one runs now: the ids the old one gave are
// the new one's for other programs' notifications, so none is closed; the reminder whose
// event is still ahead is shown again.
TEST_F(SystemNotificationCenterTest, AnotherServersIdsAreNeverClosed) {
    const QDateTime event = startTime.addSecs(600);
    {
        // The first server gets its own connection so that the test can end it while the bus
        // itself lives on.
        QDBusConnection earlierServerBus = bus.connect();
        testsupport::StubNotificationServer earlierServer;
        ASSERT_TRUE(earlierServer.registerOn(earlierServerBus));
        auto earlier = makeCentre();
        int delivered = 0;
        earlier->setOnDelivered([&] { ++delivered; });
        awaitOnMainThread(earlier->schedule({reminder("r1", startTime.addSecs(60), event)}));
        scheduler.advance(60s);
        spinUntil([&] { return delivered == 1; });
        ASSERT_EQ(earlierServer.shown.size(), 1u);
        earlier.reset();
        QDBusConnection::disconnectFromBus(earlierServerBus.name());  // the server ended
    }
    startServer();
    auto centre = makeCentre();
    centre->load();
    spinUntil([&] { return server.shown.size() == 1u; });
    EXPECT_EQ(server.shown[0].summary, QStringLiteral("회의"));
    // Had the old id been closed blindly, it could have hit a notification the new server gave the
    // same number.
    EXPECT_EQ(server.closed, std::vector<uint>()) << "another program's notification closed";
    // The entry is written once the server's answer is back, after it has shown it.
    std::vector<platform::PendingNotification> entries;
    spinUntil([&] {
        entries = platform::PendingNotificationFile(pendingPath()).load();
        return entries.size() == 1u && entries[0].shownId.has_value();
    });
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].shownId, std::optional<quint32>(server.shown[0].id));
    // The new entry names its server too, so the next start can make the same distinction.
    EXPECT_FALSE(entries[0].shownBy.isEmpty());
}

// Servers that broadcast their clicks reach the new process as well: the old entry is no
// longer the one a click finds, the shown-again one is, until the server closes it.
TEST_F(SystemNotificationCenterTest, AClickAfterARestartTapsUntilTheServerClosesIt) {
    startServer();
    const QDateTime event = startTime.addSecs(600);
    {
        auto earlier = makeCentre();
        int delivered = 0;
        earlier->setOnDelivered([&] { ++delivered; });
        awaitOnMainThread(earlier->schedule({reminder("r1", startTime.addSecs(60), event),
                                             reminder("r2", startTime.addSecs(60), event)}));
        scheduler.advance(60s);
        spinUntil([&] { return delivered == 2; });
        ASSERT_EQ(server.shown.size(), 2u);
    }
    // The next process reads the same file; a new pending request keeps its own entry.
    auto centre = makeCentre();
    std::vector<ReminderTap> taps;
    centre->setOnTap([&](const ReminderTap& tap) { taps.push_back(tap); });
    centre->load();
    // This has the identifier of a reminder that is already on the screen. Replacing applies to
    // the pending copy only, so the file now holds a shown entry and a waiting one under one
    // identifier.
    awaitOnMainThread(centre->schedule({reminder("r1", startTime.addSecs(900), event)}));
    // Two from the earlier centre plus the same two shown again. The new pending request is not
    // among them, as it is due at 900 seconds.
    spinUntil([&] { return server.shown.size() == 4u; });
    EXPECT_EQ(awaitOnMainThread(centre->pendingReminders()).size(), 1u)
        << "shown ones wait no more";
    // Positions 0 and 1 are the old notifications, 2 and 3 their replacements in the same order:
    // r1, then r2.
    const uint shownId = server.shown[2].id;

    // The stale click goes first on purpose: a tap from it would arrive before the valid one and
    // make the count 2.
    server.click(server.shown[0].id);  // closed at the start: no longer ours
    server.click(shownId);
    spinUntil([&] { return !taps.empty(); });
    EXPECT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], (ReminderTap{QStringLiteral("r1"), event}));

    server.dismiss(shownId);
    // The entry has to be gone from the file before the next click, or that click could still find
    // it. The file is not empty then: r2 and the waiting r1 stay, hence the search by id.
    spinUntil([&] {
        return std::ranges::none_of(platform::PendingNotificationFile(pendingPath()).load(),
                                    [&](const auto& e) { return e.shownId == shownId; });
    });
    server.click(shownId);  // closed: no longer ours, whatever the server reuses it for
    // A valid click sent after the ignored one marks the end of the wait: if the second tap is
    // r2's, the closed id produced none.
    server.click(server.shown[3].id);
    spinUntil([&] { return taps.size() == 2; });
    EXPECT_EQ(taps[1], (ReminderTap{QStringLiteral("r2"), event}));
}

// A refusal still uses the request up. It leaves the pending list without counting as delivered,
// so a server that keeps refusing is not asked over and over.
TEST_F(SystemNotificationCenterTest, AServerThatRefusesIsLoggedAndNothingIsDelivered) {
    startServer();
    server.failNext = true;
    const testsupport::ScopedLogCapture log;
    auto centre = makeCentre();
    int delivered = 0;
    centre->setOnDelivered([&] { ++delivered; });
    awaitOnMainThread(
        centre->schedule({reminder("f", startTime.addSecs(5), startTime.addSecs(600))}));
    scheduler.advance(5s);
    // The failure line appears once the refusal has come back, so the checks below look at the
    // final state and not at one where the answer is still on its way.
    spinUntil([&] { return !log.messages().filter(QStringLiteral("알림 표시 실패: ")).isEmpty(); });
    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(awaitOnMainThread(centre->pendingReminders()).empty()) << "not retried";
}

TEST_F(SystemNotificationCenterTest, RemovedRequestsNeverFire) {
    startServer();
    auto centre = makeCentre();
    awaitOnMainThread(
        centre->schedule({reminder("r", startTime.addSecs(60), startTime.addSecs(600))}));
    // Removal goes by the full identifier with its prefix, not by the event id.
    awaitOnMainThread(centre->removePending({QStringLiteral("velmoran.reminder.r")}));
    scheduler.advance(120s);
    EXPECT_TRUE(server.shown.empty());
}

// Whether a missed reminder is still worth showing depends on the event, not on how late the
// reminder is: at 08:00 the one due at 07:59 for 08:10 is shown, the one due at 07:00 for 07:30 is
// dropped.
TEST_F(SystemNotificationCenterTest, AtLoadOverdueRequestsShowOnlyWhileTheEventIsAhead) {
    startServer();
    {
        // Fake time doesn't move in this block, so even the overdue requests stay in the file for
        // the next centre.
        auto earlier = makeCentre();
        awaitOnMainThread(earlier->schedule(
            {reminder("ahead", startTime.addSecs(-60), startTime.addSecs(600)),
             reminder("passed", startTime.addSecs(-3600), startTime.addSecs(-1800)),
             reminder("later", startTime.addSecs(60), startTime.addSecs(900))}));
    }
    const testsupport::ScopedLogCapture log;
    auto centre = makeCentre();
    int delivered = 0;
    centre->setOnDelivered([&] { ++delivered; });
    centre->load();
    // An overdue reminder was never shown before, so it does count as delivered, unlike one that
    // is shown again after a restart.
    spinUntil([&] { return delivered == 1; });
    ASSERT_EQ(server.shown.size(), 1u);
    EXPECT_TRUE(log.messages().contains(
        QStringLiteral("reminder dropped at load id=velmoran.reminder.passed reason=eventPassed")));
    const std::vector<ReminderRequest> pending = awaitOnMainThread(centre->pendingReminders());
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].eventID, QStringLiteral("later"));
}

// A server id past 32 bits in the pending file (written by hand, or by another program) is
// dropped with a line, not wrapped onto the id of another notification.
TEST_F(SystemNotificationCenterTest, AServerIdOutOfRangeIsDroppedAtLoad) {
    startServer();
    {
        auto earlier = makeCentre();
        awaitOnMainThread(earlier->schedule(
            {reminder("wrapped", startTime.addSecs(60), startTime.addSecs(600))}));
    }
    QFile file(pendingPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonArray entries = QJsonDocument::fromJson(file.readAll()).array();
    file.close();
    ASSERT_EQ(entries.size(), 1);
    QJsonObject entry = entries[0].toObject();
    // One id past the largest 32-bit value, 4294967295, would wrap to 0 and this one, 2^32 + 5, to
    // 5. A double holds it exactly, so the file really contains the number that is out of range.
    entry.insert(QStringLiteral("shownId"), 4294967301.0);  // 5 once wrapped
    entries[0] = entry;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(entries).toJson());
    file.close();

    const testsupport::ScopedLogCapture log;
    auto centre = makeCentre();
    centre->load();
    EXPECT_TRUE(log.messages().contains(QStringLiteral(
        "reminder shown id dropped at load id=velmoran.reminder.wrapped reason=idOutOfRange")));
    // Nothing is closed, neither under the large id nor under the one it would wrap to.
    EXPECT_EQ(server.closed, std::vector<uint>());
    const std::vector<ReminderRequest> pending = awaitOnMainThread(centre->pendingReminders());
    // With the id gone the entry counts as not yet shown, and so it waits for its time like any
    // other.
    ASSERT_EQ(pending.size(), 1u) << "the reminder itself stays";
    EXPECT_EQ(pending[0].eventID, QStringLiteral("wrapped"));
}

// The calls return futures at once, so the calling thread can end before the work is done. The
// listing is asked for second and must see the request scheduled just before it, so the order of
// calls survives the change of thread.
TEST_F(SystemNotificationCenterTest, OperationsFromAnotherThreadRunOnTheCentresThread) {
    auto centre = makeCentre();
    QFuture<void> scheduled;
    QFuture<std::vector<ReminderRequest>> listed;
    std::thread caller([&] {
        scheduled =
            centre->schedule({reminder("t", startTime.addSecs(60), startTime.addSecs(600))});
        listed = centre->pendingReminders();
    });
    // While the main thread blocks here it runs no events; awaiting afterwards lets the queued
    // work proceed. The join also makes it valid to read the two futures the other thread
    // assigned.
    caller.join();
    awaitOnMainThread(scheduled);
    EXPECT_EQ(awaitOnMainThread(listed).size(), 1u);
}

// Scheduling is an upsert by identifier, which is why reminderChanges can list a changed request
// under additions alone. Without it the reminder would fire twice, at 60 and at 90 seconds.
TEST_F(SystemNotificationCenterTest, ScheduledIdentifiersReplaceTheirPendingCopy) {
    auto centre = makeCentre();
    awaitOnMainThread(
        centre->schedule({reminder("s", startTime.addSecs(60), startTime.addSecs(600))}));
    awaitOnMainThread(
        centre->schedule({reminder("s", startTime.addSecs(90), startTime.addSecs(600))}));
    const std::vector<ReminderRequest> pending = awaitOnMainThread(centre->pendingReminders());
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireDate, startTime.addSecs(90));
}

// ---- The reminder model over the desktop ---------------------------------------------------

CalendarEvent titledEvent(const QString& id, const QString& title, qint64 secondsFromStart) {
    const QDateTime start = startTime.addSecs(secondsFromStart);
    return testsupport::makeEvent({.id = id,
                                   .title = title,
                                   .start = start,
                                   .end = start.addSecs(1800),
                                   .calendarID = QStringLiteral("work"),
                                   .itemID = id});
}

// Runs the planner, the reconciling and the centre together: the model reads events and
// preferences, plans, and brings the centre's pending requests in line with the plan.
TEST_F(SystemNotificationCenterTest, TheReminderModelPlansThroughTheDesktop) {
    startServer();
    auto centre = makeCentre();
    const auto now = [this] { return startTime.addMSecs(scheduler.now().count()); };

    // A random domain keeps these preferences apart from the user's and from other test runs; it
    // is removed at the end.
    const QString domain = QStringLiteral("test.reminders.") + QUuid::createUuid().toString();
    Preferences prefs(std::make_unique<platform::UserDefaults>(domain), domain);
    prefs.defaults().setBoolean(PreferenceKey::reminderEnabled, true);
    prefs.defaults().setBoolean(PreferenceKey::reminderShowTitle, false);
    std::vector<CalendarEvent> events{titledEvent("standup", QStringLiteral("스탠드업"), 1800),
                                      titledEvent("review", QStringLiteral("리뷰"), 7200)};
    std::vector<JournalLine> journal;
    ReminderModel model(
        *centre, prefs,
        [&](const DateInterval&) {
            // The lambda captures the vector by reference and shares its contents at each call, so
            // the deletion further down is visible to the next run without telling the model what
            // changed.
            return QtFuture::makeReadyFuture(ReminderModel::Events(shareEvents(events)));
        },
        [] { return QSet<QString>{}; },
        [&] {
            Calendar calendar;
            calendar.timeZone = seoul;
            // The context is built for each call, so a later run plans against the clock as it
            // stands then.
            return ReminderContext{calendar, now()};
        });
    model.setJournal([&](const JournalLine& line) { journal.push_back(line); });

    awaitOnMainThread(model.launch());
    EXPECT_EQ(model.authorization(), NotificationAuthorization::authorized);
    std::vector<ReminderRequest> pending = awaitOnMainThread(centre->pendingReminders());
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].identifier, QStringLiteral("velmoran.reminder.standup"));
    // No lead is set in the preferences, so the default of 10 minutes applies: 1800 - 600 = 1200
    // seconds. The review, at 7200, follows with 6600.
    EXPECT_EQ(pending[0].fireDate, startTime.addSecs(1200));
    EXPECT_EQ(pending[1].identifier, QStringLiteral("velmoran.reminder.review"));

    // The review is deleted: the next run removes its reminder and keeps the other.
    events.pop_back();
    awaitOnMainThread(model.reschedule(QStringLiteral("storeChanged")));
    pending = awaitOnMainThread(centre->pendingReminders());
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].identifier, QStringLiteral("velmoran.reminder.standup"));
    // Each of the two runs, the launch and the reschedule, wrote one line.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[1].value("count"), QStringLiteral("1"));

    // 20 minutes are the 1200 seconds at which the remaining reminder is due.
    scheduler.advance(20min);
    spinUntil([&] { return !server.shown.empty(); });
    ASSERT_EQ(server.shown.size(), 1u);
    // Titles are switched off, so the desktop gets only the lead, and the event's name never
    // reaches the notification server.
    EXPECT_EQ(server.shown[0].summary, QStringLiteral("일정 10분 전"));
    EXPECT_EQ(server.shown[0].body, QString());
    platform::UserDefaults::removeDomain(domain);
}

}  // namespace
}  // namespace velmoran
