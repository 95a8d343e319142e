/*
 * Checks how the schedule model takes in the result of a load: which load may apply, what a
 * failure or a refusal leaves behind, how hidden calendars filter the events, and when signals
 * fire. Most tests run on a fixture whose fake store holds each load open until the test supplies
 * the calendars and then the events, so loads can overlap or be cancelled midway. The last tests
 * put a real folder store under the model and follow changes on disk through its watch. In both
 * kinds the caller raises the loading flag and numbers the load, and the model applies the result.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTimeZone>
#include <atomic>
#include <map>

#include "AwaitOnMainThread.h"
#include "CalendarFolderFixture.h"
#include "CapturingLogSink.h"
#include "FakeCalendarStore.h"
#include "RunLoopUntil.h"
#include "TestEvents.h"
#include "TestInstants.h"
#include "calendar/IcsCalendarStore.h"
#include "calendar/ScheduleModel.h"

namespace velmoran {
namespace {

using testsupport::awaitOnMainThread;
using testsupport::CalendarFolderFixture;
using testsupport::FakeCalendarStore;
using testsupport::ScopedLogCapture;
using testsupport::utc;

// The two months differ so that the interval in the model tells which of two overlapping loads was
// applied.
const DateInterval march{utc("2026-03-01T00:00:00Z"), utc("2026-04-01T00:00:00Z")};
const DateInterval april{utc("2026-04-01T00:00:00Z"), utc("2026-05-01T00:00:00Z")};

// Equal arguments give equal values, so tests can rebuild an expected calendar instead of keeping
// the one they passed in. The title follows from the identifier: "home" becomes "제목 home".
CalendarInfo calendar(const char* id, bool isDefault = false, bool readOnly = false) {
    return testsupport::makeCalendar({.id = QString::fromLatin1(id),
                                      .title = QStringLiteral("제목 ") + QString::fromLatin1(id),
                                      .color = {0.2, 0.4, 0.8},
                                      .isDefault = isDefault,
                                      .readOnly = readOnly});
}

// Repeating the arguments gives an equal event, which the tests of equal loads depend on.
CalendarEvent event(const char* calendarID, const char* title) {
    return testsupport::sampleEvent(calendarID, title);
}

// Keeps the order of the events, so a comparison of titles checks the order as well.
std::vector<QString> titles(const std::vector<CalendarEvent>& events) {
    std::vector<QString> out;
    for (const CalendarEvent& e : events) out.push_back(e.title);
    return out;
}

// Plays the part of the model's owner. The store is declared before the model because the model is
// built on it and must be destroyed first. Results passed to the load's callback collect in the
// list, so its size shows how many loads were reported.
class ScheduleModelTest : public ::testing::Test {
protected:
    // What the owner does for every load: cancel, mark, count, start, keep.
    ScheduleModel::LoadTask start(const DateInterval& interval = march,
                                  const QString& reason = QStringLiteral("test")) {
        // Runs before the new number is drawn, so the earlier load is cancelled when its successor
        // starts. On the very first load there is nothing to cancel.
        model.cancelLoadTask();
        model.setIsLoading(true);
        // Numbers begin at 1 and later show up in appliedLoad, which is how the tests name the
        // load that won.
        const qint64 number = model.countStartedLoad();
        ScheduleModel::LoadTask task =
            model.load(reason, interval, QStringLiteral("2026-03"), number,
                       [this](const EventReader::Result& result) { completed.push_back(result); });
        // Without this the next cancelLoadTask would have no task to reach.
        model.setLoadTask(task);
        return task;
    }

    // Both answers go in before the wait, since the wait returns only when the load has finished,
    // and the load needs both.
    void loadAndApply(std::vector<CalendarInfo> calendars, std::vector<CalendarEvent> events) {
        const auto task = start();
        store.answerCalendars(std::move(calendars));
        store.answerEvents(std::move(events));
        awaitOnMainThread(task.finished);
    }

    // The calendars are read successfully, as an empty list, and only the events fail. The load
    // still counts as failed, and that empty list must not replace the calendars held from before.
    void loadFailing() {
        const auto task = start();
        store.answerCalendars(std::vector<CalendarInfo>{});
        store.answerEvents(platform::StoreError{QStringLiteral("POSIX"), 13});
        awaitOnMainThread(task.finished);
    }

    FakeCalendarStore store;
    ScheduleModel model{store};
    std::vector<EventReader::Result> completed;
};

TEST_F(ScheduleModelTest, StartsEmpty) {
    // No interval at all means that nothing is loaded; a failed or refused load brings the model
    // back to this state.
    EXPECT_EQ(model.interval(), std::nullopt);
    EXPECT_TRUE(model.events().empty());
    EXPECT_TRUE(model.calendars().empty());
    EXPECT_TRUE(model.palettes().empty());
    EXPECT_FALSE(model.loadFailed());
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(model.startedLoads(), 0);
    EXPECT_EQ(model.appliedLoad(), 0);
    EXPECT_EQ(model.reader().generation(), 0);
    EXPECT_EQ(model.reader().lastAuthorization(), std::nullopt);
}

// The store's answer reaches the schedule as the vector the store made, through every step
// between, with nothing copied on the way.
TEST_F(ScheduleModelTest, HoldsTheVectorTheStoreAnswered) {
    // The test keeps its own handle, so that it can later ask whether the model holds this very
    // vector.
    const SharedEvents answered = shareEvents({event("work", "review"), event("home", "dinner")});
    const auto task = start();
    store.answerCalendars(std::vector{calendar("work"), calendar("home")});
    store.answerSharedEvents(answered);
    awaitOnMainThread(task.finished);
    EXPECT_EQ(model.sharedEvents(), answered);
    // Addresses are compared, not contents: a copy with equal events would fail here.
    EXPECT_EQ(&model.loadedEvents(), answered.get());
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(std::get<EventReader::Loaded>(completed.front()).events, answered);
}

TEST_F(ScheduleModelTest, AppliesALoadAndLogsIt) {
    // Opened before the load starts, or the line that marks its beginning would be missed.
    ScopedLogCapture capture;
    loadAndApply({calendar("work", true), calendar("home")},
                 {event("work", "review"), event("home", "dinner"), event("home", "gym")});
    EXPECT_EQ(model.interval(), march);
    // The events stay in the order in which the store gave them.
    EXPECT_EQ(titles(model.events()), (std::vector<QString>{"review", "dinner", "gym"}));
    EXPECT_EQ(model.calendars(), (std::vector{calendar("work", true), calendar("home")}));
    EXPECT_EQ(model.palettes().size(), 2u);
    EXPECT_TRUE(model.palette(QStringLiteral("home")));
    // An unknown identifier gives no palette and, below, an empty title; neither is an error.
    EXPECT_FALSE(model.palette(QStringLiteral("nowhere")));
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(model.appliedLoad(), 1);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(model.calendarTitle(QStringLiteral("home")), QStringLiteral("제목 home"));
    EXPECT_EQ(model.calendarTitle(QStringLiteral("nowhere")), QString());
    // The load's interval closes before the result is applied.
    const QStringList lines = capture.messages();
    const qsizetype begun = lines.indexOf(QStringLiteral("signpost begin load reason=test"));
    const qsizetype ended = lines.indexOf(QStringLiteral("signpost end load reason=test"));
    const qsizetype loaded =
        lines.indexOf(QStringLiteral("loaded range=2026-03 events=3 calendars=2 reason=test"));
    // A missing line has index -1. Once the first is known to be found, the two comparisons after
    // it also prove that the others are there.
    EXPECT_GE(begun, 0) << lines.join(u'\n').toStdString();
    EXPECT_GT(ended, begun);
    EXPECT_GT(loaded, ended);
}

TEST_F(ScheduleModelTest, OfOverlappingLoadsOnlyTheLatestApplies) {
    ScopedLogCapture capture;
    // Attached before both loads, so a brief showing of the stale events would be counted too.
    QSignalSpy eventsSpy(&model, &ScheduleModel::eventsChanged);
    const auto first = start(march, QStringLiteral("first"));
    // Starting this one cancels the first and takes number 2, while the first still waits for its
    // answers.
    const auto second = start(april, QStringLiteral("second"));
    // The first load's reads finish first, yet it was overtaken.
    store.answerCalendars(std::vector{calendar("old")});
    store.answerEvents(std::vector{event("old", "stale")});
    // An overtaken load still finishes its task; otherwise this wait would not return.
    awaitOnMainThread(first.finished);
    EXPECT_TRUE(model.events().empty());
    // The flag belongs to the second load, which is still running. The first one must not lower it
    // on its way out.
    EXPECT_TRUE(model.isLoading());
    EXPECT_EQ(model.appliedLoad(), 0);
    EXPECT_TRUE(completed.empty());

    store.answerCalendars(std::vector{calendar("new")});
    store.answerEvents(std::vector{event("new", "fresh")});
    awaitOnMainThread(second.finished);
    EXPECT_EQ(model.interval(), april);
    EXPECT_EQ(titles(model.events()), std::vector<QString>{"fresh"});
    // The number of the load that was applied, not a count of applied loads: one was applied, and
    // its number is 2.
    EXPECT_EQ(model.appliedLoad(), 2);
    EXPECT_EQ(model.startedLoads(), 2);
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(eventsSpy.count(), 1);
    // The overtaken load's interval ends too.
    EXPECT_TRUE(capture.messages().contains(QStringLiteral("signpost end load reason=first")));
}

// No newer load follows here, so the load still carries the latest number. The cancellation alone
// has to keep its result out, even though both answers arrive.
TEST_F(ScheduleModelTest, ACancelledLoadChangesNothing) {
    const auto task = start();
    model.cancelLoadTask();
    store.answerCalendars(std::vector{calendar("work")});
    store.answerEvents(std::vector{event("work", "review")});
    awaitOnMainThread(task.finished);
    EXPECT_TRUE(model.calendars().empty());
    EXPECT_EQ(model.appliedLoad(), 0);
    EXPECT_TRUE(completed.empty());
}

TEST_F(ScheduleModelTest, HidingAndShowingACalendarRefiltersWithoutAReload) {
    loadAndApply({calendar("work"), calendar("home")},
                 {event("work", "review"), event("home", "dinner"), event("work", "retro")});
    QSignalSpy eventsSpy(&model, &ScheduleModel::eventsChanged);
    model.setHiddenCalendarIDs({QStringLiteral("work")});
    model.applyFilters();
    EXPECT_EQ(titles(model.events()), std::vector<QString>{"dinner"});
    // The hidden calendar's events stay among the loaded ones, which is why showing it again needs
    // no reading.
    EXPECT_EQ(model.loadedEvents().size(), 3u);

    model.setHiddenCalendarIDs({});
    model.applyFilters();
    EXPECT_EQ(titles(model.events()), (std::vector<QString>{"review", "dinner", "retro"}));
    // One signal for hiding and one for showing.
    EXPECT_EQ(eventsSpy.count(), 2);
    // Still the single call of the first load, for the calendars and for the events alike.
    EXPECT_EQ(store.calendarCalls(), 1);
    EXPECT_EQ(store.eventCalls(), 1);
}

TEST_F(ScheduleModelTest, TheShownEventsAreTheLoadedOnesUntilACalendarIsHidden) {
    loadAndApply({calendar("work"), calendar("home")},
                 {event("work", "review"), event("home", "dinner")});
    // A second handle on the loaded vector, used below to see that neither an equal load nor a
    // filter replaces or changes it.
    const SharedEvents loaded = model.sharedEvents();
    // With nothing hidden both getters return the same object, so no filtered copy is made.
    EXPECT_EQ(&model.events(), &model.loadedEvents());
    // An equal load keeps the vector the readers hold.
    loadAndApply({calendar("work"), calendar("home")},
                 {event("work", "review"), event("home", "dinner")});
    // The second load brought a new vector with equal events. The old one stays, so handles taken
    // earlier still match the model.
    EXPECT_EQ(model.sharedEvents(), loaded);
    EXPECT_EQ(&model.events(), &model.loadedEvents());

    model.setHiddenCalendarIDs({QStringLiteral("home")});
    model.applyFilters();
    // Filtering builds a separate vector, because others may be holding the loaded one.
    EXPECT_NE(&model.events(), &model.loadedEvents());
    EXPECT_EQ(titles(*loaded), (std::vector<QString>{"review", "dinner"}));  // not changed
    model.setHiddenCalendarIDs({});
    model.applyFilters();
    // When nothing is hidden any more, the filtered copy is given up and the loaded vector is
    // shown again.
    EXPECT_EQ(&model.events(), &model.loadedEvents());
}

TEST_F(ScheduleModelTest, HiddenCalendarsStayHiddenInTheNextLoad) {
    // The identifier is set before any calendar is known; the filter takes effect when the load is
    // applied, without a call to applyFilters.
    model.setHiddenCalendarIDs({QStringLiteral("home")});
    loadAndApply({calendar("work"), calendar("home")},
                 {event("work", "review"), event("home", "dinner")});
    EXPECT_EQ(titles(model.events()), std::vector<QString>{"review"});
}

// Events and interval are emptied, while calendars, palettes and titles outlive the failure. The
// flag is what distinguishes this from a month without events.
TEST_F(ScheduleModelTest, AFailedLoadKeepsThePreviousCalendarsAndRaisesTheFlag) {
    loadAndApply({calendar("work")}, {event("work", "review")});
    ScopedLogCapture capture;
    QSignalSpy failedSpy(&model, &ScheduleModel::loadFailedChanged);
    loadFailing();
    EXPECT_TRUE(model.loadFailed());
    EXPECT_EQ(failedSpy.count(), 1);
    EXPECT_EQ(model.interval(), std::nullopt);
    EXPECT_TRUE(model.events().empty());
    EXPECT_TRUE(model.loadedEvents().empty());
    EXPECT_EQ(model.calendars(), std::vector{calendar("work")});
    // The list as the store gave it survives too, not only the one prepared for display.
    EXPECT_EQ(model.loadedCalendars(), std::vector{calendar("work")});
    EXPECT_TRUE(model.palette(QStringLiteral("work")));
    EXPECT_EQ(model.calendarTitle(QStringLiteral("work")), QStringLiteral("제목 work"));
    EXPECT_TRUE(capture.messages().contains(QStringLiteral("일정 읽기 실패: POSIX 13")));
    // The callback hears of failures as well: one result for the good load, one for the failed
    // one.
    ASSERT_EQ(completed.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<EventReader::Failed>(completed.back()));

    // The next good load lowers the flag again.
    loadAndApply({calendar("work")}, {});
    EXPECT_FALSE(model.loadFailed());
}

TEST_F(ScheduleModelTest, ARefusedAuthorizationEmptiesTheModelWithoutFailing) {
    loadAndApply({calendar("work")}, {event("work", "review")});
    store.setCurrentAuthorization(CalendarAuthorization::denied);
    QSignalSpy palettesSpy(&model, &ScheduleModel::palettesChanged);
    // No answers are supplied: with access denied the load finishes without them.
    awaitOnMainThread(start().finished);
    EXPECT_EQ(model.interval(), std::nullopt);
    EXPECT_TRUE(model.events().empty());
    // Unlike after a failure, the calendars go as well, and their palettes with them.
    EXPECT_TRUE(model.calendars().empty());
    EXPECT_TRUE(model.loadedCalendars().empty());
    EXPECT_TRUE(model.palettes().empty());
    EXPECT_EQ(palettesSpy.count(), 1);
    EXPECT_FALSE(model.loadFailed());
    // A refusal counts as an applied result, so the number moves on to 2.
    EXPECT_EQ(model.appliedLoad(), 2);
}

// The preferred calendar takes the default mark from the system's in the shown list, so two marks
// never stand side by side. The loaded list keeps the system's own marks, and
// systemDefaultCalendar still answers "work".
TEST_F(ScheduleModelTest, AWritablePreferredCalendarCarriesTheOnlyDefaultMark) {
    model.setPreferredDefaultID(QStringLiteral("home"));
    loadAndApply({calendar("work", true), calendar("home")}, {});
    EXPECT_EQ(model.calendars(), (std::vector{calendar("work"), calendar("home", true)}));
    EXPECT_EQ(model.loadedCalendars(), (std::vector{calendar("work", true), calendar("home")}));
    EXPECT_EQ(model.systemDefaultCalendar(), calendar("work", true));
}

// The marked calendar cannot be written to. The writable "home" is not put in its place, because
// it does not carry the mark.
TEST_F(ScheduleModelTest, SystemDefaultCalendarSkipsReadOnlyCalendars) {
    loadAndApply({calendar("holidays", true, true), calendar("home")}, {});
    EXPECT_EQ(model.systemDefaultCalendar(), std::nullopt);
}

TEST_F(ScheduleModelTest, AMissingOrReadOnlyPreferredCalendarIsReportedOncePerLoad) {
    int missing = 0;
    // Set before the first load, so the count covers the three loads that follow.
    model.setOnPreferredDefaultMissing([&] { ++missing; });
    model.setPreferredDefaultID(QStringLiteral("home"));
    loadAndApply({calendar("work", true), calendar("home")}, {});
    EXPECT_EQ(missing, 0);

    // The calendar was removed: the system's mark stays, and the owner is told.
    loadAndApply({calendar("work", true)}, {});
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(model.calendars(), std::vector{calendar("work", true)});

    loadAndApply({calendar("work", true), calendar("home", false, true)}, {});
    // The calendar is back but read-only, which is reported just like a missing one. The mark
    // stays with "work".
    EXPECT_EQ(missing, 2);
    EXPECT_EQ(model.calendars(),
              (std::vector{calendar("work", true), calendar("home", false, true)}));
}

// Covers a failure before any calendar was known and one after a good load. In neither case does
// the missing identifier show that the calendar was removed.
TEST_F(ScheduleModelTest, AFailedLoadNeverReportsThePreferredCalendarMissing) {
    int missing = 0;
    model.setOnPreferredDefaultMissing([&] { ++missing; });
    model.setPreferredDefaultID(QStringLiteral("home"));
    loadFailing();
    loadAndApply({calendar("work"), calendar("home")}, {});
    loadFailing();
    EXPECT_EQ(missing, 0);
    // The preferred calendar's mark also outlasts the second failure.
    EXPECT_EQ(model.calendars(), (std::vector{calendar("work"), calendar("home", true)}));
}

// This load succeeds, so the rule for failed loads does not cover it: an empty list needs its own
// exception from the report.
TEST_F(ScheduleModelTest, AnEmptyCalendarListDoesNotReportThePreferredCalendarMissing) {
    int missing = 0;
    model.setOnPreferredDefaultMissing([&] { ++missing; });
    model.setPreferredDefaultID(QStringLiteral("home"));
    loadAndApply({}, {});
    EXPECT_EQ(missing, 0);
}

TEST_F(ScheduleModelTest, EqualValuesDoNotNotifyButPalettesAlwaysDo) {
    // The spies come after this load, so they see only what the equal one below sends out.
    loadAndApply({calendar("work")}, {event("work", "review")});
    QSignalSpy eventsSpy(&model, &ScheduleModel::eventsChanged);
    QSignalSpy calendarsSpy(&model, &ScheduleModel::calendarsChanged);
    QSignalSpy intervalSpy(&model, &ScheduleModel::intervalChanged);
    QSignalSpy palettesSpy(&model, &ScheduleModel::palettesChanged);
    loadAndApply({calendar("work")}, {event("work", "review")});
    EXPECT_EQ(eventsSpy.count(), 0);
    EXPECT_EQ(calendarsSpy.count(), 0);
    EXPECT_EQ(intervalSpy.count(), 0);
    EXPECT_EQ(palettesSpy.count(), 1);
    // Handing the model its own map back still sends the signal; the setter does not leave out
    // equal values as the other properties do.
    model.setPalettes(model.palettes());
    EXPECT_EQ(palettesSpy.count(), 2);
    // Readers that go through the meta-object see the same map.
    EXPECT_EQ(model.property("palettes").value<ScheduleModel::Palettes>().size(), 1u);

    QSignalSpy hiddenSpy(&model, &ScheduleModel::hiddenCalendarIDsChanged);
    // The set is already empty, so setting it empty again changes nothing and stays silent.
    model.setHiddenCalendarIDs({});
    EXPECT_EQ(hiddenSpy.count(), 0);
}

// Palettes are kept by identifier, so two calendars with the same one share an entry. The first in
// the list wins, here the red one.
TEST_F(ScheduleModelTest, TwoCalendarsWithOneIdentifierKeepTheFirstPalette) {
    CalendarInfo red = calendar("same");
    red.color = {1, 0, 0};
    CalendarInfo blue = calendar("same");
    blue.color = {0, 0, 1};
    loadAndApply({red, blue}, {});
    ASSERT_EQ(model.palettes().size(), 1u);
    const Appearance light{AppearanceName::light};
    // The fill is resolved for one appearance on both sides, so plain colours are compared.
    EXPECT_EQ(model.palette(QStringLiteral("same"))->fill.resolve(light),
              CalendarColors::palette(red.color).fill.resolve(light));
}

// The whole road over real calendar folders.
TEST(ScheduleModelOverFolders, LoadsTheUsersCalendarsAndHidesOne) {
    CalendarFolderFixture folder;
    ASSERT_TRUE(folder.isValid());
    folder.writeStandard();
    IcsCalendarStore store(CalendarSource::system(1, QTimeZone("Asia/Seoul")),
                           {folder.root(), std::nullopt});
    ScheduleModel model(store);
    model.setIsLoading(true);
    // March 2025 in Seoul: midnight on 1 March is 15:00 UTC on 28 February, and the end is
    // midnight on 1 April.
    const DateInterval interval{utc("2025-02-28T15:00:00Z"), utc("2025-03-31T15:00:00Z")};
    awaitOnMainThread(model
                          .load(QStringLiteral("launch"), interval, QStringLiteral("2025-03"),
                                model.countStartedLoad())
                          .finished);
    // Stops here on a failure, since the default calendar is dereferenced below.
    ASSERT_FALSE(model.loadFailed());
    EXPECT_EQ(model.interval(), interval);
    ASSERT_EQ(model.calendars().size(), 3u);
    EXPECT_EQ(model.systemDefaultCalendar()->id, QStringLiteral("work/team"));
    // Taken from the load itself, so the test does not depend on how many events the standard
    // folders hold.
    const std::size_t all = model.events().size();
    ASSERT_GT(all, 0u);
    model.setHiddenCalendarIDs({QStringLiteral("personal/home")});
    model.applyFilters();
    // Fewer events than before proves that the hidden calendar had some in this month; without it
    // the loop below could pass for no reason.
    EXPECT_LT(model.events().size(), all);
    for (const CalendarEvent& e : model.events())
        EXPECT_NE(e.calendarID, QStringLiteral("personal/home"));
    EXPECT_EQ(model.loadedEvents().size(), all);
}

// A change to one file among many, and one beside it made unannounced (through a name outside
// the root): the store's watch tells of the first, and the reload for it shows it alone; the
// next reload of any other kind looks at every file. After a flood of changes that overflowed
// the kernel's queue, the reload for the notice looks at every file itself.
TEST(ScheduleModelOverFolders, AReloadForANoticeReadsTheNamedFileAloneUnlessTheQueueOverflowed) {
    CalendarFolderFixture folder;
    ASSERT_TRUE(folder.isValid());
    folder.writeStandard();
    // On 5 March, at an hour of its own among eight.
    const auto onTheFifth = [](int file, const QString& title) {
        // The remainder of 8 gives the hours 00 to 07 in two digits: file 3 starts at 03:00 and
        // file 150 at 06:00 UTC. With one digit the time would be malformed.
        const QByteArray hour = "0" + QByteArray::number(file % 8);
        return CalendarFolderFixture::crlf(
            "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\nBEGIN:VEVENT\nUID:many-" +
            QByteArray::number(file) + "\nDTSTART:20250305T" + hour + "0000Z\nDTEND:20250305T" +
            hour + "3000Z\nSUMMARY:" + title.toUtf8() + "\nEND:VEVENT\nEND:VCALENDAR\n");
    };
    const auto name = [](int file) { return QStringLiteral("work/team/many-%1.ics").arg(file); };
    constexpr int files = 200;
    // Written before the store exists, so these files do not count as changes for its watch.
    for (int f = 0; f < files; ++f) folder.write(name(f), onTheFifth(f, QStringLiteral("처음")));
    IcsCalendarStore store(CalendarSource::system(1, QTimeZone("Asia/Seoul")),
                           {folder.root(), std::nullopt});
    std::atomic<int> notices = 0;  // counted on the store's thread
    store.observeChanges([&notices] { ++notices; });
    ScheduleModel model(store);
    const DateInterval interval{utc("2025-02-28T15:00:00Z"), utc("2025-03-31T15:00:00Z")};
    // One full load with the given scope. It returns the title per file, so a test can tell which
    // files were read afresh.
    const auto reload = [&](EventReader::Scope scope) {
        model.setIsLoading(true);
        awaitOnMainThread(model
                              .load(QStringLiteral("test"), interval, QStringLiteral("2025-03"),
                                    model.countStartedLoad(), {}, scope)
                              .finished);
        std::map<QString, QString> titles;  // by file, of the many
        // Leaves out the events of the standard folders, so the size of the map can be compared
        // with the number of files.
        for (const CalendarEvent& e : model.events())
            if (e.itemID.contains(QStringLiteral("/many-")))
                titles[e.itemID.section(u'/', 2)] = e.title;
        return titles;
    };
    // The caller takes the count before it makes the change. A notice that arrives before the wait
    // begins is then still seen; if none comes in time, the result is false.
    const auto noticed = [&](int before) {
        return testsupport::runLoopUntil([&] { return notices > before; }, 5000);
    };
    // Reads the whole set once, so the narrower reload below has earlier contents to keep for
    // files it does not open.
    ASSERT_EQ(reload(EventReader::Scope::everyFile).size(), std::size_t(files));

    int before = notices;
    ASSERT_TRUE(folder.rewriteUnannounced(name(3), onTheFifth(3, QStringLiteral("조용히"))));
    folder.write(name(150), onTheFifth(150, QStringLiteral("바뀜")));
    ASSERT_TRUE(noticed(before)) << "the watch never told of the change";
    std::map<QString, QString> titles = reload(EventReader::Scope::toldChanges);
    EXPECT_EQ(titles[QStringLiteral("many-150")], QStringLiteral("바뀜"));
    // The old title is the expected one: the new text is already on disk, but no notice named this
    // file.
    EXPECT_EQ(titles[QStringLiteral("many-3")], QStringLiteral("처음"))
        << "a file not named was read";
    EXPECT_EQ(titles.size(), std::size_t(files));
    // The same file read without regard to notices shows the new text, so the rewrite did take
    // place.
    EXPECT_EQ(reload(EventReader::Scope::everyFile)[QStringLiteral("many-3")],
              QStringLiteral("조용히"));

    ASSERT_TRUE(folder.rewriteUnannounced(name(4), onTheFifth(4, QStringLiteral("넘침"))));
    // Taken again after the quiet rewrite, so the notice waited for below is that of the flood.
    before = notices;
    // The flood strikes another calendar's folder, so no notice points to file 4. Where it cannot
    // be produced, the test is skipped and not failed.
    if (!folder.overflowChangeQueue(QStringLiteral("personal/home")))
        GTEST_SKIP() << "the change queue's size is not known";
    ASSERT_TRUE(noticed(before)) << "the watch never told of the flood";
    // The same scope as for the single change. Once the queue has overflowed, the names of changed
    // files are incomplete, so the new title of file 4 can only come from looking at the files
    // themselves.
    titles = reload(EventReader::Scope::toldChanges);
    EXPECT_EQ(titles[QStringLiteral("many-4")], QStringLiteral("넘침"));
    EXPECT_EQ(titles.size(), std::size_t(files));
}

TEST(ScheduleModelOverFolders, AStatusOutsideTheTableIsRefusedAsDenied) {
    CalendarFolderFixture folder;
    ASSERT_TRUE(folder.isValid());
    folder.writeStandard();
    // The test hook forces a raw status that names no authorization.
    IcsCalendarStore store(CalendarSource::system(1, QTimeZone("Asia/Seoul")), {folder.root(), 99});
    ScheduleModel model(store);
    // Empty until the callback runs, so a load that reports nothing is told apart from one with an
    // unexpected result.
    std::optional<EventReader::Result> seen;
    awaitOnMainThread(model
                          .load(QStringLiteral("launch"), march, QStringLiteral("2026-03"), 1,
                                [&](const EventReader::Result& r) { seen = r; })
                          .finished);
    ASSERT_TRUE(seen);
    // The unknown status ends as a refusal with denied, not as a failed load.
    EXPECT_EQ(*seen, EventReader::Result(EventReader::Unauthorized{CalendarAuthorization::denied}));
    EXPECT_TRUE(model.calendars().empty());
}

}  // namespace
}  // namespace velmoran
