// Lines whose words look like tags, clocks or dates but name something, and the spans, day
// words and pasted notices people write around them, read end to end by the parse entry.
// Now is Tuesday 2027-03-02 16:20, weeks start on Monday, the default duration is 60 minutes.
#include <gtest/gtest.h>

#include "calendar_lines.h"

namespace core::parse {
namespace {

using calendar_lines::expect_lines;

// A "#" inside a word is part of it; a tag starts a word.
TEST(NamesAndSpans, AHashInsideAWordIsText) {
    expect_lines({
        {"C#스터디 내일 3시",
         "add 「C#스터디」 2027-03-03 15:00..2027-03-03 16:00 rec=none cal=- [meridiemGuessed "
         "defaultDuration]"},
        {"3층#2 회의실 점검 금요일",
         "add 「3층#2 회의실 점검」 2027-03-05..2027-03-06 rec=none cal=- []"},
        {"F#코드 연습 토요일 오후 2시",
         "add 「F#코드 연습」 2027-03-06 14:00..2027-03-06 15:00 rec=none cal=- "
         "[defaultDuration]"},
        {"아파트 101동#1203 방문 모레",
         "add 「아파트 101동#1203 방문」 2027-03-04..2027-03-05 rec=none cal=- []"},
        {"C#스터디 #업무 목요일 7시",
         "add 「C#스터디」 2027-03-04 07:00..2027-03-04 08:00 rec=none cal=work [meridiemGuessed "
         "defaultDuration]"},
        {"금요일 회식 #업무#개인",
         "add 「회식」 2027-03-05..2027-03-06 rec=none cal=work [extraHashtagIgnored]"},
    });
}

// A tag standing alone beside the date words is the title when no writable calendar bears
// its name; the event goes to the default calendar with the note on the tag. A tag that
// names a calendar still only chooses it.
TEST(NamesAndSpans, ALoneTagIsTheTitle) {
    expect_lines({
        {"내일 #운동", "add 「운동」 2027-03-03..2027-03-04 rec=none cal=- [unknownCalendarTag]"},
        {"#병원 금요일 오전 10시",
         "add 「병원」 2027-03-05 10:00..2027-03-05 11:00 rec=none cal=- [defaultDuration "
         "unknownCalendarTag]"},
        {"모레 #공휴일",
         "add 「공휴일」 2027-03-04..2027-03-05 rec=none cal=- [readOnlyCalendarTag]"},
        {"토요일 3시 #등산 #개인",
         "add 「등산」 2027-03-06 15:00..2027-03-06 16:00 rec=none cal=- [meridiemGuessed "
         "defaultDuration extraHashtagIgnored unknownCalendarTag]"},
        {"내일 #업무", "add 「새 일정」 2027-03-03..2027-03-04 rec=none cal=work [titleMissing]"},
        {"내일 #운동 요가",
         "add 「요가」 2027-03-03..2027-03-04 rec=none cal=- [unknownCalendarTag]"},
    });
}

// 저녘 and 져녁 are 저녁, 아츰 is 아침: before a clock they set its half, alone they hint at
// the time of day, as the words they stand for do.
TEST(NamesAndSpans, MisspeltPartsOfTheDaySetTheirPart) {
    expect_lines({
        {"목요일 저녘 8시 회식",
         "add 「회식」 2027-03-04 20:00..2027-03-04 21:00 rec=none cal=- [defaultDuration]"},
        {"금요일 저녘 7시 동창회",
         "add 「동창회」 2027-03-05 19:00..2027-03-05 20:00 rec=none cal=- [defaultDuration]"},
        {"모레 져녁 6시 반 가족 식사",
         "add 「가족 식사」 2027-03-04 18:30..2027-03-04 19:30 rec=none cal=- [defaultDuration]"},
        {"토요일 아츰 8시 등산",
         "add 「등산」 2027-03-06 08:00..2027-03-06 09:00 rec=none cal=- [defaultDuration]"},
        {"내일 저녘 약속",
         "add 「약속」 2027-03-03 19:00..2027-03-03 20:00 rec=none cal=- [vagueTime "
         "defaultDuration]"},
        {"월요일 아츰 회의",
         "add 「회의」 2027-03-08 08:00..2027-03-08 09:00 rec=none cal=- [vagueTime "
         "defaultDuration]"},
    });
}

// A clock or a length in hours glued to the word after it names something (24시편의점,
// 24시간동물병원) when another clock on the line gives the time; glued endings and a clock
// set apart keep their readings.
TEST(NamesAndSpans, AClockGluedToANameIsPartOfIt) {
    expect_lines({
        {"토요일 11시 24시편의점 야간 교대",
         "add 「24시편의점 야간 교대」 2027-03-06 11:00..2027-03-06 12:00 rec=none cal=- "
         "[meridiemGuessed defaultDuration]"},
        {"일요일 오후 2시 24시사우나 청소",
         "add 「24시사우나 청소」 2027-03-07 14:00..2027-03-07 15:00 rec=none cal=- "
         "[defaultDuration]"},
        {"토요일 11시 24시마트 교대",
         "add 「24시마트 교대」 2027-03-06 11:00..2027-03-06 12:00 rec=none cal=- [meridiemGuessed "
         "defaultDuration]"},
        {"24시콜센터 교육 내일 9시",
         "add 「24시콜센터 교육」 2027-03-03 09:00..2027-03-03 10:00 rec=none cal=- "
         "[meridiemGuessed defaultDuration]"},
        {"금요일 3시 24시간동물병원 예약",
         "add 「24시간동물병원 예약」 2027-03-05 15:00..2027-03-05 16:00 rec=none cal=- "
         "[meridiemGuessed defaultDuration]"},
        {"내일 10시 24시간도서관 공부",
         "add 「24시간도서관 공부」 2027-03-03 10:00..2027-03-03 11:00 rec=none cal=- "
         "[meridiemGuessed defaultDuration]"},
        {"내일 2시부터 5시까지 회의",
         "add 「회의」 2027-03-03 14:00..2027-03-03 17:00 rec=none cal=- [meridiemGuessed]"},
        {"월요일 9시 3시간짜리 세미나",
         "add 「짜리 세미나」 2027-03-08 09:00..2027-03-08 12:00 rec=none cal=- [meridiemGuessed]"},
        {"24시마트 교대 24시편의점 청소 3시",
         "add 「24시마트 교대 24시편의점 청소」 2027-03-03 15:00..2027-03-03 16:00 rec=none cal=- "
         "[meridiemGuessed pastDateRolledForward defaultDuration]"},
        {"토요일 밤 10시 24시 편의점",
         "add 「편의점」 2027-03-07 00:00..2027-03-07 01:00 rec=none cal=- [defaultDuration]"},
    });
}

// A span of days written with dots or slashes and its count of days in brackets is an
// all-day span over those days; the bracket leaves the title, and no empty brackets stay.
TEST(NamesAndSpans, ADaySpanWithItsCountInBrackets) {
    expect_lines({
        {"세미나 4.12~4.14 (3일)", "add 「세미나」 2027-04-12..2027-04-15 rec=none cal=- []"},
        {"4.12~4.14 (3일) 세미나", "add 「세미나」 2027-04-12..2027-04-15 rec=none cal=- []"},
        {"연수 3/18~19 (2일)", "add 「연수」 2027-03-18..2027-03-20 rec=none cal=- []"},
        {"워크숍 5.3~5.5(3일)", "add 「워크숍」 2027-05-03..2027-05-06 rec=none cal=- []"},
        {"교육 3.15~3.17 (3일간)", "add 「교육」 2027-03-15..2027-03-18 rec=none cal=- []"},
        {"제주 여행 4/2~4/4 (2박 3일)",
         "add 「제주 여행」 2027-04-02..2027-04-05 rec=none cal=- []"},
        {"세미나 4.12 (1일)", "add 「세미나」 2027-04-12..2027-04-13 rec=none cal=- []"},
        // Brackets whose every word was a date leave no empty pair in the title.
        {"교육 (3/5~3/7)", "add 「교육」 2027-03-05..2027-03-08 rec=none cal=- []"},
        {"세미나 (내일 3시)",
         "add 「세미나」 2027-03-03 15:00..2027-03-03 16:00 rec=none cal=- [meridiemGuessed "
         "defaultDuration]"},
    });
}

// A span of days with a repeat word, before or after it, bounds the rule: its first day
// starts it, its last day ends it, at the clock's hours.
TEST(NamesAndSpans, ASpanWithARepeatWordAndAClock) {
    expect_lines({
        {"공연 연습 4/5~4/9 매일 밤 9시",
         "add 「공연 연습」 2027-04-05 21:00..2027-04-05 22:00 rec=daily x1 until 2027-04-09 cal=- "
         "[defaultDuration]"},
        {"4/12~4/16 매일 아침 7시 러닝",
         "add 「러닝」 2027-04-12 07:00..2027-04-12 08:00 rec=daily x1 until 2027-04-16 cal=- "
         "[defaultDuration]"},
        {"매일 저녁 8시 3/20~3/25 리허설",
         "add 「리허설」 2027-03-20 20:00..2027-03-20 21:00 rec=daily x1 until 2027-03-25 cal=- "
         "[defaultDuration]"},
        {"4/5~4/9 매일 오후 2시~4시 교육",
         "add 「교육」 2027-04-05 14:00..2027-04-05 16:00 rec=daily x1 until 2027-04-09 cal=- []"},
        {"5/1~5/31 매주 수요일 7시 수영",
         "add 「수영」 2027-05-05 07:00..2027-05-05 08:00 rec=weekly x1 on we until 2027-05-31 "
         "cal=- [meridiemGuessed defaultDuration]"},
        {"3월 10일부터 14일까지 매일 저녁 8시 리허설",
         "add 「리허설」 2027-03-10 20:00..2027-03-10 21:00 rec=daily x1 until 2027-03-14 cal=- "
         "[defaultDuration]"},
    });
}

// 이따, 이따가 and 좀 있다 before a clock place the event later today and leave the title;
// elsewhere they are words.
TEST(NamesAndSpans, LaterTodayBeforeAClock) {
    expect_lines({
        {"이따 5시 미팅",
         "add 「미팅」 2027-03-02 17:00..2027-03-02 18:00 rec=none cal=- [meridiemGuessed "
         "defaultDuration]"},
        {"이따가 저녁 7시 통화",
         "add 「통화」 2027-03-02 19:00..2027-03-02 20:00 rec=none cal=- [defaultDuration]"},
        {"좀 있다 6시 반 전화",
         "add 「전화」 2027-03-02 18:30..2027-03-02 19:30 rec=none cal=- [meridiemGuessed "
         "defaultDuration]"},
        {"좀있다 9시 택배",
         "add 「택배」 2027-03-02 21:00..2027-03-02 22:00 rec=none cal=- [meridiemGuessed "
         "meridiemFlippedPast defaultDuration]"},
        {"이따 보자", "add 「이따 보자」 2027-03-02..2027-03-03 rec=none cal=- [dateMissing]"},
        {"이따가 연락", "add 「이따가 연락」 2027-03-02..2027-03-03 rec=none cal=- [dateMissing]"},
    });
}

// 한 달 after a month name (한달, 한 달간, 한 달 동안) is the whole month: a repeat's first
// and last day, or an all-day span; it leaves the title.
TEST(NamesAndSpans, AWholeMonth) {
    expect_lines({
        {"4월 한 달 동안 매일 아침 7시 운동",
         "add 「운동」 2027-04-01 07:00..2027-04-01 08:00 rec=daily x1 until 2027-04-30 cal=- "
         "[defaultDuration]"},
        {"5월 한달 매주 수요일 수영",
         "add 「수영」 2027-05-05..2027-05-06 rec=weekly x1 on we until 2027-05-31 cal=- []"},
        {"6월 한 달간 매일 밤 10시 스트레칭",
         "add 「스트레칭」 2027-06-01 22:00..2027-06-01 23:00 rec=daily x1 until 2027-06-30 cal=- "
         "[defaultDuration]"},
        {"4월 한 달 출장", "add 「출장」 2027-04-01..2027-05-01 rec=none cal=- []"},
        {"한 달 뒤 검진", "add 「검진」 2027-04-02..2027-04-03 rec=none cal=- []"},
    });
}

// A pasted notice whose first line names only a month takes its date and time from the
// first later line that names a day; the month is no date of its own.
TEST(NamesAndSpans, ANoticeOpeningWithAMonth) {
    expect_lines({
        {"[OO문화센터] 4월 수강생 모임\n3월 20일 오후 2시",
         "add 「수강생 모임」 2027-03-20 14:00..2027-03-20 15:00 rec=none cal=- [defaultDuration]"},
        {"[한빛도서관] 5월 독서 모임 안내\n5월 8일 토요일 오전 10시\n장소: 2층 세미나실",
         "add 「독서 모임」 2027-05-08 10:00..2027-05-08 11:00 rec=none cal=- [defaultDuration]"},
        {"[행복어린이집] 4월 학부모 상담 주간\n4/12(월) 오후 4시",
         "add 「학부모 상담 주간」 2027-04-12 16:00..2027-04-12 17:00 rec=none cal=- "
         "[defaultDuration]"},
        {"4월 정기 모임\n3/28 저녁 7시\n회비 2만원",
         "add 「정기 모임」 2027-03-28 19:00..2027-03-28 20:00 rec=none cal=- [defaultDuration]"},
        {"4월 정기 모임\n5월 정산", "add 「정기 모임」 2027-04-01..2027-04-02 rec=none cal=- []"},
    });
}

}  // namespace
}  // namespace core::parse
