// Questions asked in everyday words, read by the real core and answered over a few events,
// are shown as every other search is: the header names the keywords, the span and the
// count, free time its window's slots, and a question about the past lists the newest
// first. Now is Wednesday 4 March 2026, 10:00 in Seoul.
#include <gtest/gtest.h>

#include <string>

#include "SearchFixtures.h"
#include "SeoulParseRequest.h"
#include "TestEvents.h"
#include "input/CoreBridge.h"
#include "input/SearchPresentation.h"

namespace velmoran {
namespace {

QString utf8(const char* text) { return QString::fromUtf8(text); }

CalendarEvent event(const char* id, int month, int day, int hour) {
    return testsupport::makeEvent({.id = utf8(id),
                                   .title = utf8(id),
                                   .start = testsupport::at(2026, month, day, hour),
                                   .calendarID = QStringLiteral("w"),
                                   .availability = CalendarEvent::Availability::busy});
}

const std::vector<CalendarEvent> events{
    event("치과 검진", 1, 15, 10), event("치과 치료", 2, 20, 10), event("회의 준비", 3, 4, 15),
    event("미팅 A", 3, 5, 13),     event("미팅 B", 3, 6, 9),      event("팀 회의", 3, 10, 10),
    event("세미나", 3, 20, 14),
};

// The header line, then the rows: event titles, or free slots' times.
std::string shown(const char* line) {
    const ParseRequest request = testsupport::seoulParseRequest();
    const auto input = CoreBridge::parse(utf8(line), request);
    if (!input.ok()) return "parse failed";
    const SearchQuery* query = input.value().intent.query();
    if (!query) return "no search";
    const auto answer = CoreBridge::search(*query, events, request.calendars, {}, request);
    if (!answer.ok()) return "search failed";
    const SearchPresentation p = SearchPresentation::make(answer.value(), request.calendars,
                                                          request.calendar, request.now, {}, true);
    QString out = p.headline();
    for (const SearchPresentation::Item& item : p.items) {
        if (const auto* row = std::get_if<SearchPresentation::EventRow>(&item)) {
            out += QStringLiteral(" | ") + row->title;
        } else if (const auto* free = std::get_if<SearchPresentation::FreeRow>(&item)) {
            out += QStringLiteral(" | ") + free->time;
        }
    }
    return out.toStdString();
}

TEST(QuestionAnswers, EachKindOfQuestionIsShownAsTheOtherSearches) {
    struct Case {
        const char* line;
        const char* shown;
    };
    const Case cases[] = {
        {"다음 주 회의 일정", "'회의' · 3월 9일(월) – 15일(일) · 일정 1개 | 팀 회의"},
        // Only the rest of today: the morning is over.
        {"오늘 남은 일정", "3월 4일(수) · 일정 1개 | 회의 준비"},
        {"목요일 오후에 시간 있어?",
         "3월 5일(목) 12:00 – 18:00 · 빈 시간 2곳 | 12:00 – 13:00 | 14:00 – 18:00"},
        {"이번 주 미팅 몇 건이야?", "3월 2일(월) – 8일(일) · '미팅' 일정 2개 | 미팅 A | 미팅 B"},
        {"세미나 몇 시에 시작해?",
         "'세미나' · 3월 4일(수) – 2027년 3월 3일(수) · 일정 1개 | 세미나"},
        // The year before now, the newest first.
        {"지난번 치과 언제였지",
         "'치과' · 2025년 3월 4일(화) – 3월 3일(화) · 일정 2개 | 치과 치료 | 치과 검진"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(shown(c.line), c.shown);
    }
}

}  // namespace
}  // namespace velmoran
