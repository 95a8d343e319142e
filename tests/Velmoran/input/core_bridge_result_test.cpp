// The way back from the core: civil times resolved with the zone's transitions, the event
// times and their notes, recurrences, search answers, failures; and lines read by the real
// core.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <algorithm>

#include "SeoulParseRequest.h"
#include "TestInstants.h"
#include "input/CoreBridge.h"
#include "input/CoreDateFieldReader.h"
#include "input/InputPreview.h"

namespace velmoran {
namespace {

namespace core = velmoran_core;

using testsupport::utc;

// Checks how results of the core become the app's Qt types, and how civil times go back, against
// instants written out in UTC. The earlier tests build core values by hand, so that a time in a
// gap or a fold reaches the conversion without any text being read. The RealCore tests send Korean
// text through parse, resolve or the date field reader and use what comes back, for instance
// handing a parsed query to fetchInterval and then to search. The zone is passed in through a
// Calendar, because the same wall time means another instant in Berlin than in Seoul. The tests
// keep no state between them.
Calendar calendarIn(const char* zone) {
    Calendar calendar;
    calendar.timeZone = QTimeZone(QByteArray(zone));
    return calendar;
}

// Takes plain ints and casts them, since a braced initializer rejects an int that narrows to
// std::uint8_t. The range is not checked, which lets a test build 30 February or 24:00 on purpose.
// A value above 255 would wrap: 256 becomes 0.
core::LocalDateTime at(std::int32_t year, int month, int day, int hour, int minute) {
    return {{year, static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)},
            {static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute)}};
}

// Start and end go in as given; nothing here makes sure that the end follows the start.
core::EventTiming timed(core::LocalDateTime start, core::LocalDateTime end) {
    return {core::EventTiming::Timed{start, end}};
}

using A = InputAssumption;

// Berlin skips from 02:00 to 03:00 on 29 March 2026 and repeats 02:00 to 03:00 on 25 October. A
// time in the gap is read with the offset from before the jump: 02:30 less one hour is 01:30Z,
// which the clock then shows as 03:30. A time in the fold takes its first pass, at +02:00, so
// 02:30 is 00:30Z and not 01:30Z.
TEST(Instant, GapsAndFoldsInBerlin) {
    struct Case {
        core::LocalDateTime wall;
        const char* instant;
        std::optional<InputAssumption> assumption;
    };
    // The rows beside the transitions guard the edges. 01:59 and 03:00 in March are one minute
    // apart as instants, 00:59Z and 01:00Z. In October 01:30 still has +02:00 and lands on the day
    // before in UTC, while 03:30 already has +01:00. None of these may carry a note.
    const Case cases[] = {
        {at(2026, 3, 29, 2, 30), "2026-03-29T01:30:00Z", A::nonexistentTimeShifted},  // 03:30
        {at(2026, 3, 29, 1, 59), "2026-03-29T00:59:00Z", std::nullopt},
        {at(2026, 3, 29, 3, 0), "2026-03-29T01:00:00Z", std::nullopt},
        {at(2026, 10, 25, 2, 30), "2026-10-25T00:30:00Z", A::ambiguousTimeFirstOccurrence},
        {at(2026, 10, 25, 1, 30), "2026-10-24T23:30:00Z", std::nullopt},
        {at(2026, 10, 25, 3, 30), "2026-10-25T02:30:00Z", std::nullopt},
        {at(2026, 7, 1, 12, 0), "2026-07-01T10:00:00Z", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto reading = CoreBridge::instant(c.wall, calendarIn("Europe/Berlin"));
        // Stops the test before an empty optional is dereferenced; the streamed instant tells
        // which row failed.
        ASSERT_TRUE(reading.has_value()) << c.instant;
        EXPECT_EQ(reading->instant, utc(c.instant)) << c.instant;
        EXPECT_EQ(reading->assumption, c.assumption) << c.instant;
    }
}

// Impossible civil values give an empty result and do not roll over: 30 February does not become 2
// March, month 13 does not become January, and 24:00 is not taken for midnight of the next day. A
// caller has to check the optional before using it.
TEST(Instant, ACivilDateWithoutAnInstantFailsInsteadOfStandingIn) {
    const Calendar seoul = calendarIn("Asia/Seoul");
    EXPECT_FALSE(CoreBridge::instant(at(2026, 2, 30, 9, 0), seoul).has_value());
    EXPECT_FALSE(CoreBridge::date({2026, 13, 1}, seoul).has_value());
    EXPECT_FALSE(CoreBridge::instant(at(2026, 3, 1, 24, 0), seoul).has_value());
}

// The core counts a year 0, while QDate goes straight from -1 to 1. Core years of 0 and below are
// therefore moved down by one on the way to Qt, 0 to -1 and -4 to -5, and localDateTime adds the
// one back.
TEST(Instant, YearZeroIsOneBeforeChrist) {
    const Calendar utcCalendar = calendarIn("UTC");
    const auto day = CoreBridge::date({0, 3, 1}, utcCalendar);
    ASSERT_TRUE(day.has_value());
    EXPECT_EQ(day->date(), QDate(-1, 3, 1));
    EXPECT_EQ(CoreBridge::localDateTime(*day, utcCalendar).date.year, 0);
    // The leap day catches a missing shift. QDate has 29 February in year -5 but not in -4, so
    // passing the core's year on unchanged would give no valid date.
    const auto earlier = CoreBridge::date({-4, 2, 29}, utcCalendar);  // 5 BC, a leap year
    ASSERT_TRUE(earlier.has_value());
    EXPECT_EQ(earlier->date(), QDate(-5, 2, 29));
    EXPECT_EQ(CoreBridge::localDateTime(*earlier, utcCalendar).date.year, -4);
}

TEST(EventTimes, GapStartKeepsTheAskedLengthUnlessAnEndWasStated) {
    const Calendar berlin = calendarIn("Europe/Berlin");
    // 02:30–03:30 without a stated length: 03:30–04:30, one note.
    auto reading = CoreBridge::eventTimes(timed(at(2026, 3, 29, 2, 30), at(2026, 3, 29, 3, 30)),
                                          false, berlin);
    ASSERT_TRUE(reading.has_value());
    // The end cannot be resolved by itself: 03:30 is 01:30Z, the very instant the shifted start
    // already has, and the event would have no length. The 60 wall minutes are added to the start
    // instead, which gives 02:30Z.
    EXPECT_EQ(reading->times,
              EventTimes::timed(utc("2026-03-29T01:30:00Z"), utc("2026-03-29T02:30:00Z")));
    EXPECT_EQ(reading->assumptions, std::vector<A>{A::nonexistentTimeShifted});
    // 02:30–03:15 stated: 03:15 is before the start of 03:30, so 45 minutes on: 04:15.
    reading =
        CoreBridge::eventTimes(timed(at(2026, 3, 29, 2, 30), at(2026, 3, 29, 3, 15)), true, berlin);
    ASSERT_TRUE(reading.has_value());
    // By itself 03:15 would be 01:15Z, a quarter of an hour before the start. Falling back on the
    // length keeps the end after the start: 01:30Z plus 45 minutes is 02:15Z.
    EXPECT_EQ(reading->times,
              EventTimes::timed(utc("2026-03-29T01:30:00Z"), utc("2026-03-29T02:15:00Z")));
    EXPECT_EQ(reading->assumptions, std::vector<A>{A::nonexistentTimeShifted});
    // Both ends in the gap: one note.
    reading =
        CoreBridge::eventTimes(timed(at(2026, 3, 29, 2, 10), at(2026, 3, 29, 2, 40)), true, berlin);
    ASSERT_TRUE(reading.has_value());
    // Both times move by the same hour, so the 30 minutes between them remain. Each end was
    // shifted, yet the note must not appear twice.
    EXPECT_EQ(reading->times,
              EventTimes::timed(utc("2026-03-29T01:10:00Z"), utc("2026-03-29T01:40:00Z")));
    EXPECT_EQ(reading->assumptions, std::vector<A>{A::nonexistentTimeShifted});
}

TEST(EventTimes, FoldStartAndAllDay) {
    const Calendar berlin = calendarIn("Europe/Berlin");
    auto reading = CoreBridge::eventTimes(timed(at(2026, 10, 25, 2, 30), at(2026, 10, 25, 3, 30)),
                                          false, berlin);
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->times.start, utc("2026-10-25T00:30:00Z"));
    // The fold rule of CoreBridge::instant carries through to eventTimes, together with its note.
    EXPECT_EQ(reading->assumptions, std::vector<A>{A::ambiguousTimeFirstOccurrence});

    // The end date is exclusive, so 5 to 6 May is a single day. Both dates become midnights in the
    // calendar's zone; Seoul is nine hours ahead, so 5 May begins at 15:00Z on the 4th.
    reading = CoreBridge::eventTimes({core::EventTiming::AllDay{{2026, 5, 5}, {2026, 5, 6}}}, false,
                                     calendarIn("Asia/Seoul"));
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->times,
              EventTimes::allDay(utc("2026-05-04T15:00:00Z"), utc("2026-05-05T15:00:00Z")));
    EXPECT_TRUE(reading->assumptions.empty());
}

TEST(WallClockArithmetic, KnowsNoDaylightSaving) {
    // Berlin loses an hour on this night, but the function takes no calendar: 01:00 to 04:00
    // counts 180 minutes on the dial, where 120 really pass. With the arguments swapped the result
    // is negative, not an absolute value.
    EXPECT_EQ(CoreBridge::minutesBetween(at(2025, 3, 30, 1, 0), at(2025, 3, 30, 4, 0)), 180);
    EXPECT_EQ(CoreBridge::minutesBetween(at(2025, 3, 30, 4, 0), at(2025, 3, 30, 1, 0)), -180);
    // Ten past midnight less 30 minutes has to borrow through the hour, day, month and year at
    // once.
    const core::LocalDateTime earlier = CoreBridge::addingMinutes(-30, at(2026, 1, 1, 0, 10));
    EXPECT_EQ(earlier.date.year, 2025);
    EXPECT_EQ(earlier.date.month, 12);
    EXPECT_EQ(earlier.date.day, 31);
    EXPECT_EQ(earlier.time.hour, 23);
    EXPECT_EQ(earlier.time.minute, 40);
    // The offset is in minutes east of UTC, so 120 turns 03:30 into 01:30Z. No zone is consulted,
    // and the caller has to supply the offset that holds at that time.
    EXPECT_EQ(CoreBridge::instantAtOffset(at(2026, 3, 29, 3, 30), 120),
              utc("2026-03-29T01:30:00Z"));
}

// parsedInput resolves the times itself, so a note about them can come from two sides. If the core
// lists it too, it appears once, at the core's place; if not, it goes in front of the core's
// notes.
TEST(ParsedInput, TimesNotesComeFirstUnlessTheCoreListsThem) {
    core::AddFields fields{};
    fields.title = "회의";
    // The start lies in Berlin's gap, so resolving it yields nonexistentTimeShifted whatever the
    // core has listed.
    fields.timing = timed(at(2026, 3, 29, 2, 30), at(2026, 3, 29, 3, 30));
    fields.calendar = core::CalendarRef{"b", "회사", "src", true};
    fields.alarmMinutesBefore = {10};
    core::ParseResult result{
        {core::Intent::Add{fields}},
        {core::Assumption::meridiemGuessed, core::Assumption::nonexistentTimeShifted},
        "model"};
    const Calendar berlin = calendarIn("Europe/Berlin");
    auto input = CoreBridge::parsedInput(result, berlin);
    ASSERT_TRUE(input.ok());
    EXPECT_EQ(input.value().assumptions,
              (std::vector<A>{A::meridiemGuessed, A::nonexistentTimeShifted}));
    EXPECT_EQ(input.value().modelText, QStringLiteral("model"));
    ASSERT_NE(input.value().intent.event(), nullptr);
    EXPECT_EQ(input.value().intent.event()->calendarID,
              std::optional<QString>(QStringLiteral("b")));

    // The shift is now missing from the core's list, so the note from the times is put first. The
    // two equal notes of the core both stay: merging removes a note that came from both sides, not
    // repeats within the core's own list.
    result.assumptions = {core::Assumption::meridiemGuessed, core::Assumption::meridiemGuessed};
    input = CoreBridge::parsedInput(result, berlin);
    ASSERT_TRUE(input.ok());
    EXPECT_EQ(input.value().assumptions,
              (std::vector<A>{A::nonexistentTimeShifted, A::meridiemGuessed, A::meridiemGuessed}));

    // A date that does not exist fails the whole input with a kind, rather than giving an event
    // without times. The intent is set again because the earlier Add took a copy of fields.
    fields.timing = timed(at(2026, 2, 30, 9, 0), at(2026, 2, 30, 10, 0));
    result.intent = {core::Intent::Add{fields}};
    input = CoreBridge::parsedInput(result, berlin);
    ASSERT_FALSE(input.ok());
    EXPECT_EQ(CoreBridge::errorKind(input.error()), QLatin1String("invalidDateTime"));
}

// The core and the app have separate enums, and a value must arrive under the same name and in the
// core's order. The Unknown intent has no times to resolve, so no further note is put in front.
TEST(ParsedInput, AssumptionsMapByName) {
    const core::ParseResult result{
        {core::Intent::Unknown{}},
        {core::Assumption::meridiemFlippedPast, core::Assumption::weekdayMismatchIgnored,
         core::Assumption::inputTruncated, core::Assumption::unsupportedLanguage},
        ""};
    const auto input = CoreBridge::parsedInput(result, calendarIn("Asia/Seoul"));
    ASSERT_TRUE(input.ok());
    EXPECT_TRUE(input.value().intent.isUnknown());
    EXPECT_EQ(input.value().assumptions,
              (std::vector<A>{A::meridiemFlippedPast, A::weekdayMismatchIgnored, A::inputTruncated,
                              A::unsupportedLanguage}));
}

TEST(InputRecurrence, WeekdaysNumberedFromSunday) {
    core::Recurrence recurrence{};
    recurrence.frequency = core::RecurrenceFrequency::weekly;
    recurrence.interval = 2;
    recurrence.byWeekday = {{core::Weekday::monday, 1},
                            {core::Weekday::friday, std::nullopt},
                            {core::Weekday::sunday, std::nullopt}};
    recurrence.endDate = core::LocalDate{2026, 6, 30};
    recurrence.count = 5;
    const auto rule = CoreBridge::inputRecurrence(recurrence, calendarIn("Asia/Seoul"));
    ASSERT_TRUE(rule.has_value());
    EXPECT_EQ(rule->frequency, InputRecurrence::Frequency::weekly);
    EXPECT_EQ(rule->interval, 2);
    // Sunday is 1, Monday 2 and Friday 6. The order of the core's list is kept and not sorted,
    // which leaves Sunday last.
    EXPECT_EQ(rule->weekdays, (std::vector<int>{2, 6, 1}));
    // Same numbering: the week starts on Monday, though nothing above sets a week start.
    EXPECT_EQ(rule->weekStart, 2);
    // Monday carried the ordinal 1, but in this weekly rule it is dropped and Monday counts as a
    // plain weekday.
    EXPECT_FALSE(rule->nthWeekday.has_value());
    // The end date becomes the start of 30 June in Seoul, not its end, hence 15:00Z on the 29th.
    // It comes through beside the count; neither replaces the other.
    EXPECT_EQ(rule->endDate, std::optional<QDateTime>(utc("2026-06-29T15:00:00Z")));
    EXPECT_EQ(rule->count, std::optional<int>(5));
}

TEST(SearchHits, KeysWithoutAnEventAreSkippedAndEachHitHasItsOwnDay) {
    CalendarEvent known;
    known.id = QStringLiteral("e1");
    // The copy differs in its id alone, so a hit joined to the wrong event fails the comparison
    // below.
    CalendarEvent other = known;
    other.id = QStringLiteral("e2");
    const Calendar seoul = calendarIn("Asia/Seoul");
    const auto events = CoreBridge::searchEvents(shareEvents({known, other}), {}, seoul);
    // Five keys give four hits. "gone" matches no event and is dropped without failing the rest,
    // the order of the keys is kept, and the repeated e1 stays, as hits are not made unique. One
    // event on two days, like e2, gives two hits that differ in displayDay.
    const auto hits = CoreBridge::searchHits({{"gone", {2026, 3, 5}},
                                              {"e1", {2026, 3, 5}},
                                              {"e2", {2026, 3, 5}},
                                              {"e2", {2026, 3, 6}},
                                              {"e1", {2026, 3, 5}}},
                                             *events, seoul);
    ASSERT_TRUE(hits.has_value());
    // The size has to be certain here, because the loop below indexes the hits by the length of
    // expected.
    ASSERT_EQ(hits->size(), 4u);
    const std::vector<std::pair<CalendarEvent, QDateTime>> expected{
        {known, utc("2026-03-04T15:00:00Z")},
        {other, utc("2026-03-04T15:00:00Z")},
        {other, utc("2026-03-05T15:00:00Z")},
        {known, utc("2026-03-04T15:00:00Z")}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*hits)[i].event, expected[i].first) << i;
        EXPECT_EQ((*hits)[i].displayDay, expected[i].second) << i;
    }
}

TEST(FetchInterval, ADayEitherSideAndTwoDaysAroundABackwardRange) {
    const Calendar seoul = calendarIn("Asia/Seoul");
    SearchQuery query;
    query.rangeStart = {2026, 3, 2, 0, 0};
    query.rangeEnd = {2026, 3, 9, 0, 0};
    // The question runs from 2 to 9 March; a day on either side makes it 1 to 10 March, both at
    // midnight in Seoul and so at 15:00Z on the day before.
    EXPECT_EQ(CoreBridge::fetchInterval(query, seoul),
              (DateInterval{utc("2026-02-28T15:00:00Z"), utc("2026-03-09T15:00:00Z")}));
    // An end before the start is treated as if the range ended where it starts: 2 March with a day
    // on either side, 1 to 3 March. The interval handed out thus still runs forward.
    query.rangeEnd = {2026, 3, 1, 0, 0};
    EXPECT_EQ(CoreBridge::fetchInterval(query, seoul),
              (DateInterval{utc("2026-02-28T15:00:00Z"), utc("2026-03-02T15:00:00Z")}));
    // A date that does not exist is no backward range. The failure shows as an invalid start, so
    // callers test start.isValid() before they load events.
    query.rangeEnd = {2026, 2, 30, 0, 0};
    EXPECT_FALSE(CoreBridge::fetchInterval(query, seoul).start.isValid());
}

// The kinds come out as text in lower camel case. The message given with a parse error has no
// influence on them.
TEST(ErrorKind, ParseErrorsByKindElseOther) {
    using K = core::ParseError::Kind;
    EXPECT_EQ(CoreError::parse({K::DateOutOfRange, "범위"}).kind(),
              QLatin1String("dateOutOfRange"));
    EXPECT_EQ(CoreError::parse({K::InvalidContext, "x"}).kind(), QLatin1String("invalidContext"));
    EXPECT_EQ(CoreError::parse({K::InvalidDateTime, "x"}).kind(), QLatin1String("invalidDateTime"));
    EXPECT_EQ(CoreError::other("bad").kind(), QLatin1String("other"));
    // An exception thrown inside the callable comes back as a failed result, with what() as its
    // description. The return type is written out because a lambda that just throws would be
    // deduced as void.
    const auto caught = catchingCore([]() -> int { throw std::runtime_error("boom"); });
    ASSERT_FALSE(caught.ok());
    EXPECT_EQ(caught.error().kind(), QLatin1String("other"));
    EXPECT_EQ(caught.error().description, QStringLiteral("boom"));
}

// The expected dates below hang on the now of this shared request: tomorrow is 5 March 2026 and
// Friday is the 6th. Moving it moves them all.
ParseRequest seoulRequest() { return testsupport::seoulParseRequest(); }

TEST(RealCore, AFridayMeetingIsAnAdd) {
    const auto input =
        CoreBridge::parse(QStringLiteral("금요일 3시 스프린트 리뷰"), seoulRequest());
    ASSERT_TRUE(input.ok()) << input.error().description.toStdString();
    const ParsedEvent* event = input.value().intent.event();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->title, QStringLiteral("스프린트 리뷰"));
    EXPECT_TRUE(event->timeSpecified);
    EXPECT_EQ(event->times.kind, EventTimes::Kind::timed);
    // The day is taken in Seoul's zone, since a start before 09:00 there still has the previous
    // date in UTC. The hour chosen for a bare "3시" is left open here.
    EXPECT_EQ(calendarIn("Asia/Seoul").date(event->times.start), QDate(2026, 3, 6));
}

// A tag that names no calendar leaves the title; the preview says where the event goes.
TEST(RealCore, AnUnknownTagLeavesTheTitleAndTheCalendarRowSaysWhy) {
    const ParseRequest request = seoulRequest();
    const auto input = CoreBridge::parse(QStringLiteral("요가 금요일 7시 #운동"), request);
    ASSERT_TRUE(input.ok()) << input.error().description.toStdString();
    const ParsedEvent* event = input.value().intent.event();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->title, QStringLiteral("요가"));
    // The tag is kept without its # and apart from the title, which lets the preview name it in
    // the note.
    EXPECT_EQ(event->calendarTag, QStringLiteral("운동"));
    const InputPreview preview =
        InputPreview::make(*event, input.value().assumptions, QString(), request.calendars,
                           request.authorization, request.calendar, request.now);
    const auto& rows = std::get<InputPreview::Add>(preview.body).rows;
    // Finds the row by kind, so that its place in the list does not matter. The iterator and the
    // note are both asserted before they are dereferenced.
    const auto calendarRow = std::ranges::find_if(
        rows, [](const PreviewRow& r) { return r.kind == PreviewRowKind::calendar; });
    ASSERT_NE(calendarRow, rows.end());
    ASSERT_TRUE(calendarRow->note.has_value());
    EXPECT_EQ(calendarRow->note->text, QStringLiteral("'운동' 캘린더가 없어 기본 캘린더에 저장"));
}

TEST(RealCore, AQuestionIsASearchThatRunsOverEvents) {
    const ParseRequest request = seoulRequest();
    const auto input = CoreBridge::parse(QStringLiteral("이번 주 일정 뭐 있어?"), request);
    ASSERT_TRUE(input.ok());
    const SearchQuery* query = input.value().intent.query();
    ASSERT_NE(query, nullptr);

    // The order of a search: the parsed query gives the interval to load, then the same query goes
    // to search with the events.
    const DateInterval interval = CoreBridge::fetchInterval(*query, request.calendar);
    ASSERT_TRUE(interval.start.isValid());
    CalendarEvent meeting;
    meeting.id = QStringLiteral("m1");
    meeting.title = QStringLiteral("회의");
    meeting.calendarID = QStringLiteral("w");
    // 10:00 to 11:00 on Thursday 5 March in Seoul, inside the week asked about.
    meeting.start = utc("2026-03-05T01:00:00Z");
    meeting.end = utc("2026-03-05T02:00:00Z");
    const auto answer = CoreBridge::search(*query, {meeting}, request.calendars, {}, request);
    ASSERT_TRUE(answer.ok()) << answer.error().description.toStdString();
    EXPECT_EQ(answer.value().query, *query);
    const auto* events = std::get_if<SearchAnswer::Events>(&answer.value().body);
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->hits.size(), 1u);
    // Compares the whole event and not just its id, so finding the event again from the core's key
    // is tested too.
    EXPECT_EQ(events->hits.front().event, meeting);
}

TEST(RealCore, TheModelsSplitIsReadAgain) {
    // The spaces are there on purpose: the padded title has to come back trimmed, and the blank
    // last part must give no location instead of two spaces.
    const ModelOutput split{QStringLiteral("add"), QStringLiteral(" 스프린트 리뷰 "),
                            QStringLiteral("금요일 3시"), QStringLiteral("  ")};
    const auto input =
        CoreBridge::resolve(QStringLiteral("금요일 3시 스프린트 리뷰"), split, seoulRequest());
    ASSERT_TRUE(input.ok()) << input.error().description.toStdString();
    const ParsedEvent* event = input.value().intent.event();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->title, QStringLiteral("스프린트 리뷰"));
    EXPECT_FALSE(event->location.has_value());
}

TEST(RealCore, FreeTimeComesBackAsDaysAndSlots) {
    const ParseRequest request = seoulRequest();
    const auto input = CoreBridge::parse(QStringLiteral("내일 빈 시간"), request);
    ASSERT_TRUE(input.ok());
    const SearchQuery* query = input.value().intent.query();
    ASSERT_NE(query, nullptr);
    // The kind decides which alternative the answer's body holds further down.
    ASSERT_EQ(query->kind, SearchQuery::Kind::freeTime);
    CalendarEvent busy;
    busy.id = QStringLiteral("b1");
    busy.title = QStringLiteral("회의");
    busy.calendarID = QStringLiteral("w");
    busy.start = utc("2026-03-05T03:00:00Z");  // 12:00–13:00 on the 5th in Seoul
    busy.end = utc("2026-03-05T04:00:00Z");
    busy.availability = CalendarEvent::Availability::busy;
    const auto answer = CoreBridge::search(*query, {busy}, request.calendars, {}, request);
    ASSERT_TRUE(answer.ok()) << answer.error().description.toStdString();
    const auto* free = std::get_if<SearchAnswer::FreeTime>(&answer.value().body);
    ASSERT_NE(free, nullptr);
    ASSERT_EQ(free->days.size(), 1u);
    const SearchAnswer::FreeDay& day = free->days.front();
    // The same midnight is given twice, as an instant and as a wall time, and the two have to
    // agree.
    EXPECT_EQ(day.day, utc("2026-03-04T15:00:00Z"));
    EXPECT_EQ(day.dayWall, (WallTime{2026, 3, 5, 0, 0}));
    // Without this check an empty list would pass the loop below without testing anything.
    ASSERT_FALSE(day.freeSlots.empty());
    for (const SearchAnswer::FreeSlot& slot : day.freeSlots) {
        // Seoul keeps +09:00: every slot's instants match its wall times, and none overlaps
        // the meeting.
        EXPECT_EQ(WallTime::make(slot.start, request.calendar), slot.startWall);
        // Touching is allowed: a slot may end at 12:00 sharp or begin at 13:00 sharp.
        EXPECT_TRUE(slot.end <= busy.start || slot.start >= busy.end);
    }
}

TEST(RealCore, DateFieldReadsADateOrNothing) {
    const ParseRequest request = seoulRequest();
    const auto read =
        CoreDateFieldReader::read(QStringLiteral("내일 오후 2시"), request.now, request.calendar);
    ASSERT_TRUE(read.ok());
    ASSERT_TRUE(read.value().has_value());
    EXPECT_TRUE(read.value()->dateSpecified);
    EXPECT_TRUE(read.value()->timeSpecified);
    // 14:00 in Seoul on 5 March, less nine hours.
    EXPECT_EQ(read.value()->times.start, utc("2026-03-05T05:00:00Z"));

    // Text without a date is no error: the result is ok and holds an empty optional. Callers have
    // to look at both levels.
    const auto none =
        CoreDateFieldReader::read(QStringLiteral("바나나"), request.now, request.calendar);
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.value().has_value());
}

TEST(RealCore, TheDetailCardsReaderGivesTheSameReading) {
    const ParseRequest request = seoulRequest();
    const DateFieldReader reader = CoreDateFieldReader::asReader();
    // One text that reads as a date and one that does not, so the adapter is compared for a value
    // and for an empty reading.
    for (const QString& text : {QStringLiteral("내일 오후 2시"), QStringLiteral("바나나")}) {
        const auto direct = CoreDateFieldReader::read(text, request.now, request.calendar);
        const auto adapted = reader(text, request.now, request.calendar);
        ASSERT_TRUE(adapted.ok());
        EXPECT_EQ(adapted.value(), direct.value());
    }
}

}  // namespace
}  // namespace velmoran
