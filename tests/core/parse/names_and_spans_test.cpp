// Lines whose words look like tags, clocks or dates but name something, and the spans, day
// words and pasted notices people write around them, read end to end by the parse entry.
// Now is Tuesday 2027-03-02 16:20, weeks start on Monday, the default duration is 60 minutes.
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

// Two calendars: 업무 takes new events, 공휴일 is read-only.
ParseContext with_calendars() {
    ParseContext c = tuesday_afternoon();
    c.calendars = {test_values::calendar("work", "업무"),
                   test_values::calendar("hol", "공휴일", "local", false)};
    c.defaultCalendarId = "work";
    return c;
}

// "add 「title」 <timing> rec=<rule> cal=<calendar id or -> [assumptions]", or the search.
std::string reading(std::string_view line) {
    const auto outcome = parse_input(line, with_calendars());
    if (!outcome) return "error " + outcome.error().detail;
    std::string out = intent_text(outcome->intent);
    if (const auto* add = std::get_if<Intent::Add>(&outcome->intent.value)) {
        out += " rec=" + text(add->fields.recurrence);
        out += " cal=" + (add->fields.calendar ? add->fields.calendar->id : std::string("-"));
    } else if (const auto* search = std::get_if<Intent::Search>(&outcome->intent.value)) {
        out += " kw=" + keyword_text(search->fields.keywords);
    }
    return out + " [" + names(outcome->assumptions) + "]";
}

void expect_lines(std::initializer_list<Line> lines) { expect_readings(lines, reading); }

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

}  // namespace
}  // namespace core::parse
