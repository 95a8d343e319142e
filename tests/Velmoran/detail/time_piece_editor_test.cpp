// The open time row: typing, committing, stepping and moving across the pieces.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "TestInstants.h"
#include "ZoneCalendars.h"
#include "detail/TimePieceEditor.h"

namespace velmoran {
namespace {

using testsupport::utc;

// Seoul stays at UTC+9 throughout these dates, so adding minutes to an instant moves its wall time
// by the same amount.
Calendar seoul() { return testsupport::seoulPlain(); }

// Seoul wall times of 2025-05-09 ("10:00"); a "+1" suffix is the next day.
QDateTime at(const std::string& wall) {
    // The suffix picks the date and the first five characters give the time, so "09:00+1" becomes
    // 09:00 on 10 May. The time must be written as two-digit HH:mm.
    const bool nextDay = wall.ends_with("+1");
    const QString text = QString::fromStdString(wall.substr(0, 5));
    const QDate day = QDate(2025, 5, nextDay ? 10 : 9);
    return QDateTime(day, QTime::fromString(text, u"HH:mm"), QTimeZone("Asia/Seoul"));
}

// An end on the following day has to carry its "+1"; nothing here rolls an earlier end over.
EventTimes timed(const std::string& start, const std::string& end) {
    return EventTimes::timed(at(start), at(end));
}

// The pending text goes straight into the entry without passing through accept(), so a case can
// start with a digit already waiting. An empty string means nothing is pending.
TimePieceEditor editor(DetailTimePart part, TimePiece piece, const char* pending = "") {
    TimePieceEditor e;
    e.part = part;
    e.piece = piece;
    e.entry.digits = QString::fromUtf8(pending);
    return e;
}

// Each case begins on the hour piece with nothing pending, in 24-hour style. One insert() call may
// carry several characters, and they take effect one after another.
TEST(TimePieceEditorInsert, TypedTextChangesTheTimesAndThePiece) {
    struct Case {
        const char* name;
        DetailTimePart part;
        EventTimes times;
        const char* text;
        EventTimes expected;
        // The piece selected afterwards: an accepted hour moves on to the minute, a rejected one
        // stays on the hour.
        TimePiece piece;
        // Set when the typed end falls on the start itself. The old times are kept, since neither
        // a zero length nor a jump to the next day is taken from it.
        bool equalWarning;
        bool warning;
    };
    // "1430" first applies 14, giving 14:00 to 15:00, then puts 30 into the minute for 14:30 to
    // 15:30. Moving the start shifts the end along with it. An end typed as 09 lies before the
    // 10:00 start, so it lands on the next day, 23 hours long.
    const Case cases[] = {
        {"start hour keeps the length", DetailTimePart::start, timed("10:00", "11:00"), "14",
         timed("14:00", "15:00"), TimePiece::minute, false, false},
        {"then the start minute", DetailTimePart::start, timed("10:00", "11:00"), "1430",
         timed("14:30", "15:30"), TimePiece::minute, false, false},
        {"an earlier end is the next day", DetailTimePart::end, timed("10:00", "11:00"), "09",
         timed("10:00", "09:00+1"), TimePiece::minute, false, false},
        {"an end at the start changes nothing", DetailTimePart::end, timed("10:00", "11:00"), "10",
         timed("10:00", "11:00"), TimePiece::minute, true, false},
        {"9:45 on the start hour", DetailTimePart::start, timed("10:00", "11:00"), "9:45",
         timed("09:45", "10:45"), TimePiece::minute, false, false},
        {"25 is no hour", DetailTimePart::start, timed("10:00", "11:00"), "25",
         timed("10:00", "11:00"), TimePiece::hour, false, true},
    };
    for (const Case& c : cases) {
        TimePieceEditor e = editor(c.part, TimePiece::hour);
        // The new times come back as the return value; the row's own times are const and stay as
        // they were.
        EXPECT_EQ(e.insert(QString::fromUtf8(c.text), c.times, seoul(), true), c.expected)
            << c.name;
        EXPECT_EQ(e.piece, c.piece) << c.name;
        EXPECT_EQ(e.equalWarning, c.equalWarning) << c.name;
        EXPECT_EQ(e.warning, c.warning) << c.name;
        // The rejected 25 must clear its digits too, or the 2 would join whatever is typed next.
        EXPECT_TRUE(e.entry.digits.isEmpty()) << c.name;
    }
}

// The editor keeps the piece and the pending digit between calls but not the times, so the caller
// has to pass each result into the next insert().
TEST(TimePieceEditorInsert, NineFortyFiveGoesCharacterByCharacter) {
    TimePieceEditor e = editor(DetailTimePart::start, TimePiece::hour);
    EventTimes times = timed("10:00", "11:00");
    // No 24-hour hour of two digits begins with 9, so it applies at once and the minute is
    // selected.
    times = e.insert(u"9", times, seoul(), true);
    EXPECT_EQ(times, timed("09:00", "10:00"));
    EXPECT_EQ(e.piece, TimePiece::minute);
    // The hour has already moved on, so the colon finds the minute selected and changes nothing.
    // Without this, typing "9:45" in full would differ from typing "945".
    times = e.insert(u":", times, seoul(), true);
    EXPECT_EQ(times, timed("09:00", "10:00"));
    // The first minute digit waits for a second one, so the times still read 09:00 here.
    times = e.insert(u"4", times, seoul(), true);
    EXPECT_EQ(e.entry.digits, u"4");
    // The waiting 4 and the 5 make 45, and the end follows to keep the one-hour length.
    EXPECT_EQ(e.insert(u"5", times, seoul(), true), timed("09:45", "10:45"));
}

// All-day times have no hour to type into, so they come back unchanged.
TEST(TimePieceEditorInsert, AllDayTimesIgnoreTheText) {
    const EventTimes allDay = EventTimes::allDay(at("00:00"), at("00:00+1"));
    TimePieceEditor e = editor(DetailTimePart::start, TimePiece::hour);
    EXPECT_EQ(e.insert(u"14", allDay, seoul(), true), allDay);
    // Comparing with a fresh editor shows that the ignored text left no digit behind and did not
    // move the piece.
    EXPECT_EQ(e, editor(DetailTimePart::start, TimePiece::hour));
}

// applyEntry() settles a single waiting digit without a second one. It returns the times when the
// digit stands for a usable value and nullopt otherwise.
TEST(TimePieceEditorApplyEntry, CommitsThePendingDigit) {
    struct Case {
        const char* name;
        TimePieceEditor editor;
        EventTimes times;
        bool uses24Hour;
        // nullopt means that no value was applied. An end equal to the start is different: it
        // returns the unchanged times and raises equalWarning.
        std::optional<EventTimes> expected;
        bool equalWarning;
    };
    // In the first case the end is 23:00, in the afternoon half, so a pending 1 means 13:00. That
    // is before the 22:00 start, so the end becomes 13:00 the next day. A lone 0 works in 24-hour
    // style but names no hour on a 12-hour clock.
    const Case cases[] = {
        {"12-hour end carries 오후 past the start",
         editor(DetailTimePart::end, TimePiece::hour, "1"), timed("22:00", "23:00"), false,
         timed("22:00", "13:00+1"), false},
        {"nothing pending", editor(DetailTimePart::end, TimePiece::hour), timed("22:00", "23:00"),
         false, std::nullopt, false},
        {"a lone 0 is no 12-hour hour", editor(DetailTimePart::start, TimePiece::hour, "0"),
         timed("09:00", "10:00"), false, std::nullopt, false},
        {"an end at the start warns", editor(DetailTimePart::end, TimePiece::hour, "1"),
         timed("01:00", "02:00"), true, timed("01:00", "02:00"), true},
        {"the start minute", editor(DetailTimePart::start, TimePiece::minute, "5"),
         timed("09:00", "10:00"), true, timed("09:05", "10:05"), false},
        {"all-day times stay", editor(DetailTimePart::start, TimePiece::hour, "1"),
         EventTimes::allDay(at("00:00"), at("00:00+1")), true, std::nullopt, false},
    };
    // Each case is copied because applyEntry() changes the editor and the table is const.
    for (Case c : cases) {
        EXPECT_EQ(c.editor.applyEntry(c.times, seoul(), c.uses24Hour), c.expected) << c.name;
        // The digit is dropped even when it could not be applied, so it cannot leak into later
        // typing.
        EXPECT_TRUE(c.editor.entry.digits.isEmpty()) << c.name;
        EXPECT_EQ(c.editor.equalWarning, c.equalWarning) << c.name;
    }
}

TEST(TimePieceEditorApplyEntry, LeavesTheWarningsAloneWhenNothingIsPending) {
    TimePieceEditor e = editor(DetailTimePart::end, TimePiece::hour);
    // Both warnings start out set, so a call that reset them with nothing to commit would show up
    // here.
    e.warning = e.equalWarning = true;
    EXPECT_EQ(e.applyEntry(timed("09:00", "10:00"), seoul(), true), std::nullopt);
    EXPECT_TRUE(e.warning);
    EXPECT_TRUE(e.equalWarning);
}

// A stepped start keeps the length and must stay on its own day. A stepped end must leave a length
// from 5 minutes up to 24 hours. A step outside these limits is refused, not clamped.
TEST(TimePieceEditorStep, StaysWithinTheDayAndTheLengths) {
    struct Case {
        const char* name;
        TimePieceEditor editor;
        EventTimes times;
        int n;
        // nullopt means that neither a pending digit nor the step changed the times.
        std::optional<EventTimes> expected;
    };
    // From 10:00 to 09:30 the next day is 23.5 hours, so one more hour would make 24.5 and is
    // refused. Two period steps cancel out. In the last case the pending 1 is committed as 10:01,
    // then the step back to 10:00 is refused, and the committed time is still returned. Typing may
    // therefore leave an end closer than 5 minutes, while stepping may not.
    const Case cases[] = {
        {"start hour past the day", editor(DetailTimePart::start, TimePiece::hour),
         timed("23:30", "23:45"), 1, std::nullopt},
        {"start minute to 23:55", editor(DetailTimePart::start, TimePiece::minute),
         timed("23:50", "23:55"), 1, timed("23:55", "00:00+1")},
        {"start minute past 23:55", editor(DetailTimePart::start, TimePiece::minute),
         timed("23:55", "23:59"), 1, std::nullopt},
        {"start hour keeps the length", editor(DetailTimePart::start, TimePiece::hour),
         timed("09:00", "10:30"), 1, timed("10:00", "11:30")},
        {"start period", editor(DetailTimePart::start, TimePiece::period), timed("09:00", "10:00"),
         1, timed("21:00", "22:00")},
        {"end under 5 minutes", editor(DetailTimePart::end, TimePiece::minute),
         timed("10:00", "10:05"), -1, std::nullopt},
        {"end down to 5 minutes", editor(DetailTimePart::end, TimePiece::minute),
         timed("10:00", "10:10"), -1, timed("10:00", "10:05")},
        {"end over 24 hours", editor(DetailTimePart::end, TimePiece::hour),
         timed("10:00", "09:30+1"), 1, std::nullopt},
        {"even period steps", editor(DetailTimePart::end, TimePiece::period),
         timed("10:00", "11:00"), 2, std::nullopt},
        {"refused step keeps the commit", editor(DetailTimePart::end, TimePiece::minute, "1"),
         timed("10:00", "10:30"), -1, timed("10:00", "10:01")},
    };
    for (Case c : cases) {
        EXPECT_EQ(c.editor.step(c.times, seoul(), c.n, true), c.expected) << c.name;
        EXPECT_TRUE(c.editor.entry.digits.isEmpty()) << c.name;
    }
}

// Zero steps return before the commit. A scroll too small to make a step must not settle a digit
// the user is still typing, nor clear its warning.
TEST(TimePieceEditorStep, NoStepsLeaveThePendingDigit) {
    TimePieceEditor e = editor(DetailTimePart::start, TimePiece::hour, "1");
    e.warning = true;
    EXPECT_EQ(e.step(timed("09:00", "10:00"), seoul(), 0, true), std::nullopt);
    EXPECT_EQ(e.entry.digits, u"1");
    EXPECT_TRUE(e.warning);
}

// The move stays within one part and does not wrap. The period is not among the 24-hour pieces, so
// in that style a move starting from it goes nowhere.
TEST(TimePieceEditorMove, PieceMovesStopAtTheEnds) {
    struct Case {
        TimePiece piece;
        bool forward;
        bool uses24Hour;
        TimePiece expected;
    };
    const Case cases[] = {
        {TimePiece::hour, true, true, TimePiece::minute},
        {TimePiece::minute, true, true, TimePiece::minute},
        {TimePiece::hour, false, true, TimePiece::hour},
        {TimePiece::period, true, true, TimePiece::period},
        {TimePiece::period, true, false, TimePiece::hour},
        {TimePiece::period, false, false, TimePiece::period},
    };
    for (const Case& c : cases) {
        TimePieceEditor e = editor(DetailTimePart::end, c.piece, "1");
        e.movePiece(c.forward, c.uses24Hour);
        EXPECT_EQ(e.piece, c.expected);
        EXPECT_EQ(e.part, DetailTimePart::end);
        // The waiting digit belongs to its piece, so it is dropped when the piece changes. Moving
        // forward from the minute changes nothing and keeps the 1.
        EXPECT_EQ(e.entry.digits.isEmpty(), c.piece != c.expected);
    }
}

// In 12-hour style the two directions are not mirror images: Tab goes from the start's minute
// straight to the end's hour, while Shift-Tab also stops at the end's period.
TEST(TimePieceEditorTab, WalksBothSidesInEachOrder) {
    using Stop = std::pair<DetailTimePart, TimePiece>;
    constexpr auto S = DetailTimePart::start;
    constexpr auto E = DetailTimePart::end;
    struct Case {
        const char* name;
        bool uses24Hour;
        bool forward;
        // The first stop is where the editor is placed and the others are expected one Tab at a
        // time, so the list must not be empty.
        std::vector<Stop> stops;
    };
    const Case cases[] = {
        {"24-hour Tab",
         true,
         true,
         {{S, TimePiece::hour},
          {S, TimePiece::minute},
          {E, TimePiece::hour},
          {E, TimePiece::minute}}},
        {"24-hour Shift-Tab",
         true,
         false,
         {{E, TimePiece::minute},
          {E, TimePiece::hour},
          {S, TimePiece::minute},
          {S, TimePiece::hour}}},
        {"12-hour Tab",
         false,
         true,
         {{S, TimePiece::period},
          {S, TimePiece::hour},
          {S, TimePiece::minute},
          {E, TimePiece::hour},
          {E, TimePiece::minute}}},
        {"12-hour Shift-Tab",
         false,
         false,
         {{E, TimePiece::minute},
          {E, TimePiece::hour},
          {E, TimePiece::period},
          {S, TimePiece::minute},
          {S, TimePiece::hour},
          {S, TimePiece::period}}},
    };
    for (const Case& c : cases) {
        TimePieceEditor e = editor(c.stops.front().first, c.stops.front().second);
        for (size_t i = 1; i < c.stops.size(); ++i) {
            // Set again before each move so that the clearing is tested at every stop.
            e.warning = true;
            EXPECT_FALSE(e.tab(c.forward, c.uses24Hour)) << c.name << " " << i;
            EXPECT_EQ(Stop(e.part, e.piece), c.stops[i]) << c.name << " " << i;
            EXPECT_FALSE(e.warning) << c.name << " " << i;
        }
        // At the last stop tab() returns true to say there is nowhere further to go within the
        // row, and it leaves the editor exactly as it was.
        const TimePieceEditor last = e;
        EXPECT_TRUE(e.tab(c.forward, c.uses24Hour)) << c.name;
        EXPECT_EQ(e, last) << c.name;
    }
}

}  // namespace
}  // namespace velmoran
