// The month views' computed rules: event slots from the height, and the texts of day cells,
// event rows, the mini calendar and the day list.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTimeZone>
#include <cmath>
#include <limits>

#include "ClockStyle.h"
#include "ZoneCalendars.h"
#include "views/month/MonthViewRules.h"

namespace velmoran {
namespace {

Calendar seoul() { return testsupport::seoulSundayFirst(); }

// The year is fixed at 2025 and the weekday is taken as given, 1 for Sunday to 7 for Saturday,
// without a check against the date. A new case must pass a matching pair, as 7 March with 6 for
// Friday.
MonthLayout::Day dayOf(int month, int day, int weekday, bool inMonth = true) {
    MonthLayout::Day value;
    value.date = seoul().startOfDay(QDate(2025, month, day));
    value.day = day;
    value.month = month;
    value.weekday = weekday;
    value.isInMonth = inMonth;
    return value;
}

// Switches the process's default locale for one test.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(saved_); }

private:
    // Default-constructed, so it copies the default locale of that moment. Members are initialized
    // before the constructor body runs, hence it holds the locale from before setDefault and the
    // destructor can put that one back.
    QLocale saved_;
};

TEST(MonthEventSlots, FollowTheRowHeight) {
    struct Case {
        double height;
        int weeks;
        int lines;
    };
    // NaN fails every ordered comparison and has no valid conversion to int, so the rule has to
    // settle on zero lines for it. The negative height must come out at zero too, not below.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : std::initializer_list<Case>{
             {600, 6, 3},
             {500, 6, 2},
             {400, 6, 1},
             {378, 6, 0},
             // Rows of exactly 98, 80 and 62 points take the larger number; a hair less not.
             {98 * 6 + 7, 6, 3},
             {80 * 6 + 7, 6, 2},
             {62 * 6 + 7, 6, 1},
             {98 * 6 + 6.99, 6, 2},
             {80 * 6 + 6.99, 6, 1},
             {62 * 6 + 6.99, 6, 0},
             // Four weeks get taller rows than six at the same height.
             {400, 4, 3},
             // No weeks and one week both divide by one: r = H − 2.
             {100, 0, 3},
             {99.9, 0, 2},
             {64, 1, 1},
             {63.9, 1, 0},
             {nan, 6, 0},
             {-10, 6, 0}}) {
        EXPECT_EQ(monthEventSlots(c.height, c.weeks), c.lines) << c.height << " " << c.weeks;
    }
}

// The first of a month carries its month's name, here even on a day outside the shown month; the
// 17th is the bare number.
TEST(MonthViewTexts, DayNumberShowsTheMonthOnTheFirst) {
    EXPECT_EQ(dayNumberText(dayOf(5, 1, 5, false)), QStringLiteral("5월 1일"));
    EXPECT_EQ(dayNumberText(dayOf(3, 17, 2)), QStringLiteral("17"));
}

// The label joins its parts in a fixed order: date, today, event count, selected. A count of 0
// drops its part. That a day lies outside the shown month is told by the value alone, so 28
// February has it there and not in its label.
TEST(MonthViewTexts, DayCellLabelAndValue) {
    struct Case {
        MonthLayout::Day day;
        bool today;
        int count;
        bool selected;
        const char* label;
        const char* value;
    };
    for (const Case& c : std::initializer_list<Case>{
             {dayOf(3, 7, 6), true, 4, true, "3월 7일 금요일, 오늘, 일정 4개, 선택됨", "오늘"},
             {dayOf(3, 7, 6), false, 0, false, "3월 7일 금요일", ""},
             {dayOf(2, 28, 6, false), false, 5, false, "2월 28일 금요일, 일정 5개", "다른 달"},
             {dayOf(4, 1, 3, false), true, 1, true, "4월 1일 화요일, 오늘, 일정 1개, 선택됨",
              "오늘, 다른 달"},
             {dayOf(3, 9, 1), false, 0, true, "3월 9일 일요일, 선택됨", ""}}) {
        EXPECT_EQ(dayCellLabel(c.day, c.today, c.count, c.selected), QString::fromUtf8(c.label));
        EXPECT_EQ(dayCellValue(c.today, c.day.isInMonth), QString::fromUtf8(c.value));
    }
}

// The label is rebuilt from the number inside the row's short text, so it comes out the same with
// or without the leading plus.
TEST(MonthViewTexts, MoreRowReadsOnlyTheCount) {
    EXPECT_EQ(moreRowLabel(QStringLiteral("+3개")), QStringLiteral("일정 3개 더 있음, 모두 보기"));
    EXPECT_EQ(moreRowLabel(QStringLiteral("12개")), QStringLiteral("일정 12개 더 있음, 모두 보기"));
}

TEST(MonthViewTexts, WeekdayColumnLabels) {
    const char* names[] = {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"};
    for (int weekday = 1; weekday <= 7; ++weekday) {
        // Weekdays count from 1 for Sunday but the array from 0: weekday 7 reads names[6],
        // Saturday.
        EXPECT_EQ(weekdayColumnLabel(weekday), QString::fromUtf8(names[weekday - 1]));
    }
}

// Reasons 1 and 3 have a text, 0 and 2 have none, and a move in progress silences the two that do.
TEST(MonthViewTexts, EventRowTooltipOnlyForMovesItCannotMake) {
    struct Case {
        bool moving;
        int reason;
        const char* tooltip;
    };
    for (const Case& c :
         std::initializer_list<Case>{{false, 0, ""},
                                     {false, 1, "읽기 전용 캘린더라 옮길 수 없어요"},
                                     {false, 2, ""},
                                     {false, 3, "초대받은 일정이라 옮길 수 없어요"},
                                     {true, 1, ""},
                                     {true, 3, ""}}) {
        EXPECT_EQ(eventRowTooltip(c.moving, c.reason), QString::fromUtf8(c.tooltip))
            << c.moving << " " << c.reason;
    }
}

// Korean in any locale; only the clock's 12 or 24 hours follow the system.
TEST(MonthViewTexts, EventRowLabelIsKoreanOnTheSystemsClock) {
    // The title is left empty so that the label has to fall back to 제목 없음. The start is Seoul's
    // midnight plus 9 × 3600 + 5 × 60 = 32700 seconds, which reads 09:05 there.
    CalendarEvent timed;
    timed.start = seoul().startOfDay(QDate(2025, 3, 7)).addSecs(9 * 3600 + 5 * 60);
    timed.end = timed.start.addSecs(3600);
    for (const QLocale& locale : {QLocale(QLocale::Korean, QLocale::SouthKorea),
                                  QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        const ScopedLocale scoped(locale);
        for (const bool uses24Hour : {false, true}) {
            const testsupport::ClockStyle clock(uses24Hour);
            EXPECT_EQ(eventRowLabel(timed, QStringLiteral("업무"), seoul()),
                      uses24Hour ? QStringLiteral("제목 없음, 업무 캘린더, 09:05")
                                 : QStringLiteral("제목 없음, 업무 캘린더, 오전 9:05"))
                << locale.name().toStdString();
        }
    }

    // Still starts at 09:05 like the event it is copied from, so the all-day flag has to win over
    // the time. The empty calendar name is inserted as it is, which leaves two spaces before 캘린더.
    CalendarEvent allDay = timed;
    allDay.title = QStringLiteral("휴가");
    allDay.isAllDay = true;
    EXPECT_EQ(eventRowLabel(allDay, QString(), seoul()), QStringLiteral("휴가,  캘린더, 종일"));
}

// A day-list row's tooltip writes the time as the detail card and the preview do.
TEST(MonthViewTexts, DayListRowTooltipWritesTheSharedTimeRange) {
    struct Case {
        int startMinute;
        int minutes;
        bool allDay;
        bool uses24Hour;
        const char* tooltip;
    };
    // Starts are minutes from midnight: 12 * 60 + 30 plus 60 ends at 13:30. From 15:00 to 16:30
    // the end drops its 오후 because the start already says it, while 11:00 plus 90 minutes crosses
    // noon and needs both words. The 24-hour clock has neither, and an all-day event replaces the
    // range.
    const Case cases[] = {
        // As the card writes it: after a start at 12 the end keeps its 오후.
        {12 * 60 + 30, 60, false, false, "회의\n오후 12:30 – 오후 1:30"},
        {11 * 60, 90, false, false, "회의\n오전 11:00 – 오후 12:30"},
        {15 * 60, 90, false, false, "회의\n오후 3:00 – 4:30"},
        {12 * 60 + 30, 60, false, true, "회의\n12:30 – 13:30"},
        {0, 24 * 60, true, false, "회의\n종일"},
    };
    for (const Case& c : cases) {
        const testsupport::ClockStyle clock(c.uses24Hour);
        CalendarEvent event;
        event.title = QStringLiteral("회의");
        event.isAllDay = c.allDay;
        event.start = seoul().startOfDay(QDate(2025, 3, 7)).addSecs(c.startMinute * 60);
        event.end = event.start.addSecs(c.minutes * 60);
        EXPECT_EQ(dayListRowTooltip(event, seoul()), QString::fromUtf8(c.tooltip)) << c.tooltip;
    }
}

TEST(MonthViewTexts, MiniCalendarRowsAndDensity) {
    EXPECT_EQ(miniCalendarRows(MonthStyle::dotsList, false), (MiniCalendarRows{34, 0, 1}));
    EXPECT_EQ(miniCalendarRows(MonthStyle::dotsList, true), (MiniCalendarRows{30, 0, 1}));
    EXPECT_EQ(miniCalendarRows(MonthStyle::density, false), (MiniCalendarRows{40, 3, 3}));
    EXPECT_EQ(miniCalendarRows(MonthStyle::density, true), (MiniCalendarRows{34, 3, 3}));
    EXPECT_EQ(miniCalendarRows(MonthStyle::grid, false), (MiniCalendarRows{0, 0, 1}));
    // Indexed by the event count: 2 and 3 share level 2, 4 and 5 share level 3. With false as the
    // first argument the level stays 0 for the same counts.
    const int levels[] = {0, 1, 2, 2, 3, 3};
    for (int count = 0; count <= 5; ++count) {
        EXPECT_EQ(miniDensityLevel(true, count), levels[count]) << count;
        EXPECT_EQ(miniDensityLevel(false, count), 0) << count;
    }
    // The mini calendar's label names the other month itself, where dayCellLabel leaves that to
    // dayCellValue.
    EXPECT_EQ(miniDayLabel(dayOf(2, 28, 6, false), false, 3, false),
              QStringLiteral("2월 28일 금요일, 일정 3개, 다른 달"));
}

}  // namespace
}  // namespace velmoran
