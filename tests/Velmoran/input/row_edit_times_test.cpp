// What an edited preview row makes of a reading: the stated start, the times of a typed
// time-row text on the event's day, the notes left after a row edit, and the day steps, also
// across a daylight-saving change.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "input/RowEditTimes.h"

namespace velmoran {
namespace {

using A = InputAssumption;

// The zone is what matters to these tests, since day steps and midnights are worked out in it.
Calendar zoneCalendar(const char* zone) {
    Calendar calendar;
    calendar.timeZone = QTimeZone(zone);
    calendar.firstWeekday = 2;
    return calendar;
}

// Seoul keeps one offset all through 2026, so whole-day moves are plain there. Berlin supplies the
// one case where a day is not 24 hours long.
const Calendar seoul = zoneCalendar("Asia/Seoul");
const Calendar berlin = zoneCalendar("Europe/Berlin");

// Builds the moment from wall-clock parts in the calendar's own zone, so an expected value states
// what a clock on the wall would show, whatever the offset on that day. The year is fixed at 2026.
QDateTime local(const Calendar& calendar, int month, int day, int hour, int minute = 0) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), calendar.timeZone);
}

// Wraps the times in an add intent, the one kind of reading that carries an event. The last member
// stays empty because nothing here depends on it.
ParsedInput addOf(EventTimes times, std::vector<InputAssumption> assumptions = {}) {
    ParsedEvent event;
    event.title = QStringLiteral("회의");
    event.times = std::move(times);
    return {ParsedIntent::add(event), std::move(assumptions), {}};
}

// A start counts as stated when the reading is an add whose notes do not include dateMissing.
// vagueDate still names a day, so it passes. A search and an absent reading both give nullopt, so
// a caller needs no check of its own first.
TEST(RowEditTimes, StatedStartDateNeedsAnAddThatNamedADay) {
    const EventTimes times = EventTimes::timed(local(seoul, 3, 9, 9), local(seoul, 3, 9, 10));
    EXPECT_EQ(statedStartDate(addOf(times)), times.start);
    EXPECT_EQ(statedStartDate(addOf(times, {A::vagueDate})), times.start);
    EXPECT_EQ(statedStartDate(addOf(times, {A::meridiemGuessed, A::dateMissing})), std::nullopt);
    EXPECT_EQ(statedStartDate(ParsedInput{ParsedIntent::search(SearchQuery{}), {}, {}}),
              std::nullopt);
    EXPECT_EQ(statedStartDate(std::nullopt), std::nullopt);
}

TEST(RowEditTimes, TimesForARowTextLandOnTheEventsDay) {
    // Midnight of the event's day, the day every result below must land on, whatever date the
    // reading carries.
    const QDateTime day = local(seoul, 3, 6, 0);
    const EventTimes allDayOfDay = EventTimes::allDay(day, local(seoul, 3, 7, 0));
    // 23:30–00:30 read on 9 March, moved by whole days: still an hour of wall clock.
    const ParsedInput lateHour =
        addOf(EventTimes::timed(local(seoul, 3, 9, 23, 30), local(seoul, 3, 10, 0, 30)));
    // The all-day word needs no reading: with the space and tab trimmed it gives midnight to the
    // next midnight, the end being exclusive.
    EXPECT_EQ(timesForRowEdit(QStringLiteral(" 종일\t"), std::nullopt, day, seoul), allDayOfDay);
    EXPECT_EQ(timesForRowEdit(QStringLiteral("종일\n"), std::nullopt, day, seoul), std::nullopt)
        << "line breaks are not trimmed";
    // The start falls from 9 to 6 March, three days back, and the end takes the same shift from 10
    // to 7 March. Setting both ends to the event's day instead would put 00:30 before 23:30.
    EXPECT_EQ(timesForRowEdit(QStringLiteral("밤 11시 반"), lateHour, day, seoul),
              EventTimes::timed(local(seoul, 3, 6, 23, 30), local(seoul, 3, 7, 0, 30)));
    // An all-day reading has no clock times to hand over, so the text is refused even though the
    // reading's day is already the right one.
    EXPECT_EQ(timesForRowEdit(QStringLiteral("내일"), addOf(allDayOfDay), day, seoul),
              std::nullopt);
    // The text itself is not read here: without a reading, a text other than the all-day word
    // gives nothing, even when it looks like a time.
    EXPECT_EQ(timesForRowEdit(QStringLiteral("3시"), std::nullopt, day, seoul), std::nullopt);
}

// Checks which notes survive an edit: the edited row's own are removed, those of other rows stay
// in their order, and replacements go to the front.
TEST(RowEditTimes, AssumptionNotesDropTheEditedRowsOwn) {
    struct Case {
        const char* name;
        std::vector<InputAssumption> assumptions;
        PreviewRowKind row;
        std::optional<std::vector<InputAssumption>> replacements;
        std::vector<InputAssumption> expected;
    };
    // One note owned by the date row, one by the time row and one owned by neither, so each case
    // shows both what goes and what stays.
    const std::vector<InputAssumption> mixed{A::dateMissing, A::meridiemGuessed,
                                             A::unsupportedAlarm};
    // The two title cases differ in the replacement list alone. nullopt means the times were not
    // read again, so nonexistentTimeShifted stays; a list, even an empty one, replaces that note.
    // fixedDateKept survives both.
    const Case cases[] = {
        {"time row",
         mixed,
         PreviewRowKind::time,
         std::nullopt,
         {A::dateMissing, A::unsupportedAlarm}},
        {"date row with replacements",
         mixed,
         PreviewRowKind::date,
         std::vector{A::vagueDate},
         {A::vagueDate, A::meridiemGuessed, A::unsupportedAlarm}},
        {"title row keeps daylight saving",
         {A::nonexistentTimeShifted, A::fixedDateKept},
         PreviewRowKind::title,
         std::nullopt,
         {A::nonexistentTimeShifted, A::fixedDateKept}},
        {"an empty replacement list drops it",
         {A::nonexistentTimeShifted, A::fixedDateKept},
         PreviewRowKind::title,
         std::vector<InputAssumption>{},
         {A::fixedDateKept}},
        {"calendar row",
         {A::readOnlyCalendarTag, A::extraHashtagIgnored, A::titleMissing},
         PreviewRowKind::calendar,
         std::nullopt,
         {A::titleMissing}},
        {"recurrence row",
         {A::unsupportedRecurrence, A::vagueTime},
         PreviewRowKind::recurrence,
         std::nullopt,
         {A::vagueTime}},
        {"location owns nothing", mixed, PreviewRowKind::location, std::nullopt, mixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(assumptionNotes(c.assumptions, c.row, c.replacements), c.expected);
    }
}

TEST(RowEditTimes, DayStepsKeepWallClockTimesAcrossADaylightSavingChange) {
    // Berlin moves its clocks forward early on Sunday 29 March 2026.
    const EventTimes saturday =
        EventTimes::timed(local(berlin, 3, 28, 9), local(berlin, 3, 28, 10, 30));
    // 09:00 in Berlin is 08:00 UTC on the 28th but 07:00 UTC on the 30th. Adding 48 hours would
    // land on 10:00, so the move has to be made in calendar days.
    const auto monday = timesMovedByDays(saturday, 2, berlin);
    ASSERT_TRUE(monday);
    EXPECT_EQ(monday->times,
              EventTimes::timed(local(berlin, 3, 30, 9), local(berlin, 3, 30, 10, 30)));
    // 09:00 and 10:30 both exist on the 30th, so nothing was adjusted and there is nothing to
    // report.
    EXPECT_TRUE(monday->assumptions.empty());

    // 02:30 does not exist on the 29th: it moves forward and says so.
    const EventTimes night =
        EventTimes::timed(local(berlin, 3, 28, 2, 30), local(berlin, 3, 28, 3, 30));
    // The last argument gives the direction: true steps a day forward, false a day back.
    const CoreBridge::TimesReading sunday = shiftedOneDay(night, berlin, true);
    EXPECT_EQ(sunday.assumptions, std::vector{A::nonexistentTimeShifted});
    // The skipped hour runs from 02:00 to 03:00, so 02:30 comes out one hour later on the clock.
    EXPECT_EQ(sunday.times.start, local(berlin, 3, 29, 3, 30));

    // Two all-day days stay two days.
    const EventTimes twoDays = EventTimes::allDay(local(seoul, 3, 5, 0), local(seoul, 3, 7, 0));
    // The exclusive end, midnight of the 7th, moves back along with the start. Moving the start
    // alone would make the span three days long.
    const CoreBridge::TimesReading earlier = shiftedOneDay(twoDays, seoul, false);
    EXPECT_EQ(earlier.times, EventTimes::allDay(local(seoul, 3, 4, 0), local(seoul, 3, 6, 0)));
    EXPECT_TRUE(earlier.assumptions.empty());
}

}  // namespace
}  // namespace velmoran
