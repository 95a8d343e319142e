// The presentation of free-time answers: the range and result fragments, the notices, the
// sections of each day and the first selection; with 2026 as the current year.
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
using FreeDay = SearchAnswer::FreeDay;

// Builds free-time answers by hand and compares what SearchPresentation::make turns them into.
// slot and day form the answer, freeQuery the question, and present joins the two with a fixed
// time, one calendar and the Seoul zone. outline then flattens the mixed items to short strings,
// so that a whole list is compared in one go, order included. Tests that need events in a day set
// them on the FreeDay before passing it on.
QString utf8(const char* text) { return QString::fromUtf8(text); }

Calendar seoul() { return testsupport::seoulCalendar(); }

// make gets this time in place of the real clock, so the expected labels do not depend on the day
// the tests run.
const QDateTime now = at(2026, 3, 4, 10);

// An end at hour 24 is stored as 0:00 of the next day, in the wall time and in the instant alike:
// 14 to 24 on 6 March ends on 7 March at 0:00. day + 1 is not carried into the next month, so 24
// must not be used on a month's last day.
SearchAnswer::FreeSlot slot(int month, int day, int fromHour, int toHour) {
    const WallTime start{2026, month, day, fromHour, 0};
    const WallTime end =
        toHour == 24 ? WallTime{2026, month, day + 1, 0, 0} : WallTime{2026, month, day, toHour, 0};
    return {start, end, at(2026, month, day, fromHour),
            toHour == 24 ? at(2026, month, day + 1) : at(2026, month, day, toHour)};
}

// The default window of 0 to 1440 minutes is the whole day. Events and hidden overlaps are not
// parameters; tests set them on the returned value.
FreeDay day(int month, int dayOfMonth, std::vector<SearchAnswer::FreeSlot> freeSlots = {},
            SearchQuery::MinuteWindow window = {0, 1440}) {
    FreeDay out;
    out.day = at(2026, month, dayOfMonth);
    out.dayWall = {2026, month, dayOfMonth, 0, 0};
    out.window = window;
    out.freeSlots = std::move(freeSlots);
    return out;
}

CalendarEvent event(const char* id, int dayOfMonth, int hour, const char* calendarID = "w") {
    return testsupport::makeEvent({.id = utf8(id),
                                   .title = utf8("회의"),
                                   .start = at(2026, 3, dayOfMonth, hour),
                                   .calendarID = utf8(calendarID)});
}

// toDay is the last day asked about, while rangeEnd is exclusive, hence the + 1: 5 to 7 ends at
// 0:00 on 8 March. For toDay 31 this would be 32 March, so a test that passes 31 has to replace
// rangeEnd.
SearchQuery freeQuery(int fromDay, int toDay, std::optional<int> minimum = std::nullopt,
                      std::optional<SearchQuery::MinuteWindow> window = std::nullopt) {
    SearchQuery query;
    query.kind = SearchQuery::Kind::freeTime;
    query.rangeStart = {2026, 3, fromDay, 0, 0};
    query.rangeEnd = {2026, 3, toDay + 1, 0, 0};
    query.freeMinMinutes = minimum;
    query.freeWindow = window;
    return query;
}

// The lambda is called at once, which lets the list be const although its entry is filled field by
// field. The id "w" is the one event() uses by default.
const std::vector<CalendarInfo> calendars = [] {
    CalendarInfo work;
    work.id = QStringLiteral("w");
    work.title = utf8("회사");
    return std::vector<CalendarInfo>{work};
}();

// truncated marks an answer cut short at the day limit. uses24Hour switches between "14:00" and
// "오후 2:00".
SearchPresentation present(const SearchQuery& query, std::vector<FreeDay> days,
                           bool truncated = false, bool uses24Hour = true) {
    return SearchPresentation::make(
        SearchAnswer{query, SearchAnswer::FreeTime{std::move(days), truncated}}, calendars, seoul(),
        now, {}, uses24Hour);
}

// The items as short texts: "H:…", "S:…", "E:<id>", "F:<id> <time> <length>", "N:…".
QStringList outline(const SearchPresentation& p) {
    QStringList out;
    for (const Item& item : p.items) {
        if (const auto* header = std::get_if<SearchPresentation::DateHeader>(&item)) {
            out << QStringLiteral("H:") + header->text;
        } else if (const auto* sub = std::get_if<SearchPresentation::Subheader>(&item)) {
            out << QStringLiteral("S:") + sub->text;
        } else if (const auto* row = std::get_if<SearchPresentation::EventRow>(&item)) {
            out << QStringLiteral("E:") + row->id;
        } else if (const auto* free = std::get_if<SearchPresentation::FreeRow>(&item)) {
            // An empty length leaves a space at the end of the text, which expected strings have
            // to include.
            out << QStringLiteral("F:") + free->id + u' ' + free->time + u' ' + free->length;
        } else {
            // The last branch relies on NoFree being the one alternative left. Another item type
            // would throw std::bad_variant_access here instead of missing from the outline
            // unnoticed.
            out << QStringLiteral("N:") + std::get<SearchPresentation::NoFree>(item).text;
        }
    }
    return out;
}

QStringList texts(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* text : list) out << utf8(text);
    return out;
}

// With the flag false for each fragment, a comparison with fixed also proves that nothing is
// emphasized.
std::vector<Fragment> unemphasized(std::initializer_list<const char*> list) {
    std::vector<Fragment> out;
    for (const char* text : list) out.push_back({utf8(text), false});
    return out;
}

TEST(FreeTimePresentation, ADayWithoutSlotsAmongOthersSaysSo) {
    // The slots of the 6th are passed out of clock order, 14:00 before 08:00. The rows keep the
    // order given, and the number in the id counts from 0 within each day.
    const SearchPresentation p =
        present(freeQuery(5, 7), {day(3, 5, {slot(3, 5, 9, 12)}),
                                  day(3, 6, {slot(3, 6, 14, 24), slot(3, 6, 8, 9)}), day(3, 7)});
    EXPECT_EQ(p.kind, SearchQuery::Kind::freeTime);
    // The count runs over the whole answer: one slot on the 5th and two on the 6th make three. The
    // second date leaves out its month, as it is still March.
    EXPECT_EQ(p.fixed, unemphasized({"3월 5일(목) – 7일(토)", "빈 시간 3곳"}));
    // The 7th has no slot but other days do, so it keeps its header and gets a line of its own.
    // That line speaks of 30 minutes although the query sets no minimum.
    EXPECT_EQ(outline(p), texts({"H:3월 5일 목요일", "F:free-2026-03-05-0 09:00 – 12:00 3시간",
                                 "H:3월 6일 금요일", "F:free-2026-03-06-0 14:00 – 24:00 10시간",
                                 "F:free-2026-03-06-1 08:00 – 09:00 1시간", "H:3월 7일 토요일",
                                 "N:30분 이상 빈 시간 없음"}));
    EXPECT_FALSE(p.emptyMessage);
    EXPECT_EQ(p.initialSelection, QStringLiteral("free-2026-03-05-0"));
    EXPECT_FALSE(p.callsSummary);
    EXPECT_TRUE(p.summaryLines.isEmpty());
    EXPECT_TRUE(p.notices.isEmpty());
}

TEST(FreeTimePresentation, FreeRowsFollowTheClockStyle) {
    const SearchPresentation p =
        present(freeQuery(6, 6), {day(3, 6, {slot(3, 6, 14, 24)})}, false, false);
    // An end at midnight reads "자정" in the 12-hour style, where the 24-hour style writes 24:00.
    EXPECT_EQ(outline(p),
              texts({"H:3월 6일 금요일", "F:free-2026-03-06-0 오후 2:00 – 자정 10시간"}));
    const SearchPresentation whole =
        present(freeQuery(6, 6), {day(3, 6, {slot(3, 6, 0, 24)})}, false, false);
    // A slot that fills the day shows "종일" in place of two times and has no length, hence the
    // trailing space.
    EXPECT_EQ(outline(whole), texts({"H:3월 6일 금요일", "F:free-2026-03-06-0 종일 "}));
}

TEST(FreeTimePresentation, OneDayWithNothingFreeHasOnlyTheEmptyMessage) {
    const SearchPresentation p = present(freeQuery(6, 6), {day(3, 6)});
    // A single empty day gets neither a header nor an "N:" line; the message below takes their
    // place.
    EXPECT_TRUE(p.items.empty());
    EXPECT_EQ(p.fixed, unemphasized({"3월 6일(금)", "빈 시간 없음"}));
    EXPECT_EQ(p.emptyMessage, utf8("이 기간에는 30분 이상 빈 시간이 없어요."));
    EXPECT_FALSE(p.initialSelection);
}

TEST(FreeTimePresentation, EventsThatDoNotBlockTimeAreListed) {
    FreeDay sixth = day(3, 6);
    sixth.shown = {event("lunch", 6, 12)};
    const SearchPresentation p = present(freeQuery(6, 6), {sixth});
    EXPECT_EQ(outline(p),
              texts({"H:3월 6일 금요일", "S:시간을 막지 않는 일정", "E:2026-03-06/lunch"}));
    // Set, though the view does not show it over a list.
    EXPECT_EQ(p.emptyMessage, utf8("이 기간에는 30분 이상 빈 시간이 없어요."));
    // With no free row to choose, the selection goes to the first event row.
    EXPECT_EQ(p.initialSelection, QStringLiteral("2026-03-06/lunch"));

    // The same event on two days gets a row id per day.
    FreeDay seventh = day(3, 7);
    seventh.shown = sixth.shown;
    const SearchPresentation twice = present(freeQuery(6, 7), {sixth, seventh});
    // The day is part of the row id, because "lunch" alone would occur twice and a selection by id
    // could not tell the two rows apart.
    EXPECT_EQ(twice.rowIDs(), (QStringList{"2026-03-06/lunch", "2026-03-07/lunch"}));
}

TEST(FreeTimePresentation, SeveralDaysWithoutAnySlotGetNoNoFreeLines) {
    FreeDay sixth = day(3, 6);
    sixth.shown = {event("lunch", 6, 12)};
    const SearchPresentation p = present(freeQuery(5, 7), {day(3, 5), sixth, day(3, 7)});
    // The line for an empty day needs some other day with a slot. No day has one here, so the 5th
    // and the 7th vanish with their headers, and the 6th remains because of its event.
    EXPECT_EQ(outline(p),
              texts({"H:3월 6일 금요일", "S:시간을 막지 않는 일정", "E:2026-03-06/lunch"}));
    EXPECT_EQ(p.fixed.back().text, utf8("빈 시간 없음"));
}

// The window question of 14:00 to 16:00, two hours at least, on Friday 6 March.
class WindowQuestion : public ::testing::Test {
protected:
    // The window is in minutes from midnight, 14 × 60 = 840 and 16 × 60 = 960. The minimum of 120
    // fills it exactly, so the result says free or taken instead of counting slots.
    const SearchQuery query = freeQuery(6, 6, 120, SearchQuery::MinuteWindow{840, 960});
    // GoogleTest builds a new fixture for each test, so what one test does to friday does not
    // reach the next.
    FreeDay friday = day(3, 6, {}, {840, 960});
};

TEST_F(WindowQuestion, AMeetingInTheWindowIsListedAndSelected) {
    friday.overlapping = {event("m1", 6, 15)};
    for (const bool uses24Hour : {true, false}) {
        const SearchPresentation p = present(query, {friday}, false, uses24Hour);
        // In the 12-hour style "오후" is written once, as both times fall in the afternoon.
        EXPECT_EQ(p.fixed, unemphasized({uses24Hour ? "3월 6일(금) 14:00 – 16:00"
                                                    : "3월 6일(금) 오후 2:00 – 4:00",
                                         "일정 있음"}));
        EXPECT_EQ(outline(p), texts({"H:3월 6일 금요일", "S:겹치는 일정", "E:2026-03-06/m1"}));
        EXPECT_EQ(p.initialSelection, QStringLiteral("2026-03-06/m1"));
        EXPECT_FALSE(p.emptyMessage);
    }
}

TEST_F(WindowQuestion, AnOverlapOfAHiddenCalendarIsNotedButNotListed) {
    // The overlap arrives as a bare number, with no event to show. It still makes the window count
    // as taken, but the subheader has no row id, so nothing can be selected.
    friday.hiddenOverlap = 1;
    const SearchPresentation p = present(query, {friday});
    EXPECT_EQ(p.fixed.back().text, utf8("일정 있음"));
    EXPECT_EQ(outline(p), texts({"H:3월 6일 금요일", "S:꺼 둔 캘린더의 일정과 겹쳐요."}));
    EXPECT_FALSE(p.initialSelection);
}

TEST_F(WindowQuestion, AnEmptyWindowIsFreeAndItsSlotSelected) {
    friday.freeSlots = {slot(3, 6, 14, 16)};
    const SearchPresentation p = present(query, {friday});
    // A free window is answered in words; "빈 시간 1곳" does not appear.
    EXPECT_EQ(p.fixed.back().text, utf8("비어 있음"));
    EXPECT_EQ(outline(p), texts({"H:3월 6일 금요일", "F:free-2026-03-06-0 14:00 – 16:00 2시간"}));
    EXPECT_EQ(p.initialSelection, QStringLiteral("free-2026-03-06-0"));
}

TEST_F(WindowQuestion, ASlotBesideAnOverlapStillReadsAsTaken) {
    // Part of the window is free, but a meeting takes the rest.
    friday.freeSlots = {slot(3, 6, 14, 15)};
    friday.overlapping = {event("m1", 6, 15)};
    const SearchPresentation p = present(query, {friday});
    // An overlap outweighs a slot: the result stays taken, and the meeting is selected rather than
    // the free row.
    EXPECT_EQ(p.fixed.back().text, utf8("일정 있음"));
    EXPECT_EQ(p.initialSelection, QStringLiteral("2026-03-06/m1"));
}

TEST(FreeTimePresentation, TheResultNamesALongerMinimumAndTheCount) {
    struct Case {
        std::optional<int> minimum;
        int slotCount;
        const char* result;
    };
    // A minimum of 30 is the base. At 30, below it as with 20, or with none set, the result leaves
    // the length out; above it the length is written in hours and minutes, 90 as "1시간 30분".
    const Case cases[] = {
        {30, 2, "빈 시간 2곳"},
        {std::nullopt, 2, "빈 시간 2곳"},
        {60, 3, "1시간 이상 빈 시간 3곳"},
        {120, 0, "2시간 이상 빈 시간 없음"},
        {30, 0, "빈 시간 없음"},
        {20, 0, "빈 시간 없음"},
        {90, 0, "1시간 30분 이상 빈 시간 없음"},
    };
    for (const Case& c : cases) {
        std::vector<SearchAnswer::FreeSlot> found;
        // Gives 8 to 10, 11 to 13 and 14 to 16, so the slots stay an hour apart and count
        // separately.
        for (int i = 0; i < c.slotCount; ++i) found.push_back(slot(3, 6, 8 + 3 * i, 10 + 3 * i));
        const SearchPresentation p = present(freeQuery(6, 6, c.minimum), {day(3, 6, found)});
        EXPECT_EQ(p.fixed.back(), (Fragment{utf8(c.result), false})) << c.result;
    }
}

TEST(FreeTimePresentation, ALongerMinimumIsWrittenInTheNoFreeLinesAndTheEmptyMessage) {
    const SearchPresentation some =
        present(freeQuery(5, 6, 90), {day(3, 5, {slot(3, 5, 9, 12)}), day(3, 6)});
    // The 5th has a slot, so the empty 6th gets the line, and it comes last.
    EXPECT_EQ(outline(some).last(), utf8("N:1시간 30분 이상 빈 시간 없음"));
    const SearchPresentation none = present(freeQuery(6, 6, 90), {day(3, 6)});
    EXPECT_EQ(none.emptyMessage, utf8("이 기간에는 1시간 30분 이상 빈 시간이 없어요."));
}

TEST(FreeTimePresentation, NoticesTellOfTheDayLimitAndTheUnusedTag) {
    SearchQuery query = freeQuery(1, 31);
    // Replaces the end that freeQuery(1, 31) would put on 32 March. The question now runs from 1
    // March to 31 May, 92 days and so more than the 62 in the notice.
    query.rangeEnd = {2026, 6, 1, 0, 0};
    query.calendarTag = utf8("회사");
    const SearchPresentation p =
        present(query, {day(3, 5, {slot(3, 5, 9, 12)}), day(5, 3, {slot(5, 3, 9, 12)})}, true);
    // The date in the first notice is that of the last reported day. The 62 is not counted from
    // the days, as just two are passed in. Without a reported day there is no date to name, which
    // is why the empty answer further down lacks this notice.
    EXPECT_EQ(p.notices,
              texts({"빈 시간은 5월 3일(일)까지 62일만 찾았어요.",
                     "빈 시간은 모든 캘린더로 계산해 '#회사' 해시태그는 쓰지 않았어요."}));
    // The range runs over the reported days, with the month where it changes.
    EXPECT_EQ(p.fixed.front().text, utf8("3월 5일(목) – 5월 3일(일)"));

    // Cut short with no day reported: only the tag is noted.
    const SearchPresentation empty = present(query, {}, true);
    EXPECT_EQ(empty.notices,
              texts({"빈 시간은 모든 캘린더로 계산해 '#회사' 해시태그는 쓰지 않았어요."}));
}

TEST(FreeTimePresentation, WithNoDaysTheRangeIsTheQuestionsAndNothingIsSelected) {
    const SearchPresentation p =
        present(freeQuery(6, 6, 120, SearchQuery::MinuteWindow{540, 1080}), {});
    // With no day to go by, the range comes from the query. Its exclusive end, 0:00 on 7 March, is
    // shown as the 6th, and 540 to 1080 minutes as 09:00 to 18:00.
    EXPECT_EQ(p.fixed, unemphasized({"3월 6일(금) 09:00 – 18:00", "2시간 이상 빈 시간 없음"}));
    EXPECT_TRUE(p.items.empty());
    EXPECT_FALSE(p.initialSelection);
    EXPECT_EQ(p.emptyMessage, utf8("이 기간에는 2시간 이상 빈 시간이 없어요."));

    const SearchPresentation window =
        present(freeQuery(6, 6, 120, SearchQuery::MinuteWindow{840, 960}), {});
    // The two-hour minimum now fills the whole window, so the wording changes from a search for
    // slots to taken or free. No slot was reported, so it reads as taken, and the empty message is
    // left out.
    EXPECT_EQ(window.fixed, unemphasized({"3월 6일(금) 14:00 – 16:00", "일정 있음"}));
    EXPECT_FALSE(window.emptyMessage);
    EXPECT_FALSE(window.initialSelection);
}

}  // namespace
}  // namespace velmoran
