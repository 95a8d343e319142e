// The display of a quick add's reading: its notes, time line, title line, calendar and the
// event bound to the form's kind.
#include <gtest/gtest.h>

#include "QuickFixtures.h"
#include "quickadd/QuickDisplay.h"

namespace velmoran {
namespace {

using namespace testsupport;
using A = InputAssumption;
using Kind = QuickDisplay::Kind;
using Level = PreviewNote::Level;

// Builds a display with the calendar and the current time held fixed, so expected times can be
// written out. Full access and the three fixture calendars are the defaults; a test passes others
// only when access or the choice of calendars is its subject.
QuickDisplay display(const Kind& kind, const QString& text,
                     const std::optional<ParsedInput>& parsed,
                     CalendarAuthorization authorization = CalendarAuthorization::fullAccess,
                     const std::vector<CalendarInfo>& calendars = quickCalendars()) {
    return QuickDisplay::make(kind, text, parsed, calendars, authorization, quickCalendar(),
                              quickNow(), 60);
}

// Every row wraps its assumptions in a one-hour reading and compares the result twice: as notes
// tied to form rows, and as the flat sequence of `note` followed by `moreNotes`. The two views
// must hold the same notes in the same order.
TEST(QuickDisplay, NotesFollowTheTableWithTheirRowsAndLevels) {
    struct Case {
        const char* name;
        Kind kind;
        QString text;
        std::vector<InputAssumption> assumptions;
        CalendarAuthorization authorization;
        QDateTime start;  // of a timed reading lasting an hour
        // Becomes the reading's calendar tag. It is separate from the hashtags in `text`: the row
        // with extra hashtags leaves it empty, so the unused tags named in its note have to come
        // from the typed line.
        std::optional<QString> tag;
        std::vector<QuickRowNote> expected;
    };
    const auto full = CalendarAuthorization::fullAccess;
    const auto writeOnly = CalendarAuthorization::writeOnly;
    const Kind day = Kind::month(march(14));
    const Kind range = Kind::monthRange(march(14), march(16));
    const Kind week = Kind::week(EventTimes::timed(march(4, 10), march(4, 11)));
    // An empty row marks a note that belongs to no single form row. Such a note still appears in
    // the flat sequence.
    const auto note = [](std::optional<QuickRow> row, Level level, const char* text) {
        return QuickRowNote{row, {level, QString::fromUtf8(text)}};
    };
    // Notes come out in a fixed order, whatever the order of the assumptions: date, then guessed
    // time, then the moved end. Write-only access replaces both hashtag notes with a single
    // calendar note, and gives none when the line has no hashtag. On a week form the date, time
    // and alarm assumptions yield nothing, while a read-only calendar tag still yields its note.
    // The guessed half of the day is worded from the reading's start, with 12:30 counted as noon.
    const Case cases[] = {
        {"fixed date on a day",
         day,
         "회의",
         {A::fixedDateKept},
         full,
         march(14, 15),
         {},
         {note(QuickRow::date, Level::guess, "날짜 표현은 빼고 3월 14일에 저장")}},
        {"fixed date on a span",
         range,
         "회의",
         {A::fixedDateKept},
         full,
         march(14, 15),
         {},
         {note(QuickRow::date, Level::guess, "날짜 표현은 빼고 고른 날짜에 저장")}},
        {"noon",
         day,
         "회의",
         {A::meridiemGuessed},
         full,
         march(14, 12, 30),
         {},
         {note(QuickRow::time, Level::guess, "오전·오후를 말하지 않아 정오로 봄")}},
        {"morning",
         day,
         "회의",
         {A::meridiemGuessed},
         full,
         march(14, 9),
         {},
         {note(QuickRow::time, Level::guess, "오전·오후를 말하지 않아 오전으로 봄")}},
        {"afternoon",
         day,
         "회의",
         {A::meridiemGuessed},
         full,
         march(14, 15),
         {},
         {note(QuickRow::time, Level::guess, "오전·오후를 말하지 않아 오후로 봄")}},
        {"vague time",
         day,
         "회의",
         {A::vagueTime},
         full,
         march(14, 15),
         {},
         {note(QuickRow::time, Level::guess, "막연한 시간이라 대표 시간으로 봄")}},
        {"unknown tag",
         day,
         "회의 #회사",
         {A::unknownCalendarTag},
         full,
         march(14, 15),
         "회사",
         {note(QuickRow::calendar, Level::guess, "'회사' 캘린더가 없어 기본 캘린더에 저장")}},
        {"read-only tag",
         week,
         "회의",
         {A::readOnlyCalendarTag},
         full,
         march(4, 10),
         {},
         {note(QuickRow::calendar, Level::guess, "읽기 전용 캘린더라 기본 캘린더에 저장해요.")}},
        {"extra hashtags",
         day,
         "회의 #회사 #개인 #가족",
         {A::extraHashtagIgnored},
         full,
         march(14, 15),
         {},
         {note(std::nullopt, Level::guess, "첫 해시태그만 씀 (안 쓴 것: #개인, #가족)")}},
        {"one hashtag only",
         day,
         "회의 #회사",
         {A::extraHashtagIgnored},
         full,
         march(14, 15),
         {},
         {note(std::nullopt, Level::guess, "첫 해시태그만 씀")}},
        {"write-only with a hashtag",
         day,
         "회의 #회사",
         {A::unknownCalendarTag, A::extraHashtagIgnored},
         writeOnly,
         march(14, 15),
         "회사",
         {note(QuickRow::calendar, Level::guess, "'추가만 허용' 상태라 캘린더를 고를 수 없어요.")}},
        {"write-only without one", day, "회의", {}, writeOnly, march(14, 15), {}, {}},
        {"end moved on",
         day,
         "회의",
         {A::endBeforeStartFixed},
         full,
         march(14, 15),
         {},
         {note(QuickRow::time, Level::info, "끝을 다음 날로 봄")}},
        {"alarm and recurrence",
         day,
         "회의",
         {A::unsupportedAlarm, A::unsupportedRecurrence},
         full,
         march(14, 15),
         {},
         {note(std::nullopt, Level::info, "알림은 아직 지원하지 않아 빼고 저장해요."),
          note(std::nullopt, Level::info, "이런 반복은 아직 지원하지 않아 첫 일정만 저장해요.")}},
        {"week keeps no date or time notes",
         week,
         "회의",
         {A::fixedDateKept, A::meridiemGuessed, A::vagueTime, A::endBeforeStartFixed,
          A::unsupportedAlarm},
         full,
         march(4, 15),
         {},
         {}},
        {"table order, not reading order",
         day,
         "회의",
         {A::endBeforeStartFixed, A::vagueTime, A::fixedDateKept},
         full,
         march(14, 15),
         {},
         {note(QuickRow::date, Level::guess, "날짜 표현은 빼고 3월 14일에 저장"),
          note(QuickRow::time, Level::guess, "막연한 시간이라 대표 시간으로 봄"),
          note(QuickRow::time, Level::info, "끝을 다음 날로 봄")}},
    };
    for (const Case& c : cases) {
        ParsedEvent event =
            parsedEvent(QStringLiteral("회의"), EventTimes::timed(c.start, c.start.addSecs(3600)));
        event.calendarTag = c.tag;
        const QuickDisplay shown =
            display(c.kind, c.text, addReading(event, c.assumptions), c.authorization);
        EXPECT_EQ(shown.rowNotes, c.expected) << c.name;
        // Joins the leading note and the rest back into one list. With no notes the optional is
        // empty and the list stays empty.
        std::vector<PreviewNote> notes;
        if (shown.note) notes.push_back(*shown.note);
        notes.insert(notes.end(), shown.moreNotes.cbegin(), shown.moreNotes.cend());
        // The lengths must match before the loop indexes `expected`. A mismatch ends the whole
        // test, so later rows are not run.
        ASSERT_EQ(notes.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(notes[i], c.expected[i].note);
    }
}

// In 12-hour style the end drops its 오전 or 오후 when it shares the start's half of the day, as in
// 3:00–4:30. A start in the twelve o'clock hour is the exception: 12:30 to 1:30 repeats the word
// although both times lie in the same half, since the numbers would otherwise seem to run
// backwards.
TEST(QuickDisplay, TimeLinesShortenTheEndWithinOneHalfOfTheDay) {
    struct Case {
        EventTimes times;
        bool uses24Hour;
        const char* expected;
    };
    // All-day ends are exclusive, so the 14th to the 17th is shown as ending on the 16th. An end
    // past midnight is marked as the next day instead of repeating the date. The year is written
    // only when it differs from the 2026 passed to `lines`.
    const Case cases[] = {
        {EventTimes::timed(march(14, 15), march(14, 16, 30)), false,
         "3월 14일 (토) 오후 3:00–4:30"},
        {EventTimes::timed(march(14, 11), march(14, 12)), false,
         "3월 14일 (토) 오전 11:00–오후 12:00"},
        {EventTimes::timed(march(14, 12, 30), march(14, 13, 30)), false,
         "3월 14일 (토) 오후 12:30–오후 1:30"},
        {EventTimes::timed(march(14, 0, 30), march(14, 1, 30)), false,
         "3월 14일 (토) 오전 12:30–오전 1:30"},
        {EventTimes::timed(march(14, 15), march(14, 16, 30)), true, "3월 14일 (토) 15:00–16:30"},
        {EventTimes::timed(march(14, 23), march(15, 1)), true,
         "3월 14일 (토) 23:00 – 다음 날 01:00"},
        {EventTimes::allDay(march(14), march(17)), true, "3월 14일 (토) – 16일 (월) · 종일"},
        {EventTimes::timed(wallAt(quickCalendar(), 2027, 1, 5, 9),
                           wallAt(quickCalendar(), 2027, 1, 5, 10)),
         true, "2027년 1월 5일 (화) 09:00–10:00"},
    };
    for (const Case& c : cases) {
        ParsedEvent event = parsedEvent(QStringLiteral("회의"), c.times);
        EXPECT_EQ(QuickDisplay::lines(event, quickCalendar(), 2026, c.uses24Hour),
                  QString::fromUtf8(c.expected));
    }
    ParsedEvent daily =
        parsedEvent(QStringLiteral("회의"), EventTimes::timed(march(14, 15), march(14, 16)));
    // A default-constructed recurrence is present and reads as daily, which is enough to test the
    // suffix.
    daily.recurrence = InputRecurrence{};
    EXPECT_EQ(QuickDisplay::lines(daily, quickCalendar(), 2026, true),
              QStringLiteral("3월 14일 (토) 15:00–16:00 · 매일"));
}

TEST(QuickDisplay, AFreshFormShowsTheDefaultSlotUnderNewEvent) {
    // With no text and no reading, the slot is built from the form's day and the current time of
    // day: 09:07 moves up to 09:15, and the event lasts an hour. The calendar falls to the default
    // one.
    const QuickDisplay shown = display(Kind::month(march(14)), QString(), std::nullopt);
    EXPECT_FALSE(shown.titleLine);
    EXPECT_FALSE(shown.note);
    EXPECT_TRUE(shown.rowNotes.empty());
    EXPECT_EQ(shown.event.title, QStringLiteral("새 일정"));
    EXPECT_EQ(shown.event.times, EventTimes::timed(march(14, 9, 15), march(14, 10, 15)));
    EXPECT_EQ(shown.calendarID, QStringLiteral("home"));
    EXPECT_EQ(shown.calendarName, QStringLiteral("캘린더 home"));
    EXPECT_EQ(shown.event.calendarID, shown.calendarID);

    // With write-only access the display has a general calendar name but no id, and the event
    // carries none either. A caller must therefore not take a shown name as proof that an id
    // exists.
    const QuickDisplay writeOnly =
        display(Kind::month(march(14)), QString(), std::nullopt, CalendarAuthorization::writeOnly);
    EXPECT_EQ(writeOnly.calendarName, QStringLiteral("기본 캘린더"));
    EXPECT_FALSE(writeOnly.calendarID);
    EXPECT_FALSE(writeOnly.event.calendarID);
}

// The title line is left out when it would only repeat what was typed. The comparison ignores
// surrounding spaces, so " 회의 " still equals its title. An empty title is shown as the placeholder
// when something was typed, but a blank line shows nothing.
TEST(QuickDisplay, TitleLineShowsOnlyATitleThatIsNotTheWholeLine) {
    const Kind day = Kind::month(march(14));
    const EventTimes times = EventTimes::timed(march(14, 15), march(14, 16));
    const auto titleLine = [&](const char* text, const char* title) {
        return display(day, QString::fromUtf8(text),
                       addReading(parsedEvent(QString::fromUtf8(title), times)))
            .titleLine;
    };
    EXPECT_EQ(titleLine("3시 회의", "회의"), QStringLiteral("제목: 회의"));
    EXPECT_EQ(titleLine(" 회의 ", "회의"), std::nullopt);
    EXPECT_EQ(titleLine("3시", ""), QStringLiteral("제목: 새 일정"));
    EXPECT_EQ(titleLine("  ", ""), std::nullopt);
    EXPECT_EQ(
        display(day, QStringLiteral("3시"), addReading(parsedEvent(QString(), times))).event.title,
        QStringLiteral("새 일정"));
}

TEST(QuickDisplay, TimesAreBoundToTheFormsKind) {
    // The reading is all-day on the 20th but names no time, so a form on the 14th ignores both its
    // day and its all-day span. The default slot on the form's own day is used.
    const ParsedEvent allDayWord = parsedEvent(
        QStringLiteral("회의"), EventTimes::allDay(march(20), march(21)), /*timeSpecified=*/false);
    const QuickDisplay day =
        display(Kind::month(march(14)), QStringLiteral("회의"), addReading(allDayWord));
    EXPECT_EQ(day.event.times, EventTimes::timed(march(14, 9, 15), march(14, 10, 15)));
    EXPECT_FALSE(day.titleLine);

    // The same recurring reading goes through three kinds of form below. Only the month form for
    // one day keeps its times and its recurrence.
    ParsedEvent recurring =
        parsedEvent(QStringLiteral("회의"), EventTimes::timed(march(20, 15), march(20, 16)));
    recurring.recurrence = InputRecurrence{};
    const QuickDisplay kept =
        display(Kind::month(march(14)), QStringLiteral("20일 3시 회의"), addReading(recurring));
    EXPECT_EQ(kept.event.times, recurring.times);  // a timed reading keeps its own day
    EXPECT_TRUE(kept.event.recurrence);

    // The block drawn on the week fixes the times, so the reading's 15:00 on the 20th is dropped
    // along with its recurrence.
    const EventTimes block = EventTimes::timed(march(4, 10), march(4, 11, 30));
    const QuickDisplay week =
        display(Kind::week(block), QStringLiteral("20일 3시 회의"), addReading(recurring));
    EXPECT_EQ(week.event.times, block);
    EXPECT_FALSE(week.event.recurrence);

    // The days are given in reverse and must be put in order. The last day is included, so the
    // exclusive end is the 17th. The reading's time and recurrence have no place in an all-day
    // span.
    const QuickDisplay span = display(Kind::monthRange(march(16), march(14)),
                                      QStringLiteral("20일 3시 회의"), addReading(recurring));
    EXPECT_EQ(span.event.times, EventTimes::allDay(march(14), march(17)));
    EXPECT_FALSE(span.event.recurrence);
}

TEST(QuickDisplay, ACalendarNamedByTheReadingMustBeWritable) {
    const EventTimes times = EventTimes::timed(march(14, 15), march(14, 16));
    ParsedEvent event = parsedEvent(QStringLiteral("회의"), times);
    // "shared" exists but is read-only, so the choice falls back to the default calendar. The
    // display and the event must agree on it, or the form would show one calendar and save to
    // another.
    event.calendarID = QStringLiteral("shared");
    const QuickDisplay readOnly =
        display(Kind::month(march(14)), QStringLiteral("회의"), addReading(event));
    EXPECT_EQ(readOnly.calendarID, QStringLiteral("home"));
    EXPECT_EQ(readOnly.event.calendarID, QStringLiteral("home"));

    event.calendarID = QStringLiteral("work");
    EXPECT_EQ(display(Kind::month(march(14)), QStringLiteral("회의"), addReading(event)).calendarID,
              QStringLiteral("work"));

    // The reading names "work", which this list lacks, and the only calendar offered is read-only
    // despite being the default. Being the default does not make it usable, so id and name both
    // stay empty.
    const QuickDisplay none =
        display(Kind::month(march(14)), QStringLiteral("회의"), addReading(event),
                CalendarAuthorization::fullAccess, {quickCalendarInfo("shared", true, true)});
    EXPECT_FALSE(none.calendarID);
    EXPECT_FALSE(none.calendarName);
    EXPECT_FALSE(none.event.calendarID);
}

TEST(QuickDisplay, ASearchReadingCountsAsNoReading) {
    // The reading carries an assumption that would give a time note on an event. Since its intent
    // is not an add, the assumption is ignored and the typed line itself becomes the title.
    const ParsedInput search{ParsedIntent::unknown(), {A::meridiemGuessed}, QString()};
    const QuickDisplay shown = display(Kind::month(march(14)), QStringLiteral("뭐 있어"), search);
    EXPECT_EQ(shown.event.title, QStringLiteral("뭐 있어"));
    EXPECT_TRUE(shown.rowNotes.empty());
}

}  // namespace
}  // namespace velmoran
