// The draft's times: typed readings fed in directly, the day shift, the start aligned to an
// edited rule, and the all-day switch.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "ZoneCalendars.h"
#include "detail/DetailDraft.h"

namespace velmoran {
namespace {

using testsupport::at;
using Note = InputAssumption;

const Calendar seoul = testsupport::seoulZone();
// Berlin skips 02:00 to 03:00 on 30 March 2025 and repeats that hour on 26 October; the Berlin
// tests step onto or across these nights.
const Calendar berlin = testsupport::zoneCalendar("Europe/Berlin");

EventTimes timed(const QDateTime& start, const QDateTime& end) {
    return EventTimes::timed(start, end);
}

// The flags say which parts the text named: a day, a clock time, a length. The times carry values
// for the unnamed parts too, so a reader of this struct must go by the flags. The braces fill the
// members in order.
DateFieldReading reading(EventTimes times, bool date, bool time, bool duration,
                         std::vector<Note> notes = {}) {
    return {std::move(times), date, time, duration, std::move(notes)};
}

// 3 May 2025, 10:00–11:00; readings made on 1 June.
const EventTimes mayThird = timed(at(2025, 5, 3, 10), at(2025, 5, 3, 11));

TEST(DetailDraftReadDate, Cases) {
    // The end day is exclusive: 3 May to 5 May covers the 3rd and the 4th.
    const EventTimes twoDays = EventTimes::allDay(at(2025, 5, 3), at(2025, 5, 5));
    struct Case {
        const char* name;
        DateFieldReading reading;
        EventTimes current;
        EventTimes expected;
    };
    // The flags decide what is taken from the reading. 15:00–17:00 on 1 June with just the time
    // flag gives 15:00–16:00 on 3 May: the event keeps its day and its one hour. An all-day event
    // has no clock length to keep, so the last case takes the reading's two hours. A single day,
    // 10 May, moves the two-day event to 10–12 May, while with the length flag 10–14 May is taken
    // whole.
    const Case cases[] = {
        {"a date alone moves the event",
         reading(EventTimes::allDay(at(2025, 5, 4), at(2025, 5, 5)), true, false, false), mayThird,
         timed(at(2025, 5, 4, 10), at(2025, 5, 4, 11))},
        {"a time alone sets the clock on the event's day",
         reading(timed(at(2025, 6, 1, 15), at(2025, 6, 1, 17)), false, true, false), mayThird,
         timed(at(2025, 5, 3, 15), at(2025, 5, 3, 16))},
        {"a date, a time and a length replace both",
         reading(timed(at(2025, 5, 7, 9), at(2025, 5, 7, 9, 30)), true, true, true), mayThird,
         timed(at(2025, 5, 7, 9), at(2025, 5, 7, 9, 30))},
        {"a two-day event moved by a date stays two days",
         reading(EventTimes::allDay(at(2025, 5, 10), at(2025, 5, 11)), true, false, false), twoDays,
         EventTimes::allDay(at(2025, 5, 10), at(2025, 5, 12))},
        {"a range of days replaces the span",
         reading(EventTimes::allDay(at(2025, 5, 10), at(2025, 5, 14)), true, false, true), twoDays,
         EventTimes::allDay(at(2025, 5, 10), at(2025, 5, 14))},
        {"a time on an all-day event keeps the reading's length",
         reading(timed(at(2025, 6, 1, 15), at(2025, 6, 1, 17)), false, true, false), twoDays,
         timed(at(2025, 5, 3, 15), at(2025, 5, 3, 17))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetailDraft::readDate(c.reading, c.current, seoul).times, c.expected) << c.name;
    }
}

TEST(DetailDraftReadDate, KeepsOnlyTheDateNotes) {
    const EventTimes current = timed(testsupport::wallAt(berlin, 2025, 3, 28, 2, 30),
                                     testsupport::wallAt(berlin, 2025, 3, 28, 3, 30));
    const DateFieldReading moved =
        reading(EventTimes::allDay(testsupport::wallAt(berlin, 2025, 3, 30, 0, 0),
                                   testsupport::wallAt(berlin, 2025, 3, 31, 0, 0)),
                true, false, false, {Note::meridiemGuessed, Note::weekdayMismatchIgnored});
    const TimesWithNotes out = DetailDraft::readDate(moved, current, berlin);
    // 02:30 does not exist on 30 March, so the start slides to 03:30 and the one hour is counted
    // from there. Keeping the end's own 03:30 would leave no length.
    EXPECT_EQ(out.times, timed(testsupport::wallAt(berlin, 2025, 3, 30, 3, 30),
                               testsupport::wallAt(berlin, 2025, 3, 30, 4, 30)));
    // The order counts: the note made by the move comes before the reading's weekday note. The
    // meridiem note is dropped, as the reading gave no time.
    EXPECT_EQ(out.notes,
              (std::vector<Note>{Note::nonexistentTimeShifted, Note::weekdayMismatchIgnored}));
}

TEST(DetailDraftReadTimes, StartAndEnd) {
    const EventTimes allDay = EventTimes::allDay(at(2025, 5, 3), at(2025, 5, 5));
    const DateFieldReading three =
        reading(timed(at(2025, 6, 1, 15), at(2025, 6, 1, 17)), false, true, false);
    const DateFieldReading nine =
        reading(timed(at(2025, 6, 1, 9), at(2025, 6, 1, 11)), false, true, false);
    const DateFieldReading ten =
        reading(timed(at(2025, 6, 1, 10), at(2025, 6, 1, 12)), false, true, false);
    const DateFieldReading dateOnly =
        reading(EventTimes::allDay(at(2025, 5, 4), at(2025, 5, 5)), true, false, false);

    EXPECT_EQ(DetailDraft::readStart(three, mayThird, seoul),
              timed(at(2025, 5, 3, 15), at(2025, 5, 3, 16)));
    // With no clock length to keep, readStart gives one hour from 15:00 on the first day, where
    // readDate takes the reading's two hours.
    EXPECT_EQ(DetailDraft::readStart(three, allDay, seoul),
              timed(at(2025, 5, 3, 15), at(2025, 5, 3, 16)));
    EXPECT_EQ(DetailDraft::readStart(dateOnly, mayThird, seoul), std::nullopt);

    using End = DetailDraft::EndReading;
    // The new end is the reading's start clock, 15:00; its 17:00 is ignored. The flag says whether
    // the end went to the next day.
    EXPECT_EQ(DetailDraft::readEnd(three, mayThird, seoul),
              (End{timed(at(2025, 5, 3, 10), at(2025, 5, 3, 15)), false}));
    EXPECT_EQ(DetailDraft::readEnd(nine, mayThird, seoul),
              (End{timed(at(2025, 5, 3, 10), at(2025, 5, 4, 9)), true}));
    // A time equal to the start goes to the next day just as the earlier 09:00 does, which makes a
    // 24-hour event and not an empty one.
    EXPECT_EQ(DetailDraft::readEnd(ten, mayThird, seoul),
              (End{timed(at(2025, 5, 3, 10), at(2025, 5, 4, 10)), true}));
    EXPECT_EQ(DetailDraft::readEnd(three, allDay, seoul), std::nullopt);
    EXPECT_EQ(DetailDraft::readEnd(dateOnly, mayThird, seoul), std::nullopt);
}

TEST(DetailDraftShift, KeepsWallClockTimesInBerlin) {
    const EventTimes before = timed(testsupport::wallAt(berlin, 2025, 3, 28, 10, 0),
                                    testsupport::wallAt(berlin, 2025, 3, 28, 11, 0));
    // The shift counts calendar days, not blocks of 24 hours. 30 March is an hour short, so 72
    // hours after 10:00 on 28 March would be 11:00 on 31 March.
    const TimesWithNotes after = shifted(before, 3, berlin);
    EXPECT_EQ(after.times, timed(testsupport::wallAt(berlin, 2025, 3, 31, 10, 0),
                                 testsupport::wallAt(berlin, 2025, 3, 31, 11, 0)));
    EXPECT_TRUE(after.notes.empty());
    // Both times are plain on 25 October. A day later 02:30 occurs twice and gives the note, while
    // 03:00 occurs once.
    const EventTimes fold = timed(testsupport::wallAt(berlin, 2025, 10, 25, 2, 30),
                                  testsupport::wallAt(berlin, 2025, 10, 25, 3, 0));
    EXPECT_EQ(shifted(fold, 1, berlin).notes,
              std::vector<Note>{Note::ambiguousTimeFirstOccurrence});
    EXPECT_EQ(shifted(EventTimes::allDay(testsupport::wallAt(berlin, 2025, 3, 28, 0, 0),
                                         testsupport::wallAt(berlin, 2025, 3, 29, 0, 0)),
                      3, berlin)
                  .times,
              EventTimes::allDay(testsupport::wallAt(berlin, 2025, 3, 31, 0, 0),
                                 testsupport::wallAt(berlin, 2025, 4, 1, 0, 0)));
}

// A draft of a timed event on Wednesday 5 March 2025, 10:00–11:00.
DetailDraft wednesdayDraft() {
    DetailDraft draft(DetailDraft::Values{QStringLiteral("회의"),
                                          timed(at(2025, 3, 5, 10), at(2025, 3, 5, 11)),
                                          QStringLiteral("work"),
                                          {},
                                          {},
                                          {}});
    // There is no rule yet, but the start is the editor's anchor: choosing weekly below begins
    // with Wednesday ticked.
    draft.recurrence = RecurrenceEditor::fromRecurrence(std::nullopt, at(2025, 3, 5, 10), seoul);
    return draft;
}

TEST(DetailDraftAlignToRule, FollowsTheRuleAndComesBack) {
    DetailDraft draft = wednesdayDraft();
    draft.alignToRule(seoul);  // untouched: nothing
    EXPECT_EQ(draft.alignmentBase, std::nullopt);

    draft.recurrence->setChoice(RecurrenceEditor::Choice::weekly);
    // Days count from Sunday as 1, so 2 is Monday and 4 is Wednesday. Monday goes in before
    // Wednesday comes out, so the set is not empty in between.
    draft.recurrence->toggleWeekday(2);
    draft.recurrence->toggleWeekday(4);  // Monday only
    draft.alignToRule(seoul);
    EXPECT_EQ(draft.values.times, timed(at(2025, 3, 10, 10), at(2025, 3, 10, 11)));
    EXPECT_EQ(draft.alignedStart, at(2025, 3, 10, 10));
    EXPECT_TRUE(draft.alignmentUnseen);
    // The base holds the times from before the alignment, so that they can be brought back.
    EXPECT_EQ(draft.alignmentBase, timed(at(2025, 3, 5, 10), at(2025, 3, 5, 11)));

    // With the flag cleared, aligning to the same 10 March again must not raise it a second time.
    draft.alignmentUnseen = false;
    draft.alignToRule(seoul);  // the same day again: still seen
    EXPECT_FALSE(draft.alignmentUnseen);

    draft.recurrence->toggleWeekday(4);
    draft.recurrence->toggleWeekday(2);  // Wednesday again
    // The search starts from the base, 5 March. From the aligned 10 March it would find 12 March,
    // and the event would drift as the rule is edited.
    draft.alignToRule(seoul);
    EXPECT_EQ(draft.values.times, timed(at(2025, 3, 5, 10), at(2025, 3, 5, 11)));
    EXPECT_EQ(draft.alignedStart, std::nullopt);
    EXPECT_FALSE(draft.alignmentUnseen);
}

TEST(DetailDraftAlignToRule, TurningTheRuleOffRestoresTheBase) {
    DetailDraft draft = wednesdayDraft();
    draft.recurrence->setChoice(RecurrenceEditor::Choice::weekly);
    draft.recurrence->toggleWeekday(2);
    draft.recurrence->toggleWeekday(4);
    draft.alignToRule(seoul);
    draft.recurrence->setChoice(RecurrenceEditor::Choice::none);
    draft.alignToRule(seoul);
    EXPECT_EQ(draft.values.times, timed(at(2025, 3, 5, 10), at(2025, 3, 5, 11)));

    EXPECT_EQ(draft.alignedStart, std::nullopt);
    EXPECT_FALSE(draft.alignmentUnseen);
}

TEST(DetailDraftAllDay, Switch) {
    struct Case {
        const char* name;
        EventTimes times;
        EventTimes expected;
    };
    // The span covers the days the event has time on. 22:00 to 02:00 reaches into 6 March, so the
    // exclusive end is 7 March; an end at exactly 00:00 on 6 March adds no day. An event without
    // length still gets one day.
    const Case cases[] = {
        {"one hour", timed(at(2025, 3, 5, 10), at(2025, 3, 5, 11)),
         EventTimes::allDay(at(2025, 3, 5), at(2025, 3, 6))},
        {"past midnight", timed(at(2025, 3, 5, 22), at(2025, 3, 6, 2)),
         EventTimes::allDay(at(2025, 3, 5), at(2025, 3, 7))},
        {"to midnight", timed(at(2025, 3, 5, 10), at(2025, 3, 6)),
         EventTimes::allDay(at(2025, 3, 5), at(2025, 3, 6))},
        {"no length", timed(at(2025, 3, 5, 10), at(2025, 3, 5, 10)),
         EventTimes::allDay(at(2025, 3, 5), at(2025, 3, 6))},
    };
    for (const Case& c : cases) {
        DetailDraft draft(DetailDraft::Values{{}, c.times, {}, {}, {}, {}});
        // Set by hand, so that the check below can see the switch clear it.
        draft.endNextDay = true;
        draft.switchAllDay(true, seoul, 60);
        EXPECT_EQ(draft.values.times, c.expected) << c.name;
        EXPECT_EQ(draft.timedBeforeAllDay, c.times) << c.name;
        EXPECT_FALSE(draft.endNextDay) << c.name;
        // The stash wins over the default length: the four-hour and the zero-length event come
        // back as they were, not as 60 minutes.
        draft.switchAllDay(false, seoul, 60);
        EXPECT_EQ(draft.values.times, c.times) << c.name;
    }
}

TEST(DetailDraftAllDay, RoundTripKeepsWallTimesInBerlin) {
    const EventTimes start = timed(testsupport::wallAt(berlin, 2025, 3, 28, 10, 0),
                                   testsupport::wallAt(berlin, 2025, 3, 28, 11, 0));
    DetailDraft draft(DetailDraft::Values{{}, start, {}, {}, {}, {}});
    draft.switchAllDay(true, berlin, 60);
    draft.values.times = shifted(draft.values.times, 3, berlin).times;
    draft.switchAllDay(false, berlin, 60);
    // The clock times come from the stash and the day from the moved dates; restoring the stash
    // whole would undo the move.
    EXPECT_EQ(draft.values.times, timed(testsupport::wallAt(berlin, 2025, 3, 31, 10, 0),
                                        testsupport::wallAt(berlin, 2025, 3, 31, 11, 0)));
}

TEST(DetailDraftAllDay, WithoutStashAndUnchanged) {
    const EventTimes allDay = EventTimes::allDay(at(2025, 3, 5), at(2025, 3, 6));
    struct Case {
        int defaultMinutes;
        EventTimes expected;
    };
    // Without a stash the event starts at 09:00 on its first day and lasts the default length, but
    // at least one minute: 0 and -5 both end at 09:01.
    const Case cases[] = {{0, timed(at(2025, 3, 5, 9), at(2025, 3, 5, 9, 1))},
                          {-5, timed(at(2025, 3, 5, 9), at(2025, 3, 5, 9, 1))},
                          {120, timed(at(2025, 3, 5, 9), at(2025, 3, 5, 11))}};
    for (const Case& c : cases) {
        DetailDraft draft(DetailDraft::Values{{}, allDay, {}, {}, {}, {}});
        draft.switchAllDay(false, seoul, c.defaultMinutes);
        EXPECT_EQ(draft.values.times, c.expected) << c.defaultMinutes;
    }
    DetailDraft same(DetailDraft::Values{{}, allDay, {}, {}, {}, {}});
    // A real switch clears this flag, so finding it still set shows that switching on an all-day
    // draft leaves it alone.
    same.endNextDay = true;
    same.switchAllDay(true, seoul, 60);
    EXPECT_EQ(same.values.times, allDay);
    EXPECT_TRUE(same.endNextDay);
}

}  // namespace
}  // namespace velmoran
