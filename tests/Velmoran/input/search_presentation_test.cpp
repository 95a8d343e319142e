// The presentation of events and count answers: header fragments, notices, dated rows, the
// empty message, the first selection and the summary lines; with 2026 as the current year.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "SearchFixtures.h"
#include "TestEvents.h"
#include "input/SearchPresentation.h"

namespace velmoran {
namespace {

using testsupport::at;
using Item = SearchPresentation::Item;
using Fragment = SearchPresentation::Fragment;

QString utf8(const char* text) { return QString::fromUtf8(text); }

Calendar seoul() { return testsupport::seoulCalendar(); }

// Its year decides how dates are written: those in 2026 leave the year out, those in another year
// show it.
const QDateTime now = at(2026, 3, 4, 10);

// The default colour is a value of its own, not a missing one, so a row of a calendar made without
// a colour still has a colour set.
CalendarInfo calendarInfo(const char* id, const char* title, const char* source = "",
                          CalendarColors::RGB color = {}) {
    return testsupport::makeCalendar(
        {.id = utf8(id), .title = utf8(title), .source = utf8(source), .color = color});
}

// Places the event in March 2026. No end is given, so makeEvent supplies one, an hour after the
// start as the expected times below show. The default calendar is "w", the one with a colour and
// the title 회사.
CalendarEvent meeting(const char* id, int day, int hour, const char* calendarID = "w",
                      const char* title = "회의") {
    return testsupport::makeEvent({.id = utf8(id),
                                   .title = utf8(title),
                                   .start = at(2026, 3, day, hour),
                                   .calendarID = utf8(calendarID)});
}

// Pairs the event with midnight of its first day in Seoul, the day under which its date header is
// written.
SearchAnswer::Hit hit(const CalendarEvent& event) {
    return {event, seoul().startOfDay(event.start)};
}

// Spans Monday 2 to Sunday 8 March and asks for events, without keywords or a calendar. Tests that
// need more change their own copy.
SearchQuery weekQuery() { return testsupport::marchWeekQuery(); }

const std::vector<CalendarInfo> calendars{calendarInfo("w", "회사", "", {0.1, 0.2, 0.3}),
                                          calendarInfo("p", "개인")};

// Fixes the zone's calendar, the current time and the last flag, so that a test varies just the
// query, the answer, the known calendars and the hidden ones.
SearchPresentation present(const SearchQuery& query, SearchAnswer::Body body,
                           const std::vector<CalendarInfo>& known = calendars,
                           const QSet<QString>& hidden = {}) {
    return SearchPresentation::make(SearchAnswer{query, std::move(body)}, known, seoul(), now,
                                    hidden, true);
}

// The flag beside each text says whether the header emphasizes it. In these tests that is the case
// for the result of a count alone.
std::vector<Fragment> fragments(std::initializer_list<std::pair<const char*, bool>> list) {
    std::vector<Fragment> out;
    for (const auto& [text, emphasized] : list) out.push_back({utf8(text), emphasized});
    return out;
}

// The index counts date headers too, so the first event stands at 1. A header or an index past the
// end throws and fails the test. The reference points into the presentation, which must outlive
// it.
const SearchPresentation::EventRow& eventRowAt(const SearchPresentation& p, std::size_t index) {
    return std::get<SearchPresentation::EventRow>(p.items.at(index));
}

// With no hits there is nothing to select or to sum up, and the empty message takes the place of
// the rows.
TEST(SearchPresentation, AnEmptyEventsAnswerSaysSoAndAsksNoSummary) {
    const SearchPresentation p = present(weekQuery(), SearchAnswer::Events{});
    EXPECT_EQ(p.kind, SearchQuery::Kind::events);
    EXPECT_EQ(p.fixed, fragments({{"3월 2일(월) – 8일(일)", false}, {"일정 없음", false}}));
    EXPECT_TRUE(p.items.empty());
    EXPECT_TRUE(p.notices.isEmpty());
    EXPECT_EQ(p.emptyMessage, utf8("이 기간에는 일정이 없어요."));
    EXPECT_FALSE(p.initialSelection);
    EXPECT_FALSE(p.callsSummary);
    EXPECT_TRUE(p.summaryLines.isEmpty());
    // The headline is the fragments joined by a middle dot; emphasis leaves no trace in it.
    EXPECT_EQ(p.headline(), utf8("3월 2일(월) – 8일(일) · 일정 없음"));
}

// Covers how the kind of answer shapes the header. A count draws the keywords into its emphasized
// result, while a list of events gives them a fragment of their own before the span.
TEST(SearchPresentation, TheResultFragmentCountsOrListsHits) {
    SearchQuery keywords = weekQuery();
    keywords.keywords = QStringList{utf8("회의")};
    SearchQuery askedCount = weekQuery();
    askedCount.kind = SearchQuery::Kind::count;
    const std::vector<SearchAnswer::Hit> three{hit(meeting("a", 4, 9)), hit(meeting("b", 4, 11)),
                                               hit(meeting("c", 5, 9))};
    const std::vector<SearchAnswer::Hit> two(three.begin(), three.begin() + 2);
    struct Case {
        const char* name;
        SearchQuery query;
        SearchAnswer::Body body;
        SearchQuery::Kind kind;
        std::vector<Fragment> fixed;
    };
    // Either side can make it a count. A Count body does so although the query asks for events,
    // and a query of kind count does so although the body holds Events.
    const Case cases[] = {
        {"count with keywords", keywords, SearchAnswer::Count{three}, SearchQuery::Kind::count,
         fragments({{"3월 2일(월) – 8일(일)", false}, {"'회의' 일정 3개", true}})},
        {"count without keywords", weekQuery(), SearchAnswer::Count{two}, SearchQuery::Kind::count,
         fragments({{"3월 2일(월) – 8일(일)", false}, {"일정 2개", true}})},
        {"events asked as a count", askedCount, SearchAnswer::Events{two}, SearchQuery::Kind::count,
         fragments({{"3월 2일(월) – 8일(일)", false}, {"일정 2개", true}})},
        {"events", weekQuery(), SearchAnswer::Events{three}, SearchQuery::Kind::events,
         fragments({{"3월 2일(월) – 8일(일)", false}, {"일정 3개", false}})},
        {"events with keywords", keywords, SearchAnswer::Events{three}, SearchQuery::Kind::events,
         fragments({{"'회의'", false}, {"3월 2일(월) – 8일(일)", false}, {"일정 3개", false}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchPresentation p = present(c.query, c.body);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.fixed, c.fixed);
        // Each case has hits, so the empty message must be absent, not just blank, and a summary
        // is asked for.
        EXPECT_FALSE(p.emptyMessage);
        EXPECT_TRUE(p.callsSummary);
    }
}

TEST(SearchPresentation, ADateHeaderStandsBeforeEachNewDay) {
    const CalendarEvent a = meeting("a", 4, 9);
    const CalendarEvent b = meeting("b", 4, 11);
    const CalendarEvent c = meeting("c", 5, 9);
    const SearchPresentation ascending =
        present(weekQuery(), SearchAnswer::Events{{hit(a), hit(b), hit(c)}});
    // Two headers and three events. The check has to stop the test, because the lines below index
    // up to 4.
    ASSERT_EQ(ascending.items.size(), 5u);
    EXPECT_EQ(ascending.items[0], Item{SearchPresentation::DateHeader{utf8("3월 4일 수요일")}});
    EXPECT_EQ(eventRowAt(ascending, 1).id, QStringLiteral("a"));
    EXPECT_EQ(eventRowAt(ascending, 2).id, QStringLiteral("b"));
    EXPECT_EQ(ascending.items[3], Item{SearchPresentation::DateHeader{utf8("3월 5일 목요일")}});
    EXPECT_EQ(eventRowAt(ascending, 4).id, QStringLiteral("c"));
    // The ids skip the headers, so moving through rows by id cannot stop on a date. The first
    // selection is the first event for the same reason.
    EXPECT_EQ(ascending.rowIDs(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(ascending.initialSelection, QStringLiteral("a"));

    // Newest first: a header at every change of day just the same.
    const SearchPresentation descending =
        present(weekQuery(), SearchAnswer::Events{{hit(c), hit(a), hit(b)}});
    // The order of the hits is kept and a header appears wherever the day differs from the hit
    // before, so c stands alone under the 5th and a and b share the 4th.
    ASSERT_EQ(descending.items.size(), 5u);
    EXPECT_EQ(descending.items[0], Item{SearchPresentation::DateHeader{utf8("3월 5일 목요일")}});
    EXPECT_EQ(descending.items[2], Item{SearchPresentation::DateHeader{utf8("3월 4일 수요일")}});
}

TEST(SearchPresentation, EventRowsCarryTheirTextsCalendarAndColour) {
    CalendarEvent trip = meeting("trip", 4, 0, "p", "");
    trip.isAllDay = true;
    // Midnight of the 7th is exclusive: the last day covered is the 6th, which is the day the
    // period must show.
    trip.end = at(2026, 3, 7);
    // Its calendar id is not in the known list.
    const CalendarEvent stray = meeting("stray", 5, 14, "gone");
    const SearchPresentation p = present(
        weekQuery(), SearchAnswer::Events{{hit(trip), hit(meeting("m", 4, 14)), hit(stray)}});
    // The rows run: header of the 4th, trip, m, header of the 5th, stray. That puts the events at
    // 1, 2 and 4.
    const SearchPresentation::EventRow& tripRow = eventRowAt(p, 1);
    EXPECT_EQ(tripRow.time, utf8("종일"));
    EXPECT_EQ(tripRow.title, utf8("제목 없음"));
    EXPECT_EQ(tripRow.period, utf8("3월 4일 – 6일"));
    EXPECT_EQ(tripRow.calendarName, utf8("개인"));
    // Calendar "p" was made with the default colour, so the row has one. This is not the same as
    // the stray row, which has none.
    EXPECT_EQ(tripRow.color, CalendarColors::RGB{});
    const SearchPresentation::EventRow& meetingRow = eventRowAt(p, 2);
    EXPECT_EQ(meetingRow.time, utf8("14:00 – 15:00"));
    EXPECT_EQ(meetingRow.title, utf8("회의"));
    // A meeting within one day is told fully by its time, so it has no period.
    EXPECT_FALSE(meetingRow.period);
    EXPECT_EQ(meetingRow.calendarName, utf8("회사"));
    EXPECT_EQ(meetingRow.color, (CalendarColors::RGB{0.1, 0.2, 0.3}));
    // A calendar the session does not know: no name and no colour.
    const SearchPresentation::EventRow& strayRow = eventRowAt(p, 4);
    EXPECT_EQ(strayRow.calendarName, QString());
    EXPECT_FALSE(strayRow.color);
}

// The account is added when a title occurs more than once and the calendar has an account to show.
TEST(SearchPresentation, CalendarsOfOneTitleAreToldApartByTheirAccount) {
    // Three share the title T, but "c" has no account and so keeps the bare title. "u" has an
    // account but a title of its own, and needs no addition.
    const std::vector<CalendarInfo> known{calendarInfo("a", "T", "A"), calendarInfo("b", "T", "B"),
                                          calendarInfo("c", "T", ""), calendarInfo("u", "U", "A")};
    const QHash<QString, QString> names = SearchPresentation::calendarNames(known);
    EXPECT_EQ(names.value("a"), utf8("T · A"));
    EXPECT_EQ(names.value("b"), utf8("T · B"));
    EXPECT_EQ(names.value("c"), utf8("T"));
    EXPECT_EQ(names.value("u"), utf8("U"));

    // The summary lines keep the plain title.
    const SearchPresentation p =
        present(weekQuery(), SearchAnswer::Events{{hit(meeting("m", 4, 9, "a"))}}, known);
    EXPECT_EQ(eventRowAt(p, 1).calendarName, utf8("T · A"));
    EXPECT_EQ(p.summaryLines, QStringList{utf8("- 3월 4일(수) 09:00–10:00 · 회의 · T")});
}

// An id listed twice must not break the lookups. Names and colours settle it in opposite ways: the
// later title wins, but the earlier colour does.
TEST(SearchPresentation, RepeatedCalendarIDsKeepTheLastNameAndTheFirstColour) {
    const std::vector<CalendarInfo> known{calendarInfo("a", "처음", "", {1, 0, 0}),
                                          calendarInfo("a", "나중", "", {0, 1, 0})};
    EXPECT_EQ(SearchPresentation::calendarNames(known).value("a"), utf8("나중"));
    EXPECT_EQ(SearchPresentation::calendarColors(known).value("a"), (CalendarColors::RGB{1, 0, 0}));
    const SearchPresentation p =
        present(weekQuery(), SearchAnswer::Events{{hit(meeting("m", 4, 9, "a"))}}, known);
    // The summary line takes the first title, so it does not agree with calendarNames here. A
    // change to one lookup does not carry over to the other.
    EXPECT_EQ(p.summaryLines, QStringList{utf8("- 3월 4일(수) 09:00–10:00 · 회의 · 처음")});
}

// A tag matches by title, so it may stand for several calendars. The header, the notice and the
// empty message must then say so.
TEST(SearchPresentation, ATagOverSeveralCalendarsCountsThemAll) {
    const std::vector<CalendarInfo> teams{calendarInfo("t1", "팀", "A"),
                                          calendarInfo("t2", "팀", "B"),
                                          calendarInfo("t3", "팀", "C"), calendarInfo("w", "회사")};
    struct Case {
        const char* name;
        std::vector<CalendarInfo> known;
        QString tag;
        std::vector<Fragment> fixed;
        QStringList notices;
        const char* emptyMessage;
    };
    // The number counts matching calendars, not known ones: three of the four in teams, but two
    // when the list is cut to two. A tag that matches one calendar adds no fragment and no notice,
    // and the empty message stays the general one.
    const Case cases[] = {
        {"three titles",
         teams,
         utf8("팀"),
         fragments(
             {{"팀 캘린더 3개", false}, {"3월 2일(월) – 8일(일)", false}, {"일정 없음", false}}),
         {utf8("이름이 같은 캘린더 3개를 모두 찾았어요.")},
         "'팀' 캘린더에 이 기간 일정이 없어요."},
        {"two titles",
         {teams[0], teams[1]},
         utf8("팀"),
         fragments(
             {{"팀 캘린더 2개", false}, {"3월 2일(월) – 8일(일)", false}, {"일정 없음", false}}),
         {utf8("이름이 같은 캘린더 2개를 모두 찾았어요.")},
         "'팀' 캘린더에 이 기간 일정이 없어요."},
        {"one title",
         teams,
         utf8("회사"),
         fragments({{"3월 2일(월) – 8일(일)", false}, {"일정 없음", false}}),
         {},
         "이 기간에는 일정이 없어요."},
        // The tag typed as conjoining letters still names the composed titles.
        {"decomposed tag",
         teams,
         QString::fromUtf8("\u1110\u1175\u11B7"),
         fragments({{"\u1110\u1175\u11B7 캘린더 3개", false},
                    {"3월 2일(월) – 8일(일)", false},
                    {"일정 없음", false}}),
         {utf8("이름이 같은 캘린더 3개를 모두 찾았어요.")},
         "'\u1110\u1175\u11B7' 캘린더에 이 기간 일정이 없어요."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchQuery query = weekQuery();
        // In the decomposed case the three code points compose to 팀 (U+D300), so titles must be
        // compared in a normalized form. The texts shown still repeat the tag as it was typed.
        query.calendarTag = c.tag;
        const SearchPresentation p = present(query, SearchAnswer::Events{}, c.known);
        EXPECT_EQ(p.fixed, c.fixed);
        EXPECT_EQ(p.notices, c.notices);
        EXPECT_EQ(p.emptyMessage, utf8(c.emptyMessage));
    }
}

// When both are set, the message blames the keywords, while the header still lists the calendar
// first, then keywords, span and result.
TEST(SearchPresentation, TheEmptyMessageNamesTheKeywordsFirstThenTheCalendar) {
    SearchQuery query = weekQuery();
    query.calendar = SearchQuery::CalendarRef{"w", utf8("회사"), "s", true};
    const SearchPresentation named = present(query, SearchAnswer::Events{});
    EXPECT_EQ(named.fixed.front(), (Fragment{utf8("회사 캘린더"), false}));
    EXPECT_EQ(named.emptyMessage, utf8("'회사' 캘린더에 이 기간 일정이 없어요."));

    // The two words appear as one quoted phrase joined by a space, in the header as in the
    // message.
    query.keywords = QStringList{utf8("주간"), utf8("회의")};
    const SearchPresentation both = present(query, SearchAnswer::Events{});
    EXPECT_EQ(both.emptyMessage, utf8("제목에 '주간 회의' 낱말이 든 일정이 없어요."));
    EXPECT_EQ(both.fixed, fragments({{"회사 캘린더", false},
                                     {"'주간 회의'", false},
                                     {"3월 2일(월) – 8일(일)", false},
                                     {"일정 없음", false}}));
}

// Naming a calendar searches it even while it is switched off, and the notice explains why its
// events appear. It depends on the hidden set and not on the hits, so an empty answer carries it
// too.
TEST(SearchPresentation, AHiddenCalendarNamedByTheQuestionGetsANotice) {
    SearchQuery query = weekQuery();
    query.calendar = SearchQuery::CalendarRef{"p", utf8("개인"), "s", true};
    const QSet<QString> hidden{QStringLiteral("p")};
    const QStringList notice{utf8("꺼 둔 캘린더의 일정이에요.")};
    EXPECT_EQ(present(query, SearchAnswer::Events{}, calendars, hidden).notices, notice);
    EXPECT_EQ(present(query, SearchAnswer::Count{}, calendars, hidden).notices, notice);
    EXPECT_TRUE(present(query, SearchAnswer::Events{}, calendars, {}).notices.isEmpty());
    // Free time lists slots and not the calendar's events, so the notice does not apply, even with
    // the calendar still hidden.
    query.kind = SearchQuery::Kind::freeTime;
    EXPECT_TRUE(present(query, SearchAnswer::FreeTime{}, calendars, hidden).notices.isEmpty());
}

TEST(SearchPresentation, SummaryLinesFollowTheHitsInOrder) {
    // The later day is given first on purpose: the lines must keep the order of the hits and not
    // sort them. A Count body gets summary lines just as Events does.
    const SearchPresentation p = present(
        weekQuery(), SearchAnswer::Count{{hit(meeting("b", 5, 9, "p")), hit(meeting("a", 4, 9))}});
    EXPECT_TRUE(p.callsSummary);
    EXPECT_EQ(p.summaryLines, (QStringList{utf8("- 3월 5일(목) 09:00–10:00 · 회의 · 개인"),
                                           utf8("- 3월 4일(수) 09:00–10:00 · 회의 · 회사")}));
}

// The current year is 2026, so a date in 2027 must show its year in the span, the date header and
// the summary line alike.
TEST(SearchPresentation, AnotherYearShowsInEveryDate) {
    // The exclusive end on 1 February makes this exactly one calendar month, so the header names
    // the month in place of two dates.
    SearchQuery query;
    query.rangeStart = {2027, 1, 1, 0, 0};
    query.rangeEnd = {2027, 2, 1, 0, 0};
    CalendarEvent event = meeting("n", 4, 9);
    // Kept in UTC, where 09:00 in Seoul is midnight of the same date. The texts must still say
    // 09:00, so they have to be written in the calendar's zone. The end is set again below, since
    // meeting() had placed it in March 2026.
    event.start = QDateTime(QDate(2027, 1, 5), QTime(9, 0), QTimeZone("Asia/Seoul")).toUTC();
    event.end = event.start.addSecs(3600);
    const SearchPresentation p = present(query, SearchAnswer::Events{{hit(event)}});
    EXPECT_EQ(p.fixed.front().text, utf8("2027년 1월"));
    EXPECT_EQ(p.items.front(), Item{SearchPresentation::DateHeader{utf8("2027년 1월 5일 화요일")}});
    EXPECT_EQ(p.summaryLines, QStringList{utf8("- 2027년 1월 5일(화) 09:00–10:00 · 회의 · 회사")});
}

}  // namespace
}  // namespace velmoran
