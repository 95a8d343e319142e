// Completing a calendar hashtag, and where Tab goes in the preview card.
#include <gtest/gtest.h>

#include "TestEvents.h"
#include "input/HashtagCompletion.h"
#include "input/InputKeys.h"

namespace velmoran {
namespace {

// The title doubles as the id, so two calendars made with the same title would share an id as
// well.
CalendarInfo info(const char* title, bool readOnly = false) {
    const QString name = QString::fromUtf8(title);
    return testsupport::makeCalendar({.id = name, .title = name, .readOnly = readOnly});
}

// Three entries are here to be left out: 회의실 is read-only, 회사 공유 has a space in its name, and the
// last has no name. Only 회사, 개인 and 회계팀 can be offered, in that order.
const std::vector<CalendarInfo> calendars{info("회사"), info("회의실", true), info("회사 공유"),
                                          info("개인"), info("회계팀"),       info("")};

// No state gives an empty list, so a comparison with the expected titles fails in the ordinary way
// and no empty optional is read.
QStringList titles(const std::optional<HashtagCompletion::State>& state) {
    QStringList list;
    if (state) {
        for (const CalendarInfo& c : state->candidates) list << c.title;
    }
    return list;
}

// A negative cursor stands for the end of the text. Zero is passed on as it is, so a cursor before
// the first character can be tested too.
std::optional<HashtagCompletion::State> at(
    const QString& text, qsizetype cursor = -1,
    CalendarAuthorization authorization = CalendarAuthorization::fullAccess) {
    return HashtagCompletion::state(text, cursor < 0 ? text.size() : cursor, calendars,
                                    authorization);
}

TEST(HashtagCompletion, OffersWritableOneWordCalendarsByPrefix) {
    const auto state = at(QStringLiteral("회의 #회"));
    ASSERT_TRUE(state.has_value());
    // 회의실 and 회사 공유 also begin with 회, so this list shows that the prefix alone is not enough. The
    // inner parentheses are needed because a macro splits its arguments at commas inside braces.
    EXPECT_EQ(titles(state), (QStringList{QStringLiteral("회사"), QStringLiteral("회계팀")}));
    // The range is a start and a length and takes in the hash: in "회의 #회" the hash is at 3, and
    // hash plus one syllable make 2. The typed text leaves the hash out.
    EXPECT_EQ(state->range, (HashtagCompletion::Range{3, 2}));
    EXPECT_EQ(state->typed, QStringLiteral("회"));
    EXPECT_EQ(state->selected, 0);
    // A bare hash has an empty prefix, which fits every calendar that can be offered, so 개인 joins
    // the list in its original place.
    EXPECT_EQ(
        titles(at(QStringLiteral("회의 #"))),
        (QStringList{QStringLiteral("회사"), QStringLiteral("개인"), QStringLiteral("회계팀")}));
}

TEST(HashtagCompletion, NothingToOffer) {
    // Completion needs full access. Write-only access gets no offers either, although events can
    // still be added with it.
    for (const auto authorization :
         {CalendarAuthorization::writeOnly, CalendarAuthorization::notDetermined,
          CalendarAuthorization::denied, CalendarAuthorization::restricted}) {
        EXPECT_FALSE(at(QStringLiteral("#회"), -1, authorization).has_value());
    }
    EXPECT_FALSE(at(QStringLiteral("#회사#")).has_value());
    EXPECT_FALSE(at(QStringLiteral("#회 ")).has_value());  // the cursor is past the word
    EXPECT_FALSE(at(QStringLiteral("회의")).has_value());
    // A tag that fits no calendar gives no state at all, not a state with an empty list.
    EXPECT_FALSE(at(QStringLiteral("#없는")).has_value());
    EXPECT_FALSE(at(QStringLiteral("#회"), 0).has_value());
    // The text has two characters, so 3 lies beyond its end. Such a cursor gives no state and is
    // not pulled back to 2.
    EXPECT_FALSE(at(QStringLiteral("#회"), 3).has_value());
}

// A "#" opens a tag only where a word starts, as the reading has it: inside a word it is text.
TEST(HashtagCompletion, OnlyAHashThatStartsAWordOpensATag) {
    for (const char* line : {"메모#회", "C#", "3층#2", "회의#", "a#회 "})
        EXPECT_FALSE(at(QString::fromUtf8(line)).has_value()) << line;
    // The same letters as the first line above with a space before the hash: the space alone makes
    // it a tag.
    const auto state = at(QStringLiteral("메모 #회"));
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->range, (HashtagCompletion::Range{3, 2}));
    // A cursor in the middle of the line reads only up to it; a line break ends a word.
    EXPECT_EQ(titles(at(QStringLiteral("a\n#개인 내일"), 4)), QStringList{QStringLiteral("개인")});
}

TEST(HashtagCompletion, AcceptingWritesTheNameAndOneSpace) {
    const CalendarInfo work = info("회사");
    // The two characters from 3 are replaced and a space is added. The result has 2 + 1 + 3 + 1 =
    // 7 characters, so the cursor stands after the new space, ready for the next word.
    EXPECT_EQ(HashtagCompletion::apply(work, QStringLiteral("회의 #회"), {3, 2}),
              (HashtagCompletion::Applied{QStringLiteral("회의 #회사 "), 7}));
    // The space already behind the tag is used again, not doubled, and the cursor moves past it:
    // "#회사" is 3 characters and the space makes 4.
    EXPECT_EQ(HashtagCompletion::apply(work, QStringLiteral("#회 내일"), {0, 2}),
              (HashtagCompletion::Applied{QStringLiteral("#회사 내일"), 4}));
    // A line break after the tag is no space.
    EXPECT_EQ(HashtagCompletion::apply(work, QStringLiteral("#회\n"), {0, 2}),
              (HashtagCompletion::Applied{QStringLiteral("#회사 \n"), 4}));
}

// The card has four rows and no location row, which lets a test name an edited row that the card
// does not hold.
InputPreview addPreview(std::optional<PreviewRowKind> firstEditRow = PreviewRowKind::title) {
    InputPreview preview;
    InputPreview::Add add;
    for (const auto kind : {PreviewRowKind::title, PreviewRowKind::date, PreviewRowKind::time,
                            PreviewRowKind::calendar}) {
        PreviewRow row;
        row.kind = kind;
        add.rows.push_back(row);
    }
    preview.body = add;
    preview.firstEditRow = firstEditRow;
    return preview;
}

using InputKeys::TabTarget;

TabTarget rowTarget(PreviewRowKind kind) { return {TabTarget::Row{kind}}; }
// None and NotHandled are different results: None is expected when an add card has no row to go
// to, NotHandled when there is no add card.
const TabTarget none{TabTarget::None{}};

TEST(TabTarget, MovesThroughTheRows) {
    // The arguments are reordered so that the ones that change most come first and the rest can
    // keep their defaults.
    const auto tab = [](std::optional<PreviewRowKind> editing, bool backwards,
                        bool allowsCalendar = true, bool completion = false,
                        const std::optional<InputPreview>& preview = addPreview()) {
        return InputKeys::tabTarget(completion, preview, editing, backwards, allowsCalendar);
    };
    EXPECT_EQ(tab(PreviewRowKind::title, false), rowTarget(PreviewRowKind::date));
    // Tab does not wrap around: going back from the first row or forward from the last leads to no
    // row.
    EXPECT_EQ(tab(PreviewRowKind::title, true), none);
    EXPECT_EQ(tab(PreviewRowKind::calendar, false), none);
    // With the calendar row not allowed, time is the last row that can be reached.
    EXPECT_EQ(tab(PreviewRowKind::time, false, false), none);
    // The time row comes before this one, but the row being edited is itself not allowed, so there
    // is no place to step back from.
    EXPECT_EQ(tab(PreviewRowKind::calendar, true, false), none);
    EXPECT_EQ(tab(PreviewRowKind::location, false), none);
    // With no row being edited, forward starts at the preview's first edit row and backward at the
    // last allowed row.
    EXPECT_EQ(tab(std::nullopt, false), rowTarget(PreviewRowKind::title));
    EXPECT_EQ(tab(std::nullopt, true), rowTarget(PreviewRowKind::calendar));
    EXPECT_EQ(tab(std::nullopt, true, false), rowTarget(PreviewRowKind::time));
    EXPECT_EQ(tab(std::nullopt, false, true, false, addPreview(PreviewRowKind::date)),
              rowTarget(PreviewRowKind::date));
    // The first edit row is the calendar, which is not allowed here, so Tab falls back to the
    // first row of the card.
    EXPECT_EQ(tab(std::nullopt, false, false, false, addPreview(PreviewRowKind::calendar)),
              rowTarget(PreviewRowKind::title));
    // An open completion takes the forward Tab before the rows do. Backward Tab passes it by and
    // still moves to the last row.
    EXPECT_EQ(tab(std::nullopt, false, true, true), TabTarget{TabTarget::AcceptCompletion{}});
    EXPECT_EQ(tab(std::nullopt, true, true, true), rowTarget(PreviewRowKind::calendar));
    EXPECT_EQ(tab(std::nullopt, false, true, false, std::nullopt),
              TabTarget{TabTarget::NotHandled{}});
    InputPreview search;
    search.body = InputPreview::Search{};
    EXPECT_EQ(tab(std::nullopt, false, true, false, search), TabTarget{TabTarget::NotHandled{}});
    // An add card without rows is still an add card, so the answer is None and not NotHandled.
    InputPreview empty;
    empty.body = InputPreview::Add{};
    EXPECT_EQ(tab(std::nullopt, false, true, false, empty), none);
}

TEST(PreviewHints, ByBodyAndEditor) {
    using Hints = std::vector<std::pair<QString, QString>>;
    // Once there is a preview, this hint is expected last in each list.
    const std::pair<QString, QString> cancel{QStringLiteral("esc"), QStringLiteral("취소")};
    EXPECT_EQ(InputKeys::previewHints(std::nullopt, false), Hints{});
    InputPreview unknown;
    EXPECT_EQ(InputKeys::previewHints(unknown, false), Hints{cancel});
    InputPreview search;
    search.body = InputPreview::Search{};
    EXPECT_EQ(InputKeys::previewHints(search, false),
              (Hints{{QStringLiteral("Ctrl+↩"), QStringLiteral("일정으로 추가")}, cancel}));
    EXPECT_EQ(InputKeys::previewHints(addPreview(), false),
              (Hints{{QStringLiteral("⇥"), QStringLiteral("눌러서 고치기")},
                     {QStringLiteral("Ctrl+↩"), QStringLiteral("검색으로 바꾸기")},
                     cancel}));
    // While a row is being edited, the Tab hint changes its wording and the hint for switching to
    // search is gone.
    EXPECT_EQ(InputKeys::previewHints(addPreview(), true),
              (Hints{{QStringLiteral("⇥"), QStringLiteral("다음 항목")}, cancel}));
}

}  // namespace
}  // namespace velmoran
