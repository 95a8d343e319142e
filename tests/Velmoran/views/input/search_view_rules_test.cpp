// The rules of the search answer's views in tables: the list's height and item places, the
// scroll that shows a row, the rows' time column and spoken labels, the key hints by state
// and surface, and the headline's colours.
#include <gtest/gtest.h>

#include "views/input/SearchViewRules.h"

namespace velmoran {
namespace {

using Presentation = SearchPresentation;
using Phase = SearchHintPhase;

// Checks the search views' rules as plain functions, with no QML and no application state: each
// test passes in values and compares what comes back, mostly from a table of cases. The two row
// helpers fill in nothing but the id, which is all that the layout and the matching of a selection
// need here.
Presentation::EventRow eventRow(const QString& id) {
    Presentation::EventRow row;
    row.id = id;
    return row;
}

Presentation::FreeRow freeRow(const QString& id) {
    Presentation::FreeRow row;
    row.id = id;
    return row;
}

// An edge within 8 of the limit, 292 to 308 for a limit of 300, would make the list seem to end
// there, so the height drops by 21, half a row of 42, to 279. At 291.9 or 308.1 the full 300
// stays. Content that fits, such as 120 or exactly 300, keeps its own height with no cut, and the
// height never falls below 1.
TEST(SearchViewRules, TheListCutsHalfARowOnlyWhenAnEdgeLiesNearTheLimit) {
    struct Case {
        std::vector<double> edges;
        double content;
        double max;
        double height;
    } cases[] = {
        {{292}, 500, 300, 279},    {{300}, 500, 300, 279},   {{308}, 500, 300, 279},
        {{291.9}, 500, 300, 300},  {{308.1}, 500, 300, 300}, {{}, 500, 300, 300},
        {{42, 84}, 120, 300, 120}, {{}, 0, 300, 1},          {{}, 0.5, 300, 1},
        {{300}, 300, 300, 300},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(searchListHeight(c.edges, c.content, c.max), c.height)
            << c.content << " " << (c.edges.empty() ? -1 : c.edges.front());
    }
}

// Each pair is an item's top and height, and each top is the sum of the one before: 0 + 18 = 18,
// 18 + 42 = 60, 60 + 15 = 75. A gap above counts towards the heading's own height, so the second
// date heading takes 26 where the first takes 18.
TEST(SearchViewRules, ItemsStackWithTheirGapsAndTheFirstHeadingHasNoneAbove) {
    const std::vector<Presentation::Item> items = {
        Presentation::DateHeader{"3월 4일 수요일"},
        eventRow("a"),
        Presentation::Subheader{"오전"},
        freeRow("b"),
        Presentation::NoFree{"빈 시간 없음"},
        Presentation::DateHeader{"3월 5일"},
    };
    const std::vector<SearchItemPlace> places = searchItemPlaces(items, 14, 13);
    const std::vector<SearchItemPlace> expected = {
        {0, 18}, {18, 42}, {60, 15}, {75, 42}, {117, 28}, {145, 26},
    };
    EXPECT_EQ(places, expected);
}

// For a row from 300 to 342 in a view 300 high, the least scroll is 342 − 300 = 42; a row from 280
// to 322 needs 22.
TEST(SearchViewRules, ASelectionOutOfViewScrollsJustEnoughAndAVisibleOneNotAtAll) {
    struct Case {
        double top, bottom, offset, view, moved;
    } cases[] = {
        {300, 342, 0, 300, 42},  // below: its bottom comes to the view's bottom
        {42, 84, 0, 300, 0},     // visible
        {42, 84, 60, 300, 42},   // partly above: its top comes to the view's top
        {280, 322, 0, 300, 22},  // partly below
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(searchScrollOffset(c.top, c.bottom, c.offset, c.view), c.moved) << c.top;
}

TEST(SearchViewRules, RowsTellTheirTimeColumnAndLabel) {
    EXPECT_EQ(searchTimeColumnWidth(true), 96);
    EXPECT_EQ(searchTimeColumnWidth(false), 140);
    // Without a date the label simply leaves that part out, with no empty place between the
    // commas.
    EXPECT_EQ(searchEventRowLabel("09:00 – 10:00", "회의", std::nullopt, "업무"),
              u"09:00 – 10:00, 회의, 업무 캘린더");
    EXPECT_EQ(searchEventRowLabel("종일", "휴가", QStringLiteral("3월 4일 – 6일"), "개인"),
              u"종일, 휴가, 3월 4일 – 6일, 개인 캘린더");
    EXPECT_EQ(searchFreeRowLabel("14:00 – 16:00", "2시간"), u"14:00 – 16:00, 빈 시간, 2시간");
}

// The phase comes first: while loading or after a failure a selection changes nothing. With an
// answer, the selected id is looked up among the items, and an id that matches none, like "gone",
// gets the event's hints.
TEST(SearchViewRules, TheHintsFollowThePhaseAndTheSelectedRowsKind) {
    Presentation presentation;
    presentation.items = {eventRow("e"), freeRow("f")};
    struct Case {
        SearchState::Phase phase;
        std::optional<QString> selection;
        Phase hints;
    } cases[] = {
        {SearchState::Loading{}, std::nullopt, Phase::waiting},
        {SearchState::Failed{}, QStringLiteral("e"), Phase::waiting},
        {presentation, std::nullopt, Phase::ready},
        {presentation, QStringLiteral("e"), Phase::readyEvent},
        {presentation, QStringLiteral("f"), Phase::readyFree},
        {presentation, QStringLiteral("gone"), Phase::readyEvent},
    };
    for (const Case& c : cases) {
        SearchState state;
        state.phase = c.phase;
        state.selection = c.selection;
        EXPECT_EQ(searchHintPhase(state), c.hints) << c.selection.value_or("-").toStdString();
    }
}

TEST(SearchViewRules, TheKeyRowsNameTheirKeys) {
    // Joins key and text into one string, so that a single comparison checks the wording and the
    // order of the hints.
    const auto keys = [](const std::vector<SearchHint>& hints) {
        QStringList named;
        for (const SearchHint& hint : hints) named << hint.key + ' ' + hint.text;
        return named;
    };
    EXPECT_EQ(keys(searchKeyHints(Phase::waiting)), QStringList());
    EXPECT_EQ(keys(searchKeyHints(Phase::ready)), QStringList({"Ctrl+↩ 일정으로 추가"}));
    EXPECT_EQ(
        keys(searchKeyHints(Phase::readyEvent)),
        QStringList({"↑↓ 이동", "↩ 자세히", "Ctrl+O 캘린더 앱에서 열기", "Ctrl+↩ 일정으로 추가"}));
    EXPECT_EQ(keys(searchKeyHints(Phase::readyFree)),
              QStringList({"↑↓ 이동", "↩ 이 시간에 일정 추가", "Ctrl+↩ 일정으로 추가"}));
    // The third hint is the one for Ctrl+O, the longest text, which also has a shorter form.
    EXPECT_EQ(searchKeyHints(Phase::readyEvent)[2].shortText, u"캘린더 앱");
    EXPECT_TRUE(searchKeyHints(Phase::ready)[0].addsInstead);
    EXPECT_EQ(searchEscapeText(InputKeys::Surface::panel), u"지우기");
    EXPECT_EQ(searchEscapeText(InputKeys::Surface::spotlight), u"닫기");

    // The argument tells whether the detail is being edited: false gives the keys for reading,
    // true those for saving and moving on.
    EXPECT_EQ(keys(searchDetailKeyHints(false)),
              QStringList({"↩ 고치기", "⌫ 삭제", "Ctrl+O 캘린더 앱에서 열기"}));
    EXPECT_EQ(keys(searchDetailKeyHints(true)), QStringList({"↩ 저장", "⇥ 다음 항목"}));
    EXPECT_EQ(searchDetailEscapeText(false), u"결과로");
    EXPECT_EQ(searchDetailEscapeText(true), u"되돌리기");
    EXPECT_EQ(searchDetailMaxHeight(300), 390);
}

// With the flag on, the separator takes the secondary colour along with the plain fragments, and
// only the emphasised "3개" is primary. With it off, everything is primary, whatever the fragments
// say. No fragments give an empty string.
TEST(SearchViewRules, ACountHeadlineSetsOnlyItsEmphasisedFragmentsApart) {
    const QColor primary(Qt::black), secondary(Qt::gray);
    const std::vector<Presentation::Fragment> fixed = {{"이번 주", false}, {"3개", true}};
    const QString p = primary.name(QColor::HexArgb), s = secondary.name(QColor::HexArgb);
    const auto run = [](const QString& color, const QString& text) {
        return QStringLiteral("<font color=\"%1\">%2</font>").arg(color, text);
    };
    EXPECT_EQ(summaryHeadlineMarkup(fixed, true, primary, secondary),
              run(s, "이번 주") + run(s, " · ") + run(p, "3개"));
    EXPECT_EQ(summaryHeadlineMarkup(fixed, false, primary, secondary),
              run(p, "이번 주") + run(p, " · ") + run(p, "3개"));
    EXPECT_EQ(summaryHeadlineMarkup({}, true, primary, secondary), QString());
    // The result is markup, so a fragment's own angle brackets must be escaped; otherwise "<b>"
    // would act as a tag and vanish from the headline.
    EXPECT_EQ(summaryHeadlineMarkup({{"<b>", false}}, false, primary, secondary),
              run(p, "&lt;b&gt;"))
        << "one fragment: no separator, and the text stays plain";
}

}  // namespace
}  // namespace velmoran
