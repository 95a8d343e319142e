#include "rules/title.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "rules/intent.h"
#include "text/characters.h"
#include "text/utf8.h"

namespace core::rules {

// The title readers work on the scanner's pieces throughout.
using namespace scan;

namespace {

// Words that may follow a question word and still make it ask: 「뭐야」, 「언제였지」.
constexpr std::array<std::string_view, 15> question_followers{
    "야",   "지",   "니",   "냐",   "해",   "였지",   "였어",   "더라",
    "있어", "있음", "있나", "있지", "있니", "이었지", "있더라",
};

// Characters of a UTF-8 literal (every byte but the continuation bytes).
constexpr std::size_t char_length(std::string_view utf8) {
    std::size_t n = 0;
    for (const char b : utf8) n += (static_cast<unsigned char>(b) & 0xC0u) != 0x80u ? 1 : 0;
    return n;
}
constexpr std::size_t longest_follower = 3;
static_assert(std::ranges::all_of(question_followers, [](std::string_view w) {
    return char_length(w) <= longest_follower;
}));

// Catches a miscounted list: the missing entries would be left empty.
static_assert(std::ranges::none_of(question_endings, &std::string_view::empty));
static_assert(std::ranges::none_of(question_followers, &std::string_view::empty));

// Words that name the kind of entry rather than its subject.
constexpr std::array<std::string_view, 2> schedule_nouns{"일정", "스케줄"};

// Words a message pasted from a phone ends its first line with: they ask to note what came
// before, and are never its subject.
constexpr std::array<std::string_view, 24> request_words{
    "안내",         "안내드립니다",   "안내드려요",     "안내합니다",     "안내입니다",
    "공유",         "공유드립니다",   "공유드려요",     "공유합니다",     "알려드립니다",
    "알려드려요",   "알립니다",       "예약되었습니다", "예약되셨습니다", "예약됐습니다",
    "예약완료",     "완료되었습니다", "접수되었습니다", "확정되었습니다", "예정입니다",
    "참고바랍니다", "참석바랍니다",   "부탁드립니다",   "바랍니다",
};
// A service a sender gives: alone, it is that sender's (「밝은치과 진료」).
constexpr std::array<std::string_view, 10> service_words{
    "진료", "예약", "상담", "검진", "치료", "시술", "접종", "수업", "레슨", "방문",
};
// Roles said with 님: a person the event is with, not the addressee of a message.
constexpr std::array<std::string_view, 16> role_words{
    "선생", "교수", "원장", "부장", "팀장", "과장", "차장", "사장",
    "대표", "실장", "이사", "선배", "목사", "고객", "회원", "환자",
};
constexpr std::size_t longest_name = 4;  // syllables of a name before 님

// 「홍길동님」: a name of Hangul syllables with 님, not a role (선생님, 팀장님).
bool is_named_person(std::string_view word) {
    constexpr std::string_view honorific = "님";
    if (!word.ends_with(honorific)) return false;
    const std::string_view name = word.substr(0, word.size() - honorific.size());
    if (is_one_of(role_words, name)) return false;
    const std::u32string chars = text::decode(name);
    return chars.size() >= 2 && chars.size() <= longest_name &&
           std::ranges::all_of(chars, [](char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; });
}

// Marks a phone puts before a message (「[Web발신]」): no sender, and no word of the title.
constexpr std::array<std::string_view, 4> message_marks{"[Web발신]", "[web발신]", "[국외발신]",
                                                        "[광고]"};

// The words of a bracketed sender at the start (「[밝은치과]」, 「[OO 내과]」), without the
// brackets, and how many words it took; nothing when the title does not open with one.
std::optional<std::size_t> sender_words(std::vector<std::string_view>& words) {
    while (!words.empty() && is_one_of(message_marks, words.front())) words.erase(words.begin());
    if (words.empty() || !words.front().starts_with('[')) return std::nullopt;
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (!words[k].ends_with(']')) continue;
        words.front().remove_prefix(1);
        words[k].remove_suffix(1);
        return k + 1;
    }
    return std::nullopt;
}

// A message's title: its bracketed sender, trailing request words and the names said with
// 님 leave; the sender comes back before service words alone (진료, 진료 예약), or alone
// when nothing else is left. Other titles lose only trailing request words, and never their last
// word.
std::vector<std::string_view> message_words(std::vector<std::string_view> words) {
    std::vector<std::string_view> sender;
    if (const auto taken = sender_words(words)) {
        for (std::size_t k = 0; k < *taken; ++k) {
            if (!words[k].empty()) sender.push_back(words[k]);
        }
        words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(*taken));
    }
    bool requested = false;
    while (words.size() > (sender.empty() ? 1 : 0) && is_one_of(request_words, words.back())) {
        words.pop_back();
        requested = true;
    }
    if (sender.empty() && !requested) return words;
    std::erase_if(words, is_named_person);
    const bool only_services =
        std::ranges::all_of(words, [](std::string_view w) { return is_one_of(service_words, w); });
    if (only_services) {
        words.insert(words.begin(), sender.begin(), sender.end());
    }
    return words;
}

bool is_question_ending(std::string_view word) {
    return std::ranges::find(question_endings, word) != question_endings.end() ||
           ends_like_question(word);
}

// Words a title never loses: they say what is asked or shown, not when.
bool never_cuts(const Piece& piece) {
    return piece.soft || holds_any<ShowWord, ScheduleWord, Lastly, Upcoming>(piece.kind);
}

bool cuts_plain(const Piece& piece) {
    return !never_cuts(piece) && !holds_any<QuestionWord, CountWord, FreeWord>(piece.kind);
}

bool cuts_question(std::u32string_view chars, const Piece& piece) {
    if (never_cuts(piece)) return false;
    if (holds_any<QuestionWord, CountWord, FreeWord>(piece.kind)) {
        return asks_question(chars, piece);
    }
    return true;
}

// The characters of the cutting pieces (absorbed particles included) go; the other words,
// trimmed of marks and without fillers, stay. `storage` owns the text the views point into.
template <class Cuts>
std::vector<std::string_view> gather_words(const Scan& scan, Cuts cuts,
                                           std::vector<std::string>& storage) {
    std::vector<bool> marks(scan.chars.size(), false);
    for (const Piece& piece : scan.pieces) {
        if (!cuts(piece)) continue;
        const std::size_t end = std::min(piece.end, marks.size());
        for (std::size_t k = piece.start; k < end; ++k) marks[k] = true;
    }
    storage = unmarked_words(scan.chars, marks);
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (const auto word = next_content_word(storage, pos)) {
        // 「세미나 (내일 3시)」: brackets whose words all went leave no empty pair behind.
        if (*word == ")" && !words.empty() && words.back() == "(") {
            words.pop_back();
            continue;
        }
        words.push_back(*word);
    }
    return words;
}

}  // namespace

std::string plain_title(const Scan& scan) {
    std::vector<std::string> storage;
    const std::vector<std::string_view> words = gather_words(scan, cuts_plain, storage);
    return join_title_words(message_words(words));
}

std::string read_title(const Scan& scan, bool forced) {
    if (!forced) {
        const bool asks = std::ranges::any_of(
            scan.pieces, [&](const Piece& p) { return asks_question(scan.chars, p); });
        if (!asks && !is_question_ending(last_word_before(scan.chars, scan.chars.size()))) {
            return plain_title(scan);
        }
    }
    std::vector<std::string> storage;
    std::vector<std::string_view> words = gather_words(
        scan, [&](const Piece& p) { return cuts_question(scan.chars, p); }, storage);
    // Only the trailing endings go: 「팀 회의 있어 ㅋㅋ」 keeps its 있어.
    while (!words.empty() && is_question_ending(words.back())) words.pop_back();
    return join_title_words(message_words(std::move(words)));
}

bool asks_question(std::u32string_view chars, const Piece& piece) {
    if (holds_any<CountWord, FreeWord>(piece.kind)) return true;
    if (!std::holds_alternative<QuestionWord>(piece.kind)) return false;
    if (piece.end == piece.start + 1 && piece.start < chars.size() && chars[piece.start] == U'?') {
        return true;
    }
    // The word up to the next whitespace, trailing ! . ? ~ removed, must be empty or a
    // follower. Followers are short and hold no marks, so the word is read no further than
    // one character past the longest of them, and then only marks may follow: each piece
    // looks at a few characters, and a line of many question words stays linear.
    const auto is_trailing_mark = [](char32_t c) {
        return c == U'!' || c == U'.' || c == U'?' || c == U'~';
    };
    const std::size_t start = std::min(piece.end, chars.size());
    std::size_t end = start;
    while (end < chars.size() && end - start <= longest_follower &&
           !text::is_white_space(chars[end]) && !is_trailing_mark(chars[end])) {
        ++end;
    }
    if (end - start > longest_follower) return false;
    for (std::size_t k = end; k < chars.size() && !text::is_white_space(chars[k]); ++k) {
        if (!is_trailing_mark(chars[k])) return false;
    }
    if (end == start) return true;
    const std::string word = text::encode(chars.substr(start, end - start));
    return std::ranges::find(question_followers, word) != question_followers.end();
}

std::string join_title_words(std::span<const std::string_view> words) {
    const bool only_schedule_nouns = std::ranges::all_of(words, [](std::string_view w) {
        return std::ranges::find(schedule_nouns, w) != schedule_nouns.end();
    });
    if (only_schedule_nouns) return {};
    std::string title;
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (k > 0) title += ' ';
        title += words[k];
    }
    if (title == "할일" || title == "할 일") return {};
    return title;
}

std::string clean_model_title(std::string_view text) { return plain_title(scan_pieces(text)); }

std::string clean_forced_model_title(std::string_view text) {
    return read_title(scan_pieces(text), true);
}

}  // namespace core::rules
