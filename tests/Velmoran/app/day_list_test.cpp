/*
 * Builds day lists from hand-made events in Seoul time and checks the rows, header and selection
 * that come out. One builder takes week segments, an event plus its minutes within the day, and
 * the other takes plain events and filters them; both get a moment inside the day and a calendar
 * for the wording. The expected texts are Korean, so the fixed zone and locale of the helpers
 * matter to nearly every check.
 */
#include <gtest/gtest.h>

#include "TestEvents.h"
#include "app/DayList.h"

namespace velmoran {
namespace {

// Zone and locale are set explicitly so that days and texts don't depend on the machine running
// the test.
Calendar seoulCalendar(int firstWeekday = 1) {
    Calendar calendar;
    calendar.timeZone = QTimeZone(QByteArrayLiteral("Asia/Seoul"));
    calendar.firstWeekday = firstWeekday;
    calendar.locale = QLocale(QStringLiteral("ko_KR"));
    return calendar;
}

QDateTime seoul(int d, int h, int m = 0) {
    return QDateTime(QDate(2025, 3, d), QTime(h, m), QTimeZone(QByteArrayLiteral("Asia/Seoul")));
}

CalendarEvent event(const QString& id, const QString& title, const QDateTime& start,
                    const QDateTime& end, bool allDay = false) {
    return testsupport::makeEvent({.id = id,
                                   .title = title,
                                   .start = start,
                                   .end = end,
                                   .allDay = allDay,
                                   .calendarID = QStringLiteral("c")});
}

// Minutes count from the day's midnight, so 570 is 9:30. They are given apart from the event's own
// times because a segment can cover just part of an event.
WeekSegment segment(const CalendarEvent& e, double start, double end) {
    WeekSegment s;
    s.event = e;
    s.startMinute = start;
    s.endMinute = end;
    return s;
}

TEST(DayListWeekGroup, ListsEachEventOnceInDayOrder) {
    const CalendarEvent late =
        event(QStringLiteral("b"), QStringLiteral("Beta"), seoul(5, 9, 30), seoul(5, 11));
    const CalendarEvent upper =
        event(QStringLiteral("a2"), QStringLiteral("ALPHA"), seoul(5, 9), seoul(5, 10, 30));
    const CalendarEvent lower =
        event(QStringLiteral("a1"), QStringLiteral("alpha"), seoul(5, 9), seoul(5, 10));
    const CalendarEvent named =
        event(QStringLiteral("y"), QStringLiteral("제목 없음"), seoul(5, 10), seoul(5, 10, 30));
    const CalendarEvent untitled =
        event(QStringLiteral("x"), QString(), seoul(5, 10), seoul(5, 10, 30));
    // Six segments give five rows, since "b" is passed twice. The tied pairs go in with the larger
    // id first, so keeping the input order would fail.
    const DayList list = DayList::weekGroup(
        seoul(5, 15),
        {segment(late, 570, 660), segment(upper, 540, 630), segment(lower, 540, 600),
         segment(late, 570, 660), segment(named, 600, 630), segment(untitled, 600, 630)},
        seoulCalendar(), false);
    EXPECT_EQ(list.kind, DayList::Kind::weekGroup);
    // The moment passed in was 15:00; the list holds the start of that day.
    EXPECT_EQ(list.day, seoul(5, 0));
    // The span runs from the earliest start, minute 540, to the latest end, minute 660, across all
    // segments.
    EXPECT_EQ(list.header, QStringLiteral("3월 5일 수요일 오전 9:00 – 11:00"));
    QStringList ids;
    for (const DayList::Row& row : list.rows) ids << row.event.id;
    // Equal titles but for case go by id; an empty title sorts as "제목 없음".
    EXPECT_EQ(ids, (QStringList{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("b"),
                                QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(list.rows.front().time, QStringLiteral("오전 9:00"));
    EXPECT_EQ(list.selection, 0);
    EXPECT_FALSE(list.showingDetail);
    EXPECT_EQ(list.anchor, std::nullopt);
}

// The event starts at 22:00 on the 4th, but its segment on the 5th begins at minute 0. The row
// shows midnight in either clock style, not the 22:00 of the day before.
TEST(DayListWeekGroup, AnEventFromTheEveningBeforeShowsTheDaysFirstMinute) {
    const CalendarEvent night =
        event(QStringLiteral("n"), QStringLiteral("야간"), seoul(4, 22), seoul(5, 2));
    for (const auto& [uses24, text] : {std::pair{true, "00:00"}, std::pair{false, "오전 12:00"}}) {
        const DayList list =
            DayList::weekGroup(seoul(5, 1), {segment(night, 0, 120)}, seoulCalendar(), uses24);
        ASSERT_EQ(list.rows.size(), 1U);
        EXPECT_EQ(list.rows.front().time, QString::fromUtf8(text));
    }
}

TEST(DayListWeekAllDay, KeepsOnlyAllDayEvents) {
    const CalendarEvent holiday =
        event(QStringLiteral("h"), QStringLiteral("휴일"), seoul(5, 0), seoul(6, 0), true);
    // Runs from midnight to midnight without the all-day flag. It is left out below, so the flag
    // decides and not the length.
    const CalendarEvent wholeDay =
        event(QStringLiteral("w"), QStringLiteral("워크숍"), seoul(5, 0), seoul(6, 0));
    const DayList list =
        DayList::weekAllDay(seoul(5, 13), {wholeDay, holiday}, seoulCalendar(), true);
    EXPECT_EQ(list.kind, DayList::Kind::weekAllDay);
    EXPECT_EQ(list.header, QStringLiteral("3월 5일 수요일"));
    ASSERT_EQ(list.rows.size(), 1U);
    EXPECT_EQ(list.rows.front().event.id, QStringLiteral("h"));
    EXPECT_EQ(list.rows.front().time, QStringLiteral("종일"));
}

TEST(DayListSelectedEvent, NoneOutsideTheRows) {
    DayList list = DayList::weekAllDay(
        seoul(5, 13),
        {event(QStringLiteral("h"), QStringLiteral("휴일"), seoul(5, 0), seoul(6, 0), true)},
        seoulCalendar(), true);
    EXPECT_EQ(list.selectedEvent()->id, QStringLiteral("h"));
    // With one row, 0 is the sole valid index. The selection is a plain field that accepts any
    // number, so selectedEvent() has to check both ends: -1 before the rows and 1, equal to their
    // count, just past them.
    list.selection = -1;
    EXPECT_EQ(list.selectedEvent(), std::nullopt);
    list.selection = 1;
    EXPECT_EQ(list.selectedEvent(), std::nullopt);
}

}  // namespace
}  // namespace velmoran
