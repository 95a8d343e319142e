// The Korean texts of a search answer and the summary prompt, with 2026 as the current year,
// in both clock styles.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "SearchFixtures.h"
#include "TestEvents.h"
#include "input/SearchPresentation.h"

namespace velmoran {
namespace {

using testsupport::at;

// Passed as the year that needs no naming: a date in 2026 is written without its year, one in 2027
// with it. A fixed number keeps the expected texts independent of the day the tests run.
constexpr int currentYear = 2026;

Calendar seoul() { return testsupport::seoulCalendar(); }

// The title doubles as the id, so events built with equal titles also share an id, and an untitled
// one has an empty id.
CalendarEvent timed(const QDateTime& start, const QDateTime& end, const QString& title = {},
                    const QString& calendarID = {}) {
    return testsupport::makeEvent(
        {.id = title, .title = title, .start = start, .end = end, .calendarID = calendarID});
}

// The end is the midnight after the last day: 4 March to 5 March is one day, 4 March to 7 March
// covers the 4th, 5th and 6th.
CalendarEvent allDay(const QDateTime& start, const QDateTime& end, const QString& title = {},
                     const QString& calendarID = {}) {
    return testsupport::makeEvent({.id = title,
                                   .title = title,
                                   .start = start,
                                   .end = end,
                                   .allDay = true,
                                   .calendarID = calendarID});
}

// Decodes the UTF-8 bytes of the narrow literals in the tables, so that they compare with a
// QString character by character.
QString utf8(const char* text) { return QString::fromUtf8(text); }

TEST(SearchTexts, DateTextAndHeaderShowTheYearOnlyOutsideTheCurrentOne) {
    struct Case {
        QDateTime date;
        const char* withMonth;
        const char* withoutMonth;
        const char* header;
    };
    // Leaving out the month works only within the current year: 4 March 2026 shortens to the day
    // and weekday, while 2 January 2027 keeps year and month in both forms.
    const Case cases[] = {
        {at(2026, 3, 4), "3월 4일(수)", "4일(수)", "3월 4일 수요일"},
        {at(2027, 1, 2), "2027년 1월 2일(토)", "2027년 1월 2일(토)", "2027년 1월 2일 토요일"},
        // Read in the calendar's zone: 15:30 UTC on 7 March is already Sunday the 8th.
        {QDateTime(QDate(2026, 3, 7), QTime(15, 30), QTimeZone::utc()), "3월 8일(일)", "8일(일)",
         "3월 8일 일요일"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchPresentation::dateText(c.date, seoul(), currentYear, true),
                  utf8(c.withMonth));
        EXPECT_EQ(SearchPresentation::dateText(c.date, seoul(), currentYear, false),
                  utf8(c.withoutMonth));
        EXPECT_EQ(SearchPresentation::dateHeader(c.date, seoul(), currentYear), utf8(c.header));
    }
}

TEST(SearchTexts, RangeTextWordsAMonthADayOrASpan) {
    struct Case {
        WallTime start;
        WallTime end;
        const char* text;
    };
    // The end is exclusive, so 2 March to 9 March at midnight reads as the 2nd to the 8th. The
    // second date repeats its month only when that differs from the first, as in 30 March to 5
    // April, and each date names its year only when it is not 2026. A start and end on the same
    // day still give that one day.
    const Case cases[] = {
        {{2026, 3, 1, 0, 0}, {2026, 4, 1, 0, 0}, "3월"},
        {{2027, 3, 1, 0, 0}, {2027, 4, 1, 0, 0}, "2027년 3월"},
        {{2026, 3, 2, 0, 0}, {2026, 3, 9, 0, 0}, "3월 2일(월) – 8일(일)"},
        {{2026, 3, 30, 0, 0}, {2026, 4, 6, 0, 0}, "3월 30일(월) – 4월 5일(일)"},
        {{2026, 3, 4, 9, 0}, {2026, 3, 4, 18, 0}, "3월 4일(수)"},
        // An end on the next day, at any time, leaves a single day.
        {{2026, 3, 4, 9, 0}, {2026, 3, 5, 10, 0}, "3월 4일(수)"},
        {{2026, 12, 28, 0, 0}, {2027, 1, 4, 0, 0}, "12월 28일(월) – 2027년 1월 3일(일)"},
        // One whole month is the month, though the days would fit as well.
        {{2026, 2, 1, 0, 0}, {2026, 3, 1, 0, 0}, "2월"},
        // Two months are a span of days.
        {{2026, 2, 1, 0, 0}, {2026, 4, 1, 0, 0}, "2월 1일(일) – 3월 31일(화)"},
    };
    for (const Case& c : cases) {
        SearchQuery query;
        query.rangeStart = c.start;
        query.rangeEnd = c.end;
        EXPECT_EQ(SearchPresentation::rangeText(query, seoul(), currentYear), utf8(c.text))
            << c.text;
    }
}

TEST(SearchTexts, EventTimeTextInBothClockStyles) {
    struct Case {
        CalendarEvent event;
        const char* text24;
        const char* text12;
    };
    // On the 12-hour clock the end drops its 오전 or 오후 when it shares the start's half of the day:
    // 14:00 to 15:45 has one marker, 11:00 to 13:00 has two. A start in the twelve o'clock hour is
    // the exception: 12:00 to 13:00 and 00:30 to 01:00 repeat the marker although the half is the
    // same. An all-day event ignores the clock style.
    const Case cases[] = {
        {timed(at(2026, 3, 4, 9), at(2026, 3, 4, 10, 30)), "09:00 – 10:30", "오전 9:00 – 10:30"},
        {timed(at(2026, 3, 4, 11), at(2026, 3, 4, 13)), "11:00 – 13:00", "오전 11:00 – 오후 1:00"},
        {timed(at(2026, 3, 4, 12), at(2026, 3, 4, 13)), "12:00 – 13:00", "오후 12:00 – 오후 1:00"},
        {timed(at(2026, 3, 4, 23), at(2026, 3, 5, 1)), "23:00 – 01:00", "오후 11:00 – 오전 1:00"},
        {timed(at(2026, 3, 4, 0, 30), at(2026, 3, 4, 1)), "00:30 – 01:00",
         "오전 12:30 – 오전 1:00"},
        {timed(at(2026, 3, 4, 14), at(2026, 3, 4, 15, 45)), "14:00 – 15:45", "오후 2:00 – 3:45"},
        {allDay(at(2026, 3, 4), at(2026, 3, 5)), "종일", "종일"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchPresentation::eventTimeText(c.event, seoul(), true), utf8(c.text24));
        EXPECT_EQ(SearchPresentation::eventTimeText(c.event, seoul(), false), utf8(c.text12));
    }
}

TEST(SearchTexts, PeriodTextIsForAllDayEventsOverSeveralDays) {
    struct Case {
        CalendarEvent event;
        std::optional<QString> period;
    };
    // The exclusive end is stepped back a day: 4 to 7 March reads 4 to 6, and the month is
    // repeated only when it changes. A single day has no period, nor has a timed event, even one
    // that runs past midnight.
    const Case cases[] = {
        {allDay(at(2026, 3, 4), at(2026, 3, 5)), std::nullopt},
        {allDay(at(2026, 3, 4), at(2026, 3, 7)), utf8("3월 4일 – 6일")},
        {allDay(at(2026, 3, 30), at(2026, 4, 3)), utf8("3월 30일 – 4월 2일")},
        // An end before the start never reaches back past it.
        {allDay(at(2026, 3, 4), at(2026, 3, 3)), std::nullopt},
        {timed(at(2026, 3, 4, 23), at(2026, 3, 5, 1)), std::nullopt},
    };
    for (const Case& c : cases) {
        // Compared as optionals, so an empty string would not pass for "no period".
        EXPECT_EQ(SearchPresentation::periodText(c.event, seoul()), c.period);
    }
}

TEST(SearchTexts, FreeSlotTimeAndLengthInBothClockStyles) {
    struct Case {
        WallTime start;
        WallTime end;
        const char* time24;
        const char* time12;
        const char* length24;
        const char* length12;
    };
    // Midnight at the end of the slot's day is 24:00, or 자정 on the 12-hour clock, where a slot
    // starting at midnight also begins with 자정. Length is the difference in minutes with zero
    // parts left out: 09:00 to 12:30 is 750 - 540 = 210, so 3 hours 30 minutes, and 14:00 to 24:00
    // is just 10 hours. A whole day on the 12-hour clock already reads 종일 as its time, so its
    // length is empty. In the last row the end is 0 - 540, which is held at 0.
    const Case cases[] = {
        {{2026, 3, 6, 9, 0},
         {2026, 3, 6, 12, 30},
         "09:00 – 12:30",
         "오전 9:00 – 오후 12:30",
         "3시간 30분",
         "3시간 30분"},
        {{2026, 3, 6, 9, 0},
         {2026, 3, 6, 11, 30},
         "09:00 – 11:30",
         "오전 9:00 – 11:30",
         "2시간 30분",
         "2시간 30분"},
        {{2026, 3, 6, 14, 0},
         {2026, 3, 7, 0, 0},
         "14:00 – 24:00",
         "오후 2:00 – 자정",
         "10시간",
         "10시간"},
        {{2026, 3, 6, 18, 0},
         {2026, 3, 7, 0, 0},
         "18:00 – 24:00",
         "오후 6:00 – 자정",
         "6시간",
         "6시간"},
        {{2026, 3, 6, 0, 0},
         {2026, 3, 6, 8, 0},
         "00:00 – 08:00",
         "자정 – 오전 8:00",
         "8시간",
         "8시간"},
        {{2026, 3, 6, 0, 0}, {2026, 3, 7, 0, 0}, "00:00 – 24:00", "종일", "하루 종일", ""},
        // Midnight of the slot's own day is minute 0: no length is negative.
        {{2026, 3, 6, 9, 0},
         {2026, 3, 6, 0, 0},
         "09:00 – 00:00",
         "오전 9:00 – 12:00",
         "0분",
         "0분"},
    };
    for (const Case& c : cases) {
        // Four checks share each row, so the 24-hour text tells which slot a failure belongs to.
        SCOPED_TRACE(c.time24);
        EXPECT_EQ(SearchPresentation::slotTimeText(c.start, c.end, true), utf8(c.time24));
        EXPECT_EQ(SearchPresentation::slotTimeText(c.start, c.end, false), utf8(c.time12));
        EXPECT_EQ(SearchPresentation::slotLengthText(c.start, c.end, true), utf8(c.length24));
        EXPECT_EQ(SearchPresentation::slotLengthText(c.start, c.end, false), utf8(c.length12));
    }
}

TEST(SearchTexts, KeywordsAreQuotedAndCutAtTwelveCharacters) {
    // Twelve syllables written as conjoining letters: 24 code points, 12 characters.
    QString decomposed;
    // U+1100 and U+1161 together show as the one syllable 가. Counting code points or UTF-16 units
    // would find 24 here and cut a text that is exactly at the limit.
    for (int i = 0; i < 12; ++i) decomposed += QString::fromUtf8("\u1100\u1161");
    struct Case {
        QStringList keywords;
        std::optional<QString> text;
    };
    // The words are joined with single spaces, and the spaces count towards the twelve. 주간 회의록
    // 검토하기 is 2+1+3+1+4 = 11 and stays whole; with 요약 added it is 13, so it is cut after 요. The
    // ellipsis comes on top of the twelve, inside the quotes. No words, or only a null one, give
    // no text rather than a pair of empty quotes.
    const Case cases[] = {
        {{utf8("팀"), utf8("회의"), utf8("준비")}, utf8("'팀 회의 준비'")},
        {{}, std::nullopt},
        {{QString()}, std::nullopt},
        {{utf8("가나다라마바사아자차카타")}, utf8("'가나다라마바사아자차카타'")},
        {{utf8("가나다라마바사아자차카타파")}, utf8("'가나다라마바사아자차카타…'")},
        {{utf8("주간"), utf8("회의록"), utf8("검토하기")}, utf8("'주간 회의록 검토하기'")},
        {{utf8("주간"), utf8("회의록"), utf8("검토하기요약")}, utf8("'주간 회의록 검토하기요…'")},
        {{decomposed}, u'\'' + decomposed + u'\''},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchPresentation::keywordsText(c.keywords), c.text)
            << c.keywords.join(',').toStdString();
    }
}

TEST(SearchSummaryLines, EachEventIsOneLineOnTheTwentyFourHourClock) {
    // Maps a calendar id to the title shown at the end of a line. The id "x" used below is absent
    // on purpose: its line keeps the last separator with nothing after it.
    const QHash<QString, QString> titles{{QStringLiteral("p"), utf8("개인")},
                                         {QStringLiteral("w"), utf8("회사")}};
    struct Case {
        CalendarEvent event;
        const char* line;
    };
    // An all-day event over several days shows its first and last day, while a timed one past
    // midnight shows only the day it starts. Times are joined by a dash without spaces, unlike the
    // text of eventTimeText. An empty title is replaced by 제목 없음.
    const Case cases[] = {
        {allDay(at(2026, 3, 4), at(2026, 3, 5), utf8("휴가"), "p"),
         "- 3월 4일(수) 종일 · 휴가 · 개인"},
        {timed(at(2026, 3, 4, 9), at(2026, 3, 4, 10), utf8("병원"), "p"),
         "- 3월 4일(수) 09:00–10:00 · 병원 · 개인"},
        {allDay(at(2026, 3, 4), at(2026, 3, 7), utf8("출장"), "w"),
         "- 3월 4일(수) – 6일(금) 종일 · 출장 · 회사"},
        {allDay(at(2026, 12, 30), at(2027, 1, 2), utf8("연말"), "w"),
         "- 12월 30일(수) – 2027년 1월 1일(금) 종일 · 연말 · 회사"},
        {timed(at(2026, 3, 4, 23), at(2026, 3, 5, 1), utf8("야간"), "w"),
         "- 3월 4일(수) 23:00–01:00 · 야간 · 회사"},
        {timed(at(2026, 3, 4, 14), at(2026, 3, 4, 15), QString(), "w"),
         "- 3월 4일(수) 14:00–15:00 · 제목 없음 · 회사"},
        {timed(at(2026, 3, 4, 14), at(2026, 3, 4, 15), utf8("모름"), "x"),
         "- 3월 4일(수) 14:00–15:00 · 모름 · "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchPresentation::eventSummaryLines({c.event}, titles, seoul(), currentYear),
                  QStringList{utf8(c.line)});
    }
}

TEST(SearchSummaryLines, TwentyEventsAreListedAndTheRestCounted) {
    std::vector<CalendarEvent> events;
    for (int i = 0; i < 25; ++i)
        events.push_back(timed(at(2026, 3, 4, 9), at(2026, 3, 4, 10), QString::number(i)));
    const QStringList lines =
        SearchPresentation::eventSummaryLines(events, {}, seoul(), currentYear);
    // Stops the test on a wrong count, since the lines are then read by index up to 20.
    ASSERT_EQ(lines.size(), 21);
    // The twentieth event given, titled 19, is the last one written out; the line after it counts
    // the other 25 - 20 = 5.
    EXPECT_EQ(lines[19], utf8("- 3월 4일(수) 09:00–10:00 · 19 · "));
    EXPECT_EQ(lines[20], utf8("- 외 5개"));

    // Exactly twenty is the edge: all are listed and no line counting zero more follows.
    events.resize(20);
    const QStringList twenty =
        SearchPresentation::eventSummaryLines(events, {}, seoul(), currentYear);
    EXPECT_EQ(twenty.size(), 20);
    EXPECT_FALSE(twenty.last().startsWith(utf8("- 외")));
}

TEST(SearchSummaryLines, LongTitlesAreCutAtFortyCharactersWithoutAMark) {
    const QString title = QString(45, u'가');
    const QStringList lines = SearchPresentation::eventSummaryLines(
        {timed(at(2026, 3, 4, 9), at(2026, 3, 4, 10), title)}, {}, seoul(), currentYear);
    // Forty of the 45 syllables remain, with no ellipsis, unlike the cut keywords. The separator
    // at the end stays because no calendar titles were passed.
    EXPECT_EQ(lines,
              QStringList{utf8("- 3월 4일(수) 09:00–10:00 · ") + QString(40, u'가') + utf8(" · ")});
}

TEST(SearchSummaryPrompt, IsTheQuestionTheHeaderAndTheLinesByteForByte) {
    const QString prompt = SearchPresentation::summaryPrompt(
        utf8("이번 주 일정 뭐 있어?"), utf8("3월 2일(월) – 8일(일) · 일정 2개"),
        {utf8("- 3월 4일(수) 종일 · 휴가 · 개인"),
         utf8("- 3월 4일(수) 09:00–10:00 · 병원 · 개인")});
    // Each event line is preceded by a line break and none ends the prompt, so the bytes stop
    // right after the last event.
    EXPECT_EQ(prompt.toUtf8(), QByteArray("질문: 이번 주 일정 뭐 있어?\n"
                                          "첫 줄: 3월 2일(월) – 8일(일) · 일정 2개\n"
                                          "일정:\n"
                                          "- 3월 4일(수) 종일 · 휴가 · 개인\n"
                                          "- 3월 4일(수) 09:00–10:00 · 병원 · 개인"));
    // Without events the prompt ends at the 일정: label, with no line break after it.
    EXPECT_EQ(SearchPresentation::summaryPrompt(utf8("뭐 있어?"), utf8("3월 · 일정 없음"), {}),
              utf8("질문: 뭐 있어?\n첫 줄: 3월 · 일정 없음\n일정:"));
}

}  // namespace
}  // namespace velmoran
