#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "TestEvents.h"
#include "TestInstants.h"
#include "windows/StatusText.h"

namespace velmoran {
namespace {

using testsupport::iso;
using testsupport::utc;

// One point per character: fits are decided by the candidate's length alone.
qreal lengthWidth(const QString& text) { return static_cast<qreal>(text.size()); }

// Builds an event from UTC strings. The default calendar, "work", is not in the hidden sets used
// below, so an event is hidden only where a test names "private".
CalendarEvent event(const char* id, const char* start, const char* end,
                    const char* calendar = "work", bool allDay = false) {
    return testsupport::makeEvent({.id = QString::fromLatin1(id),
                                   .start = utc(start),
                                   .end = utc(end),
                                   .allDay = allDay,
                                   .calendarID = QString::fromLatin1(calendar)});
}

TEST(StatusDurationText, Table) {
    // Minutes 0 and 1 share one wording, and whole hours leave out the minutes. 125 is 2 × 60 + 5.
    // Hours do not roll over into days: 1441 is 24 × 60 + 1 and reads as 24 hours and 1 minute.
    const std::vector<std::pair<int, const char*>> cases{
        {0, "1분 미만"}, {1, "1분 미만"}, {2, "2분"},         {59, "59분"},
        {60, "1시간"},   {120, "2시간"},  {125, "2시간 5분"}, {1441, "24시간 1분"},
    };
    for (const auto& [minutes, text] : cases) {
        EXPECT_EQ(statusDurationText(minutes), QString::fromUtf8(text)) << minutes;
    }
}

TEST(MakeStatusText, MinutesAndDetail) {
    struct Case {
        // In seconds, unlike the minutes beside it, and negative once the event is past its end.
        double remaining;
        int minutes;
        const char* text;
        const char* detail;
    };
    // Part minutes round up, so 90 s counts as 2. Less than a whole minute counts as 0 instead of
    // rounding up to 1, and zero or overdue time gives 0 as well, never a negative number.
    const std::vector<Case> cases{
        {90, 2, "진행 중 · 2분", "진행 중, 2분 남음"},
        {45, 0, "진행 중 · 1분 미만", "진행 중, 1분 미만 남음"},
        {0, 0, "진행 중 · 1분 미만", "진행 중, 1분 미만 남음"},
        {-30, 0, "진행 중 · 1분 미만", "진행 중, 1분 미만 남음"},
        {125 * 60, 125, "진행 중 · 2시간 5분", "진행 중, 2시간 5분 남음"},
        {59 * 60, 59, "진행 중 · 59분", "진행 중, 59분 남음"},
    };
    for (const Case& c : cases) {
        // The first flag is off, so the title stays out of the text although it would easily fit
        // in 150.
        const StatusText s =
            makeStatusText(QStringLiteral("회의"), c.remaining, false, false, lengthWidth, 150);
        EXPECT_EQ(s.mode, StatusTextMode::time) << c.remaining;
        EXPECT_EQ(s.minutes, c.minutes) << c.remaining;
        EXPECT_EQ(s.text, QString::fromUtf8(c.text)) << c.remaining;
        EXPECT_EQ(s.accessibilityDetail, QString::fromUtf8(c.detail)) << c.remaining;
    }
}

TEST(MakeStatusText, NoTitleIsTheEmptyStatus) {
    // Without a title nothing else matters: 600 s left and the title flag on still give a default
    // StatusText.
    EXPECT_EQ(makeStatusText(std::nullopt, 600, true, false, lengthWidth, 150), StatusText{});
}

// Walks down the candidates by making the width one less than the text that fitted before. The
// lengths are 19, 11, 10 and 3 characters, so the widths tried are 150, 18, 10, 9 and 2. At width
// 10 the 10-character progress text is taken, so an exact fit counts as fitting.
TEST(MakeStatusText, LongTitleGivesWayStepByStep) {
    const QString title = QStringLiteral("가나다라마바사아자차카타파하ABCDEF");  // 20 characters
    ASSERT_EQ(title.size(), 20);
    const QString twelve = QStringLiteral("가나다라마바사아자차카타… · 10분");
    const QString four = QStringLiteral("가나다라… · 10분");
    const QString progress = QStringLiteral("진행 중 · 10분");
    const QString duration = QStringLiteral("10분");
    struct Case {
        qreal width;
        StatusTextMode mode;
        QString text;
        // The length of the whole title, not of the part shown: 20 even where only four characters
        // remain, and 0 once the title is left out.
        int titleLength;
        bool truncated;
    };
    // At 150 the whole title with its time would fit in 26 characters, yet it is still cut to
    // twelve, so that cut is a fixed limit and not a matter of room.
    const std::vector<Case> cases{
        {150, StatusTextMode::titleTime, twelve, 20, true},
        {qreal(twelve.size()) - 1, StatusTextMode::titleTime, four, 20, true},
        {qreal(four.size()) - 1, StatusTextMode::time, progress, 0, false},
        {qreal(progress.size()) - 1, StatusTextMode::time, duration, 0, false},
        {qreal(duration.size()) - 1, StatusTextMode::icon, QString(), 0, false},
    };
    for (const Case& c : cases) {
        const StatusText s = makeStatusText(title, 10 * 60, true, false, lengthWidth, c.width);
        EXPECT_EQ(s.mode, c.mode) << c.width;
        EXPECT_EQ(s.text, c.text) << c.width;
        EXPECT_EQ(s.titleLength, c.titleLength) << c.width;
        EXPECT_EQ(s.titleTruncated, c.truncated) << c.width;
        EXPECT_EQ(s.minutes, 10);
        // The spoken text keeps the full title in every row, even where only the icon is left.
        EXPECT_EQ(s.accessibilityDetail,
                  QStringLiteral("진행 중: ") + title + QStringLiteral(", 10분 남음"));
    }
}

TEST(MakeStatusText, ShortTitleIsOneCandidateCountedInCharacters) {
    QStringList tried;
    // Answers 1000 against a limit of 150, so no candidate fits and the function has to try them
    // all. The list then shows both the candidates and their order.
    const auto recording = [&](const QString& text) {
        tried.append(text);
        return qreal(1000);
    };
    // A family emoji is one character of many code units.
    const QString title = QStringLiteral("팀👨‍👩‍👧");
    makeStatusText(title, 300, true, false, recording, 150);
    EXPECT_EQ(tried, (QStringList{title + QStringLiteral(" · 5분"), QStringLiteral("진행 중 · 5분"),
                                  QStringLiteral("5분")}));
    const StatusText s = makeStatusText(title, 300, true, false, lengthWidth, 150);
    // The title is 9 UTF-16 units: one for the syllable and eight for the emoji, which is three
    // pairs and two joiners. Counting units would give 9 here, and cutting by units could split
    // the emoji.
    EXPECT_EQ(s.titleLength, 2);
    EXPECT_FALSE(s.titleTruncated);
}

TEST(MakeStatusText, OccludedKeepsDetailAndMinutes) {
    // The second flag marks the item as occluded. It empties the text and sets the title length to
    // 0, but the detail for screen readers and the minutes stay as if the text were shown.
    const StatusText s = makeStatusText(QStringLiteral("회의"), 600, true, true, lengthWidth, 150);
    EXPECT_EQ(s, (StatusText{StatusTextMode::icon, QString(),
                             QStringLiteral("진행 중: 회의, 10분 남음"), 10, 0, false}));
}

TEST(StatusTextMode, RawValues) {
    EXPECT_EQ(rawValue(StatusTextMode::titleTime), QStringLiteral("titleTime"));
    for (StatusTextMode mode : allCases<StatusTextMode>()) {
        EXPECT_EQ(fromRawValue<StatusTextMode>(rawValue(mode)), mode);
    }
    // Matching respects case, so "Icon" is not taken for "icon".
    EXPECT_EQ(fromRawValue<StatusTextMode>(u"Icon"), std::nullopt);
}

TEST(CurrentEventForStatus, ChoosesTheEligibleEventEndingFirst) {
    const QDateTime now = utc("2026-03-02T10:00:00Z");
    // At 10:00 "short" wins with its end at 10:30. "hidden" ends sooner, at 10:05, and "allday" at
    // 10:10, but neither may count. "empty" starts and ends at this very instant and is never
    // running.
    const std::vector<CalendarEvent> events{
        event("long", "2026-03-02T09:00:00Z", "2026-03-02T12:00:00Z"),
        event("short", "2026-03-02T09:30:00Z", "2026-03-02T10:30:00Z"),
        event("allday", "2026-03-02T00:00:00Z", "2026-03-02T10:10:00Z", "work", true),
        event("hidden", "2026-03-02T09:50:00Z", "2026-03-02T10:05:00Z", "private"),
        event("empty", "2026-03-02T10:00:00Z", "2026-03-02T10:00:00Z"),
        event("b", "2026-03-02T09:30:00Z", "2026-03-02T11:00:00Z"),
    };
    const QSet<QString> hidden{QStringLiteral("private")};
    EXPECT_EQ(currentEventForStatus(events, now, hidden)->id, u"short");
    EXPECT_FALSE(currentEventForStatus(events, utc("2026-03-02T13:00:00Z"), hidden));

    // All three end at 11:00. "a" and "z" also start together, and the lower id wins, so the
    // choice does not flicker between equal events.
    const std::vector<CalendarEvent> ties{
        event("z", "2026-03-02T09:00:00Z", "2026-03-02T11:00:00Z"),
        event("late", "2026-03-02T09:30:00Z", "2026-03-02T11:00:00Z"),
        event("a", "2026-03-02T09:00:00Z", "2026-03-02T11:00:00Z"),
    };
    EXPECT_EQ(currentEventForStatus(ties, now, {})->id, u"a");
}

TEST(NextStatusBoundary, Table) {
    const QDateTime now = utc("2026-03-02T10:00:00Z");
    struct Case {
        const char* name;
        std::vector<CalendarEvent> events;
        std::optional<const char*> boundary;
    };
    // While an event runs, the text changes when the time left reaches the next whole minute. With
    // 630 s left it shows 11 minutes until 600 s remain, which is 30 s from now. Below one minute
    // the wording no longer changes, so the end itself is the boundary. The start of another event
    // counts if it comes sooner: 10:00:20 beats the tick at 10:01:00.
    const std::vector<Case> cases{
        {"10 min 30 s left, next in 20 min",
         {event("cur", "2026-03-02T09:00:00Z", "2026-03-02T10:10:30Z"),
          event("next", "2026-03-02T10:20:00Z", "2026-03-02T11:00:00Z")},
         "2026-03-02T10:00:30Z"},
        {"90 s left: when the two minutes drop to one",
         {event("cur", "2026-03-02T09:00:00Z", "2026-03-02T10:01:30Z")},
         "2026-03-02T10:00:30Z"},
        {"under a minute left: the end",
         {event("cur", "2026-03-02T09:00:00Z", "2026-03-02T10:00:50Z")},
         "2026-03-02T10:00:50Z"},
        {"a next start before the tick",
         {event("cur", "2026-03-02T09:00:00Z", "2026-03-02T11:00:00Z"),
          event("next", "2026-03-02T10:00:20Z", "2026-03-02T10:30:00Z")},
         "2026-03-02T10:00:20Z"},
        {"no current event: the next start",
         {event("next", "2026-03-02T12:00:00Z", "2026-03-02T13:00:00Z"),
          event("allday", "2026-03-02T11:00:00Z", "2026-03-02T12:00:00Z", "work", true),
          event("empty", "2026-03-02T10:30:00Z", "2026-03-02T10:30:00Z"),
          event("hidden", "2026-03-02T10:40:00Z", "2026-03-02T11:00:00Z", "private")},
         "2026-03-02T12:00:00Z"},
        {"nothing at all", {}, std::nullopt},
    };
    const QSet<QString> hidden{QStringLiteral("private")};
    for (const Case& c : cases) {
        const std::optional<QDateTime> b = nextStatusBoundary(c.events, now, hidden);
        // Stops on a mismatch, since the expected boundary is dereferenced below.
        ASSERT_EQ(b.has_value(), c.boundary.has_value()) << c.name;
        if (b) {
            EXPECT_EQ(iso(*b), *c.boundary) << c.name;
        }
    }
}

TEST(StatusFont, DigitsHaveOneWidth) {
    // With digits of equal width, the label keeps its width as the minutes count down and changes
    // only when a digit is gained or lost, as from 10 to 9.
    const QFontMetricsF metrics(statusFont());
    for (char digit = '1'; digit <= '9'; ++digit) {
        EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char(digit)),
                  metrics.horizontalAdvance(QLatin1Char('0')))
            << digit;
    }
    EXPECT_GT(statusTextWidth(QStringLiteral("10분")), statusTextWidth(QStringLiteral("1분")));
}

}  // namespace
}  // namespace velmoran
