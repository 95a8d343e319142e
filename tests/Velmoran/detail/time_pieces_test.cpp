// Stepping, scrolling, the pieces' texts, the picker's rows and the date helpers.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "TestInstants.h"
#include "ZoneCalendars.h"
#include "detail/TimePieceEditor.h"
#include "detail/TimePieces.h"

namespace velmoran {
namespace {

using testsupport::iso;
using testsupport::utc;
using Row = TimePieceMath::Row;

Calendar seoul() { return testsupport::seoulPlain(); }

// A part that is zero is left out unless the whole length is zero. Hours are not folded into days,
// so 1440 stays 24 hours. A negative length carries the sign on both parts: −90 splits into −1
// hour and −30 minutes, as truncating division gives it.
TEST(DurationText, MinutesHoursAndBoth) {
    struct Case {
        int minutes;
        const char* text;
    };
    const Case cases[] = {{0, "0분"},        {45, "45분"},         {59, "59분"},     {60, "1시간"},
                          {61, "1시간 1분"}, {90, "1시간 30분"},   {1440, "24시간"}, {-59, "-59분"},
                          {-60, "-1시간"},   {-90, "-1시간 -30분"}};
    for (const Case& c : cases) {
        EXPECT_EQ(durationText(c.minutes), QString::fromUtf8(c.text)) << c.minutes;
    }
}

// Minute steps go to the five-minute marks, not by a plain five. From 10:07 one step forward
// reaches 10:10, which adds 3, and two steps back reach 10:00, which adds −7. From a time already
// on a mark each step is a full 5. An odd number of period steps swaps the half within the same
// day whatever the direction, so 11:00 gains 720 and 12:00 loses 720; an even number adds 0.
TEST(TimePieceStep, MinutesToAddForEachPiece) {
    struct Case {
        TimePiece piece;
        int hour;
        int minute;
        int steps;
        // The minutes to add to the time, not the new reading of the piece.
        int expected;
    };
    const Case cases[] = {
        {TimePiece::minute, 10, 7, 1, 3},     {TimePiece::minute, 10, 7, 2, 8},
        {TimePiece::minute, 10, 7, -1, -2},   {TimePiece::minute, 10, 7, -2, -7},
        {TimePiece::minute, 10, 58, 1, 2},    {TimePiece::minute, 10, 0, -1, -5},
        {TimePiece::minute, 10, 15, 3, 15},   {TimePiece::minute, 10, 7, 0, 0},
        {TimePiece::hour, 10, 7, -3, -180},   {TimePiece::period, 11, 0, -1, 720},
        {TimePiece::period, 11, 0, 2, 0},     {TimePiece::period, 12, 0, 1, -720},
        {TimePiece::period, 23, 0, -3, -720},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimePieceMath::stepMinutes(c.piece, c.hour, c.minute, c.steps), c.expected)
            << rawValue(c.piece).toStdString() << " " << c.hour << ":" << c.minute << " "
            << c.steps;
    }
}

// Twelve units make a step, and a negative delta counts forward. −5 leaves 5 waiting; −8 more
// makes 13, which is one step with 1 left. The calls share one object, so their order matters.
TEST(TimePieceScrollSteps, PreciseDeltasCarryTheirRemainder) {
    TimePieceScroll scroll;
    EXPECT_EQ(scroll.steps(true, -5), 0);
    EXPECT_DOUBLE_EQ(scroll.accumulated, 5);
    EXPECT_EQ(scroll.steps(true, -8), 1);
    EXPECT_DOUBLE_EQ(scroll.accumulated, 1);
    EXPECT_EQ(scroll.steps(true, 0), 0);
    EXPECT_DOUBLE_EQ(scroll.accumulated, 1);
    EXPECT_EQ(scroll.steps(true, 26), -2);  // 1 − 26 = −25: two steps back, −1 left
    EXPECT_DOUBLE_EQ(scroll.accumulated, -1);
}

// Without precise deltas the sign alone counts: 3 and −120 each give a single step. The 7 left
// over from earlier scrolling is dropped, so it cannot add to a later precise scroll.
TEST(TimePieceScrollSteps, AWheelNotchIsOneStepAndDropsTheRemainder) {
    TimePieceScroll scroll{7};
    EXPECT_EQ(scroll.steps(false, 3), -1);
    EXPECT_DOUBLE_EQ(scroll.accumulated, 0);
    EXPECT_EQ(scroll.steps(false, -120), 1);
}

// Hours are padded to two digits in 24-hour style and unpadded in 12-hour style, where both 0 and
// 12 read "12". The period changes at 12:00, so noon already counts as afternoon.
TEST(TimePieceLabel, PeriodHourAndMinuteTexts) {
    struct Case {
        TimePiece piece;
        int hour;
        int minute;
        bool uses24Hour;
        const char* text;
    };
    const Case cases[] = {
        {TimePiece::period, 11, 0, false, "오전"}, {TimePiece::period, 12, 0, false, "오후"},
        {TimePiece::hour, 9, 0, true, "09"},       {TimePiece::hour, 0, 0, false, "12"},
        {TimePiece::hour, 15, 0, false, "3"},      {TimePiece::hour, 12, 0, false, "12"},
        {TimePiece::minute, 9, 5, false, "05"},    {TimePiece::minute, 9, 45, true, "45"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimePieceMath::label(c.piece, c.hour, c.minute, c.uses24Hour),
                  QString::fromUtf8(c.text));
    }
}

// Wrapped in an optional so that it can stand in a list beside absent rows. A null hint means the
// row has none, as with the start's rows; an end's row shows the resulting length there.
std::optional<Row> row(const char* text, const char* hint = nullptr) {
    return Row{QString::fromUtf8(text),
               hint ? std::optional<QString>(QString::fromUtf8(hint)) : std::nullopt};
}

TEST(TimePickerRows, EndRowsBelowFiveMinutesAreAbsentAndCarryTheLength) {
    // 10:00–10:05 in Seoul (UTC+9).
    const EventTimes times =
        EventTimes::timed(utc("2026-03-05T01:00:00Z"), utc("2026-03-05T01:05:00Z"));
    // The current time sits in the middle row, so five rows cover two steps back to two steps
    // forward.
    const auto rows =
        TimePieceMath::rows(TimePiece::minute, DetailTimePart::end, times, seoul(), true, 5);
    // The middle row is the present end, 10:05. The rows for 9:55 and 10:00 would give lengths of
    // −5 and 0 minutes, so they are nullopt, yet they remain in the list so that the middle stays
    // in place.
    const std::vector<std::optional<Row>> expected{std::nullopt, std::nullopt, row("10:05", "5분"),
                                                   row("10:10", "10분"), row("10:15", "15분")};
    EXPECT_EQ(rows, expected);
}

// A start row stands for a step the editor takes: none past midnight, none after 23:55, none
// before the day's start; the absent rows keep their places.
TEST(TimePickerRows, StartRowsStayOnTheStartsDay) {
    struct Case {
        const char* name;
        const char* start;  // in Seoul, on 2026-03-05
        TimePiece piece;
        bool uses24Hour;
        // Odd in each case, so that one row is the exact middle.
        int visibleRows;
        std::vector<std::optional<Row>> expected;
    };
    // From 22:30 with seven rows the offsets run from −3 to +3 hours. The last two would be 0:30
    // and 1:30 on the next day, so they are absent. From 0:30 with five rows the first two would
    // fall on the day before.
    const Case cases[] = {
        {"a late start's hours",
         "22:30",
         TimePiece::hour,
         false,
         7,
         {row("오후 7:30"), row("오후 8:30"), row("오후 9:30"), row("오후 10:30"),
          row("오후 11:30"), std::nullopt, std::nullopt}},
        {"an hour before midnight",
         "23:50",
         TimePiece::hour,
         true,
         3,
         {row("22:50"), row("23:50"), std::nullopt}},
        {"minutes up to 23:55",
         "23:50",
         TimePiece::minute,
         true,
         3,
         {row("23:45"), row("23:50"), row("23:55")}},
        {"no minute after 23:55",
         "23:55",
         TimePiece::minute,
         true,
         3,
         {row("23:50"), row("23:55"), std::nullopt}},
        {"an early start's hours",
         "00:30",
         TimePiece::hour,
         false,
         5,
         {std::nullopt, std::nullopt, row("오전 12:30"), row("오전 1:30"), row("오전 2:30")}},
    };
    for (const Case& c : cases) {
        const QDateTime start(QDate(2026, 3, 5), QTime::fromString(QString::fromLatin1(c.start)),
                              QTimeZone("Asia/Seoul"));
        // For a start at 23:50 this end is already on the next day. That does not cost the start
        // any rows, because the start's own day is what limits them.
        const EventTimes times = EventTimes::timed(start, start.addSecs(3600));
        EXPECT_EQ(TimePieceMath::rows(c.piece, DetailTimePart::start, times, seoul(), c.uses24Hour,
                                      c.visibleRows),
                  c.expected)
            << c.name;
    }
}

// Through a whole day, a row is offered exactly where the editor's step to it is taken.
TEST(TimePickerRows, EveryOfferedRowIsAStepTheEditorTakes) {
    const QDateTime midnight(QDate(2026, 3, 5), QTime(0, 0), QTimeZone("Asia/Seoul"));
    // Steps of 25 minutes keep each start on a five-minute mark while reaching all twelve marks of
    // the hour over the day. The last start is 23:45.
    for (int minute = 0; minute < 1440; minute += 25) {
        const QDateTime start = midnight.addSecs(qint64(minute) * 60);
        // Ninety minutes is short enough for the end's hour steps to meet the lower limit: one
        // hour back leaves 30 minutes and is taken, two would put the end before the start and are
        // refused.
        const EventTimes times = EventTimes::timed(start, start.addSecs(90 * 60));
        for (const DetailTimePart part : {DetailTimePart::start, DetailTimePart::end}) {
            for (const TimePiece piece : {TimePiece::hour, TimePiece::minute}) {
                const auto rows = TimePieceMath::rows(piece, part, times, seoul(), true, 7);
                // Asserted, not just expected, because the loop below indexes into the rows.
                ASSERT_EQ(rows.size(), 7U);
                for (int offset = -3; offset <= 3; ++offset) {
                    // A new editor for each offset, so that no earlier step can affect the result.
                    TimePieceEditor editor;
                    editor.part = part;
                    editor.piece = piece;
                    // Offset 0 is the present time, which is listed as a row although step()
                    // returns nullopt for zero steps, so it is counted as taken without asking the
                    // editor.
                    const bool taken = offset == 0 || editor.step(times, seoul(), offset, true);
                    EXPECT_EQ(rows[static_cast<std::size_t>(offset + 3)].has_value(), taken)
                        << minute << " min, offset " << offset;
                }
            }
        }
    }
}

TEST(TimePickerRows, EndRowsStopAtADay) {
    // 10:00 to 09:00 the next day: one more hour is 24시간, two are too long.
    const EventTimes times =
        EventTimes::timed(utc("2026-03-05T01:00:00Z"), utc("2026-03-06T00:00:00Z"));
    // The 24-hour limit is inclusive, so 10:00 on the next day is still offered. The row text
    // shows the time alone, and the length beside it tells how far away the end is.
    EXPECT_EQ(TimePieceMath::rows(TimePiece::hour, DetailTimePart::end, times, seoul(), true, 5),
              (std::vector<std::optional<Row>>{row("07:00", "21시간"), row("08:00", "22시간"),
                                               row("09:00", "23시간"), row("10:00", "24시간"),
                                               std::nullopt}));
}

// The list is empty here, unlike the absent rows above, which keep their places. All-day times
// have no time of day to pick from.
TEST(TimePickerRows, NoListForThePeriodOrAllDayTimes) {
    const EventTimes timed =
        EventTimes::timed(utc("2026-03-05T01:00:00Z"), utc("2026-03-05T02:00:00Z"));
    const EventTimes allDay =
        EventTimes::allDay(utc("2026-03-04T15:00:00Z"), utc("2026-03-05T15:00:00Z"));
    EXPECT_TRUE(
        TimePieceMath::rows(TimePiece::period, DetailTimePart::start, timed, seoul(), false, 5)
            .empty());
    EXPECT_TRUE(TimePieceMath::rows(TimePiece::hour, DetailTimePart::end, allDay, seoul(), true, 5)
                    .empty());
}

TEST(TimePieceDates, HourMinuteAndTheDayAtAnotherTime) {
    const Calendar calendar = seoul();
    // 2026-03-05 14:37:42 in Seoul.
    const QDateTime date = utc("2026-03-05T05:37:42Z");
    // The seconds are dropped, not rounded: 14:37:42 gives 14:37.
    EXPECT_EQ(hourMinute(date, calendar), (ClockTime{14, 37}));
    // An invalid date reads as 0:00, so callers get no error from it.
    EXPECT_EQ(hourMinute(QDateTime(), calendar), (ClockTime{0, 0}));
    // The Seoul day is kept and the seconds are cleared: 09:05 there is 00:05 UTC on 5 March.
    EXPECT_EQ(iso(dateWithHourMinute(date, calendar, 9, 5)), "2026-03-05T00:05:00Z");
    // Hour 24 is out of range. The date comes back as it was, seconds included, and does not roll
    // over to the next midnight.
    EXPECT_EQ(iso(dateWithHourMinute(date, calendar, 24, 0)), iso(date));

    const EventTimes times = EventTimes::timed(date, utc("2026-03-05T07:00:00Z"));
    EXPECT_EQ(partHourMinute(times, calendar, DetailTimePart::end), (ClockTime{16, 0}));
    // All-day times give nullopt, so they are not mistaken for a time of 0:00.
    EXPECT_EQ(partHourMinute(EventTimes::allDay(date, date), calendar, DetailTimePart::start),
              std::nullopt);
}

// The missing 02:30 becomes 03:00, the first moment after the gap. It is not carried across by its
// half hour, which would give 03:30.
TEST(TimePieceDates, ATimeInAGapTakesTheFirstTimeAfterIt) {
    Calendar berlin;
    berlin.timeZone = QTimeZone("Europe/Berlin");
    // 30 March 2025: 02:00 to 03:00 does not exist; 03:00 CEST is 01:00 UTC.
    EXPECT_EQ(iso(dateWithHourMinute(utc("2025-03-30T10:00:00Z"), berlin, 2, 30)),
              "2025-03-30T01:00:00Z");
}

}  // namespace
}  // namespace velmoran
