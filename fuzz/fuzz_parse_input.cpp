// Arbitrary input to the three exported readings of text: parse_input, read_date_field and
// resolve_input. Every call must answer with a status the caller can read, and a success
// must keep the promises of a ParseResult or DateField.
//
// The first byte picks the form of the rest:
// - even: raw arguments. 2-byte big-endian length prefixes cut the text and the segments;
//   the context takes what is left. Mostly exercises the lifting, and raw text bytes that
//   need not be UTF-8.
// - odd: a valid context built from the next bytes (any date and time fields, any scope,
//   a few calendars), then a line spelt from bytes: ASCII stays, every other byte and the
//   byte after it name a word of the vocabulary below, so that the readers are reached
//   quickly.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz_call.h"
#include "fuzz_input.h"
#include "parse/build.h"
#include "records.h"
#include "shell.h"
#include "text/utf8.h"
#include "velmoran_core.h"
#include "wire.h"

namespace {

using fuzz::check_call;
using fuzz::take;

constexpr std::array<std::string_view, 193> vocabulary{
    "내일",       "모레",       "오늘",
    "어제",       "글피",       "이번 주",
    "다음 주",    "지난 주",    "이번 달",
    "다음 달",    "주말",       "월요일",
    "금요일",     "일요일",     "월수금",
    "3월",        "5일",        "30일",
    "2월 29일",   "12월 31일",  "첫째 주",
    "마지막 주",  "말",         "초",
    "3시",        "12시",       "24시",
    "9시 반",     "15:30",      "오전",
    "오후",       "새벽",       "아침",
    "점심",       "저녁",       "밤",
    "2시간",      "30분",       "하루 종일",
    "종일",       "부터",       "까지",
    "~",          "-",          "에",
    "에는",       "쯤",         "매일",
    "매주",       "매달",       "매년",
    "격주",       "평일",       "마다",
    "3일마다",    "10번",       "알림",
    "10분 전",    "추가",       "잡아 줘",
    "보여 줘",    "알려 줘",    "뭐",
    "언제",       "있어?",      "있었지",
    "몇 번",      "몇 개",      "빈 시간",
    "비어 있어?", "시간 돼?",   "일정",
    "스케줄",     "회의",       "회",
    "할 일",      "마지막으로", "다가오는",
    "다음 날",    "#업무",      "#공휴일",
    "PM",         "익일",       "#",
    "\n",         "일시:",      "장소:",
    "📅",          "열흘",       "후",
    "주",         "말일",       "했지",
    "뒤",         "  ",         "\t",
    "날",         "은",         "는",
    "도",         "과",         "하고",
    "이랑",       "랑",         "분기",
    "일차",       "일간",       "경",
    "요",         "1시간 30분", "화",
    "수",         "목",         "월",
    "2-3시",      "2028년",     "내년",
    "작년",       "알람",       "제목:",
    "에서",       "지난",       "그저께",
    "3:30pm",     "2028-03-05", "오후세시",
    "저번",       "낮",         "오휴",
    "오젼",       "정오",       "자정",
    "[병원]",     "[",          "]",
    "홍길동님",   "안내",       "예약되었습니다",
    "진료",       "총",         "8회",
    "몇 군데",    "몇 명",      "누구누구",
    "뭐뭐",       "데",         "잡혀잇어",
    "잇나",       "비는 때",    "빈 날",
    "비었어",     "확인",       "말까지",
    "6월 말",     "3/22",       "3/24",
    "9시~18시",   "목 ",        "월 수 금",
    "토일",       "있었더라",   "C#스터디",
    "3층#2",      "저녘",       "져녁",
    "아츰",       "24시편의점", "24시간",
    "4.12",       "(3일)",      "(2박 3일)",
    "(",          ")",          "이따",
    "이따가",     "좀 있다",    "한 달",
    "한달 동안",  "전부",       "쫙",
    "어떻게",     "본 적",      "몇 가지",
    "저번에",     "스케쥴",     "금주",
    "이번주꺼",   "중에",       "시간 언제 돼",
    "남았어",     "남아 있는",  "며칠",
    "몇일",
};

uint8_t next(std::string_view& rest) {
    if (rest.empty()) return 0;
    const auto b = static_cast<uint8_t>(rest.front());
    rest.remove_prefix(1);
    return b;
}

// Longer texts only repeat what shorter ones reach (the limits of the preparation have
// tests of their own) and would slow every run down.
constexpr std::size_t longest_spelt = 1024;

std::string spell(std::string_view bytes) {
    std::string out;
    for (std::size_t k = 0; k < bytes.size() && out.size() < longest_spelt; ++k) {
        const auto b = static_cast<uint8_t>(bytes[k]);
        if (b < 0x80) {
            out += bytes[k];
            continue;
        }
        // The vocabulary holds more words than the 128 high byte values: a word is named by
        // its byte and the next one, so that every word can be spelt.
        std::size_t index = b - 0x80u;
        if (k + 1 < bytes.size()) index = index << 8 | static_cast<uint8_t>(bytes[++k]);
        out += vocabulary[index % vocabulary.size()];
        out += ' ';
    }
    return out;
}

core::LocalDate date_from(std::string_view& rest) {
    // Mostly plausible years, sometimes the ends of the supported range or past them.
    static constexpr std::array<int32_t, 8> years{2025, 2024, 2026, 1999, 9999, -9999, 10000, 0};
    const int32_t year = years[next(rest) % years.size()];
    return {year, static_cast<uint8_t>(next(rest) % 14), static_cast<uint8_t>(next(rest) % 33)};
}

core::ParseContext context_from(std::string_view& rest) {
    core::ParseContext c;
    c.now.date = date_from(rest);
    c.now.time = {static_cast<uint8_t>(next(rest) % 25), static_cast<uint8_t>(next(rest) % 61)};
    c.timeZone = "Asia/Seoul";
    const uint8_t calendars = next(rest);
    static constexpr std::array<std::string_view, 4> names{"업무", "공휴일", "팀", "a"};
    for (unsigned k = 0; k < 4; ++k) {
        if ((calendars >> k & 1u) == 0) continue;
        c.calendars.push_back({std::string("id") + std::to_string(k), std::string(names[k]),
                               k == 2 ? "A" : "local", (calendars >> (k + 4) & 1u) != 0});
    }
    const uint8_t defaults = next(rest);
    if ((defaults & 1u) != 0) c.defaultCalendarId = "id" + std::to_string(defaults >> 1 & 7u);
    c.weekStart = static_cast<core::Weekday>((defaults >> 4) % 7u);
    switch (next(rest) % 5) {
        case 0:
            c.scope = core::InputScope{core::InputScope::Full{}};
            break;
        case 1:
            c.scope = core::InputScope{core::InputScope::FixedDate{date_from(rest)}};
            break;
        case 2: {
            const core::LocalDate start = date_from(rest);
            const core::LocalDate end = date_from(rest);
            c.scope = core::InputScope{core::InputScope::HashtagOnly{
                core::EventTiming{core::EventTiming::AllDay{start, end}}}};
            break;
        }
        case 3:
            c.scope = core::InputScope{core::InputScope::AddOnly{}};
            break;
        default:
            c.scope = core::InputScope{core::InputScope::SearchOnly{}};
            break;
    }
    const uint8_t lengths = next(rest);
    if ((lengths & 1u) != 0) c.defaultDurationMinutes = uint32_t{next(rest)} * 23u;
    if ((lengths & 2u) != 0) c.defaultFreeMinutes = uint32_t{next(rest)} * 23u;
    return c;
}

template <class T>
std::string encoded(const T& value) {
    const auto bytes = core::wire::encode(value);
    if (!bytes) __builtin_trap();
    return std::string(bytes->begin(), bytes->end());
}

bool kinds_unique(const std::vector<core::Assumption>& assumptions) {
    std::vector<core::Assumption> sorted = assumptions;
    std::ranges::sort(sorted);
    return std::ranges::adjacent_find(sorted) == sorted.end();
}

bool valid_text(std::string_view text) {
    return core::text::first_invalid(text) == std::string_view::npos;
}

void check_result(const core::ParseResult& result) {
    if (!kinds_unique(result.assumptions)) __builtin_trap();
    if (!valid_text(result.modelText)) __builtin_trap();
    if (core::text::char_count(result.modelText) > 500) __builtin_trap();
    if (const auto* add = std::get_if<core::Intent::Add>(&result.intent.value)) {
        const core::AddFields& f = add->fields;
        if (f.title.empty() || !valid_text(f.title)) __builtin_trap();
        if (core::text::char_count(f.title) > 500) __builtin_trap();
        if (!core::parse::validate_timing(f.timing).ok()) __builtin_trap();
        if (f.location && (f.location->empty() || core::text::char_count(*f.location) > 200)) {
            __builtin_trap();
        }
        if (!f.alarmMinutesBefore.empty()) __builtin_trap();
    }
    if (const auto* search = std::get_if<core::Intent::Search>(&result.intent.value)) {
        const core::SearchFields& f = search->fields;
        if (!core::parse::validate_range(f.rangeStart, f.rangeEnd).ok()) __builtin_trap();
        if ((f.searchKind == core::SearchKind::freeTime) != f.freeWindow.has_value()) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest = fuzz::input_bytes(data, size);
    const bool structured = (next(rest) & 1u) != 0;

    std::string text, segments, context;
    if (structured) {
        context = encoded(context_from(rest));
        const std::string_view title = take(rest);
        const std::string_view date_text = take(rest);
        std::optional<std::string> location;
        if (const std::string_view place = take(rest); !place.empty()) location = spell(place);
        segments = encoded(
            core::ModelSegments{core::IntentKind::add, spell(title), spell(date_text), location});
        text = spell(rest);
    } else {
        text = take(rest);
        segments = take(rest);
        context = rest;
    }

    const auto buffer = [](const std::string& bytes) { return core::shell::make_buffer(bytes); };

    CallStatus parsed{};
    const CoreBuffer result = velmoran_core_parse_input(buffer(text), buffer(context), &parsed);
    check_call<core::ParseResult>(result, parsed, check_result);

    CallStatus field{};
    const CoreBuffer date = velmoran_core_read_date_field(buffer(text), buffer(context), &field);
    check_call<std::optional<core::DateField>>(date, field, [](const auto& value) {
        if (value && !kinds_unique(value->assumptions)) __builtin_trap();
        if (value && !core::parse::validate_timing(value->timing).ok()) __builtin_trap();
    });

    CallStatus resolved{};
    const CoreBuffer completed =
        velmoran_core_resolve_input(buffer(text), buffer(segments), buffer(context), &resolved);
    check_call<core::ParseResult>(completed, resolved, check_result);
    // resolve starts with the same parse, so it fails wherever the parse does.
    if (parsed.code != 0 && resolved.code != parsed.code) __builtin_trap();
    return 0;
}
