// The reminder model over a recording notification centre, real preferences in a private
// configuration folder and a fetch the test answers; now is fixed at Monday 9 March 2026,
// 08:00 in Seoul.
#include <gtest/gtest.h>

#include <QPromise>
#include <QSignalSpy>
#include <QTimeZone>
#include <QUuid>
#include <memory>

#include "AwaitOnMainThread.h"
#include "RecordingNotificationCenter.h"
#include "SpinUntil.h"
#include "TestEvents.h"
#include "foundation/TimeStyle.h"
#include "services/ReminderModel.h"

namespace velmoran {
namespace {

using testsupport::awaitOnMainThread;
using testsupport::RecordingNotificationCenter;
using testsupport::spinUntil;
namespace Key = PreferenceKey;
using Auth = NotificationAuthorization;

const QTimeZone seoul("Asia/Seoul");
const QDateTime eight(QDate(2026, 3, 9), QTime(8, 0), seoul);

// The ID also serves as the item ID, under which overrides are stored, so each event is a series
// of its own unless a test changes itemID.
CalendarEvent timed(const QString& id, qint64 secondsFromNow) {
    return testsupport::makeEvent({.id = id,
                                   .title = QStringLiteral("회의"),
                                   .start = eight.addSecs(secondsFromNow),
                                   .calendarID = QStringLiteral("work"),
                                   .itemID = id});
}

// Holds the inputs a test can change and the logs it reads afterwards. The callbacks given to the
// model read these members when they are called, so a change made after make() still counts. The
// model is declared last and is therefore destroyed before the centre and the preferences it works
// with.
class ReminderModelTest : public ::testing::Test {
protected:
    // A new domain for each test keeps stored settings from leaking between tests, even when they
    // run at the same time.
    ReminderModelTest()
        : domain(QStringLiteral("test.reminders.") +
                 QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

    void SetUp() override {
        prefs =
            std::make_unique<Preferences>(std::make_unique<platform::UserDefaults>(domain), domain);
    }
    void TearDown() override {
        // The model goes before its settings are removed, since a live model could still write to
        // them.
        model.reset();
        platform::UserDefaults::removeDomain(domain);
    }

    // Builds a model over the current preferences. Settings it should start with have to be stored
    // before this call. A second call replaces the model, which leaves references from the first
    // one dangling.
    ReminderModel& make() {
        model = std::make_unique<ReminderModel>(
            center, *prefs,
            [this](const DateInterval& window) {
                // Logged before the branches, so that held and failing fetches are counted as
                // well.
                fetched.push_back(window);
                if (holdFetch) {
                    // The future stays unfinished until finishFetch answers it, which stops the
                    // run in the middle of its fetch.
                    heldFetch = std::make_shared<QPromise<ReminderModel::Events>>();
                    heldFetch->start();
                    return heldFetch->future();
                }
                if (fetchFails) {
                    // A failed read is a finished future that carries an error in place of the
                    // events, not a cancelled one.
                    return QtFuture::makeReadyFuture(ReminderModel::Events(
                        platform::StoreError{platform::posixErrorDomain, 13}));
                }
                return QtFuture::makeReadyFuture(ReminderModel::Events(shareEvents(events)));
            },
            [this] { return hidden; },
            [] {
                // The zone and the time are both fixed, so results depend neither on the machine's
                // clock nor on its zone.
                Calendar calendar;
                calendar.timeZone = seoul;
                return ReminderContext{calendar, eight};
            });
        model->setJournal([this](const JournalLine& line) { journal.push_back(line); });
        model->setSetAwaiting([this](bool on) { awaiting.push_back(on); });
        return *model;
    }

    // Answers the held fetch with the events as they are now; there must be one, or the null
    // promise is dereferenced. It is moved out first because finishing it can let the model start
    // another fetch, which stores a new promise in heldFetch. Clearing the member afterwards would
    // lose that one.
    void finishFetch() {
        auto promise = std::move(heldFetch);
        promise->addResult(ReminderModel::Events(shareEvents(events)));
        promise->finish();
    }

    // The journal lines with this "t".
    std::vector<JournalLine> lines(const char* t) const {
        std::vector<JournalLine> out;
        for (const JournalLine& line : journal) {
            if (line.value("t") == QLatin1String(t)) out.push_back(line);
        }
        return out;
    }

    QString domain;
    std::unique_ptr<Preferences> prefs;
    RecordingNotificationCenter center;
    std::vector<CalendarEvent> events;
    QSet<QString> hidden;
    bool fetchFails = false;
    bool holdFetch = false;
    // Null unless a fetch is waiting, so tests can wait for it to be set.
    std::shared_ptr<QPromise<ReminderModel::Events>> heldFetch;
    std::vector<DateInterval> fetched;
    std::vector<JournalLine> journal;
    std::vector<bool> awaiting;
    std::unique_ptr<ReminderModel> model;
};

// ---- Settings, overrides and permission -----------------------------------------------------

TEST_F(ReminderModelTest, StartsFromThePreferencesWithALeadOfTenBelowOne) {
    EXPECT_EQ(make().settings(), (ReminderSettings{false, 10, false, true})) << "absent keys";
    // A stored 0 is below the smallest lead of one minute and is read as the default of 10.
    prefs->defaults().setInteger(Key::reminderLead, 0);
    EXPECT_EQ(make().settings().leadMinutes, 10);
    prefs->defaults().setBoolean(Key::reminderEnabled, true);
    prefs->defaults().setInteger(Key::reminderLead, 25);
    prefs->defaults().setBoolean(Key::reminderSkipAlarms, false);
    prefs->defaults().setBoolean(Key::reminderShowTitle, false);
    // An override text is an on or off digit and a lead, or a lead alone: "1:30" means on with 30
    // minutes, and "45" sets the lead without a choice. "abc" fits neither form and is dropped
    // while its neighbours are kept.
    prefs->defaults().setDictionary(Key::reminderOverrides,
                                    {{"a", "1:30"}, {"b", "abc"}, {"c", "45"}});
    ReminderModel& m = make();
    EXPECT_EQ(m.settings(), (ReminderSettings{true, 25, false, false}));
    EXPECT_EQ(m.overrides(), (ReminderOverrides{{"a", {true, 30}}, {"c", {std::nullopt, 45}}}));
    EXPECT_EQ(m.authorization(), Auth::notDetermined);
}

TEST_F(ReminderModelTest, EnablingWhileDeniedChangesNothing) {
    center.status = Auth::denied;
    ReminderModel& m = make();
    awaitOnMainThread(m.setEnabled(true));
    EXPECT_FALSE(m.settings().enabled);
    // The key must be absent, not merely false: a refused change writes nothing.
    EXPECT_FALSE(prefs->defaults().object(Key::reminderEnabled).has_value());
    ASSERT_EQ(journal.size(), 1u);
    // "asked" is 0 because the denied status was only read; no prompt was shown.
    EXPECT_EQ(journal[0],
              (JournalLine{{"t", "reminder.permission"}, {"result", "denied"}, {"asked", "0"}}));
    EXPECT_EQ(m.generation(), 0) << "no re-plan";
    EXPECT_EQ(center.prompts, 0);
    EXPECT_EQ(m.authorization(), Auth::denied);
}

TEST_F(ReminderModelTest, EnablingWhileUndeterminedPromptsOnceThenRunsWithSettings) {
    center.status = Auth::notDetermined;
    // Keeps the prompt unanswered, so the model can be examined while it waits.
    center.holdPrompt = true;
    ReminderModel& m = make();
    QSignalSpy requesting(&m, &ReminderModel::isRequestingChanged);
    QFuture<void> enabling = m.setEnabled(true);
    // The prompt does not come up within the call itself, so the event loop has to run until the
    // model reports it.
    spinUntil([&] { return m.isRequesting(); });
    EXPECT_EQ(awaiting, std::vector<bool>{true});

    // A second request while the prompt is up gets false and changes nothing.
    EXPECT_FALSE(awaitOnMainThread(m.requestPermission()));
    // The refused call must not clear the flag, which belongs to the request still waiting.
    EXPECT_TRUE(m.isRequesting());

    center.answerPrompt();
    awaitOnMainThread(enabling);
    EXPECT_EQ(center.prompts, 1);
    EXPECT_EQ(awaiting, (std::vector<bool>{true, false}));
    // One change when the prompt went up and one when it was answered; the refused request added
    // none.
    EXPECT_EQ(requesting.count(), 2);
    EXPECT_FALSE(m.isRequesting());
    EXPECT_TRUE(m.settings().enabled);
    EXPECT_EQ(prefs->defaults().boolean(Key::reminderEnabled), true);
    // The order matters: the permission result comes first, then the stored setting, then the
    // re-plan that uses it. The count is 0 because this fixture has no events.
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(
        journal[0],
        (JournalLine{{"t", "reminder.permission"}, {"result", "authorized"}, {"asked", "1"}}));
    EXPECT_EQ(journal[1],
              (JournalLine{{"t", "settings.change"}, {"key", "reminderEnabled"}, {"value", "on"}}));
    EXPECT_EQ(journal[2],
              (JournalLine{{"t", "reminder.reschedule"}, {"count", "0"}, {"why", "settings"}}));
}

TEST_F(ReminderModelTest, SwitchingOffWhenOffDoesNothing) {
    ReminderModel& m = make();
    awaitOnMainThread(m.setEnabled(false));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(m.generation(), 0);
    // Not even the permission status is read when the value stays the same.
    EXPECT_TRUE(center.calls.isEmpty());
}

TEST_F(ReminderModelTest, LeadAndSwitchesAreStoredJournalledAndReplannedOnTheirOwn) {
    ReminderModel& m = make();
    // Leads below one minute are ignored, and so is the current value; neither reaches the
    // journal.
    m.setLeadMinutes(0);
    m.setLeadMinutes(-5);
    m.setLeadMinutes(10);  // unchanged
    EXPECT_TRUE(journal.empty());

    m.setLeadMinutes(15);
    m.setSkipCalendarAlarms(false);  // unchanged: off from the start
    m.setSkipCalendarAlarms(true);
    m.setShowTitle(false);
    m.setShowTitle(false);
    EXPECT_EQ(m.settings(), (ReminderSettings{false, 15, true, false}));
    EXPECT_EQ(prefs->defaults().integer(Key::reminderLead), 15);
    EXPECT_EQ(prefs->defaults().boolean(Key::reminderSkipAlarms), true);
    EXPECT_EQ(prefs->defaults().boolean(Key::reminderShowTitle), false);
    // Exactly three lines can be expected here because the setters store and journal at once,
    // while the re-plans report only after the event loop has run. The check therefore has to stay
    // ahead of the wait below.
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0],
              (JournalLine{{"t", "settings.change"}, {"key", "reminderLead"}, {"value", "15"}}));
    EXPECT_EQ(
        journal[1],
        (JournalLine{{"t", "settings.change"}, {"key", "reminderSkipAlarms"}, {"value", "on"}}));
    EXPECT_EQ(
        journal[2],
        (JournalLine{{"t", "settings.change"}, {"key", "reminderShowTitle"}, {"value", "off"}}));
    // Each re-plans in a task of its own, which nobody waits for.
    spinUntil([&] { return m.generation() == 3 && !lines("reminder.reschedule").empty(); });
    // The number of these lines is left open, since overlapping runs can merge into one; only
    // their reason is certain.
    for (const JournalLine& line : lines("reminder.reschedule")) {
        EXPECT_EQ(line.value("why"), QStringLiteral("settings"));
    }
}

TEST_F(ReminderModelTest, EventOverridesAreStoredAsTheirTexts) {
    ReminderModel& m = make();
    const CalendarEvent event = timed("e", 7200);
    // Switching off also records the lead in force, so the stored text is "0:10", with 0 for off
    // and the general 10 minutes.
    awaitOnMainThread(m.setOverride(event, false));
    EXPECT_EQ(m.override(event), (ReminderOverride{false, 10}));
    EXPECT_EQ(prefs->defaults().dictionary(Key::reminderOverrides), (QVariantMap{{"e", "0:10"}}));

    const CalendarEvent other = timed("o", 7200);
    awaitOnMainThread(m.setOverrideLead(other, 45));
    // The 0 changes neither the 45 nor the journal, which is why only two event lines are counted
    // below.
    awaitOnMainThread(m.setOverrideLead(other, 0));  // ignored
    EXPECT_EQ(m.override(other), (ReminderOverride{std::nullopt, 45}));
    EXPECT_EQ(prefs->defaults().dictionary(Key::reminderOverrides),
              (QVariantMap{{"e", "0:10"}, {"o", "45"}}));
    EXPECT_EQ(lines("reminder.event").size(), 2u);
    EXPECT_EQ(lines("reminder.event")[1],
              (JournalLine{{"t", "reminder.event"}, {"value", "lead"}, {"minutes", "45"}}));
    EXPECT_EQ(lines("reminder.reschedule").back().value("why"), QStringLiteral("event"));
    EXPECT_EQ(center.prompts, 0) << "switching off never asks";
}

TEST_F(ReminderModelTest, SwitchingAnEventOnNeedsPermission) {
    center.status = Auth::denied;
    ReminderModel& m = make();
    CalendarEvent first = timed("s-1", 7200);
    CalendarEvent second = timed("s-2", 90000);
    // Two occurrences with their own IDs share one item ID, as in a repeating event.
    first.itemID = second.itemID = QStringLiteral("series");
    first.hasAlarms = true;

    awaitOnMainThread(m.setOverride(first, true));
    // The refusal is reported through this flag, and the choice itself is not stored.
    EXPECT_TRUE(m.eventPermissionBlocked());
    EXPECT_EQ(m.override(first), std::nullopt);

    center.status = Auth::authorized;
    // Reading the new status clears the flag but does not carry out the earlier choice; the
    // override is still absent below.
    awaitOnMainThread(m.refreshAuthorization());
    EXPECT_FALSE(m.eventPermissionBlocked());
    EXPECT_EQ(m.authorization(), Auth::authorized);

    ASSERT_TRUE(prefs->defaults().object(Key::reminderOverrides) == std::nullopt);
    EXPECT_FALSE(m.isReminderOn(first)) << "reminders off";
    // Set on the second occurrence and read on the first: the key is the shared item ID.
    awaitOnMainThread(m.setOverride(second, true));
    EXPECT_TRUE(m.isReminderOn(first)) << "the series shares the override, alarm or not";
}

TEST_F(ReminderModelTest, ReminderOnFollowsTheGeneralRuleWithoutAnOwnChoice) {
    prefs->defaults().setBoolean(Key::reminderEnabled, true);
    ReminderModel& m = make();
    CalendarEvent alarmed = timed("a", 7200);
    alarmed.hasAlarms = true;
    // With skipping off, an event that has its own alarm is treated like the others. The switch
    // below takes only such events out, and isReminderOn shows it without waiting for the re-plan.
    EXPECT_TRUE(m.isReminderOn(alarmed)) << "nothing else shows an event's own alarm";
    EXPECT_TRUE(m.isReminderOn(timed("b", 7200)));
    m.setSkipCalendarAlarms(true);
    EXPECT_FALSE(m.isReminderOn(alarmed));
    EXPECT_TRUE(m.isReminderOn(timed("b", 7200)));
}

// ---- Re-planning ----------------------------------------------------------------------------

class ReminderRescheduleTest : public ReminderModelTest {
protected:
    void SetUp() override {
        // The base creates the preferences, so it has to run before they are written to.
        ReminderModelTest::SetUp();
        prefs->defaults().setBoolean(Key::reminderEnabled, true);
        // The events start at 09:00 and 10:00, so with the default lead of ten minutes they are
        // due at 08:50 and 09:50.
        events = {timed("a", 3600), timed("b", 7200)};
    }
    // Builds the request the model would plan for an event, with its fire time shifted by the
    // offset. An offset of 0 matches the plan exactly. Only "a" starts an hour from now; other IDs
    // get the start of "b".
    ReminderRequest pendingFor(const char* id, qint64 fireOffsetMilliseconds) {
        const CalendarEvent event =
            timed(QLatin1String(id), id == QLatin1String("a") ? 3600 : 7200);
        return {QStringLiteral("velmoran.reminder.") + QLatin1String(id),
                event.start.addSecs(-600).addMSecs(fireOffsetMilliseconds),
                QStringLiteral("회의"),
                formatClockTime(event.start, seoul, uses24HourClock()),
                true,
                event.id,
                event.start};
    }
};

TEST_F(ReminderRescheduleTest, PlansTheWindowAndAddsWhatIsMissing) {
    ReminderModel& m = make();
    awaitOnMainThread(m.launch());
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0].start, eight);
    // The window runs from now for 60 days: 9 March plus 60 days is 8 May at the same clock time.
    EXPECT_EQ(fetched[0].end, QDateTime(QDate(2026, 5, 8), QTime(8, 0), seoul));
    // The status is read before anything else, and the pending list only after the fetch. No
    // removal appears because nothing was out of date.
    EXPECT_EQ(center.calls, (QStringList{"status", "pending", "add"}));
    EXPECT_EQ(center.pendingIdentifiers(),
              (QStringList{"velmoran.reminder.a", "velmoran.reminder.b"}));
    EXPECT_EQ(lines("reminder.reschedule").back(),
              (JournalLine{{"t", "reminder.reschedule"}, {"count", "2"}, {"why", "launch"}}));
    EXPECT_EQ(m.authorization(), Auth::authorized) << "a run stores the status it reads";

    // Nothing changed: only the status and the pending list are read.
    center.calls.clear();
    awaitOnMainThread(m.reschedule(QStringLiteral("wake")));
    EXPECT_EQ(center.calls, (QStringList{"status", "pending"}));
    // The count is the size of the plan, not the number of requests added, which is none in this
    // run.
    EXPECT_EQ(lines("reminder.reschedule").back().value("count"), QStringLiteral("2"));
}

TEST_F(ReminderRescheduleTest, SixtyEventsScheduleTheFiftyEarliest) {
    events.clear();
    // The events are listed latest first, so the plan has to sort them before cutting at 50;
    // taking the first 50 as listed would drop e0 to e9.
    for (int i = 59; i >= 0; --i)
        events.push_back(timed(QStringLiteral("e%1").arg(i), 3600 + i * 60));
    ReminderModel& m = make();
    awaitOnMainThread(m.launch());
    ASSERT_EQ(center.pending.size(), 50u);
    EXPECT_EQ(center.pending.front().eventID, QStringLiteral("e0"));
    EXPECT_EQ(center.pending.back().eventID, QStringLiteral("e49"));
    EXPECT_EQ(lines("reminder.reschedule").back().value("count"), QStringLiteral("50"));
}

TEST_F(ReminderRescheduleTest, KeepsWhatIsWithinASecondAndLeavesForeignRequests) {
    ReminderRequest foreign = pendingFor("a", 0);
    foreign.identifier = QStringLiteral("other.app.1");
    // "a" is 500 ms off and is kept, while "b" is a full 1000 ms off and counts as changed. The
    // foreign request equals "a" except for its identifier, and "gone" has the model's prefix but
    // no event.
    center.pending = {pendingFor("a", 500), pendingFor("b", 1000), foreign, pendingFor("gone", 0)};
    center.pending.back().identifier = QStringLiteral("velmoran.reminder.gone");
    ReminderModel& m = make();
    awaitOnMainThread(m.reschedule(QStringLiteral("storeChanged")));
    ASSERT_EQ(center.removed.size(), 1u);
    // "b" is not removed first: it is added again under the same identifier. Only the reminder
    // without an event is taken out, and the prefix decides which requests belong to the model.
    EXPECT_EQ(center.removed[0], QStringList{"velmoran.reminder.gone"});
    ASSERT_EQ(center.added.size(), 1u);
    ASSERT_EQ(center.added[0].size(), 1u);
    EXPECT_EQ(center.added[0][0].identifier, QStringLiteral("velmoran.reminder.b"));
    EXPECT_TRUE(center.pendingIdentifiers().contains(QStringLiteral("other.app.1")));
}

TEST_F(ReminderRescheduleTest, RevokedPermissionRemovesEveryReminder) {
    ReminderModel& m = make();
    awaitOnMainThread(m.launch());
    center.pending.push_back(pendingFor("a", 0));
    center.pending.back().identifier = QStringLiteral("other.app.2");
    center.status = Auth::denied;
    center.calls.clear();
    awaitOnMainThread(m.reschedule(QStringLiteral("authorization")));
    // The removal needs the pending list to find the model's own requests, but no events, so the
    // fetch is skipped.
    EXPECT_EQ(center.calls, (QStringList{"status", "pending", "remove"}));
    EXPECT_EQ(center.pendingIdentifiers(), QStringList{"other.app.2"});
    EXPECT_EQ(
        lines("reminder.reschedule").back(),
        (JournalLine{{"t", "reminder.reschedule"}, {"count", "0"}, {"why", "authorization"}}));
    EXPECT_EQ(fetched.size(), 1u) << "no fetch without permission";
    EXPECT_EQ(m.authorization(), Auth::denied);
}

TEST_F(ReminderRescheduleTest, AFailedFetchChangesNothing) {
    center.pending = {pendingFor("a", 0)};
    fetchFails = true;
    ReminderModel& m = make();
    awaitOnMainThread(m.reschedule(QStringLiteral("dayChanged")));
    // The run ends before the pending list is read. Treating the failure as an empty calendar
    // would remove a reminder that is still due.
    EXPECT_EQ(center.calls, QStringList{"status"});
    EXPECT_EQ(center.pendingIdentifiers(), QStringList{"velmoran.reminder.a"});
    // A count of -1 sets a failed run apart from one that planned nothing, which reports 0.
    EXPECT_EQ(journal, (std::vector<JournalLine>{{{"t", "reminder.reschedule"},
                                                  {"count", "-1"},
                                                  {"why", "dayChanged"},
                                                  {"failed", "read"}}}));
}

TEST_F(ReminderRescheduleTest, OnlyAnEventSwitchedOnIsPlannedWhileRemindersAreOff) {
    prefs->defaults().setBoolean(Key::reminderEnabled, false);
    ReminderModel& m = make();
    awaitOnMainThread(m.launch());
    EXPECT_TRUE(fetched.empty()) << "nothing to plan";
    // The awaited call includes the re-plan, so the centre can be checked right after it. Only the
    // event with its own choice is planned; "a" still follows the general switch, which is off.
    awaitOnMainThread(m.setOverride(events[1], true));
    EXPECT_EQ(center.pendingIdentifiers(), QStringList{"velmoran.reminder.b"});
}

TEST_F(ReminderRescheduleTest, ABurstDuringAFetchGivesOneJournalledRun) {
    holdFetch = true;
    ReminderModel& m = make();
    QFuture<void> first = m.reschedule(QStringLiteral("launch"));
    spinUntil([&] { return heldFetch != nullptr; });
    // The first run is stopped in its fetch while three more requests arrive. Each newer request
    // replaces the one before it, so only the last should reach the journal.
    QFuture<void> second = m.reschedule(QStringLiteral("storeChanged"));
    QFuture<void> third = m.reschedule(QStringLiteral("wake"));
    QFuture<void> fourth = m.reschedule(QStringLiteral("timeZone"));
    finishFetch();
    // The last run fetches again; answer it.
    spinUntil([&] { return fetched.size() == 2 && heldFetch != nullptr; });
    finishFetch();
    // Replaced requests have to finish their futures too, or these waits would not end.
    awaitOnMainThread(first);
    awaitOnMainThread(second);
    awaitOnMainThread(third);
    awaitOnMainThread(fourth);
    EXPECT_EQ(fetched.size(), 2u);
    ASSERT_EQ(lines("reminder.reschedule").size(), 1u);
    EXPECT_EQ(lines("reminder.reschedule")[0].value("why"), QStringLiteral("timeZone"));
    // The first run read the status and gave up after its fetch; the last one read it again and
    // went through to the end. The two requests between them did not get as far as the status.
    EXPECT_EQ(center.calls, (QStringList{"status", "status", "pending", "add"}));
}

TEST_F(ReminderRescheduleTest, ARunCutShortDoesNotHoldUpTheNextOne) {
    // The first run loses its answer while it waits for the pending list, after its fetch has
    // succeeded.
    center.cancelNextPendingList = true;
    ReminderModel& m = make();
    QFuture<void> cut = m.reschedule(QStringLiteral("launch"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(lines("reminder.reschedule").empty());
    // This wait would not end if the new run needed the interrupted one to complete normally.
    awaitOnMainThread(m.reschedule(QStringLiteral("wake")));
    EXPECT_EQ(lines("reminder.reschedule").size(), 1u);
    EXPECT_EQ(center.pending.size(), 2u);
    EXPECT_TRUE(cut.isFinished());
}

TEST_F(ReminderRescheduleTest, AModelGoneDuringAFetchLeavesThePendingListAlone) {
    holdFetch = true;
    make().launch();
    spinUntil([&] { return heldFetch != nullptr; });
    // The model is destroyed with its fetch still open. The fixture holds the promise, so the
    // answer arrives when there is no model left to use it.
    model.reset();
    finishFetch();
    // Lets any queued continuation run before the checks, so that late work would show up in them.
    QCoreApplication::processEvents();
    // The one call comes from before the fetch; the late answer leads to no further call and no
    // journal line.
    EXPECT_EQ(center.calls, QStringList{"status"});
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace velmoran
