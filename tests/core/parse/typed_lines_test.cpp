// Lines as people type them, read end to end by the parse entry: hashtags, leftover time
// words, messages pasted from a phone, counts and end bounds on repeats, weekday syllables,
// and day spans with clock hours. Now is Tuesday 2027-03-02 16:20, weeks start on Monday,
// the default duration is 60 minutes.
#include <gtest/gtest.h>

#include "calendar_lines.h"

namespace core::parse {
namespace {

using calendar_lines::expect_lines;

// A hashtag never stays in an event's title: a tag that names no writable calendar leaves
// too, the event goes to the default calendar and the assumption says why. A search still
// looks for a tag that names no calendar.
TEST(TypedLines, AHashtagNeverStaysInTheTitle) {
    expect_lines({
        {"요가 목요일 7시 #운동",
         "add 「요가」 2027-03-04 07:00..2027-03-04 08:00 rec=none cal=- [meridiemGuessed "
         "defaultDuration unknownCalendarTag]"},
        {"#공휴일 가족 모임 토요일",
         "add 「가족 모임」 2027-03-06..2027-03-07 rec=none cal=- [readOnlyCalendarTag]"},
        {"내일 #개인 치과 3시",
         "add 「치과」 2027-03-03 15:00..2027-03-03 16:00 rec=none cal=- [meridiemGuessed "
         "defaultDuration unknownCalendarTag]"},
        {"금요일 스터디 #독서모임 #개인",
         "add 「스터디」 2027-03-05..2027-03-06 rec=none cal=- [extraHashtagIgnored "
         "unknownCalendarTag]"},
        {"#업무 주간 보고 월요일 10시",
         "add 「주간 보고」 2027-03-08 10:00..2027-03-08 11:00 rec=none cal=work [meridiemGuessed "
         "defaultDuration]"},
        {"내일 #운동", "add 「운동」 2027-03-03..2027-03-04 rec=none cal=- [unknownCalendarTag]"},
        {"#운동 뭐 있어?",
         "search events 2027-03-02 16:20..2028-03-02 16:20 kw=운동 [unknownCalendarTag]"},
    });
}

// 낮 before a clock is the middle of the day (낮 12시 noon, 낮 2시 two in the afternoon); 정오
// and 자정 set the time; 오휴 and 오우 are 오후, 오젼 is 오전. Each leaves the title. Away from
// a clock these words stay words.
TEST(TypedLines, LeftoverTimeWordsSetTheTime) {
    expect_lines({
        {"낮 12시 점심",
         "add 「점심」 2027-03-03 12:00..2027-03-03 13:00 rec=none cal=- [pastDateRolledForward "
         "defaultDuration]"},
        {"내일 낮 2시 회의",
         "add 「회의」 2027-03-03 14:00..2027-03-03 15:00 rec=none cal=- [defaultDuration]"},
        {"금요일 낮1시 반 미팅",
         "add 「미팅」 2027-03-05 13:30..2027-03-05 14:30 rec=none cal=- [defaultDuration]"},
        {"금요일 정오에 점심 약속",
         "add 「점심 약속」 2027-03-05 12:00..2027-03-05 13:00 rec=none cal=- [defaultDuration]"},
        {"모레 자정 배포",
         "add 「배포」 2027-03-05 00:00..2027-03-05 01:00 rec=none cal=- [defaultDuration]"},
        {"오휴 3시 회의",
         "add 「회의」 2027-03-03 15:00..2027-03-03 16:00 rec=none cal=- [pastDateRolledForward "
         "defaultDuration]"},
        {"모레 오우 4시 치과",
         "add 「치과」 2027-03-04 16:00..2027-03-04 17:00 rec=none cal=- [defaultDuration]"},
        {"내일 오젼 9시 반 면접",
         "add 「면접」 2027-03-03 09:30..2027-03-03 10:30 rec=none cal=- [defaultDuration]"},
        {"내일 낮에 산책", "add 「낮에 산책」 2027-03-03..2027-03-04 rec=none cal=- []"},
        {"오우 대박 내일", "add 「오우 대박」 2027-03-03..2027-03-04 rec=none cal=- []"},
    });
}

// A message pasted from a phone: the bracketed sender, the request words that close its
// first line and a name said with 님 leave the title; the sender stays only before a lone
// service word (or when nothing else is left). A later line of only a date or a time gives
// the event its date or time.
TEST(TypedLines, LabelledMessagesFromAPhone) {
    expect_lines({
        {"[밝은치과] 홍길동님 3/9(화) 오후 2시 진료 예약되었습니다.",
         "add 「밝은치과 진료」 2027-03-09 14:00..2027-03-09 15:00 rec=none cal=- "
         "[defaultDuration]"},
        {"[간호부] 신규 간호사 교육 안내\n3월 10일 14:00",
         "add 「신규 간호사 교육」 2027-03-10 14:00..2027-03-10 15:00 rec=none cal=- "
         "[defaultDuration]"},
        {"[행복 필라테스] 이영희님 3/15 저녁 7시 상담 예약되셨습니다.",
         "add 「행복 필라테스 상담」 2027-03-15 19:00..2027-03-15 20:00 rec=none cal=- "
         "[defaultDuration]"},
        {"[OO내과] 김민수님 3월 12일 오전 10시 30분 건강검진 예약되었습니다",
         "add 「건강검진」 2027-03-12 10:30..2027-03-12 11:30 rec=none cal=- [defaultDuration]"},
        {"[인사팀] 하반기 워크숍 공유드립니다\n3월 20일\n오후 2시",
         "add 「하반기 워크숍」 2027-03-20 14:00..2027-03-20 15:00 rec=none cal=- "
         "[defaultDuration]"},
        {"[학부모회] 총회 개최 알려드립니다\n3/18(목) 오후 3시",
         "add 「총회 개최」 2027-03-18 15:00..2027-03-18 16:00 rec=none cal=- "
         "[defaultDuration]"},
        {"[밝은치과] 3/9 오후 2시 예약되었습니다.",
         "add 「밝은치과」 2027-03-09 14:00..2027-03-09 15:00 rec=none cal=- [defaultDuration]"},
        // The phone's own mark before the message is no sender; service words alone keep it.
        {"[Web발신]\n[밝은치과] 홍길동님 3/9(화) 오후 2시 진료 예약되었습니다.",
         "add 「밝은치과 진료」 2027-03-09 14:00..2027-03-09 15:00 rec=none cal=- "
         "[defaultDuration]"},
        {"[Web발신] [OO병원] 김철수님 진료 예약 안내 3월 9일 오후 2시",
         "add 「OO병원 진료 예약」 2027-03-09 14:00..2027-03-09 15:00 rec=none cal=- "
         "[defaultDuration]"},
        {"[공지] 팀 회식 금요일 저녁 7시",
         "add 「팀 회식」 2027-03-05 19:00..2027-03-05 20:00 rec=none cal=- [defaultDuration]"},
        // Not a message: a role with 님 and a lone 안내 stay.
        {"팀장님 면담 금요일 3시",
         "add 「팀장님 면담」 2027-03-05 15:00..2027-03-05 16:00 rec=none cal=- "
         "[meridiemGuessed defaultDuration]"},
        {"안내 금요일", "add 「안내」 2027-03-05..2027-03-06 rec=none cal=- []"},
    });
}

// A count before or after the repeat word (N회, 총 N회) is the series' count and leaves the
// title; a count with no repeat word is a word of the title.
TEST(TypedLines, ACountBeforeTheRepeatIsTheSeriesCount) {
    expect_lines({
        {"수영 강습 8회 매주 월수 저녁 7시",
         "add 「수영 강습」 2027-03-03 19:00..2027-03-03 20:00 rec=weekly x1 on mo we count 8 "
         "cal=- [defaultDuration]"},
        {"수영 강습 총 8회 매주 월수 저녁 7시",
         "add 「수영 강습」 2027-03-03 19:00..2027-03-03 20:00 rec=weekly x1 on mo we count 8 "
         "cal=- [defaultDuration]"},
        {"매주 화 저녁 8시 PT 총 10회",
         "add 「PT」 2027-03-02 20:00..2027-03-02 21:00 rec=weekly x1 on tu count 10 cal=- "
         "[defaultDuration]"},
        {"요가 10회 월수마다 7시",
         "add 「요가」 2027-03-03 07:00..2027-03-03 08:00 rec=weekly x1 on mo we count 10 cal=- "
         "[meridiemGuessed defaultDuration]"},
        {"탁구 레슨 매주 토요일 10시 12회",
         "add 「탁구 레슨」 2027-03-06 10:00..2027-03-06 11:00 rec=weekly x1 on sa count 12 "
         "cal=- [meridiemGuessed defaultDuration]"},
        {"3회 방문", "add 「3회 방문」 2027-03-02..2027-03-03 rec=none cal=- [dateMissing]"},
    });
}

// An end bound of any form on a repeat is its last day, and its words leave the title.
TEST(TypedLines, AnEndBoundOnARepeatIsItsLastDay) {
    expect_lines({
        {"헬스 매주 화목 아침 7시 6월 말까지",
         "add 「헬스」 2027-03-04 07:00..2027-03-04 08:00 rec=weekly x1 on tu th until "
         "2027-06-30 cal=- [defaultDuration]"},
        {"매주 월요일 회의 말일까지",
         "add 「회의」 2027-03-08..2027-03-09 rec=weekly x1 on mo until 2027-03-31 cal=- []"},
        {"매일 아침 8시 약 먹기 다음 달까지",
         "add 「약 먹기」 2027-03-03 08:00..2027-03-03 09:00 rec=daily x1 until 2027-04-30 cal=- "
         "[defaultDuration]"},
        {"매주 금요일 스터디 4월 15일까지",
         "add 「스터디」 2027-03-05..2027-03-06 rec=weekly x1 on fr until 2027-04-15 cal=- []"},
        {"매주 수요일 수업 이번 달 말까지",
         "add 「수업」 2027-03-03..2027-03-04 rec=weekly x1 on we until 2027-03-31 cal=- []"},
        {"격주 토요일 봉사 5월까지",
         "add 「봉사」 2027-03-06..2027-03-07 rec=weekly x2 on sa until 2027-05-31 cal=- []"},
    });
}

// Weekday syllables, glued or apart, are a weekly rule's days where a repeat word stands or
// the line has a clock range and no date; its first day is the first such day to come. A
// lone syllable before a time is that weekday. Without a repeat or a range they keep their
// old readings.
TEST(TypedLines, WeekdaySyllablesAreTheRepeatDays) {
    expect_lines({
        {"화목 9시-10시 필라테스",
         "add 「필라테스」 2027-03-04 09:00..2027-03-04 10:00 rec=weekly x1 on tu th cal=- "
         "[meridiemGuessed]"},
        {"월 수 금 7시~8시 요가",
         "add 「요가」 2027-03-03 07:00..2027-03-03 08:00 rec=weekly x1 on mo we fr cal=- "
         "[meridiemGuessed]"},
        {"매주 월 수 금 저녁 7시 수영",
         "add 「수영」 2027-03-03 19:00..2027-03-03 20:00 rec=weekly x1 on mo we fr cal=- "
         "[defaultDuration]"},
        {"토일 10시-12시 수영",
         "add 「수영」 2027-03-06 10:00..2027-03-06 12:00 rec=weekly x1 on sa su cal=- "
         "[meridiemGuessed]"},
        {"월수금 오전 10시~11시 영어",
         "add 「영어」 2027-03-03 10:00..2027-03-03 11:00 rec=weekly x1 on mo we fr cal=- []"},
        {"월,수,금 7시~8시 요가",
         "add 「요가」 2027-03-03 07:00..2027-03-03 08:00 rec=weekly x1 on mo we fr cal=- "
         "[meridiemGuessed]"},
        {"화/목 7시-8시 필라테스",
         "add 「필라테스」 2027-03-04 07:00..2027-03-04 08:00 rec=weekly x1 on tu th cal=- "
         "[meridiemGuessed]"},
        {"화 목마다 7시 탁구",
         "add 「탁구」 2027-03-04 07:00..2027-03-04 08:00 rec=weekly x1 on tu th cal=- "
         "[meridiemGuessed defaultDuration]"},
        {"회의 목 2~4시",
         "add 「회의」 2027-03-04 14:00..2027-03-04 16:00 rec=none cal=- [meridiemGuessed]"},
        {"면담 금 3-4시",
         "add 「면담」 2027-03-05 15:00..2027-03-05 16:00 rec=none cal=- [meridiemGuessed]"},
        {"목금 연차", "add 「연차」 2027-03-04..2027-03-06 rec=none cal=- []"},
        {"월 수 금 수업",
         "add 「월 수 금 수업」 2027-03-02..2027-03-03 rec=none cal=- [dateMissing]"},
        {"월,수 회의", "add 「월,수 회의」 2027-03-02..2027-03-03 rec=none cal=- [dateMissing]"},
        {"다음 주 월수금 9시-10시 회의",
         "add 「회의」 2027-03-08 09:00..2027-03-08 10:00 rec=none cal=- [meridiemGuessed]"},
    });
}

// A span of days with a clock time or range is that time on each of its days: a daily rule
// from the first day through the last. Without a clock it stays an all-day span.
TEST(TypedLines, ADaySpanWithClockHoursRepeatsDaily) {
    expect_lines({
        {"학회 3/22~3/24 오전 9시~오후 6시",
         "add 「학회」 2027-03-22 09:00..2027-03-22 18:00 rec=daily x1 until 2027-03-24 cal=- []"},
        {"3/8~3/10 오후 2시 세미나",
         "add 「세미나」 2027-03-08 14:00..2027-03-08 15:00 rec=daily x1 until 2027-03-10 cal=- "
         "[defaultDuration]"},
        {"4/6~4/7 9시~18시 교육",
         "add 「교육」 2027-04-06 09:00..2027-04-06 18:00 rec=daily x1 until 2027-04-07 cal=- "
         "[meridiemGuessed]"},
        {"3월 15일부터 17일까지 아침 6시 러닝",
         "add 「러닝」 2027-03-15 06:00..2027-03-15 07:00 rec=daily x1 until 2027-03-17 cal=- "
         "[defaultDuration]"},
        {"연수 4월 5일~7일 9시부터 17시까지",
         "add 「연수」 2027-04-05 09:00..2027-04-05 17:00 rec=daily x1 until 2027-04-07 cal=- "
         "[meridiemGuessed]"},
        {"3/8~3/10 세미나", "add 「세미나」 2027-03-08..2027-03-11 rec=none cal=- []"},
        {"월요일 9시부터 수요일 6시까지 합숙",
         "add 「합숙」 2027-03-08 09:00..2027-03-10 18:00 rec=none cal=- [meridiemGuessed]"},
    });
}

}  // namespace
}  // namespace core::parse
