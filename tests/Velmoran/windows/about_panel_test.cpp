/*
 * Checks the about panel from its pure helpers up to the window. The moon path and the credits are
 * computed from plain arguments, so those tests need no window. The last test shows a real panel
 * and follows a link click to the opener passed to show(), reading the captured log to see how the
 * link was hooked up.
 */
#include <gtest/gtest.h>

#include <QUrl>

#include "CapturingLogSink.h"
#include "windows/AboutPanel.h"

namespace velmoran {
namespace {

const QTimeZone seoul("Asia/Seoul");

TEST(AboutPanel, NewMoonDrawsOnlyTheOutline) {
    const QRectF bounds(0, 0, 24, 24);
    // The disc is centred at (12, 12) with radius 10, so it spans x from 2 to 22; the edges below
    // follow from that.
    EXPECT_EQ(moonRadius(bounds), 10);
    EXPECT_TRUE(moonLitPath(MoonPhase::newMoon, bounds).isEmpty());
    // The full moon fills the disc; the first quarter its right half; a waning crescent
    // lies at the left edge.
    const QRectF full = moonLitPath(MoonPhase::full, bounds).boundingRect();
    EXPECT_NEAR(full.left(), 2, 0.01);
    EXPECT_NEAR(full.right(), 22, 0.01);
    const QRectF quarter = moonLitPath(MoonPhase::firstQuarter, bounds).boundingRect();
    EXPECT_NEAR(quarter.left(), 12, 0.01);
    EXPECT_NEAR(quarter.right(), 22, 0.01);
    const QPainterPath waning = moonLitPath(MoonPhase::waningCrescent, bounds);
    // The lit sliver hugs the left edge: 3 is inside it, while 10, still left of the centre, is
    // already dark.
    EXPECT_TRUE(waning.contains(QPointF(3, 12)));
    EXPECT_FALSE(waning.contains(QPointF(10, 12)));
    EXPECT_FALSE(waning.contains(QPointF(14, 12)));
    const QPainterPath waxing = moonLitPath(MoonPhase::waxingCrescent, bounds);
    EXPECT_TRUE(waxing.contains(QPointF(21, 12)));
    EXPECT_FALSE(waxing.contains(QPointF(14, 12)));
}

TEST(AboutPanel, CreditsFollowTheLocalDay) {
    // 2000-01-06: the reference new moon's day in Seoul.
    const AboutCredits newMoon =
        aboutCredits(QDateTime(QDate(2000, 1, 7), QTime(1, 0), seoul), seoul, false);
    EXPECT_EQ(newMoon.phase, MoonPhase::newMoon);
    EXPECT_EQ(newMoon.sentence, u"Velmoran은 오늘 쉬어요");
    EXPECT_EQ(newMoon.expectedTexts(), QStringList{newMoon.sentence});
    EXPECT_FALSE(newMoon.link);
    // Two instants of one local day give one phase, before the reference too.
    for (const QDate day : {QDate(2026, 12, 13), QDate(1999, 3, 2)}) {
        // 00:05 in Seoul is 15:05 UTC of the day before and 23:55 is 14:55 UTC, so a phase taken
        // from the UTC date would see two different days here.
        EXPECT_EQ(aboutCredits(QDateTime(day, QTime(0, 5), seoul), seoul, false).phase,
                  aboutCredits(QDateTime(day, QTime(23, 55), seoul), seoul, false).phase);
    }
    const AboutCredits linked =
        aboutCredits(QDateTime(QDate(2026, 12, 13), QTime(9, 0), seoul), seoul, true);
    ASSERT_TRUE(linked.link);
    EXPECT_EQ(linked.link->scheme(), u"https");
    EXPECT_EQ(linked.expectedTexts(), (QStringList{linked.sentence, linked.link->host()}));
}

TEST(AboutPanel, TheLinkGoesOnlyToTheOpenerInstalledFirstThenAlready) {
    AboutPanel about;
    std::vector<QUrl> opened;
    testsupport::ScopedLogCapture log;
    const QDateTime now(QDate(2026, 12, 13), QTime(9, 0), seoul);
    about.show(now, seoul, true, [&](const QUrl& url) { opened.push_back(url); });
    EXPECT_TRUE(log.messages().contains(u"about link intercept=installed"));
    std::vector<QUrl> second;
    about.show(now, seoul, true, [&](const QUrl& url) { second.push_back(url); });
    EXPECT_TRUE(log.messages().contains(u"about link intercept=alreadyInstalled"));
    EXPECT_TRUE(about.window()->isVisible());
    // The second show() replaced the opener, so the click lands in second and opened stays empty.
    EXPECT_TRUE(about.linkActivated(about.linkURL()));
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], QUrl(about.linkURL()));
    EXPECT_TRUE(log.messages().contains(u"about link opened via injected opener"));
    // Text that is not the link is refused, and the opener does not run.
    EXPECT_FALSE(about.linkActivated(QStringLiteral("그냥 글")));
    EXPECT_EQ(second.size(), 1u);
}

}  // namespace
}  // namespace velmoran
