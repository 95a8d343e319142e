// The way into the core: the parse context, the scope, the model's split, the search fields,
// the tie ranks, the events handed to a search and the zone's offsets.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "FakeCalendarStore.h"
#include "TestEvents.h"
#include "TestInstants.h"
#include "input/CoreBridge.h"

namespace velmoran {
namespace {

namespace core = velmoran_core;
using testsupport::sampleCalendar;

using testsupport::utc;

// Builds a calendar from a zone name. The default first weekday, 1, is Sunday.
Calendar calendarIn(const char* zone, int firstWeekday = 1) {
    Calendar calendar;
    calendar.timeZone = QTimeZone(QByteArray(zone));
    calendar.firstWeekday = firstWeekday;
    return calendar;
}

// A request shared by the parse context tests. The moment is 10:00 on 5 March in Seoul. Calendars
// "b" and "c" are both marked as default, and "c" is also read-only, which the full-access test
// relies on.
ParseRequest request(CalendarAuthorization authorization) {
    ParseRequest request;
    request.now = utc("2026-03-05T01:00:00Z");
    request.calendar = calendarIn("Asia/Seoul");
    request.authorization = authorization;
    request.calendars = {sampleCalendar("a", "개인"), sampleCalendar("b", "회사", true),
                         sampleCalendar("c", "팀", true, true)};
    return request;
}

TEST(ParseContext, CalendarsOnlyWithFullAccess) {
    for (const auto authorization :
         {CalendarAuthorization::notDetermined, CalendarAuthorization::denied,
          CalendarAuthorization::writeOnly, CalendarAuthorization::restricted}) {
        // The request still carries three calendars, so an empty list here means that the bridge
        // withheld them because of the authorization. Write-only access counts as too little as
        // well.
        const core::ParseContext context = CoreBridge::parseContext(request(authorization));
        EXPECT_TRUE(context.calendars.empty()) << toText(authorization).data();
        EXPECT_FALSE(context.defaultCalendarId.has_value());
    }
    const core::ParseContext context =
        CoreBridge::parseContext(request(CalendarAuthorization::fullAccess));
    // Ends the test before the indexing below if the list came out shorter.
    ASSERT_EQ(context.calendars.size(), 3u);
    EXPECT_EQ(context.calendars[1].name, "회사");
    EXPECT_EQ(context.calendars[1].source, "src");
    EXPECT_TRUE(context.calendars[1].writable);
    EXPECT_FALSE(context.calendars[2].writable);
    // Two calendars marked default: the first wins.
    EXPECT_EQ(context.defaultCalendarId, std::optional<std::string>("b"));
    EXPECT_EQ(context.timeZone, "Asia/Seoul");
    // The core receives wall time in the calendar's zone: 01:00 UTC becomes hour 10 of the same
    // day.
    EXPECT_EQ(context.now.date.day, 5);
    EXPECT_EQ(context.now.time.hour, 10);
}

// The core takes an unsigned 32-bit number, so values outside that range are held at its ends: -5
// becomes 0 and 5000000000 becomes 4294967295. A bare conversion would wrap around instead and
// turn the latter into 705032704.
TEST(ParseContext, DefaultMinutesAreClampedToTheCoresWidth) {
    struct Case {
        std::int64_t minutes;
        std::uint32_t sent;
    };
    for (const Case c : {Case{-5, 0}, Case{0, 0}, Case{90, 90}, Case{5000000000, 4294967295u},
                         Case{4294967295, 4294967295u}}) {
        // Both settings get the same value, so one loop checks that the duration and the free time
        // are clamped alike.
        ParseRequest r = request(CalendarAuthorization::fullAccess);
        r.defaultDurationMinutes = c.minutes;
        r.defaultFreeMinutes = c.minutes;
        const core::ParseContext context = CoreBridge::parseContext(r);
        EXPECT_EQ(context.defaultDurationMinutes, std::optional<std::uint32_t>(c.sent))
            << c.minutes;
        EXPECT_EQ(context.defaultFreeMinutes, std::optional<std::uint32_t>(c.sent)) << c.minutes;
    }
}

TEST(ParseContext, WeekStartFromTheFirstWeekday) {
    struct Case {
        int firstWeekday;
        core::Weekday weekStart;
    };
    // Weekdays are numbered from 1 for Sunday to 7 for Saturday. The numbers just outside, 0 and
    // 8, fall back to Sunday.
    for (const Case c : {Case{1, core::Weekday::sunday}, Case{2, core::Weekday::monday},
                         Case{7, core::Weekday::saturday}, Case{0, core::Weekday::sunday},
                         Case{8, core::Weekday::sunday}}) {
        ParseRequest r = request(CalendarAuthorization::fullAccess);
        r.calendar.firstWeekday = c.firstWeekday;
        EXPECT_EQ(CoreBridge::parseContext(r).weekStart, c.weekStart) << c.firstWeekday;
    }
}

TEST(InputScope, DatesAreReadInTheCalendar) {
    const Calendar seoul = calendarIn("Asia/Seoul");
    const auto fixed = CoreBridge::inputScope(
        ParseScope{ParseScope::FixedDate{utc("2026-03-05T16:00:00Z")}}, seoul);
    // The scope holds one of several alternatives, and get_if gives null when it holds another
    // one. The assertion after it stops the test before the pointer is used.
    const auto* date = std::get_if<core::InputScope::FixedDate>(&fixed.value);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->date.day, 6);  // 01:00 on the 6th in Seoul

    const auto tagged =
        CoreBridge::inputScope(ParseScope{ParseScope::HashtagOnly{EventTimes::timed(
                                   utc("2026-03-05T01:00:00Z"), utc("2026-03-05T02:30:00Z"))}},
                               seoul);
    const auto* hashtag = std::get_if<core::InputScope::HashtagOnly>(&tagged.value);
    ASSERT_NE(hashtag, nullptr);
    const auto* timed = std::get_if<core::EventTiming::Timed>(&hashtag->timing.value);
    ASSERT_NE(timed, nullptr);
    // The end, 02:30 UTC, is 11:30 in Seoul, so the timing under a hashtag scope is converted to
    // the calendar's zone too.
    EXPECT_EQ(timed->end.time.hour, 11);
    EXPECT_EQ(timed->end.time.minute, 30);
    EXPECT_TRUE(std::holds_alternative<core::InputScope::SearchOnly>(
        CoreBridge::inputScope(ParseScope{ParseScope::SearchOnly{}}, seoul).value));
}

// Qt has no year zero and calls 1 BC year -1, while the core counts it as year 0. Years before the
// first are therefore moved up by one, -1 to 0 and -2 to -1, and year 1 stays as it is.
TEST(LocalDateTime, YearsBeforeOneCountAYearZero) {
    const Calendar utcCalendar = calendarIn("UTC");
    const QDateTime oneBC(QDate(-1, 6, 1), QTime(12, 0), QTimeZone::utc());
    EXPECT_EQ(CoreBridge::localDateTime(oneBC, utcCalendar).date.year, 0);
    const QDateTime twoBC(QDate(-2, 6, 1), QTime(12, 0), QTimeZone::utc());
    EXPECT_EQ(CoreBridge::localDateTime(twoBC, utcCalendar).date.year, -1);
    const QDateTime adOne(QDate(1, 6, 1), QTime(12, 0), QTimeZone::utc());
    EXPECT_EQ(CoreBridge::localDateTime(adOne, utcCalendar).date.year, 1);
}

TEST(ModelSegments, IntentIsExactAndTextsAreTrimmed) {
    struct Case {
        const char* intent;
        core::IntentKind kind;
    };
    // The intent must match to the letter. A capital or a leading space makes it unknown, although
    // the text fields beside it are trimmed.
    for (const Case c :
         {Case{"add", core::IntentKind::add}, Case{"search", core::IntentKind::search},
          Case{"Add", core::IntentKind::unknown}, Case{" add", core::IntentKind::unknown},
          Case{"", core::IntentKind::unknown}}) {
        const ModelOutput output{QString::fromUtf8(c.intent), {}, {}, std::nullopt};
        EXPECT_EQ(CoreBridge::modelSegments(output).intent, c.kind) << c.intent;
    }
    // Surrounding spaces, tabs and line breaks are removed. A location of nothing but spaces
    // becomes absent and not an empty text, so the core does not see a place where none was given.
    const core::ModelSegments segments =
        CoreBridge::modelSegments({QStringLiteral("add"), QStringLiteral(" 회의\n"),
                                   QStringLiteral("\t내일 3시 "), QStringLiteral("   ")});
    EXPECT_EQ(segments.title, "회의");
    EXPECT_EQ(segments.dateText, "내일 3시");
    EXPECT_FALSE(segments.location.has_value());
    EXPECT_EQ(CoreBridge::modelSegments({QStringLiteral("add"), {}, {}, QStringLiteral(" 강남 ")})
                  .location,
              std::optional<std::string>("강남"));
}

// Converts a query to the core's fields and back and expects equality. The fields are set to
// recognisable values, so that one dropped or mixed up on the way shows as a difference.
TEST(SearchFields, GoBackToTheSameQuery) {
    SearchQuery query;
    query.rangeStart = {2026, 3, 2, 0, 0};
    query.rangeEnd = {2026, 3, 9, 0, 0};
    query.rangeSpecified = true;
    query.keywords = {QStringLiteral("회의"), QStringLiteral("리뷰")};
    query.calendarTag = QStringLiteral("회사");
    query.calendar = SearchQuery::CalendarRef{QStringLiteral("b"), QStringLiteral("회사"),
                                              QStringLiteral("src"), true};
    query.kind = SearchQuery::Kind::freeTime;
    query.freeWindow = SearchQuery::MinuteWindow{540, 1440};
    query.freeMinMinutes = 30;
    query.sort = SearchQuery::Sort::descending;
    EXPECT_EQ(CoreBridge::searchQuery(CoreBridge::searchFields(query)), query);
    // A default query has to survive as well, so that values left unset do not come back as set.
    const SearchQuery plain;
    EXPECT_EQ(CoreBridge::searchQuery(CoreBridge::searchFields(plain)), plain);
}

// Gives the events one common start, which leaves title and calendar as the things that order
// them. Tests that need other times change the result.
CalendarEvent event(const char* id, const char* title, const char* calendarID) {
    return testsupport::makeEvent({.id = QString::fromUtf8(id),
                                   .title = QString::fromUtf8(title),
                                   .start = utc("2026-03-05T01:00:00Z"),
                                   .calendarID = QString::fromUtf8(calendarID)});
}

TEST(TieRanks, DenseByTitleThenCalendarTitleWithDigitsByValue) {
    // The identifier "w" is listed twice, so the ranking has to cope with a repeated calendar. No
    // entry exists for "gone", which leaves event 7 without a calendar title and puts it ahead of
    // the other events named x2.
    const std::vector<CalendarInfo> calendars{
        sampleCalendar("w", "회사"), sampleCalendar("p", "개인"), sampleCalendar("w", "중복")};
    const std::vector<CalendarEvent> events{event("1", "x10", "p"),  event("2", "x2", "p"),
                                            event("3", "y", "w"),    event("4", "y", "p"),
                                            event("5", "y", "w"),    event("6", "x2", "p"),
                                            event("7", "x2", "gone")};
    const auto ranks = CoreBridge::tieRanks(events, calendars);
    // x2 (no calendar title) < x2 개인 < x10 < y 개인 < y 회사.
    EXPECT_EQ(ranks.value(QStringLiteral("7")), 0u);
    EXPECT_EQ(ranks.value(QStringLiteral("2")), 1u);
    // Events 2 and 6 agree in title and calendar title, so they share rank 1, and the next rank is
    // 2 with no gap. Digits count by value, which is why x2 comes before x10 although the
    // character 1 sorts before 2.
    EXPECT_EQ(ranks.value(QStringLiteral("6")), 1u);
    EXPECT_EQ(ranks.value(QStringLiteral("1")), 2u);
    EXPECT_EQ(ranks.value(QStringLiteral("4")), 3u);
    EXPECT_EQ(ranks.value(QStringLiteral("3")), 4u);
    EXPECT_EQ(ranks.value(QStringLiteral("5")), 4u);
}

TEST(TieRanks, AnIdentifierKeepsItsFirstRankAndTitlesCompareInNfc) {
    // "회의" in composed and in decomposed jamo are the same title.
    const QString decomposed = QStringLiteral("회의").normalized(QString::NormalizationForm_D);
    CalendarEvent first = event("1", "회의", "p");
    CalendarEvent second = event("2", "", "p");
    second.title = decomposed;
    const auto ranks =
        CoreBridge::tieRanks({event("9", "가", "p"), first, second, event("9", "힣", "p")},
                             {sampleCalendar("p", "개인")});
    EXPECT_EQ(ranks.value(QStringLiteral("1")), ranks.value(QStringLiteral("2")));
    EXPECT_EQ(ranks.value(QStringLiteral("9")), 0u);
}

// The events of a search made again after a change, from those made before: whatever
// changed (a title, a time, an event gone, one new, the order, a second occurrence of an id)
// they are what the new events give when made anew; in another zone nothing is taken over.
TEST(SearchEvents, MadeFromTheLastOnesTheyAreWhatMadeAnewGives) {
    const std::vector<CalendarInfo> calendars{sampleCalendar("p", "개인"),
                                              sampleCalendar("w", "회사")};
    std::vector<CalendarEvent> first;
    // Titles repeat every seven events and the two calendars alternate, so the set contains shared
    // ranks as well as equal titles in different calendars.
    for (int i = 0; i < 30; ++i) {
        const QByteArray id = QByteArray::number(i);
        const QByteArray title = "회의 " + QByteArray::number(i % 7);
        CalendarEvent e = event(id.constData(), title.constData(), i % 2 ? "p" : "w");
        // The start moves before the end is set, because the end is derived from it: one event per
        // hour, half an hour long.
        e.start = e.start.addSecs(3600 * i);
        e.end = e.start.addSecs(1800);
        first.push_back(e);
    }
    // The edits below are made in sequence and index into the already changed list. Removing entry
    // 20 shifts those behind it by one, so an event can no longer be matched with its old result
    // by position alone. The swap moves two unchanged events out of order.
    std::vector<CalendarEvent> second = first;
    second[3].title = QStringLiteral("가장 먼저");
    second[10].start = second[10].start.addDays(1);
    second.erase(second.begin() + 20);
    second.push_back(event("new", "새 일정", "p"));
    std::swap(second[0], second[5]);
    // A copy keeps the identifier of entry 7, so after the two additions that identifier occurs
    // three times with different times and titles.
    CalendarEvent again = second[7];
    again.start = again.start.addDays(7);
    again.title = QStringLiteral("가");  // the id's lowest rank comes from neither end
    second.push_back(again);
    again.start = again.start.addDays(1);
    again.title = QStringLiteral("힣");
    second.push_back(again);

    const Calendar seoul = calendarIn("Asia/Seoul");
    // The earlier result has to stay alive through the loop, since it is handed on below as a bare
    // pointer.
    const auto before = CoreBridge::searchEvents(shareEvents(first), calendars, seoul);
    // The first round uses the zone of the earlier result, where its parts can be taken over. The
    // second uses another zone, where wall times and offsets differ and reuse would give wrong
    // ones.
    for (const Calendar& calendar : {seoul, calendarIn("Europe/Berlin")}) {
        // The reference result, made without an earlier one to draw on.
        const auto anew = CoreBridge::searchEvents(shareEvents(second), calendars, calendar);
        const auto made =
            CoreBridge::searchEvents(shareEvents(second), calendars, calendar, before.get());
        const std::string zone = calendar.timeZone.id().toStdString();
        EXPECT_TRUE(made->found == anew->found) << zone;
        EXPECT_EQ(made->firstOfID, anew->firstOfID) << zone;
        // Ranks are computed separately from the events and calendars, so a mistake common to both
        // search results would still show. The loop also relies on the found events keeping the
        // order of the input.
        const auto ranks = CoreBridge::tieRanks(second, calendars);
        for (std::size_t i = 0; i < second.size(); ++i)
            EXPECT_EQ(made->found[i].tieRank, ranks.value(second[i].id)) << zone << ' ' << i;
        // Entry 7 takes rank 0 from its copy titled "가", the lowest title in the list, although
        // its own title sorts later. The rank belongs to the identifier and not to the single
        // occurrence.
        EXPECT_EQ(made->found[7].tieRank, 0u) << zone;
        EXPECT_EQ(*made->events, second) << zone;
        // The result must recognise the inputs it was made from, including the zone, even when the
        // events are shared anew for the question.
        EXPECT_TRUE(made->madeFrom(shareEvents(second), calendars, calendar)) << zone;
    }
}

TEST(FoundEvent, AllDayCoversItsDaysAndTimedEndsNoEarlierThanItStarts) {
    const Calendar seoul = calendarIn("Asia/Seoul");
    CalendarEvent allDay = event("a", "휴가", "p");
    allDay.isAllDay = true;
    allDay.start = utc("2026-03-04T15:00:00Z");  // 5 March in Seoul
    allDay.end = utc("2026-03-05T15:00:00Z");
    // The second argument is a tie rank worked out beforehand, and it is passed through unchanged.
    auto found = CoreBridge::foundEvent(allDay, 3, seoul);
    auto* days = std::get_if<core::EventTiming::AllDay>(&found.timing.value);
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->start.day, 5);
    // The end day is exclusive: an event covering only the 5th runs from the 5th to the 6th.
    EXPECT_EQ(days->end.day, 6);
    EXPECT_EQ(found.tieRank, 3u);
    allDay.end = allDay.start;  // an end equal to the start still covers its day
    found = CoreBridge::foundEvent(allDay, 0, seoul);
    days = std::get_if<core::EventTiming::AllDay>(&found.timing.value);
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->end.day, 6);

    // In Berlin the end lies before the change of 29 March, the start after it.
    const Calendar berlin = calendarIn("Europe/Berlin");
    // The start is 02:00 UTC, 04:00 in Berlin after the change, and the end is 00:00 UTC, 01:00
    // before it. The event therefore ends before it starts, both in real time and on the wall
    // clock.
    CalendarEvent backwards = event("t", "회의", "p");
    backwards.start = utc("2026-03-29T02:00:00Z");
    backwards.end = utc("2026-03-29T00:00:00Z");
    found = CoreBridge::foundEvent(backwards, 0, berlin);
    const auto* timed = std::get_if<core::EventTiming::Timed>(&found.timing.value);
    ASSERT_NE(timed, nullptr);
    // The end's wall time is raised to the start's, 04:00, so the core does not receive a range
    // that runs backwards.
    EXPECT_EQ(timed->end.time.hour, timed->start.time.hour);
    // The offsets still come from the two original instants, 120 minutes after the change and 60
    // before it, even though the end's wall time was raised.
    EXPECT_EQ(found.startUtcOffsetMinutes, 120);
    EXPECT_EQ(found.endUtcOffsetMinutes, 60);
}

// Arguments are the start and end of the span, the present moment and the zone. Seoul keeps nine
// hours, 540 minutes, throughout, so the initial offset alone describes the span.
TEST(ZoneOffsets, FixedZoneHasNoChanges) {
    const auto offsets =
        CoreBridge::zoneOffsets(utc("2026-01-01T00:00:00Z"), utc("2027-01-01T00:00:00Z"),
                                utc("2026-06-01T00:00:00Z"), QTimeZone("Asia/Seoul"));
    EXPECT_TRUE(offsets.changes.empty());
    EXPECT_EQ(offsets.initialOffsetMinutes, 540);
    EXPECT_EQ(offsets.nowOffsetMinutes, 540);
}

TEST(ZoneOffsets, ChangesInTimeOrderWithTheirWallTimeInTheOldOffset) {
    const auto offsets =
        CoreBridge::zoneOffsets(utc("2026-03-01T00:00:00Z"), utc("2026-11-01T00:00:00Z"),
                                utc("2026-07-01T00:00:00Z"), QTimeZone("Europe/Berlin"));
    ASSERT_EQ(offsets.changes.size(), 2u);
    // The change happens at 01:00 UTC. Written in the offset that held until then, 60 minutes, it
    // is 02:00, the moment the clock jumps forward.
    const core::OffsetChange& spring = offsets.changes[0];
    EXPECT_EQ(spring.at.date.month, 3);
    EXPECT_EQ(spring.at.date.day, 29);
    EXPECT_EQ(spring.at.time.hour, 2);
    EXPECT_EQ(spring.at.time.minute, 0);
    EXPECT_EQ(spring.offsetBeforeMinutes, 60);
    EXPECT_EQ(spring.offsetAfterMinutes, 120);
    // This change also happens at 01:00 UTC, but the offset before it is 120 minutes, so its wall
    // time is 03:00 and not the 02:00 that clocks show afterwards.
    const core::OffsetChange& autumn = offsets.changes[1];
    EXPECT_EQ(autumn.at.date.day, 25);
    EXPECT_EQ(autumn.at.time.hour, 3);
    EXPECT_EQ(autumn.offsetBeforeMinutes, 120);
    EXPECT_EQ(autumn.offsetAfterMinutes, 60);
    // The initial offset belongs to the start of the span, 1 March, which is still winter time.
    // The present offset belongs to 1 July and does not depend on where the span begins.
    EXPECT_EQ(offsets.initialOffsetMinutes, 60);
    EXPECT_EQ(offsets.nowOffsetMinutes, 120);
}

// The list is capped and the earliest changes are kept. Berlin changes twice a year, so 64 entries
// cover 32 years, from 1990 to 2021, and the changes from 2022 to the end of the span are left
// out.
TEST(ZoneOffsets, AtMostSixtyFourChanges) {
    const auto offsets =
        CoreBridge::zoneOffsets(utc("1990-01-01T00:00:00Z"), utc("2030-01-01T00:00:00Z"),
                                utc("2026-01-01T00:00:00Z"), QTimeZone("Europe/Berlin"));
    ASSERT_EQ(offsets.changes.size(), 64u);
    EXPECT_EQ(offsets.changes.front().at.date.year, 1990);
    EXPECT_EQ(offsets.changes.back().at.date.year, 2021);
}

}  // namespace
}  // namespace velmoran
