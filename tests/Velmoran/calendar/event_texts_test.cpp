/*
 * Pins down the Korean texts shown for events: dates, clock times, recurrences, alarms, attendees,
 * links, calendar names and hashtags. Most tests are tables that pass a value through one text
 * function and compare the UTF-8 result. The functions that depend on a zone share one Seoul
 * calendar, so the results don't change with the machine's own zone. Weekdays are numbers from 1
 * for Sunday to 7 for Saturday, and all-day ends are exclusive, which the helpers take care of.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "TestEvents.h"
#include "ZoneCalendars.h"
#include "calendar/EventTexts.h"

namespace velmoran {
namespace {

// Seoul is nine hours ahead of UTC with no summer time in the years used here. The week starts on
// Sunday (1), yet the recurrence texts below list Monday first, so their order doesn't follow this
// setting.
const Calendar seoul = CalendarSource::system(1, QTimeZone("Asia/Seoul")).calendar();

using testsupport::at;

// All day from the first day through the last, the end exclusive.
EventTimes days(QDate first, QDate last) {
    // Adding a day turns the inclusive last day into the exclusive end: the 5th through the 7th
    // ends at the start of the 8th.
    return EventTimes::allDay(seoul.startOfDay(first), seoul.startOfDay(last.addDays(1)));
}

// Gives UTF-8, the encoding of the expected literals, and compares by content because one side is
// a std::string.
std::string text(const QString& s) { return s.toStdString(); }

TEST(EventTextsTest, OrdinalWeekday) {
    const struct {
        int weekday;
        // -1 means the last one of the month. Other values are held to 1 through 4: 0 and -3 read
        // as the first, 5 as the fourth.
        int week;
        const char* expected;
    } cases[] = {
        {2, 1, "첫째 월요일"}, {3, 2, "둘째 화요일"},    {4, 3, "셋째 수요일"},
        {5, 4, "넷째 목요일"}, {6, -1, "마지막 금요일"}, {1, 0, "첫째 일요일"},
        {7, 5, "넷째 토요일"}, {1, -3, "첫째 일요일"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(ordinalWeekdayText(c.weekday, c.week)), c.expected);
}

TEST(EventTextsTest, DateLine) {
    const struct {
        QDateTime date;
        // The year is written out when the date's own year differs from this one, in either
        // direction. 31 December 2026 shows it for 2027 and drops it for 2026. An invalid date
        // gives zeros and Sunday instead of an empty text.
        int currentYear;
        const char* expected;
    } cases[] = {
        {at(2026, 3, 5, 9), 2026, "3월 5일 (목)"},
        {at(2027, 3, 5), 2026, "2027년 3월 5일 (금)"},
        {at(2026, 12, 31), 2027, "2026년 12월 31일 (목)"},
        {at(2026, 12, 31), 2026, "12월 31일 (목)"},
        // Seoul's date, not UTC's: 23:30 UTC on 4 March is the 5th there.
        {QDateTime(QDate(2026, 3, 4), QTime(23, 30), Qt::UTC), 2026, "3월 5일 (목)"},
        {QDateTime(), 2026, "0년 0월 0일 (일)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(dateLineText(c.date, seoul, c.currentYear)), c.expected);
}

TEST(EventTextsTest, DateRange) {
    const struct {
        // The last day shown is the one before the exclusive end. A timed event shows just its
        // first day, even when it runs from 22:00 to 02:00, and so does an all-day event without
        // an end.
        EventTimes times;
        int currentYear;
        // The end repeats no more than it needs: the day alone within the same month, the month as
        // well from 30 March to 2 April, and the year when it isn't the current one. With 2025 as
        // the current year, both ends carry 2026.
        const char* expected;
    } cases[] = {
        {days({2026, 3, 5}, {2026, 3, 7}), 2026, "3월 5일 (목) – 7일 (토)"},
        {days({2026, 3, 5}, {2026, 3, 7}), 2025, "2026년 3월 5일 (목) – 2026년 3월 7일 (토)"},
        {days({2026, 3, 30}, {2026, 4, 2}), 2026, "3월 30일 (월) – 4월 2일 (목)"},
        {days({2026, 12, 30}, {2027, 1, 2}), 2026, "12월 30일 (수) – 2027년 1월 2일 (토)"},
        {days({2026, 3, 5}, {2026, 3, 5}), 2026, "3월 5일 (목)"},
        {EventTimes::timed(at(2026, 3, 5, 22), at(2026, 3, 6, 2)), 2026, "3월 5일 (목)"},
        {EventTimes::allDay(seoul.startOfDay(QDate(2026, 3, 5)), QDateTime()), 2026,
         "3월 5일 (목)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(dateRangeText(c.times, seoul, c.currentYear)), c.expected);
}

TEST(EventTextsTest, ClockInBothStyles) {
    const struct {
        QDateTime start;
        // The end's day decides its prefix: none on the start's day, "다음 날" on the day after, and
        // the date for anything else.
        QDateTime end;
        const char* twentyFour;
        // The end drops its half-day word when both times share it, as in 3:00 – 4:30. A start in
        // the 12 o'clock hour keeps it, since the number falls from 12:30 to 1:30. So does an end
        // on another day.
        const char* twelve;
    } cases[] = {
        {at(2026, 3, 5, 15), at(2026, 3, 5, 16, 30), "15:00 – 16:30", "오후 3:00 – 4:30"},
        {at(2026, 3, 5, 9), at(2026, 3, 5, 11), "09:00 – 11:00", "오전 9:00 – 11:00"},
        {at(2026, 3, 5, 0, 30), at(2026, 3, 5, 1, 30), "00:30 – 01:30", "오전 12:30 – 오전 1:30"},
        {at(2026, 3, 5, 11), at(2026, 3, 5, 13), "11:00 – 13:00", "오전 11:00 – 오후 1:00"},
        {at(2026, 3, 5, 12, 30), at(2026, 3, 5, 13, 30), "12:30 – 13:30", "오후 12:30 – 오후 1:30"},
        {at(2026, 3, 5, 22), at(2026, 3, 6, 2), "22:00 – 다음 날 02:00",
         "오후 10:00 – 다음 날 오전 2:00"},
        {at(2026, 3, 5, 23), at(2026, 3, 6, 1), "23:00 – 다음 날 01:00",
         "오후 11:00 – 다음 날 오전 1:00"},
        {at(2026, 3, 5, 10), at(2026, 3, 7, 10), "10:00 – 3월 7일 10:00",
         "오전 10:00 – 3월 7일 오전 10:00"},
        {at(2026, 3, 5, 15), at(2026, 3, 7, 10), "15:00 – 3월 7일 10:00",
         "오후 3:00 – 3월 7일 오전 10:00"},
        // An end on an earlier day counts as far apart.
        {at(2026, 3, 5, 10), at(2026, 3, 4, 9), "10:00 – 3월 4일 09:00",
         "오전 10:00 – 3월 4일 오전 9:00"},
    };
    for (const auto& c : cases) {
        const EventTimes times = EventTimes::timed(c.start, c.end);
        EXPECT_EQ(text(clockText(times, seoul, true)), c.twentyFour);
        EXPECT_EQ(text(clockText(times, seoul, false)), c.twelve);
    }
    // An all-day event has no clock time, so both styles give the same word.
    EXPECT_EQ(text(clockText(days({2026, 3, 5}, {2026, 3, 7}), seoul, true)), "종일");
    EXPECT_EQ(text(clockText(days({2026, 3, 5}, {2026, 3, 7}), seoul, false)), "종일");
}

// Fills the four fields that most cases need and leaves end date, count and nth weekday unset;
// tests that want those add them to the returned value.
InputRecurrence rule(InputRecurrence::Frequency frequency, int interval,
                     std::vector<int> weekdays = {}, std::vector<int> monthDays = {}) {
    InputRecurrence r;
    r.frequency = frequency;
    r.interval = interval;
    r.weekdays = std::move(weekdays);
    r.monthDays = std::move(monthDays);
    return r;
}

TEST(EventTextsTest, RecurrenceSentence) {
    using F = InputRecurrence::Frequency;
    InputRecurrence counted = rule(F::daily, 1);
    counted.count = 10;
    InputRecurrence untilYearEnd = rule(F::weekly, 1, {2});
    // An end date in the year passed to recurrenceText shows without its year; the copy below ends
    // in 2027 and shows it.
    untilYearEnd.endDate = seoul.startOfDay(QDate(2026, 12, 31));
    InputRecurrence untilNextYear = untilYearEnd;
    untilNextYear.endDate = seoul.startOfDay(QDate(2027, 1, 10));
    InputRecurrence endAndCount = untilYearEnd;
    // Both limits are set on purpose: the expected text names the end date and leaves the count
    // out.
    endAndCount.count = 4;
    InputRecurrence lastFriday = rule(F::monthly, 1);
    // Weekday first, then week: 6 and -1 are the last Friday.
    lastFriday.nthWeekday = InputRecurrence::NthWeekday{6, -1};
    // Month day 15 is set beside the second Tuesday to show that the nth weekday wins when a rule
    // has both.
    InputRecurrence secondTuesday = rule(F::monthly, 1, {}, {15});
    secondTuesday.nthWeekday = InputRecurrence::NthWeekday{3, 2};

    const struct {
        InputRecurrence rule;
        // An interval of 0 reads like 1, and two weeks have a word of their own, 격주. Weekdays are
        // sorted from Monday to Sunday whatever their order in the rule: {5, 3} becomes 화·목 and
        // {1, 2} becomes 월·일.
        const char* expected;
    } cases[] = {
        {rule(F::daily, 1), "매일"},
        {rule(F::daily, 0), "매일"},
        {rule(F::daily, 3), "3일마다"},
        {counted, "매일 · 10번"},
        {rule(F::weekly, 1, {2}), "매주 월요일"},
        {rule(F::weekly, 2, {5, 3}), "격주 화·목"},
        {rule(F::weekly, 3, {6}), "3주마다 금요일"},
        {rule(F::weekly, 1, {6, 2, 4}), "매주 월·수·금"},
        {rule(F::weekly, 1, {1, 2}), "매주 월·일"},
        {rule(F::weekly, 1), "매주 목요일"},  // the start's weekday
        {rule(F::monthly, 1, {}, {15}), "매달 15일"},
        {rule(F::monthly, 2, {}, {1, 15}), "2달마다 1일·15일"},
        {rule(F::monthly, 1), "매달 5일"},  // the start's day
        {lastFriday, "매달 마지막 금요일"},
        {secondTuesday, "매달 둘째 화요일"},
        {rule(F::yearly, 1), "매년 3월 5일"},
        {rule(F::yearly, 2), "2년마다 3월 5일"},
        {untilYearEnd, "매주 월요일 · 12월 31일까지"},
        {untilNextYear, "매주 월요일 · 2027년 1월 10일까지"},
        {endAndCount, "매주 월요일 · 12월 31일까지"},
    };
    // The start is Thursday, 5 March 2026. It supplies what a rule leaves open: the weekday for
    // weekly, the day for monthly, the month and day for yearly.
    for (const auto& c : cases)
        EXPECT_EQ(text(recurrenceText(c.rule, at(2026, 3, 5, 9), seoul, 2026)), c.expected);
}

TEST(EventTextsTest, RelativeAlarm) {
    const struct {
        // Seconds from the event's start, negative before it. They are rounded to minutes with
        // halves away from zero: -90 is 1.5 minutes and reads as 2, while 29 rounds to 0 and reads
        // as the start itself.
        double offset;
        // Days are used for whole days alone: -86400 is one day, but -90000 is 1500 minutes and
        // stays 25 hours. Below that, hours and any remaining minutes are combined, so -5400 is 1
        // hour 30 minutes.
        const char* expected;
    } cases[] = {
        {-90, "2분 전"},       {0, "시작할 때"},    {29, "시작할 때"},
        {-29, "시작할 때"},    {30, "1분 후"},      {-3600, "1시간 전"},
        {600, "10분 후"},      {-900, "15분 전"},   {-5400, "1시간 30분 전"},
        {-7200, "2시간 전"},   {-86400, "1일 전"},  {-3660, "1시간 1분 전"},
        {-90000, "25시간 전"}, {-172800, "2일 전"}, {3600 * 24 * 7, "7일 후"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(EventDetailText::relativeAlarmText(c.offset)), c.expected);
}

TEST(EventTextsTest, AlarmsOfAllDayAndTimedEvents) {
    CalendarEvent allDay;
    allDay.isAllDay = true;
    allDay.start = seoul.startOfDay(QDate(2026, 3, 5));
    allDay.end = seoul.startOfDay(QDate(2026, 3, 6));
    // For an all-day event, a relative alarm is turned into a day and a clock time: 15 hours
    // before midnight on the 5th is 09:00 on the 4th, one day before. The absolute ones are
    // counted in days from the start in the same way.
    const std::vector alarms{EventDetail::Alarm::relative(-15 * 3600),
                             EventDetail::Alarm::absolute(at(2026, 3, 5, 8, 30)),
                             EventDetail::Alarm::absolute(at(2026, 3, 7, 18))};
    EXPECT_EQ(text(EventDetailText::alarmsText(alarms, allDay, seoul, false)),
              "1일 전 오전 9:00, 당일 오전 8:30, 2일 후 오후 6:00");
    EXPECT_EQ(text(EventDetailText::alarmsText(alarms, allDay, seoul, true)),
              "1일 전 09:00, 당일 08:30, 2일 후 18:00");

    CalendarEvent timed;
    timed.start = at(2026, 3, 5, 15);
    timed.end = at(2026, 3, 5, 16);
    // For a timed event, a relative alarm stays a plain distance: -86400 gives "1일 전" with no
    // clock time. The absolute alarm still names day and time, so the two texts for the day before
    // differ.
    const std::vector timedAlarms{EventDetail::Alarm::relative(-900),
                                  EventDetail::Alarm::relative(-86400),
                                  EventDetail::Alarm::absolute(at(2026, 3, 4, 20))};
    EXPECT_EQ(text(EventDetailText::alarmsText(timedAlarms, timed, seoul, true)),
              "15분 전, 1일 전, 1일 전 20:00");
    // No alarms give an empty text, not a placeholder.
    EXPECT_EQ(text(EventDetailText::alarmsText({}, timed, seoul, true)), "");
}

// Only name and roles vary; the status is accepted throughout. Name the organizer flag before the
// own-person flag, as both are plain bools that the compiler would let you swap.
EventDetail::Attendee attendee(const char* name, bool organizer = false, bool me = false) {
    return {QString::fromUtf8(name), EventDetail::Attendee::Status::accepted, organizer, me};
}

TEST(EventTextsTest, AttendeeSummary) {
    using EventDetailText::attendeeSummary;
    EXPECT_EQ(text(attendeeSummary({})), "0명");
    // The count includes the organizer, whose name follows it; without an organizer the count
    // stands alone.
    EXPECT_EQ(text(attendeeSummary({attendee("나", true, true), attendee("a"), attendee("b")})),
              "3명 · 주최 나");
    EXPECT_EQ(text(attendeeSummary({attendee("a"), attendee("b")})), "2명");
    // Two attendees carry the organizer flag, and the first in the list is the one named.
    EXPECT_EQ(text(attendeeSummary({attendee("김민수", true), attendee("이서연", true, true)})),
              "2명 · 주최 김민수");
}

TEST(EventTextsTest, LinkText) {
    const struct {
        const char* link;
        // For http and https the scheme goes, along with a bare trailing slash or empty query, and
        // percent escapes are decoded, so %20 becomes a space. The host comes out in lower case.
        // Other schemes stay whole, as does an https link without a host.
        const char* expected;
    } cases[] = {
        {"https://example.com/", "example.com"},
        {"https://example.com", "example.com"},
        {"HTTP://Example.com/path", "example.com/path"},
        {"https://example.com/a%20b?q=%ED%95%9C", "example.com/a b?q=한"},
        {"https://example.com/?", "example.com"},
        {"mailto:me@example.com", "mailto:me@example.com"},
        {"zoommtg://zoom.us/join?x=1", "zoommtg://zoom.us/join?x=1"},
        {"https:///path", "https:///path"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(EventDetailText::linkText(QUrl(QString::fromUtf8(c.link)))), c.expected)
            << c.link;
}

TEST(EventTextsTest, CardLabel) {
    CalendarEvent event;
    EXPECT_EQ(text(EventDetailText::cardLabel(event)), "일정 상세, 제목 없음");
    event.title = QStringLiteral("스프린트 리뷰");
    EXPECT_EQ(text(EventDetailText::cardLabel(event)), "일정 상세, 스프린트 리뷰");
}

TEST(EventTextsTest, InfoRowsHaveSomethingToShow) {
    using InfoRow = DetailRow;
    EventDetail detail;
    EXPECT_TRUE(EventDetailText::infoRows(detail).empty());
    // Text made of white space alone counts as nothing to show, so these two fields add no rows.
    detail.location = QStringLiteral(" \n\t");
    detail.notes = QStringLiteral("\n");
    EXPECT_TRUE(EventDetailText::infoRows(detail).empty());
    // Padding doesn't hide a location that has text between the spaces.
    detail.location = QStringLiteral(" 회의실 ");
    detail.url = QUrl(QStringLiteral("https://example.com"));
    detail.alarms = {EventDetail::Alarm::relative(-600)};
    detail.attendees = {attendee("a")};
    detail.notes = QStringLiteral("메모");
    // Comparing vectors checks the order as well as the content. Removing the url and attendees
    // below closes the gaps and keeps the remaining rows in this order.
    EXPECT_EQ(EventDetailText::infoRows(detail),
              (std::vector{InfoRow::location, InfoRow::url, InfoRow::alert, InfoRow::attendees,
                           InfoRow::note}));
    detail.url.reset();
    detail.attendees.clear();
    EXPECT_EQ(EventDetailText::infoRows(detail),
              (std::vector{InfoRow::location, InfoRow::alert, InfoRow::note}));
    EXPECT_EQ(rawValue(InfoRow::alert), QLatin1String("alert"));
    EXPECT_EQ(rawValue(InfoRow::attendees), QLatin1String("attendees"));
    // The rows above the divider show no value of the event's own.
    EXPECT_FALSE(EventDetailText::hasValue(DetailRow::title, detail));
    EXPECT_FALSE(EventDetailText::hasValue(DetailRow::recurrence, detail));
}

CalendarInfo calendarInfo(const char* id, const char* title, const char* source) {
    return testsupport::makeCalendar({.id = QString::fromUtf8(id),
                                      .title = QString::fromUtf8(title),
                                      .source = QString::fromUtf8(source)});
}

TEST(EventTextsTest, CalendarDisplayName) {
    // Two calendars share a title, which is when the source is added to tell them apart. The
    // second has no source, so its title stands alone; the third has one, but its title is unique
    // and the source is left out.
    const std::vector calendars{calendarInfo("a", "업무", "회사"), calendarInfo("b", "업무", ""),
                                calendarInfo("c", "가족", "개인")};
    EXPECT_EQ(text(calendarDisplayName(QStringLiteral("a"), calendars)), "업무 · 회사");
    EXPECT_EQ(text(calendarDisplayName(QStringLiteral("b"), calendars)), "업무");
    EXPECT_EQ(text(calendarDisplayName(QStringLiteral("c"), calendars)), "가족");
    // An unknown id gives an empty text.
    EXPECT_EQ(text(calendarDisplayName(QStringLiteral("z"), calendars)), "");
}

TEST(EventTextsTest, HashtagNames) {
    const struct {
        const char* line;
        // A name runs from the first # in a word to the next white space. Later # signs belong to
        // it, so a#b#c gives b#c, and a lone # gives no name.
        QStringList names;
    } cases[] = {
        {"회의 #업무 #개인", {QStringLiteral("업무"), QStringLiteral("개인")}},
        {"a#b#c", {QStringLiteral("b#c")}},
        {"#", {}},
        {"  #a\t#b\n", {QStringLiteral("a"), QStringLiteral("b")}},
        {"#업무# 내일", {QStringLiteral("업무#")}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hashtagNames(QString::fromUtf8(c.line)), c.names) << c.line;
}

TEST(EventTextsTest, MonthDayWeekday) {
    // The weekday is taken as passed, since without a year it can't be worked out from month and
    // day: 6 is Friday and 7 Saturday.
    EXPECT_EQ(text(monthDayWeekday(3, 7, 6)), "3월 7일 금요일");
    EXPECT_EQ(text(monthDayWeekday(12, 31, 7)), "12월 31일 토요일");
}

TEST(EventTextsTest, DayListRowTimeIsTheLaterOfTheDaysStartAndTheEventsStart) {
    // Midnight at the start of the listed day, the earliest time a row can show for a timed event.
    const QDateTime day = at(2025, 3, 7);
    CalendarEvent event;
    event.start = at(2025, 3, 7, 15);
    event.end = at(2025, 3, 7, 15, 30);
    EXPECT_EQ(text(dayListRowTime(event, day, seoul, true)), "15:00");
    EXPECT_EQ(text(dayListRowTime(event, day, seoul, false)), "오후 3:00");
    // From the evening before: the list's day begins it.
    event.start = at(2025, 3, 6, 23);
    event.end = at(2025, 3, 7, 1);
    // The event began at 23:00 the day before, so the later of the two instants is the day's
    // midnight; in the twelve-hour style that hour reads 12, not 0.
    EXPECT_EQ(text(dayListRowTime(event, day, seoul, true)), "00:00");
    EXPECT_EQ(text(dayListRowTime(event, day, seoul, false)), "오전 12:00");
    // The times stay as they were; the flag alone switches the text.
    event.isAllDay = true;
    EXPECT_EQ(text(dayListRowTime(event, day, seoul, false)), "종일");
}

TEST(EventTextsTest, TimeLabelIsTheEventsOwnTimes) {
    const struct {
        QDateTime start;
        QDateTime end;
        const char* twentyFour;
        // Minutes are dropped when both times are on the hour, giving 11시; with 9:05 and 10:30
        // both keep them. The half-day word isn't repeated when both times share it. Unlike
        // clockText, an end past midnight gets no mention of the next day.
        const char* twelve;
    } cases[] = {
        {at(2025, 3, 3, 9, 5), at(2025, 3, 3, 10, 30), "09:05–10:30", "오전 9:05–10:30"},
        {at(2025, 3, 3, 23), at(2025, 3, 4, 1), "23:00–01:00", "오후 11시–오전 1시"},
        // An instant that is none reads 00:00.
        {QDateTime(), at(2025, 3, 3, 1), "00:00–01:00", "오전 12시–오전 1시"},
    };
    for (const auto& c : cases) {
        CalendarEvent event;
        event.start = c.start;
        event.end = c.end;
        EXPECT_EQ(text(timeLabel(event, seoul, true)), c.twentyFour);
        EXPECT_EQ(text(timeLabel(event, seoul, false)), c.twelve);
    }
}

// The instants are 03:00 UTC, noon in Seoul, so both zones agree on the date and the test is about
// the wording alone.
TEST(EventTextsTest, ConfirmDayNamesTheWeekdayWithoutTheYear) {
    // 14 March 2025 is a Friday.
    EXPECT_EQ(text(confirmDayText(QDateTime(QDate(2025, 3, 14), QTime(3, 0), Qt::UTC), seoul)),
              "3월 14일 (금)");
    // A different year changes nothing: unlike dateLineText, this function takes no current year
    // to compare with.
    EXPECT_EQ(text(confirmDayText(QDateTime(QDate(2027, 1, 2), QTime(3, 0), Qt::UTC), seoul)),
              "1월 2일 (토)");
}

}  // namespace
}  // namespace velmoran
