// Everyday lines that the rules of the core, read literally, got plainly wrong,
// each with its examples and their siblings, read end to end by the parse entry. Now is
// Tuesday 2027-03-02 16:20, weeks start on Monday, and the default duration is 60 minutes.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "parse/parse.h"
#include "parse_text.h"
#include "test_values.h"
#include "tuesday_lines.h"

namespace core::parse {
namespace {

using namespace testing_text;

// "add 「title」 <timing> rec=<rule> [assumptions]" or "search <kind> <range> kw=<keywords>
// [assumptions]".
std::string reading(std::string_view line) {
    const auto outcome = parse_input(line, tuesday_afternoon());
    if (!outcome) return "error " + outcome.error().detail;
    std::string out = intent_text(outcome->intent);
    if (const auto* add = std::get_if<Intent::Add>(&outcome->intent.value)) {
        out += " rec=" + text(add->fields.recurrence);
    } else if (const auto* search = std::get_if<Intent::Search>(&outcome->intent.value)) {
        out += " kw=" + keyword_text(search->fields.keywords);
    }
    return out + " [" + names(outcome->assumptions) + "]";
}

void expect_lines(std::initializer_list<Line> lines) { expect_readings(lines, reading); }

// Hours and minutes said together are one duration, with or without 부터 after the clock;
// two durations apart keep last-one-wins, and the minutes of an alarm stay the alarm's.
TEST(EverydayLines, HoursAndMinutesAreOneDuration) {
    expect_lines({
        {"내일 오후 3시 1시간 30분 회의",
         "add 「회의」 2027-03-03 15:00..2027-03-03 16:30 rec=none []"},
        {"내일 오후 3시부터 1시간 30분 회의",
         "add 「회의」 2027-03-03 15:00..2027-03-03 16:30 rec=none []"},
        {"내일 오후 3시 2시간 30분 회의",
         "add 「회의」 2027-03-03 15:00..2027-03-03 17:30 rec=none []"},
        {"내일 3시 1시간 45분 동안 회의",
         "add 「회의」 2027-03-03 15:00..2027-03-03 16:45 rec=none [meridiemGuessed]"},
        {"모레 10시 3시간 15분간 세미나",
         "add 「세미나」 2027-03-04 10:00..2027-03-04 13:15 rec=none [meridiemGuessed]"},
        {"내일 10시 1시간30분 통화",
         "add 「통화」 2027-03-03 10:00..2027-03-03 11:30 rec=none [meridiemGuessed]"},
        {"내일 10시 한 시간 삼십 분 통화",
         "add 「통화」 2027-03-03 10:00..2027-03-03 11:30 rec=none [meridiemGuessed]"},
        {"내일 10시 두 시간 30분 통화",
         "add 「통화」 2027-03-03 10:00..2027-03-03 12:30 rec=none [meridiemGuessed]"},
        {"내일 3시부터 2시간 반 회의",
         "add 「회의」 2027-03-03 15:00..2027-03-03 17:30 rec=none [meridiemGuessed]"},
        {"내일 10시 1시간 회의 30분",
         "add 「회의」 2027-03-03 10:00..2027-03-03 10:30 rec=none [meridiemGuessed]"},
        {"내일 10시 30분 1시간 회의",
         "add 「회의」 2027-03-03 10:30..2027-03-03 11:30 rec=none [meridiemGuessed]"},
        {"내일 3시 1시간 30분 전 알림",
         "add 「새 일정」 2027-03-03 15:00..2027-03-03 16:00 rec=none [meridiemGuessed "
         "unsupportedAlarm titleMissing]"},
    });
}

// A weekday at the end of a range is the first such day on or after the start; bare
// syllables around a range mark are weekdays, and weekdays in a row without a time are a
// span (those apart, 월수, stay the first day).
TEST(EverydayLines, WeekdayRangeEndsOnItsWeekdayAfterTheStart) {
    expect_lines({
        {"다음 주 월요일부터 수요일까지 워크숍",
         "add 「워크숍」 2027-03-08..2027-03-11 rec=none []"},
        {"월요일부터 수요일까지 교육", "add 「교육」 2027-03-08..2027-03-11 rec=none []"},
        {"금요일부터 월요일까지 여행", "add 「여행」 2027-03-05..2027-03-09 rec=none []"},
        {"다음 주 수요일부터 금요일까지 출장", "add 「출장」 2027-03-10..2027-03-13 rec=none []"},
        {"이번 주 금요일부터 화요일까지 휴가", "add 「휴가」 2027-03-05..2027-03-10 rec=none []"},
        {"화요일부터 목요일까지 세미나",
         "add 「세미나」 2027-03-09..2027-03-12 rec=none [sameWeekdayNextWeek]"},
        {"월요일 9시부터 수요일 6시까지 합숙",
         "add 「합숙」 2027-03-08 09:00..2027-03-10 18:00 rec=none [meridiemGuessed]"},
        {"월~수 교육", "add 「교육」 2027-03-08..2027-03-11 rec=none []"},
        {"수~금 워크숍", "add 「워크숍」 2027-03-03..2027-03-06 rec=none []"},
        {"월-수 교육", "add 「교육」 2027-03-08..2027-03-11 rec=none []"},
        {"금 ~ 일 캠핑", "add 「캠핑」 2027-03-05..2027-03-08 rec=none []"},
        {"월요일-수요일 교육", "add 「교육」 2027-03-08..2027-03-11 rec=none []"},
        {"월요일~수 교육", "add 「교육」 2027-03-08..2027-03-11 rec=none []"},
        {"목금 연차", "add 「연차」 2027-03-04..2027-03-06 rec=none []"},
        {"월화수 휴가", "add 「휴가」 2027-03-08..2027-03-11 rec=none []"},
        {"토일 여행", "add 「여행」 2027-03-06..2027-03-08 rec=none []"},
        {"이번 주 목금", "add 「새 일정」 2027-03-04..2027-03-06 rec=none [titleMissing]"},
        {"월수 회의", "add 「회의」 2027-03-08..2027-03-09 rec=none []"},
        {"금토일 3시 회의",
         "add 「회의」 2027-03-05 15:00..2027-03-05 16:00 rec=none [meridiemGuessed "
         "defaultDuration]"},
        {"월요일부터 수요일까지 일정 뭐 있어?",
         "search events 2027-03-08 00:00..2027-03-11 00:00 kw= []"},
    });
}

// Weekdays joined by 과/와, 하고, 랑/이랑 or a comma are one list; bare syllables count in a
// comma list after 매주 or 격주, and a lone one there too.
TEST(EverydayLines, WeekdayListsAreOneList) {
    expect_lines({
        {"매주 월요일과 수요일 요가",
         "add 「요가」 2027-03-03..2027-03-04 rec=weekly x1 on mo we []"},
        {"매주 화요일과 목요일 필라테스",
         "add 「필라테스」 2027-03-02..2027-03-03 rec=weekly x1 on tu th []"},
        {"매주 월요일하고 금요일 회의",
         "add 「회의」 2027-03-05..2027-03-06 rec=weekly x1 on mo fr []"},
        {"매주 수요일이랑 금요일 운동",
         "add 「운동」 2027-03-03..2027-03-04 rec=weekly x1 on we fr []"},
        {"매주 월요일, 수요일, 금요일 수영",
         "add 「수영」 2027-03-03..2027-03-04 rec=weekly x1 on mo we fr []"},
        {"매주 화,목 저녁 8시",
         "add 「새 일정」 2027-03-02 20:00..2027-03-02 21:00 rec=weekly x1 on tu th "
         "[defaultDuration titleMissing]"},
        {"매주 화, 목 저녁 8시",
         "add 「새 일정」 2027-03-02 20:00..2027-03-02 21:00 rec=weekly x1 on tu th "
         "[defaultDuration titleMissing]"},
        {"매주 월,수,금 7시 수영",
         "add 「수영」 2027-03-03 07:00..2027-03-03 08:00 rec=weekly x1 on mo we fr "
         "[meridiemGuessed defaultDuration]"},
        {"격주 화,목 회의", "add 「회의」 2027-03-02..2027-03-03 rec=weekly x2 on tu th []"},
        {"매주 월요일과 수 요가", "add 「요가」 2027-03-03..2027-03-04 rec=weekly x1 on mo we []"},
        {"매주 월 회의", "add 「회의」 2027-03-08..2027-03-09 rec=weekly x1 on mo []"},
        {"월요일과 수요일 회의", "add 「회의」 2027-03-08..2027-03-09 rec=none []"},
        {"다음 주 월요일과 수요일 회의", "add 「회의」 2027-03-08..2027-03-11 rec=none []"},
        {"금요일과 토요일 캠핑", "add 「캠핑」 2027-03-05..2027-03-07 rec=none []"},
        {"월요일과 화해", "add 「월요일과 화해」 2027-03-02..2027-03-03 rec=none [dateMissing]"},
    });
}

// 날, 은/는, 도 go with the day word before them; 마다 after weekdays or 주말 is 매주. A day
// word inside a longer word (오늘날, 내일은행) is still none.
TEST(EverydayLines, DayWordsCarryTheirSuffix) {
    expect_lines({
        {"금요일날 3시 세미나",
         "add 「세미나」 2027-03-05 15:00..2027-03-05 16:00 rec=none [meridiemGuessed "
         "defaultDuration]"},
        {"토요일날 결혼식", "add 「결혼식」 2027-03-06..2027-03-07 rec=none []"},
        {"일요일날 2시 예배",
         "add 「예배」 2027-03-07 14:00..2027-03-07 15:00 rec=none [meridiemGuessed "
         "defaultDuration]"},
        {"15일날 회식", "add 「회식」 2027-03-15..2027-03-16 rec=none []"},
        {"화요일마다 저녁 7시 PT",
         "add 「PT」 2027-03-02 19:00..2027-03-02 20:00 rec=weekly x1 on tu [defaultDuration]"},
        {"월요일마다 9시 주간회의",
         "add 「주간회의」 2027-03-08 09:00..2027-03-08 10:00 rec=weekly x1 on mo [meridiemGuessed "
         "defaultDuration]"},
        {"월수금마다 7시 수영",
         "add 「수영」 2027-03-03 07:00..2027-03-03 08:00 rec=weekly x1 on mo we fr "
         "[meridiemGuessed defaultDuration]"},
        {"주말마다 등산", "add 「등산」 2027-03-06..2027-03-07 rec=weekly x1 on sa su []"},
        {"내일은 뭐해?", "search events 2027-03-03 00:00..2027-03-04 00:00 kw= []"},
        {"오늘은 뭐 있어?", "search events 2027-03-02 00:00..2027-03-03 00:00 kw= []"},
        {"모레는 일정 뭐야?", "search events 2027-03-04 00:00..2027-03-05 00:00 kw= []"},
        {"다음 주는 뭐 있어?", "search events 2027-03-08 00:00..2027-03-15 00:00 kw= []"},
        {"다음 달은 일정 뭐 있어?", "search events 2027-04-01 00:00..2027-05-01 00:00 kw= []"},
        {"수요일도 회의", "add 「회의」 2027-03-03..2027-03-04 rec=none []"},
        {"내일도 회의", "add 「회의」 2027-03-03..2027-03-04 rec=none []"},
        {"이번 주말도 출근", "add 「출근」 2027-03-06..2027-03-08 rec=none [vagueDate]"},
        {"금요일은 휴가", "add 「휴가」 2027-03-05..2027-03-06 rec=none []"},
        {"3일은 휴가", "add 「휴가」 2027-03-03..2027-03-04 rec=none []"},
        {"오늘날 기술", "add 「오늘날 기술」 2027-03-02..2027-03-03 rec=none [dateMissing]"},
        {"내일은행 방문", "add 「내일은행 방문」 2027-03-02..2027-03-03 rec=none [dateMissing]"},
    });
}

// Between two clock times or hours a hyphen or tilde is a range mark; a shared 시 holds for
// both hours, and the day period or am/pm for both ends. A hyphen elsewhere keeps its
// reading.
TEST(EverydayLines, ClockRangesWithHyphenOrTilde) {
    expect_lines({
        {"모레 13:00-14:30 교육", "add 「교육」 2027-03-04 13:00..2027-03-04 14:30 rec=none []"},
        {"오늘 8시-10시 강의",
         "add 「강의」 2027-03-02 20:00..2027-03-02 22:00 rec=none [meridiemGuessed "
         "meridiemFlippedPast]"},
        {"목요일 2-3시 면담",
         "add 「면담」 2027-03-04 14:00..2027-03-04 15:00 rec=none [meridiemGuessed]"},
        {"내일 오후 3~4시 팀 미팅",
         "add 「팀 미팅」 2027-03-03 15:00..2027-03-03 16:00 rec=none []"},
        {"내일 9:30~11:00 회의",
         "add 「회의」 2027-03-03 09:30..2027-03-03 11:00 rec=none [meridiemGuessed]"},
        {"내일 10:00 - 12:00 세미나",
         "add 「세미나」 2027-03-03 10:00..2027-03-03 12:00 rec=none []"},
        {"내일 오전 10-12시 세미나",
         "add 「세미나」 2027-03-03 10:00..2027-03-03 12:00 rec=none []"},
        {"저녁 7~9시 과외", "add 「과외」 2027-03-02 19:00..2027-03-02 21:00 rec=none []"},
        {"밤 11~1시 야간작업", "add 「야간작업」 2027-03-02 23:00..2027-03-03 01:00 rec=none []"},
        {"내일 2시 반-4시 회의",
         "add 「회의」 2027-03-03 14:30..2027-03-03 16:00 rec=none [meridiemGuessed]"},
        {"내일 3-4pm 회의", "add 「회의」 2027-03-03 15:00..2027-03-03 16:00 rec=none []"},
        {"내일 11-1pm 점심", "add 「점심」 2027-03-03 11:00..2027-03-03 13:00 rec=none []"},
        {"1-1 미팅 내일 3시",
         "add 「1-1 미팅」 2027-03-03 15:00..2027-03-03 16:00 rec=none [meridiemGuessed "
         "defaultDuration]"},
        {"3-15 회의", "add 「3-15 회의」 2027-03-02..2027-03-03 rec=none [dateMissing]"},
        {"010-1234-5678 내일 3시",
         "add 「010-1234-5678」 2027-03-03 15:00..2027-03-03 16:00 rec=none [meridiemGuessed "
         "defaultDuration]"},
    });
}

// A number with 분, 시, 일 or 시간 must end its word, though a particle or an ending may
// follow (「3시요」, 「3시경」): 1분기, 2일차, 3시간표 and 3시즌 are words of the title (3일간 is a
// span of days).
TEST(EverydayLines, NumberAndUnitInsideAWordIsNoDate) {
    expect_lines({
        {"1분기 결산 회의 금요일 10시",
         "add 「1분기 결산 회의」 2027-03-05 10:00..2027-03-05 11:00 rec=none [meridiemGuessed "
         "defaultDuration]"},
        {"2분기 실적 회의 내일 3시",
         "add 「2분기 실적 회의」 2027-03-03 15:00..2027-03-03 16:00 rec=none [meridiemGuessed "
         "defaultDuration]"},
        {"내일 워크숍 2일차 9시",
         "add 「워크숍 2일차」 2027-03-03 09:00..2027-03-03 10:00 rec=none [meridiemGuessed "
         "defaultDuration]"},
        {"워크숍 1일차 내일", "add 「워크숍 1일차」 2027-03-03..2027-03-04 rec=none []"},
        {"오늘부터 3일간 출장", "add 「출장」 2027-03-02..2027-03-05 rec=none []"},
        {"2일째 야근", "add 「2일째 야근」 2027-03-02..2027-03-03 rec=none [dateMissing]"},
        {"내일 3시간표 짜기", "add 「3시간표 짜기」 2027-03-03..2027-03-04 rec=none []"},
        {"내일 3시즌 회의", "add 「3시즌 회의」 2027-03-03..2027-03-04 rec=none []"},
        {"내일 3시요",
         "add 「새 일정」 2027-03-03 15:00..2027-03-03 16:00 rec=none [meridiemGuessed "
         "defaultDuration titleMissing]"},
        {"내일 3시경 회의",
         "add 「경 회의」 2027-03-03 15:00..2027-03-03 16:00 rec=none [meridiemGuessed "
         "defaultDuration]"},
        {"5일이야 회의", "add 「이야 회의」 2027-03-05..2027-03-06 rec=none []"},
        {"내일 10시 30분만 통화",
         "add 「만 통화」 2027-03-03 10:30..2027-03-03 11:30 rec=none [meridiemGuessed "
         "defaultDuration]"},
    });
}

// X부터 before a repetition word sets where the rule starts (its first occurrence on or after
// the first day X names), never its end; a clock after it still applies.
TEST(EverydayLines, StartBoundBeforeARecurrence) {
    expect_lines({
        {"4월부터 매주 수요일 중국어 수업",
         "add 「중국어 수업」 2027-04-07..2027-04-08 rec=weekly x1 on we []"},
        {"다음 주부터 매일 아침 6시 러닝",
         "add 「러닝」 2027-03-08 06:00..2027-03-08 07:00 rec=daily x1 [defaultDuration]"},
        {"내일부터 매일 9시 운동",
         "add 「운동」 2027-03-03 09:00..2027-03-03 10:00 rec=daily x1 [meridiemGuessed "
         "defaultDuration]"},
        {"다음 달부터 매주 월요일 10시 회의",
         "add 「회의」 2027-04-05 10:00..2027-04-05 11:00 rec=weekly x1 on mo [meridiemGuessed "
         "defaultDuration]"},
        {"5월 1일부터 매일 7시 조깅",
         "add 「조깅」 2027-05-01 07:00..2027-05-01 08:00 rec=daily x1 [meridiemGuessed "
         "defaultDuration]"},
        {"다음 주 월요일부터 매일 아침 6시 러닝",
         "add 「러닝」 2027-03-08 06:00..2027-03-08 07:00 rec=daily x1 [defaultDuration]"},
        {"월요일부터 매일 6시 러닝",
         "add 「러닝」 2027-03-08 18:00..2027-03-08 19:00 rec=daily x1 [meridiemGuessed "
         "defaultDuration]"},
        {"이번 주부터 매주 금요일 회식",
         "add 「회식」 2027-03-05..2027-03-06 rec=weekly x1 on fr []"},
        {"3월부터 매주 화요일 수업", "add 「수업」 2027-03-02..2027-03-03 rec=weekly x1 on tu []"},
        {"4월부터 매달 15일 정산", "add 「정산」 2027-04-15..2027-04-16 rec=monthly x1 day 15 []"},
        {"4월부터 6월까지 매주 수요일 수업",
         "add 「수업」 2027-04-07..2027-04-08 rec=weekly x1 on we until 2027-06-30 []"},
        {"내일부터 3일마다 물 주기", "add 「물 주기」 2027-03-03..2027-03-04 rec=daily x3 []"},
    });
}

// ---- Stated years, past days, other range forms, clock words, repeating ends, alarms, labels

// A 「제목」 label line gives the title, and its label word never stays in it.
TEST(EverydayLines, TitleLabelGivesTheTitle) {
    expect_lines({
        {"[회의 안내]\n제목: 2분기 사업계획 검토\n일시: 3월 10일 오후 2시\n장소: 본사 3층",
         "add 「2분기 사업계획 검토」 2027-03-10 14:00..2027-03-10 15:00 rec=none "
         "[defaultDuration]"},
        {"제목: 팀 회식\n날짜: 3월 12일 저녁 7시",
         "add 「팀 회식」 2027-03-12 19:00..2027-03-12 20:00 rec=none [defaultDuration]"},
        {"제목 : 주간 보고\n내일 10시",
         "add 「주간 보고」 2027-03-03 10:00..2027-03-03 11:00 rec=none "
         "[meridiemGuessed defaultDuration]"},
        {"팀 공지\n제목：워크숍\n일시: 다음 주 월요일",
         "add 「워크숍」 2027-03-08..2027-03-09 rec=none []"},
    });
}

// 「알람」 is an alarm word like 「알림」: the phrase leaves the title and is answered with
// unsupportedAlarm (the core sends no reminder times); the verb that sets it goes too.
TEST(EverydayLines, AlarmIsAnAlarmWord) {
    expect_lines({
        {"내일 3시 치과 30분 전 알람",
         "add 「치과」 2027-03-03 15:00..2027-03-03 16:00 rec=none "
         "[meridiemGuessed defaultDuration unsupportedAlarm]"},
        {"내일 3시 치과 30분 전 알림",
         "add 「치과」 2027-03-03 15:00..2027-03-03 16:00 rec=none "
         "[meridiemGuessed defaultDuration unsupportedAlarm]"},
        {"회의 1시간 전에 알람 내일 10시",
         "add 「회의」 2027-03-03 10:00..2027-03-03 11:00 rec=none "
         "[meridiemGuessed defaultDuration unsupportedAlarm]"},
        {"하루 전 알람 모레 결혼식",
         "add 「결혼식」 2027-03-04..2027-03-05 rec=none [unsupportedAlarm]"},
        {"금요일 2시 면접 2일 전 알람",
         "add 「면접」 2027-03-05 14:00..2027-03-05 15:00 rec=none "
         "[meridiemGuessed defaultDuration unsupportedAlarm]"},
        {"내일 3시 회의 10분 전 알람 맞춰 줘",
         "add 「회의」 2027-03-03 15:00..2027-03-03 16:00 rec=none "
         "[meridiemGuessed defaultDuration unsupportedAlarm]"},
        {"내일 3시 회의 10분 전 알림 설정해줘",
         "add 「회의」 2027-03-03 15:00..2027-03-03 16:00 rec=none "
         "[meridiemGuessed defaultDuration unsupportedAlarm]"},
        // Without 「N분 전」 it is a word of the title.
        {"내일 7시 알람",
         "add 「알람」 2027-03-03 07:00..2027-03-03 08:00 rec=none "
         "[meridiemGuessed defaultDuration]"},
    });
}

// A repeating line keeps its stated end time: the end of each occurrence.
TEST(EverydayLines, RepeatingLineKeepsItsEndTime) {
    expect_lines({
        {"매주 목요일 오후 2시부터 4시까지 수업",
         "add 「수업」 2027-03-04 14:00..2027-03-04 16:00 rec=weekly x1 on th []"},
        {"매주 수요일 저녁 7시~9시 과외",
         "add 「과외」 2027-03-03 19:00..2027-03-03 21:00 rec=weekly x1 on we []"},
        {"매일 3시부터 5시까지 회의",
         "add 「회의」 2027-03-03 15:00..2027-03-03 17:00 rec=daily x1 [meridiemGuessed]"},
        {"매주 화요일 10:00-11:30 스터디",
         "add 「스터디」 2027-03-09 10:00..2027-03-09 11:30 rec=weekly x1 on tu []"},
        {"격주 금요일 오후 1시~3시 세미나",
         "add 「세미나」 2027-03-05 13:00..2027-03-05 15:00 rec=weekly x2 on fr []"},
        {"매주 월요일 9시부터 2시간 회의",
         "add 「회의」 2027-03-08 09:00..2027-03-08 11:00 rec=weekly x1 on mo "
         "[meridiemGuessed]"},
    });
}

// Clock words without spaces read exactly as with them; an am or pm glued to a colon clock
// is its meridiem.
TEST(EverydayLines, ClockWordsWithoutSpaces) {
    expect_lines({
        {"오후세시 회의",
         "add 「회의」 2027-03-03 15:00..2027-03-03 16:00 rec=none "
         "[pastDateRolledForward defaultDuration]"},
        {"오후 세시 회의",
         "add 「회의」 2027-03-03 15:00..2027-03-03 16:00 rec=none "
         "[pastDateRolledForward defaultDuration]"},
        {"밤열시 통화",
         "add 「통화」 2027-03-02 22:00..2027-03-02 23:00 rec=none [defaultDuration]"},
        {"밤 열시 통화",
         "add 「통화」 2027-03-02 22:00..2027-03-02 23:00 rec=none [defaultDuration]"},
        {"아침여덟시반 조깅",
         "add 「조깅」 2027-03-03 08:30..2027-03-03 09:30 rec=none "
         "[pastDateRolledForward defaultDuration]"},
        {"아침 여덟시 반 조깅",
         "add 「조깅」 2027-03-03 08:30..2027-03-03 09:30 rec=none "
         "[pastDateRolledForward defaultDuration]"},
        {"저녁일곱시 약속",
         "add 「약속」 2027-03-02 19:00..2027-03-02 20:00 rec=none [defaultDuration]"},
        {"내일 새벽두시 작업",
         "add 「작업」 2027-03-03 02:00..2027-03-03 03:00 rec=none [defaultDuration]"},
        {"내일 오전열한시 회의",
         "add 「회의」 2027-03-03 11:00..2027-03-03 12:00 rec=none [defaultDuration]"},
        {"오후세미나 3시",
         "add 「오후세미나」 2027-03-03 15:00..2027-03-03 16:00 rec=none "
         "[meridiemGuessed pastDateRolledForward defaultDuration]"},
        {"내일 3:30pm 회의",
         "add 「회의」 2027-03-03 15:30..2027-03-03 16:30 rec=none [defaultDuration]"},
        {"내일 3:18am 출발",
         "add 「출발」 2027-03-03 03:18..2027-03-03 04:18 rec=none [defaultDuration]"},
        {"내일 12:30 PM 점심",
         "add 「점심」 2027-03-03 12:30..2027-03-03 13:30 rec=none [defaultDuration]"},
    });
}

// Past days: 어제, 그제/그저께/엊그제 and N일 전 are day words, 지난/저번 before a weekday the
// most recent such day; a search covers that day, an add keeps it with pastDateKept.
TEST(EverydayLines, PastDays) {
    expect_lines({
        {"어제 뭐 있었지?", "search events 2027-03-01 00:00..2027-03-02 00:00 kw= []"},
        {"그제 뭐 했지?", "search events 2027-02-28 00:00..2027-03-01 00:00 kw= []"},
        {"그저께 일정", "search events 2027-02-28 00:00..2027-03-01 00:00 kw= []"},
        {"3일 전 일정", "search events 2027-02-27 00:00..2027-02-28 00:00 kw= []"},
        {"엊그제 회식 뭐였지?", "search events 2027-02-28 00:00..2027-03-01 00:00 kw=회식 []"},
        {"지난 금요일 회의 뭐였지?", "search events 2027-02-26 00:00..2027-02-27 00:00 kw=회의 []"},
        {"저번 월요일 일정 뭐 있었지?", "search events 2027-03-01 00:00..2027-03-02 00:00 kw= []"},
        {"어제 회의 기록", "add 「회의 기록」 2027-03-01..2027-03-02 rec=none [pastDateKept]"},
        {"2일전 회식", "add 「회식」 2027-02-28..2027-03-01 rec=none [pastDateKept]"},
        {"지난 화요일 회의", "add 「회의」 2027-02-23..2027-02-24 rec=none [pastDateKept]"},
        {"어제 3시 회의",
         "add 「회의」 2027-03-01 15:00..2027-03-01 16:00 rec=none "
         "[pastDateKept meridiemGuessed defaultDuration]"},
        // An alarm keeps its 「N일 전」; 지난 주 stays a week word.
        {"3일 전 알림 내일 회의",
         "add 「회의」 2027-03-03..2027-03-04 rec=none [unsupportedAlarm]"},
        {"지난 주 일정", "search events 2027-02-22 00:00..2027-03-01 00:00 kw= []"},
    });
}

// Ranges written other ways: 부터, 까지 and 에서 set apart by a space belong to the piece
// before them; 에서 after a clock or date opens a range like 부터; a hyphen or tilde between
// two month days is a date range. An end that fixes its hour keeps a guessed start before it
// in the morning (9:30–11:00, not 21:30 to the next day's 11:00). A place's 에서 stays.
TEST(EverydayLines, RangesWrittenOtherWays) {
    expect_lines({
        {"9:30 부터 11:00 회의",
         "add 「회의」 2027-03-03 09:30..2027-03-03 11:00 rec=none [meridiemGuessed "
         "pastDateRolledForward]"},
        {"오전 9시 부터 오전 11시",
         "add 「새 일정」 2027-03-03 09:00..2027-03-03 11:00 rec=none [pastDateRolledForward "
         "titleMissing]"},
        {"내일 오후 3시에서 5시까지",
         "add 「새 일정」 2027-03-03 15:00..2027-03-03 17:00 rec=none [titleMissing]"},
        {"내일 오후 3시 에서 5시 까지 회의",
         "add 「회의」 2027-03-03 15:00..2027-03-03 17:00 rec=none []"},
        {"내일 부터 모레 까지 출장", "add 「출장」 2027-03-03..2027-03-05 rec=none []"},
        {"월요일에서 수요일까지 교육", "add 「교육」 2027-03-08..2027-03-11 rec=none []"},
        {"내일 10시 부터 12시 까지 세미나",
         "add 「세미나」 2027-03-03 10:00..2027-03-03 12:00 rec=none [meridiemGuessed]"},
        {"3월 10일 부터 12일 까지 학회", "add 「학회」 2027-03-10..2027-03-13 rec=none []"},
        {"7월 13일 - 15일 휴가", "add 「휴가」 2027-07-13..2027-07-16 rec=none []"},
        {"7월 13일 ~ 15일 휴가", "add 「휴가」 2027-07-13..2027-07-16 rec=none []"},
        {"7/13-7/15 휴가", "add 「휴가」 2027-07-13..2027-07-16 rec=none []"},
        {"13일-15일 출장", "add 「출장」 2027-03-13..2027-03-16 rec=none []"},
        {"9:30부터 11:00 회의",
         "add 「회의」 2027-03-03 09:30..2027-03-03 11:00 rec=none [meridiemGuessed "
         "pastDateRolledForward]"},
        {"9시부터 8시까지",
         "add 「새 일정」 2027-03-02 21:00..2027-03-03 08:00 rec=none [meridiemGuessed "
         "meridiemFlippedPast endBeforeStartFixed titleMissing]"},
        {"강남역에서 3시 약속",
         "add 「강남역에서 약속」 2027-03-03 15:00..2027-03-03 16:00 rec=none [meridiemGuessed "
         "pastDateRolledForward defaultDuration]"},
        {"3시에 강남역에서 약속",
         "add 「강남역에서 약속」 2027-03-03 15:00..2027-03-03 16:00 rec=none [meridiemGuessed "
         "pastDateRolledForward defaultDuration]"},
    });
}

// A stated year (four digits with 년, the first field of a numeric date, 올해, 내년, 내후년,
// and 작년, 재작년) sets the year and is never a title word; a date in a past year is kept
// as written with pastDateKept; an ISO date is one date.
TEST(EverydayLines, StatedYears) {
    expect_lines({
        {"2028년 3월 5일 회의", "add 「회의」 2028-03-05..2028-03-06 rec=none []"},
        {"2028/3/5 회의", "add 「회의」 2028-03-05..2028-03-06 rec=none []"},
        {"2028.3.5 회의", "add 「회의」 2028-03-05..2028-03-06 rec=none []"},
        {"2028. 3. 5. 회의", "add 「회의」 2028-03-05..2028-03-06 rec=none []"},
        {"2028-03-05 회의", "add 「회의」 2028-03-05..2028-03-06 rec=none []"},
        {"내년 3월 5일 회의", "add 「회의」 2028-03-05..2028-03-06 rec=none []"},
        {"내후년 1월 1일 여행", "add 「여행」 2029-01-01..2029-01-02 rec=none []"},
        {"올해 12월 25일 파티", "add 「파티」 2027-12-25..2027-12-26 rec=none []"},
        {"올해 1월 5일 회의", "add 「회의」 2027-01-05..2027-01-06 rec=none [pastDateKept]"},
        {"2026년 3월 5일 회의", "add 「회의」 2026-03-05..2026-03-06 rec=none [pastDateKept]"},
        {"2026년 3월 5일 뭐 있었지?", "search events 2026-03-05 00:00..2026-03-06 00:00 kw= []"},
        {"작년 3월 5일 뭐 했지?", "search events 2026-03-05 00:00..2026-03-06 00:00 kw= []"},
        {"2028년 3월 회의", "add 「회의」 2028-03-01..2028-03-02 rec=none []"},
        {"내년 3월 일정 뭐 있어?", "search events 2028-03-01 00:00..2028-04-01 00:00 kw= []"},
        {"내년 일정 뭐 있어?", "search events 2028-01-01 00:00..2029-01-01 00:00 kw= []"},
        {"내년", "search events 2028-01-01 00:00..2029-01-01 00:00 kw= []"},
        {"2028년 회의", "add 「회의」 2028-01-01..2028-01-02 rec=none [vagueDate]"},
        {"2028년 2월 30일 회의", "add 「회의」 2027-03-02..2027-03-03 rec=none [dateMissing]"},
        {"2028년 3월 5일 일요일 회의", "add 「회의」 2028-03-05..2028-03-06 rec=none []"},
        {"2028년 3월 5일 월요일 회의",
         "add 「회의」 2028-03-05..2028-03-06 rec=none [weekdayMismatchIgnored]"},
        {"2028년 3월 5일 오후 3시 회의",
         "add 「회의」 2028-03-05 15:00..2028-03-05 16:00 rec=none [defaultDuration]"},
        {"2028-03-05 14:00 회의",
         "add 「회의」 2028-03-05 14:00..2028-03-05 15:00 rec=none [defaultDuration]"},
        {"2028-03-05 14:00-15:30 회의",
         "add 「회의」 2028-03-05 14:00..2028-03-05 15:30 rec=none []"},
        {"2027년 12월 30일부터 2028년 1월 2일까지 여행",
         "add 「여행」 2027-12-30..2028-01-03 rec=none []"},
        {"2028년 3월 5일부터 7일까지 학회", "add 「학회」 2028-03-05..2028-03-08 rec=none []"},
        {"내년부터 매주 월요일 회의", "add 「회의」 2028-01-03..2028-01-04 rec=weekly x1 on mo []"},
    });
}

// ---- Midnight ranges, pastes, start bounds, spans, month ends, offsets, repeat words, syllables
// A day period glued to the clock and the title still gives the clock its half, and the title
// loses both words.
TEST(EverydayLines, UnspacedPeriodClockAndTitle) {
    expect_lines({
        {"모레오후4시미용실",
         "add 「미용실」 2027-03-04 16:00..2027-03-04 17:00 rec=none [defaultDuration]"},
        {"내일오후3시회의",
         "add 「회의」 2027-03-03 15:00..2027-03-03 16:00 rec=none [defaultDuration]"},
        {"모레저녁7시회식",
         "add 「회식」 2027-03-04 19:00..2027-03-04 20:00 rec=none [defaultDuration]"},
        {"오늘오전10시미팅",
         "add 「미팅」 2027-03-02 10:00..2027-03-02 11:00 rec=none [defaultDuration]"},
        {"글피아침9시운동",
         "add 「운동」 2027-03-05 09:00..2027-03-05 10:00 rec=none [defaultDuration]"},
        {"내일오후 3시 회의",
         "add 「회의」 2027-03-03 15:00..2027-03-03 16:00 rec=none [defaultDuration]"},
    });
}

// A range from the evening to a smaller hour ends the next morning, also with ~, - or a
// period word on the end; 익일 on the end is the next day, and an end in the late evening stays
// in the evening (a two-digit end too).
TEST(EverydayLines, ClockRangesAcrossMidnight) {
    expect_lines({
        {"밤 10시부터 2시까지 야간 촬영",
         "add 「야간 촬영」 2027-03-02 22:00..2027-03-03 02:00 rec=none [endBeforeStartFixed]"},
        {"밤 10시~2시 야간 촬영",
         "add 「야간 촬영」 2027-03-02 22:00..2027-03-03 02:00 rec=none [endBeforeStartFixed]"},
        {"밤 10시-2시 야간 촬영",
         "add 「야간 촬영」 2027-03-02 22:00..2027-03-03 02:00 rec=none [endBeforeStartFixed]"},
        {"밤 10시부터 새벽 3시까지 야간 촬영",
         "add 「야간 촬영」 2027-03-02 22:00..2027-03-03 03:00 rec=none [endBeforeStartFixed]"},
        {"밤 10시~새벽 3시 야간 촬영",
         "add 「야간 촬영」 2027-03-02 22:00..2027-03-03 03:00 rec=none [endBeforeStartFixed]"},
        {"밤 10시 - 새벽 3시 야간 촬영",
         "add 「야간 촬영」 2027-03-02 22:00..2027-03-03 03:00 rec=none [endBeforeStartFixed]"},
        {"저녁 9시~1시 파티",
         "add 「파티」 2027-03-02 21:00..2027-03-03 01:00 rec=none [endBeforeStartFixed]"},
        {"밤 11시부터 3시까지 야간 근무",
         "add 「야간 근무」 2027-03-02 23:00..2027-03-03 03:00 rec=none [endBeforeStartFixed]"},
        {"밤 10시~익일 7시 나이트 근무",
         "add 「나이트 근무」 2027-03-02 22:00..2027-03-03 07:00 rec=none []"},
        {"밤 11시 ~ 익일 6시 당직", "add 「당직」 2027-03-02 23:00..2027-03-03 06:00 rec=none []"},
        {"저녁 6:30~9:00",
         "add 「새 일정」 2027-03-02 18:30..2027-03-02 21:00 rec=none [titleMissing]"},
        {"저녁 7:30~10:00 공연", "add 「공연」 2027-03-02 19:30..2027-03-02 22:00 rec=none []"},
        {"밤 10시부터 12시까지",
         "add 「새 일정」 2027-03-02 22:00..2027-03-03 00:00 rec=none [endBeforeStartFixed "
         "titleMissing]"},
        {"밤 9시~12시 작업",
         "add 「작업」 2027-03-02 21:00..2027-03-03 00:00 rec=none [endBeforeStartFixed]"},
        {"저녁 7시부터 11시까지 회식",
         "add 「회식」 2027-03-02 19:00..2027-03-02 23:00 rec=none []"},
    });
}

// Pasted lines that each say a date or time: the event takes the first of them, with its title;
// a date line is joined by a later time line that says no date.
TEST(EverydayLines, PastedLinesWithTheirOwnDates) {
    expect_lines({
        {"월요일 10시 기획 회의\n화요일 2시 고객 미팅\n수요일 점심",
         "add 「기획 회의」 2027-03-08 10:00..2027-03-08 11:00 rec=none [meridiemGuessed "
         "defaultDuration]"},
        {"내일 3시 치과\n모레 오전 10시 미용실",
         "add 「치과」 2027-03-03 15:00..2027-03-03 16:00 rec=none [meridiemGuessed "
         "defaultDuration]"},
        {"공지\n금요일 워크숍\n토요일 3시 등산",
         "add 「워크숍」 2027-03-05..2027-03-06 rec=none []"},
        {"금요일\n저녁 7시 회식",
         "add 「회식」 2027-03-05 19:00..2027-03-05 20:00 rec=none [defaultDuration]"},
    });
}

// A day with 부터 after the repetition word is where the rule starts, never its end.
TEST(EverydayLines, StartBoundAfterTheRepetition) {
    expect_lines({
        {"매주 목요일 5월부터 테니스",
         "add 「테니스」 2027-05-06..2027-05-07 rec=weekly x1 on th []"},
        {"다음 달부터 매주 월요일 스터디",
         "add 「스터디」 2027-04-05..2027-04-06 rec=weekly x1 on mo []"},
        {"매주 월요일 4월부터 요가", "add 「요가」 2027-04-05..2027-04-06 rec=weekly x1 on mo []"},
        {"매주 수요일 4월 5일부터 수업",
         "add 「수업」 2027-04-07..2027-04-08 rec=weekly x1 on we []"},
        {"매일 7시 다음 달부터 러닝",
         "add 「러닝」 2027-04-01 07:00..2027-04-01 08:00 rec=daily x1 [meridiemGuessed "
         "defaultDuration]"},
        {"매주 화요일 다음 주부터 PT", "add 「PT」 2027-03-09..2027-03-10 rec=weekly x1 on tu []"},
    });
}

// A length in days (N일간, N일 동안, N박 M일) from a start is an all-day span of that many days.
TEST(EverydayLines, DaySpansFromAStart) {
    expect_lines({
        {"내일부터 4일간 휴가", "add 「휴가」 2027-03-03..2027-03-07 rec=none []"},
        {"모레부터 3일 동안 출장", "add 「출장」 2027-03-04..2027-03-07 rec=none []"},
        {"다음 주 월요일부터 2박 3일 제주", "add 「제주」 2027-03-08..2027-03-11 rec=none []"},
        {"내일부터 3박4일 여행", "add 「여행」 2027-03-03..2027-03-07 rec=none []"},
        {"3월 10일부터 5일간 교육", "add 「교육」 2027-03-10..2027-03-15 rec=none []"},
    });
}

// 주말, 이번 주말, 다음 주말 without a time are the Saturday and the Sunday.
TEST(EverydayLines, WeekendIsSaturdayAndSunday) {
    expect_lines({
        {"이번 주말 캠핑", "add 「캠핑」 2027-03-06..2027-03-08 rec=none [vagueDate]"},
        {"주말 캠핑", "add 「캠핑」 2027-03-06..2027-03-08 rec=none [vagueDate]"},
        {"다음 주말 등산", "add 「등산」 2027-03-13..2027-03-15 rec=none [vagueDate]"},
        {"다음 주 주말 등산", "add 「등산」 2027-03-13..2027-03-15 rec=none [vagueDate]"},
        {"다다음 주말 여행", "add 「여행」 2027-03-20..2027-03-22 rec=none [vagueDate]"},
        {"주말 2시 등산",
         "add 「등산」 2027-03-06 14:00..2027-03-06 15:00 rec=none [vagueDate meridiemGuessed "
         "defaultDuration]"},
        {"다음 주말 일정 뭐 있어?", "search events 2027-03-13 00:00..2027-03-15 00:00 kw= []"},
    });
}

// Month ends (말, 말일, 월말, 이달 말, 다음 달 말일, N월 말) are that month's last day; 말 alone
// needs 까지 or 쯤.
TEST(EverydayLines, MonthEnds) {
    expect_lines({
        {"4월 말까지 보고서", "add 「보고서」 2027-04-30..2027-05-01 rec=none [vagueDate]"},
        {"5월 말 이사", "add 「이사」 2027-05-31..2027-06-01 rec=none [vagueDate]"},
        {"12월 말일 마감", "add 「마감」 2027-12-31..2028-01-01 rec=none [vagueDate]"},
        {"2월 말일 정산", "add 「정산」 2028-02-29..2028-03-01 rec=none [vagueDate]"},
        {"말일 정산", "add 「정산」 2027-03-31..2027-04-01 rec=none [vagueDate]"},
        {"이달 말 마감", "add 「마감」 2027-03-31..2027-04-01 rec=none [vagueDate]"},
        {"이달 말일 납부", "add 「납부」 2027-03-31..2027-04-01 rec=none [vagueDate]"},
        {"다음 달 말일 납부", "add 「납부」 2027-04-30..2027-05-01 rec=none [vagueDate]"},
        {"다음 달 말 여행", "add 「여행」 2027-04-30..2027-05-01 rec=none [vagueDate]"},
        {"월말 정산", "add 「정산」 2027-03-31..2027-04-01 rec=none [vagueDate]"},
        {"말까지 제출", "add 「제출」 2027-03-31..2027-04-01 rec=none [vagueDate]"},
        {"말 타기 체험 내일", "add 「말 타기 체험」 2027-03-03..2027-03-04 rec=none []"},
    });
}

// Days, weeks, months and years from today, in digits or words, with 후, 뒤 or 있다가; a weekday
// after a week offset is that weekday of the offset week.
TEST(EverydayLines, OffsetsFromToday) {
    expect_lines({
        {"3주 뒤 치과", "add 「치과」 2027-03-23..2027-03-24 rec=none []"},
        {"2주 후 회의", "add 「회의」 2027-03-16..2027-03-17 rec=none []"},
        {"열흘 후 마감", "add 「마감」 2027-03-12..2027-03-13 rec=none []"},
        {"3주 후 토요일 동창회", "add 「동창회」 2027-03-27..2027-03-28 rec=none []"},
        {"2주 뒤 수요일 회의", "add 「회의」 2027-03-17..2027-03-18 rec=none []"},
        {"일주일 후 토요일 모임", "add 「모임」 2027-03-13..2027-03-14 rec=none []"},
        {"일주일 뒤 회의", "add 「회의」 2027-03-09..2027-03-10 rec=none []"},
        {"이틀 뒤 출발", "add 「출발」 2027-03-04..2027-03-05 rec=none []"},
        {"보름 후 여행", "add 「여행」 2027-03-17..2027-03-18 rec=none []"},
        {"한 달 뒤 검진", "add 「검진」 2027-04-02..2027-04-03 rec=none []"},
        {"두 달 후 정산", "add 「정산」 2027-05-02..2027-05-03 rec=none []"},
        {"반년 뒤 점검", "add 「점검」 2027-09-02..2027-09-03 rec=none []"},
        {"6개월 뒤 치과", "add 「치과」 2027-09-02..2027-09-03 rec=none []"},
        {"2년 후 만기", "add 「만기」 2029-03-02..2029-03-03 rec=none []"},
        {"3일 있다가 전화", "add 「전화」 2027-03-05..2027-03-06 rec=none []"},
        {"한 달 있다가 검진", "add 「검진」 2027-04-02..2027-04-03 rec=none []"},
        {"10일 후 발표", "add 「발표」 2027-03-12..2027-03-13 rec=none []"},
    });
}

// 평일 and 주말 after 매주, the n-th weekday of the month, every N weeks and a count after the
// repetition; none of these words stays in the title.
TEST(EverydayLines, RepeatWords) {
    expect_lines({
        {"매주 평일 9시 출근",
         "add 「출근」 2027-03-03 09:00..2027-03-03 10:00 rec=weekly x1 on mo tu we th fr "
         "[meridiemGuessed defaultDuration]"},
        {"매주 평일 아침 7시 조깅",
         "add 「조깅」 2027-03-03 07:00..2027-03-03 08:00 rec=weekly x1 on mo tu we th fr "
         "[defaultDuration]"},
        {"평일마다 9시 출근",
         "add 「출근」 2027-03-03 09:00..2027-03-03 10:00 rec=weekly x1 on mo tu we th fr "
         "[meridiemGuessed defaultDuration]"},
        {"매주 주말 등산", "add 「등산」 2027-03-06..2027-03-07 rec=weekly x1 on sa su []"},
        {"주말마다 등산", "add 「등산」 2027-03-06..2027-03-07 rec=weekly x1 on sa su []"},
        {"매주 주말 10시 등산",
         "add 「등산」 2027-03-06 10:00..2027-03-06 11:00 rec=weekly x1 on sa su [meridiemGuessed "
         "defaultDuration]"},
        {"매달 셋째 주 목요일 구역모임",
         "add 「구역모임」 2027-03-18..2027-03-19 rec=monthly x1 on th3 []"},
        {"매월 둘째 주 화요일 모임",
         "add 「모임」 2027-03-09..2027-03-10 rec=monthly x1 on tu2 []"},
        {"매달 첫째 일요일 예배", "add 「예배」 2027-03-07..2027-03-08 rec=monthly x1 on su1 []"},
        {"매월 마지막 금요일 회식",
         "add 「회식」 2027-03-26..2027-03-27 rec=monthly x1 on fr-1 []"},
        {"매달 마지막 주 금요일 3시 회식",
         "add 「회식」 2027-03-26 15:00..2027-03-26 16:00 rec=monthly x1 on fr-1 [meridiemGuessed "
         "defaultDuration]"},
        {"격주로 금요일 회고", "add 「회고」 2027-03-05..2027-03-06 rec=weekly x2 on fr []"},
        {"격주로 목요일 7시 스터디",
         "add 「스터디」 2027-03-04 07:00..2027-03-04 08:00 rec=weekly x2 on th [meridiemGuessed "
         "defaultDuration]"},
        {"2주마다 월요일 회의", "add 「회의」 2027-03-08..2027-03-09 rec=weekly x2 on mo []"},
        {"3주마다 토요일 봉사", "add 「봉사」 2027-03-06..2027-03-07 rec=weekly x3 on sa []"},
        {"3주에 한 번 수요일 모임", "add 「모임」 2027-03-03..2027-03-04 rec=weekly x3 on we []"},
        {"2주에 한번 월요일 회의", "add 「회의」 2027-03-08..2027-03-09 rec=weekly x2 on mo []"},
        {"매주 화요일 필라테스 10회",
         "add 「필라테스」 2027-03-02..2027-03-03 rec=weekly x1 on tu count 10 []"},
        {"매일 아침 7시 운동 30회",
         "add 「운동」 2027-03-03 07:00..2027-03-03 08:00 rec=daily x1 count 30 [defaultDuration]"},
        {"매주 수요일 수영 8번",
         "add 「수영」 2027-03-03..2027-03-04 rec=weekly x1 on we count 8 []"},
        {"3번 출구 내일 3시",
         "add 「3번 출구」 2027-03-03 15:00..2027-03-03 16:00 rec=none [meridiemGuessed "
         "defaultDuration]"},
    });
}

// A lone weekday syllable before a clock or period word, after a date, or in a repeat is that
// weekday; 주일 is Sunday; a syllable inside a word is untouched.
TEST(EverydayLines, OneSyllableWeekdays) {
    expect_lines({
        {"금 저녁 7시 회식",
         "add 「회식」 2027-03-05 19:00..2027-03-05 20:00 rec=none [defaultDuration]"},
        {"토 오후 2시 결혼식",
         "add 「결혼식」 2027-03-06 14:00..2027-03-06 15:00 rec=none [defaultDuration]"},
        {"일 10시 예배",
         "add 「예배」 2027-03-07 10:00..2027-03-07 11:00 rec=none [meridiemGuessed "
         "defaultDuration]"},
        {"목 점심 약속",
         "add 「약속」 2027-03-04 12:00..2027-03-04 13:00 rec=none [vagueTime defaultDuration]"},
        {"3/18 목 교육", "add 「교육」 2027-03-18..2027-03-19 rec=none []"},
        {"3/18(목) 교육", "add 「교육」 2027-03-18..2027-03-19 rec=none []"},
        {"3월 20일 토 워크숍", "add 「워크숍」 2027-03-20..2027-03-21 rec=none []"},
        {"매주 화 오전 10시 스터디",
         "add 「스터디」 2027-03-09 10:00..2027-03-09 11:00 rec=weekly x1 on tu [defaultDuration]"},
        {"매주 수 저녁 7시 성경공부",
         "add 「성경공부」 2027-03-03 19:00..2027-03-03 20:00 rec=weekly x1 on we "
         "[defaultDuration]"},
        {"매주 화목 7시",
         "add 「새 일정」 2027-03-04 07:00..2027-03-04 08:00 rec=weekly x1 on tu th "
         "[meridiemGuessed defaultDuration titleMissing]"},
        {"주일 예배", "add 「예배」 2027-03-07..2027-03-08 rec=none []"},
        {"이번 주일 예배", "add 「예배」 2027-03-07..2027-03-08 rec=none []"},
        {"수업 내일", "add 「수업」 2027-03-03..2027-03-04 rec=none []"},
        {"토론 내일", "add 「토론」 2027-03-03..2027-03-04 rec=none []"},
        {"금요일 금요 기도회", "add 「금요 기도회」 2027-03-05..2027-03-06 rec=none []"},
    });
}

// A day range whose last day leaves out the month ends in the first day's month.
TEST(EverydayLines, DayRangesWithoutTheSecondMonth) {
    expect_lines({
        {"3/15~17 연수", "add 「연수」 2027-03-15..2027-03-18 rec=none []"},
        {"3월 15~17일 연수", "add 「연수」 2027-03-15..2027-03-18 rec=none []"},
        {"5/3-5 여행", "add 「여행」 2027-05-03..2027-05-06 rec=none []"},
        {"5월 3 - 5일 여행", "add 「여행」 2027-05-03..2027-05-06 rec=none []"},
        {"15~17일 출장", "add 「출장」 2027-03-15..2027-03-18 rec=none []"},
    });
}

// An English am or pm, in any case, before a spaced clock is its half.
TEST(EverydayLines, MeridiemBeforeASpacedClock) {
    expect_lines({
        {"PM 3:30 거래처",
         "add 「거래처」 2027-03-03 15:30..2027-03-03 16:30 rec=none [pastDateRolledForward "
         "defaultDuration]"},
        {"am 9 조회",
         "add 「조회」 2027-03-03 09:00..2027-03-03 10:00 rec=none [pastDateRolledForward "
         "defaultDuration]"},
        {"Pm 2:15 고객 미팅",
         "add 「고객 미팅」 2027-03-03 14:15..2027-03-03 15:15 rec=none [pastDateRolledForward "
         "defaultDuration]"},
        {"AM 10 회의",
         "add 「회의」 2027-03-03 10:00..2027-03-03 11:00 rec=none [pastDateRolledForward "
         "defaultDuration]"},
        {"pm 3시 면접",
         "add 「면접」 2027-03-03 15:00..2027-03-03 16:00 rec=none [pastDateRolledForward "
         "defaultDuration]"},
    });
}

// A period word right after a clock sets its half and stays in the title.
TEST(EverydayLines, PeriodRightAfterTheClock) {
    expect_lines({
        {"목요일 6시 저녁 식사",
         "add 「저녁 식사」 2027-03-04 18:00..2027-03-04 19:00 rec=none [defaultDuration]"},
        {"토요일 7시 저녁 모임",
         "add 「저녁 모임」 2027-03-06 19:00..2027-03-06 20:00 rec=none [defaultDuration]"},
        {"금요일 8시 아침 회의",
         "add 「아침 회의」 2027-03-05 08:00..2027-03-05 09:00 rec=none [defaultDuration]"},
        {"내일 9시 밤 산책",
         "add 「밤 산책」 2027-03-03 21:00..2027-03-03 22:00 rec=none [defaultDuration]"},
    });
}

// A trailing 알림 or 알람 after a title word asks for a reminder (unsupportedAlarm); alone it is
// the title.
TEST(EverydayLines, TrailingReminderWord) {
    expect_lines({
        {"매일 아침 8시 비타민 알림",
         "add 「비타민」 2027-03-03 08:00..2027-03-03 09:00 rec=daily x1 [defaultDuration "
         "unsupportedAlarm]"},
        {"매일 밤 10시 약 알람",
         "add 「약」 2027-03-02 22:00..2027-03-02 23:00 rec=daily x1 [defaultDuration "
         "unsupportedAlarm]"},
        {"내일 3시 회의 알림",
         "add 「회의」 2027-03-03 15:00..2027-03-03 16:00 rec=none [meridiemGuessed "
         "defaultDuration unsupportedAlarm]"},
        {"내일 7시 알람",
         "add 「알람」 2027-03-03 07:00..2027-03-03 08:00 rec=none [meridiemGuessed "
         "defaultDuration]"},
    });
}

}  // namespace
}  // namespace core::parse
