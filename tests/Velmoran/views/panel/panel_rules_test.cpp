// The panel root's sizes and motion, the header's title and the legend's groups.
#include <gtest/gtest.h>

#include "layout/SpokenTitle.h"
#include "views/panel/LegendGroups.h"
#include "views/panel/PanelRootRules.h"

namespace velmoran {
namespace {

// The expected numbers follow one subtraction. The chrome takes 186, so 600 leaves 414. A writer
// or a notice takes 42 more, and both together still take 42, which gives 372 in all three rows.
// The first-run line takes a further 30, so 600 with a writer and that line leaves 342.
TEST(PanelRootRules, ContentHeightLeavesTheChromeAndOneBanner) {
    struct Case {
        double height;
        bool writer;
        bool notice;
        double content;
        bool firstRunLine = false;
    };
    // The short panels pin the floor at zero: 120 is less than the chrome alone, and 200 is less
    // than the 216 that chrome and first-run line need. With a writer, 228 is used up exactly, and
    // 229 leaves the first single unit.
    for (const Case& c : std::initializer_list<Case>{{600, false, false, 414},
                                                     {600, true, false, 372},
                                                     {600, false, true, 372},
                                                     {600, true, true, 372},
                                                     {186, false, false, 0},
                                                     {120, false, false, 0},
                                                     {228, true, false, 0},
                                                     {229, true, false, 1},
                                                     {600, false, false, 384, true},
                                                     {600, true, false, 342, true},
                                                     {200, false, false, 0, true}}) {
        EXPECT_EQ(panelContentHeight(c.height, c.writer, c.notice, c.firstRunLine), c.content)
            << c.height << " " << c.writer << " " << c.notice << " " << c.firstRunLine;
    }
    // The week's height is the content height plus 28, so a panel with no content room still gives
    // the week 28.
    EXPECT_EQ(weekContentHeight(panelContentHeight(186, false, false)), 28);
    EXPECT_EQ(weekContentHeight(414), 442);
}

// The list starts 34 right of the prefix's width, but no further right than the row's width less
// 200, and never left of zero. For a row of 600, a prefix of 40 gives 74, while 500 would give 534
// and is held at 400.
TEST(PanelRootRules, CompletionListStaysUnderTheHashtagAndOffTheTrailingEdge) {
    struct Case {
        double row;
        double prefix;
        double x;
    };
    // In the first row the trailing limit is 180 - 200 = -20, so the zero floor has to win over
    // it. In the last row the limit is exactly 0, which overrides the 34 that an empty prefix
    // would give.
    for (const Case& c : std::initializer_list<Case>{{180, 40, 0},     // narrower than 200
                                                     {600, 40, 74},    // under the hashtag
                                                     {600, 500, 400},  // near a long line's end
                                                     {200, 0, 0}}) {
        EXPECT_EQ(completionListX(c.row, c.prefix), c.x) << c.row << " " << c.prefix;
    }
}

// The second argument counts characters from the start and is clamped to the text: 3 keeps the
// space before the hashtag, 9 returns the whole two-character text, and -1 gives an empty one.
TEST(PanelRootRules, CompletionPrefixStopsAtTheTextsEnd) {
    EXPECT_EQ(completionPrefix(QStringLiteral("회의 #일"), 3), QStringLiteral("회의 "));
    EXPECT_EQ(completionPrefix(QStringLiteral("회의"), 9), QStringLiteral("회의"));
    EXPECT_EQ(completionPrefix(QStringLiteral("회의"), -1), QString());
}

TEST(PanelRootRules, TheResultLineSitsUnderTheContentNeverOverIt) {
    struct Case {
        double layer;
        double contentBottom;
        double line;
        double top;
    };
    // The line is centred in the band between the content's bottom and the layer's. For 694 and
    // 644 the band is 50, so a line of 32 starts at 644 + 9 = 653. In a band of 14, a line of 48
    // would centre at 663, above the content's bottom, so its top is held at 680.
    for (const Case& c : std::initializer_list<Case>{{694, 644, 32, 653},  // centred in the band
                                                     {694, 644, 48, 645},  // a note: still under
                                                     {694, 644, 50, 644},  // fills the band
                                                     {694, 680, 48, 680},  // hangs past the bottom
                                                     {500, 0, 32, 234}}) {
        const double top = resultLineTop(c.layer, c.contentBottom, c.line);
        EXPECT_EQ(top, c.top) << c.layer << " " << c.contentBottom << " " << c.line;
        // States the rule apart from the exact values, so a new row with a wrongly computed top
        // that covers the content still fails.
        EXPECT_GE(top, c.contentBottom);
    }
}

TEST(PanelRootRules, MonthSlideEasesInWithoutOvershoot) {
    struct Case {
        MonthSlideDirection direction;
        double seconds;
        MonthSlideValues values;
    };
    // The slide lasts 0.15 seconds. Halfway through, opacity is already 0.75 and the offset has
    // shrunk from 16 to 4, a quarter of its start. The direction changes only the offset's sign,
    // and a time past the end, such as 1, keeps the resting values.
    for (const Case& c :
         std::initializer_list<Case>{{MonthSlideDirection::next, 0, {16, 0}},
                                     {MonthSlideDirection::next, 0.075, {4, 0.75}},
                                     {MonthSlideDirection::previous, 0.075, {-4, 0.75}},
                                     {MonthSlideDirection::previous, 0, {-16, 0}},
                                     {MonthSlideDirection::next, 0.15, {0, 1}},
                                     {MonthSlideDirection::next, 1, {0, 1}}}) {
        const MonthSlideValues values = monthSlide(c.direction, c.seconds);
        EXPECT_DOUBLE_EQ(values.offset, c.values.offset) << c.seconds;
        EXPECT_DOUBLE_EQ(values.opacity, c.values.opacity) << c.seconds;
    }
}

TEST(HeaderTitle, MonthAndWeekTitles) {
    const Calendar monday{QTimeZone::utc(), 2, 1, QLocale(QLocale::Korean)};
    // Noon in the same zone as the calendar keeps the sample well inside the named day, so the
    // week found depends on the date alone.
    const auto week = [&](int y, int m, int d) {
        return WeekRange::containing(QDateTime(QDate(y, m, d), QTime(12, 0), QTimeZone::utc()),
                                     monday);
    };
    struct Case {
        DisplayMode mode;
        MonthLayout month;
        WeekRange week;
        HeaderTitleParts parts;
    };
    const MonthLayout march = MonthLayout::make(2026, 3, monday);
    // The week rows keep passing March, even for weeks in April and January, so their titles must
    // come from the week. The end repeats its month only when that differs from the start's, and
    // the year becomes a range only when the week crosses into a new year.
    for (const Case& c : std::initializer_list<Case>{
             {DisplayMode::month, march, {}, {"3월", "2026", "2026년 3월"}},
             {DisplayMode::month,
              MonthLayout::make(2026, 12, monday),
              {},
              {"12월", "2026", "2026년 12월"}},
             {DisplayMode::week,
              march,
              week(2026, 3, 4),
              {"3월 2일 – 8일", "2026", "2026년 3월 2일 – 8일"}},
             {DisplayMode::week,
              march,
              week(2026, 4, 1),
              {"3월 30일 – 4월 5일", "2026", "2026년 3월 30일 – 4월 5일"}},
             {DisplayMode::week,
              march,
              week(2026, 1, 1),
              {"12월 29일 – 1월 4일", "2025–2026", "2025–2026년 12월 29일 – 1월 4일"}}}) {
        EXPECT_EQ(headerTitleParts(c.mode, c.month, c.week, monday), c.parts)
            << c.parts.full.toStdString();
    }
    EXPECT_EQ(spokenTitle(march), QStringLiteral("2026년 3월"));
}

std::vector<CalendarInfo> calendars(const std::vector<std::pair<QString, int>>& sources) {
    std::vector<CalendarInfo> list;
    for (const auto& [source, count] : sources) {
        for (int i = 0; i < count; ++i) {
            CalendarInfo calendar;
            // The number is the list's length so far, not the index within the source, so ids stay
            // distinct when a source is listed twice. For 회사, an empty source and 회사 again, the
            // ids are 회사0, 1 and 회사2.
            calendar.id = source + QString::number(list.size());
            calendar.title = calendar.id;
            calendar.sourceTitle = source;
            list.push_back(calendar);
        }
    }
    return list;
}

TEST(LegendGroups, CardHeightOfTheGroups) {
    struct Case {
        std::vector<std::pair<QString, int>> sources;
        double natural;
        double card;
    };
    // An empty legend is 12 high and each calendar adds 28, so nine give 12 + 252 = 264. Two
    // sources add 44 for their headers: 264 + 44 = 308. The card follows the natural height up to
    // 280 and stays there.
    for (const Case& c : std::initializer_list<Case>{{{{"집", 9}}, 264, 264},
                                                     {{{"집", 10}}, 292, 280},
                                                     {{{"집", 4}, {"회사", 5}}, 308, 280},
                                                     {{{"집", 1}, {"", 1}}, 112, 112},
                                                     {{}, 12, 12}}) {
        const LegendGroups groups(calendars(c.sources));
        EXPECT_EQ(groups.naturalHeight(), c.natural) << c.sources.size();
        EXPECT_EQ(groups.cardHeight(), c.card) << c.sources.size();
    }
}

TEST(LegendGroups, OneSourceHasNoHeaderAndAnUntitledOneIsOther) {
    EXPECT_TRUE(LegendGroups(std::vector<CalendarInfo>{}).groups.empty());
    const LegendGroups one(calendars({{"집", 3}}));
    ASSERT_EQ(one.groups.size(), 1u);
    EXPECT_FALSE(one.groups[0].header);
    EXPECT_EQ(one.groups[0].calendars.size(), 3u);

    // Sources by title in the order each first appears; one source's calendars stay together.
    std::vector<CalendarInfo> list = calendars({{"회사", 1}, {"", 1}, {"회사", 1}});
    const LegendGroups two(list);
    ASSERT_EQ(two.groups.size(), 2u);
    EXPECT_EQ(two.groups[0].header, QStringLiteral("회사"));
    EXPECT_EQ(two.groups[0].calendars, (std::vector<CalendarInfo>{list[0], list[2]}));
    // The untitled source gets its header text here because there are two groups. It stands second
    // since its calendar first appears after the first 회사 one.
    EXPECT_EQ(two.groups[1].header, QStringLiteral("기타"));
    EXPECT_EQ(two.groups[1].calendars, std::vector<CalendarInfo>{list[1]});
}

}  // namespace
}  // namespace velmoran
