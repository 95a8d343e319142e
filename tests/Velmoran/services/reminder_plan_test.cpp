// The planner's pure steps against a fixed now: Monday 9 March 2026, 08:00 in Seoul.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <limits>

#include "TestEvents.h"
#include "services/ReminderPlan.h"

namespace velmoran {
namespace {

const QTimeZone seoul("Asia/Seoul");
const QDateTime eight(QDate(2026, 3, 9), QTime(8, 0), seoul);

Calendar seoulCalendar() {
    Calendar calendar;
    calendar.timeZone = seoul;
    return calendar;
}

// The item id equals the event id, so a test can key an override by the id it passes here.
CalendarEvent timed(const QString& id, const QDateTime& start) {
    return testsupport::makeEvent({.id = id,
                                   .title = QStringLiteral("회의 ") + id,
                                   .start = start,
                                   .calendarID = QStringLiteral("work"),
                                   .itemID = id});
}

// The end is exclusive: it is the midnight that opens the day after the last one. An event from 8
// March with 3 days ends at 00:00 on 11 March and so still covers the 9th.
CalendarEvent allDay(const QString& id, const QDate& first, int days = 1) {
    CalendarEvent e = timed(id, first.startOfDay(seoul));
    e.end = first.addDays(days).startOfDay(seoul);
    e.isAllDay = true;
    return e;
}

CalendarEvent withAlarm(CalendarEvent e) {
    e.hasAlarms = true;
    return e;
}

CalendarEvent inCalendar(CalendarEvent e, const QString& calendarID) {
    e.calendarID = calendarID;
    return e;
}

// The defaults are reminders on, a lead of 10 minutes, and events with alarms of their own skipped
// (the third setting). The clock comes last because just one case, planning after nine, has to
// move it.
ReminderPlanInput input(ReminderSettings settings = {true, 10, true, true},
                        ReminderOverrides overrides = {}, QSet<QString> hidden = {},
                        QDateTime now = eight) {
    return {settings, std::move(overrides), std::move(hidden), seoulCalendar(), std::move(now)};
}

// What one planned reminder must hold. The id is given without the common prefix, which the loop
// adds, and the lead is nullopt for an all-day event, whose reminder has a fixed hour instead of a
// distance from the start.
struct Expected {
    const char* id;
    QDateTime fire;
    std::optional<int> lead;
};

// Together the cases fix an order of precedence: a hidden calendar rules an event out whatever
// else is set, then an override's switch decides, then the event's own alarm, and last the general
// setting. An override that holds only a lead changes the time but never turns a reminder on.
TEST(ReminderPlan, ChoosesTheEventsAndTheirFireTimes) {
    const ReminderSettings off{false, 10, true, true};
    const QDate today(2026, 3, 9);
    const struct {
        const char* name;
        ReminderPlanInput input;
        std::vector<CalendarEvent> events;
        // A fire time already past means no reminder, not a late one: at 08:00 a start at 08:05
        // less 10 minutes gives 07:55 and is left out, while 08:30 gives 08:20. For the largest
        // int lead, a product of minutes and 60 wrapped to 32 bits would be -60 seconds and put
        // the fire time at 08:31, in the future, so the arithmetic has to be wider.
        std::vector<Expected> planned;
    } cases[] = {
        {"an event in 5 minutes with a lead of 10 is too late",
         input(),
         {timed("soon", eight.addSecs(300))},
         {}},
        {"an event in 30 minutes fires 10 minutes before",
         input(),
         {timed("later", eight.addSecs(1800))},
         {{"later", eight.addSecs(1200), 10}}},
        {"an all-day event today fires at nine when planned before nine",
         input(),
         {allDay("day", today)},
         {{"day", QDateTime(today, QTime(9, 0), seoul), std::nullopt}}},
        {"and not when planned after nine",
         input({true, 10, true, true}, {}, {}, QDateTime(today, QTime(9, 30), seoul)),
         {allDay("day", today)},
         {}},
        {"a multi-day all-day event that began yesterday gets none",
         input(),
         {allDay("long", today.addDays(-1), 3)},
         {}},
        {"reminders off: only the event switched on, with its own lead",
         input(off, {{"on", {true, 30}}}),
         {timed("on", eight.addSecs(7200)), timed("other", eight.addSecs(7200))},
         {{"on", eight.addSecs(7200 - 1800), 30}}},
        {"an override without a switch keeps the general rule with its lead",
         input({true, 10, true, true}, {{"own", {std::nullopt, 45}}}),
         {timed("own", eight.addSecs(7200)), timed("other", eight.addSecs(7200))},
         {{"own", eight.addSecs(7200 - 2700), 45}, {"other", eight.addSecs(7200 - 600), 10}}},
        {"and no reminder while reminders are off",
         input(off, {{"own", {std::nullopt, 45}}}),
         {timed("own", eight.addSecs(7200))},
         {}},
        {"an event with its own alarm is left to it",
         input(),
         {withAlarm(timed("alarm", eight.addSecs(7200)))},
         {}},
        {"unless its override switches the reminder on",
         input({true, 10, true, true}, {{"alarm", {true, 10}}}),
         {withAlarm(timed("alarm", eight.addSecs(7200)))},
         {{"alarm", eight.addSecs(7200 - 600), 10}}},
        {"or alarms are not skipped",
         input({true, 10, false, true}),
         {withAlarm(timed("alarm", eight.addSecs(7200)))},
         {{"alarm", eight.addSecs(7200 - 600), 10}}},
        {"an override switched off wins over reminders on",
         input({true, 10, true, true}, {{"off", {false, 10}}}),
         {timed("off", eight.addSecs(7200))},
         {}},
        {"a hidden calendar beats an override switched on",
         input({true, 10, true, true}, {{"hidden", {true, 10}}}, {"private"}),
         {inCalendar(timed("hidden", eight.addSecs(7200)), "private")},
         {}},
        {"a lead far beyond the event's start never wraps into the future",
         input({true, std::numeric_limits<int>::max(), true, true}),
         {timed("far", eight.addSecs(1800))},
         {}},
    };
    for (const auto& c : cases) {
        const std::vector<PlannedReminder> planned = planReminders(c.events, c.input);
        // The sizes must agree before the loop indexes both lists. An assertion that fails here
        // ends the whole test, so the cases after it do not run.
        ASSERT_EQ(planned.size(), c.planned.size()) << c.name;
        for (std::size_t i = 0; i < planned.size(); ++i) {
            // The lists are compared position by position, so the order in which the planner
            // returns its reminders counts as well.
            EXPECT_EQ(planned[i].identifier,
                      QStringLiteral("velmoran.reminder.") + QLatin1String(c.planned[i].id))
                << c.name;
            EXPECT_EQ(planned[i].fireDate, c.planned[i].fire) << c.name;
            EXPECT_EQ(planned[i].leadMinutes, c.planned[i].lead) << c.name;
        }
    }
}

// An override is looked up by reminderKey, not by the occurrence's own id, so one entry under the
// item switches off today's occurrence and tomorrow's alike.
TEST(ReminderPlan, OccurrencesOfASeriesShareTheOverrideOfTheirItem) {
    CalendarEvent first = timed("s-1", eight.addSecs(7200));
    CalendarEvent second = timed("s-2", eight.addSecs(86400 + 7200));
    first.itemID = second.itemID = QStringLiteral("series");
    const auto planned =
        planReminders({first, second}, input({true, 10, true, true}, {{"series", {false, 10}}}));
    EXPECT_TRUE(planned.empty());
    EXPECT_EQ(reminderKey(first), QStringLiteral("series"));
    CalendarEvent loose = timed("x", eight);
    // Without an item id the key falls back to the event's id, so such an event can still have an
    // override of its own.
    loose.itemID.clear();
    EXPECT_EQ(reminderKey(loose), QStringLiteral("x"));
}

TEST(ReminderPlan, KeepsTheFiftyEarliestOrderedByFireStartAndIdentifier) {
    std::vector<CalendarEvent> events;
    // The events go in latest first, so the result can't be right merely because the input was.
    // Numbers padded to two digits make the ids sort like the times: e00 starts at 09:00 and e59
    // at 18:50.
    for (int i = 59; i >= 0; --i) {
        events.push_back(timed(QStringLiteral("e%1").arg(i, 2, 10, QLatin1Char('0')),
                               eight.addSecs(3600 + i * 600)));
    }
    std::vector<PlannedReminder> planned = planReminders(events, input());
    // Planning itself sets no limit; all 60 come back, and the cut belongs to
    // sortPlannedReminders.
    ASSERT_EQ(planned.size(), 60u);
    // Sorts in place and then shortens the same vector. Cutting before sorting would keep e59 down
    // to e10 here and lose the reminders due soonest.
    sortPlannedReminders(planned);
    ASSERT_EQ(planned.size(), 50u);
    EXPECT_EQ(planned.front().event.id, QStringLiteral("e00"));
    EXPECT_EQ(planned.back().event.id, QStringLiteral("e49"));

    // Same start and lead: the identifier decides, whatever the input order.
    std::vector<PlannedReminder> tied =
        planReminders({timed("b", eight.addSecs(7200)), timed("a", eight.addSecs(7200)),
                       timed("c", eight.addSecs(3600))},
                      input());
    sortPlannedReminders(tied);
    ASSERT_EQ(tied.size(), 3u);
    // c fires at 08:50 and leads by time alone; a and b both fire at 09:50 from the same start.
    EXPECT_EQ(tied[0].event.id, QStringLiteral("c"));
    EXPECT_EQ(tied[1].event.id, QStringLiteral("a"));
    EXPECT_EQ(tied[2].event.id, QStringLiteral("b"));

    // Same fire time from different leads: the earlier start goes first.
    std::vector<PlannedReminder> sameFire =
        planReminders({timed("late", eight.addSecs(7200)), timed("early", eight.addSecs(5400))},
                      input({true, 10, true, true}, {{"late", {true, 40}}}));
    sortPlannedReminders(sameFire);
    ASSERT_EQ(sameFire.size(), 2u);
    // 10:00 less 40 minutes and 09:30 less 10 are both 09:20. Without this equality the fire time
    // would settle the order and the next check would say nothing about the start.
    EXPECT_EQ(sameFire[0].fireDate, sameFire[1].fireDate);
    EXPECT_EQ(sameFire[0].event.id, QStringLiteral("early"));
}

// One plan is turned into requests three times, so wording and clock format are chosen at this
// last step and leave the fire times alone.
TEST(ReminderPlan, NotificationTextsFollowTheTitleChoice) {
    CalendarEvent untitled = timed("u", QDateTime(QDate(2026, 3, 9), QTime(14, 5), seoul));
    untitled.title.clear();
    // The plan is made on the 9th for an event on the 10th, yet the text says today, because it is
    // read when the reminder fires.
    const CalendarEvent day = allDay("d", QDate(2026, 3, 10));
    CalendarEvent twoHours = timed("t", QDateTime(QDate(2026, 3, 9), QTime(18, 0), seoul));
    std::vector<PlannedReminder> planned = planReminders(
        {untitled, day, twoHours}, input({true, 10, true, true}, {{"t", {true, 120}}}));
    ASSERT_EQ(planned.size(), 3u);

    // With titles shown, the title is the event's and the body its start time, or the word for all
    // day. With titles hidden, the title tells only the lead and the body is empty, so nothing of
    // the event's name gets out.
    const struct {
        bool showTitle;
        bool uses24Hour;
        const char* titles[3];
        const char* bodies[3];
    } cases[] = {
        {true, true, {"제목 없음", "회의 d", "회의 t"}, {"14:05", "종일", "18:00"}},
        {true, false, {"제목 없음", "회의 d", "회의 t"}, {"오후 2:05", "종일", "오후 6:00"}},
        {false, true, {"일정 10분 전", "오늘 종일 일정", "일정 2시간 전"}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        const std::vector<ReminderRequest> requests =
            reminderRequests(planned, c.showTitle, c.uses24Hour, seoulCalendar());
        ASSERT_EQ(requests.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(requests[i].title, QString::fromUtf8(c.titles[i])) << i;
            EXPECT_EQ(requests[i].body, QString::fromUtf8(c.bodies[i])) << i;
            // The flag follows the setting, not the text: it is true even for the untitled event,
            // which shows a placeholder.
            EXPECT_EQ(requests[i].carriesEventTitle, c.showTitle);
            EXPECT_EQ(requests[i].identifier, planned[i].identifier);
            EXPECT_EQ(requests[i].fireDate, planned[i].fireDate);
            EXPECT_EQ(requests[i].eventID, planned[i].event.id);
            EXPECT_EQ(requests[i].eventStart, planned[i].event.start);
        }
    }
}

// A lead becomes hours only when it divides by 60 without remainder: 120 reads as 2 hours but 90
// stays 90 minutes. There is no larger unit, so 1440 reads as 24 hours and not as a day.
TEST(ReminderPlan, LeadLabelsCountHoursOnlyWhenWhole) {
    const std::pair<int, const char*> cases[] = {
        {5, "5분 전"},   {25, "25분 전"},   {60, "1시간 전"},
        {90, "90분 전"}, {120, "2시간 전"}, {1440, "24시간 전"},
    };
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(leadLabel(minutes), QString::fromUtf8(text));
}

TEST(ReminderPlan, FireTimesThatCannotBeRepresentedAreNone) {
    const QDateTime start = eight;
    EXPECT_EQ(reminderFireDate(start, 10), start.addSecs(-600));
    // The largest int is still a valid lead: 2147483647 minutes are about 1.3e14 milliseconds,
    // well inside 64 bits. The result is a date thousands of years back, which the planner then
    // drops as past.
    EXPECT_EQ(reminderFireDate(start, std::numeric_limits<int>::max()),
              start.addSecs(-60LL * std::numeric_limits<int>::max()));
    EXPECT_EQ(reminderFireDate(start, std::numeric_limits<qint64>::max() / 1000), std::nullopt)
        << "the lead in milliseconds overflows";
    // The other edge: this lead, about -1.5e14 minutes, still fits 64 bits once turned into
    // milliseconds, but taking it from a start some 1.77e12 milliseconds after 1970 passes the
    // maximum. Both the product and the difference need their own check.
    EXPECT_EQ(reminderFireDate(start, std::numeric_limits<qint64>::min() / 60'000 + 1),
              std::nullopt)
        << "start less a negative lead overflows";
    // An invalid start yields no fire time either, rather than an invalid date.
    EXPECT_EQ(reminderFireDate(QDateTime(), 10), std::nullopt);
}

TEST(ReminderPlan, TheWindowEndsSixtyCalendarDaysLater) {
    // Berlin moves its clocks on 29 March: the end keeps the wall time, not 60 × 24 hours.
    const QTimeZone berlin("Europe/Berlin");
    Calendar calendar;
    calendar.timeZone = berlin;
    const QDateTime now(QDate(2026, 3, 9), QTime(10, 0), berlin);
    EXPECT_EQ(reminderWindowEnd(now, calendar), QDateTime(QDate(2026, 5, 8), QTime(10, 0), berlin));
    // Without a valid time zone there is no wall time to keep, so the window falls back to a fixed
    // length: 60 × 86400 = 5184000 seconds.
    EXPECT_EQ(reminderWindowEnd(now, Calendar{QTimeZone(), 1, 1, {}}), now.addSecs(5'184'000));
}

// The event starts 600 seconds after the fire time, so requests built with the same fire time
// agree in every field but the identifier and event id, and a test then changes the one field it
// is about.
ReminderRequest request(const char* id, const QDateTime& fire, const char* title = "회의") {
    return {QStringLiteral("velmoran.reminder.") + QLatin1String(id),
            fire,
            QString::fromUtf8(title),
            QStringLiteral("09:00"),
            true,
            QLatin1String(id),
            fire.addSecs(600)};
}

// Requests are matched by identifier, and a matched pair is left alone only if its times and texts
// agree. Half a second of difference passes; a full second, in either direction, does not.
TEST(ReminderPlan, ReconcilingKeepsWhatIsWithinASecondAndLeavesForeignRequests) {
    const QDateTime fire = eight.addSecs(3600);
    ReminderRequest halfOff = request("half", fire);
    halfOff.fireDate = fire.addMSecs(500);
    ReminderRequest secondOff = request("second", fire);
    secondOff.fireDate = fire.addMSecs(-1000);
    // The fire time stays the same here, so this covers a change in the event's start alone.
    ReminderRequest startOff = request("start", fire);
    startOff.eventStart = startOff.eventStart.addMSecs(1000);
    ReminderRequest foreign = request("x", fire);
    foreign.identifier = QStringLiteral("other.app.1");

    const std::vector<ReminderRequest> wanted{
        request("half", fire), request("second", fire), request("start", fire),
        request("retitled", fire, "새 제목"), request("new", fire)};
    const std::vector<ReminderRequest> pending{halfOff,  request("gone", fire),     secondOff,
                                               startOff, request("retitled", fire), foreign};

    const ReminderChanges changes = reminderChanges(wanted, pending);
    // A changed request is not listed for removal, since scheduling the same identifier replaces
    // the pending copy. Only the one no longer wanted goes, and the identifier without the common
    // prefix is left to its owner.
    EXPECT_EQ(changes.remove, QStringList{"velmoran.reminder.gone"});
    QStringList added;
    for (const ReminderRequest& r : changes.add) added.append(r.eventID);
    // Additions keep the order of the wanted list.
    EXPECT_EQ(added, (QStringList{"second", "start", "retitled", "new"}));
}

}  // namespace
}  // namespace velmoran
