// The panel's notice banners in QML, offscreen: the write-failure banner's links by the
// writer's result, kind and day, its one announcement, and what each button reaches.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QTest>

#include "MonthAppFixture.h"
#include "NoExternalOpener.h"
#include "QmlTestView.h"
#include "services/ExternalActions.h"
#include "views/panel/NoticeBannerState.h"

namespace velmoran {
namespace {

using Banner = EventWriter::Banner;
using testsupport::seoulDay;

// Makes a banner without a failed write behind it. Without a day the banner has none, which is
// what hides the link to the calendar program.
Banner banner(WriteResult result, Banner::Kind kind, std::optional<QDateTime> day = std::nullopt,
              const QString& title = QStringLiteral("팀 회의")) {
    Banner made;
    made.result = result;
    made.kind = kind;
    made.title = title;
    made.day = std::move(day);
    return made;
}

// Links are given as settings first, calendar program second. An unauthorized result offers the
// settings for a move as well as a delete. The calendar program needs both its own kind and a day:
// a failed move with a day gets no link, and neither does the right kind without one.
TEST(WriteFailureLinks, FollowTheResultTheKindAndTheDay) {
    const QDateTime day = seoulDay(3, 9);
    struct Case {
        const char* what;
        std::optional<Banner> banner;
        WriteFailureLinks links;
    } cases[] = {
        {"no banner", std::nullopt, {false, false}},
        {"an unauthorized move",
         banner(WriteResult::Kind::unauthorized, Banner::Kind::move),
         {true, false}},
        {"an unauthorized delete",
         banner(WriteResult::Kind::unauthorized, Banner::Kind::deleteEvent),
         {true, false}},
        {"a read-only move",
         banner(WriteResult::Kind::readOnly, Banner::Kind::move),
         {false, false}},
        {"a move with a day",
         banner(WriteResult::Kind::failed, Banner::Kind::move, day),
         {false, false}},
        {"for the calendar program, with its day",
         banner(WriteResult::Kind::failed, Banner::Kind::needsCalendarApp, day),
         {false, true}},
        {"for the calendar program, without a day",
         banner(WriteResult::Kind::failed, Banner::Kind::needsCalendarApp),
         {false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(writeFailureLinks(c.banner), c.links) << c.what;
}

// Puts a banner's QML over the month fixture's writer, access state and announcer, and replaces
// what would leave the app with recorders. A test sets the state first, calls show(), and then
// clicks by object name.
class NoticeBannerView : public testsupport::MonthAppFixture {
protected:
    NoticeBannerView() {
        // Closing the panel is written to the same list as the privacy pages, so a test can check
        // that the close comes first.
        actions.setClosePanel([this](const QString& reason) { steps.append("close:" + reason); });
        // Must be set before show() loads any QML, since the loaded banner looks bannerState up by
        // this name. The context doesn't take ownership.
        qml.engine().rootContext()->setContextProperty("bannerState", &banners);
        qml.view().resize(500, 60);
    }

    // Each call loads a new banner, which counts as a new appearance for the announcement. Null
    // means that the QML didn't load, so callers assert on the result.
    QQuickItem* show(const QByteArray& type, int width = 480) {
        QQuickItem* item = qml.load(type + " { banners: bannerState; x: 10; y: 10; width: " +
                                    QByteArray::number(width) + " }");
        if (item != nullptr) {
            // An ASSERT can't be used in a function that returns a value, so a view that doesn't
            // show is recorded and the test goes on.
            EXPECT_TRUE(qml.show());
        }
        return item;
    }
    void click(const char* name) {
        QQuickItem* item = qml.find(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isVisible()) << name;
        // A real mouse press and release at the item's centre, so something lying over the button
        // or a disabled button would make the test fail.
        QTest::mouseClick(&qml.view(), Qt::LeftButton, {},
                          item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
    }
    bool shows(const char* name) {
        QQuickItem* item = qml.find(QString::fromLatin1(name));
        return item != nullptr && item->isVisible();
    }

    // Order matters from here on: members are built from top to bottom and destroyed from bottom
    // to top. The actions need the opener, the banner state needs the actions, and the QML view
    // comes last so that it is gone before the state it is bound to.
    testsupport::NoExternalOpener opener;
    ExternalActions actions{opener, CalendarSource::system(1, QTimeZone("Asia/Seoul")), scheduler};
    QStringList steps;  // closes of the panel and privacy pages opened, in order
    NoticeBannerState banners{NoticeBannerState::Services{
        .writer = writer,
        .access = *access,
        .actions = actions,
        .announcer = announcer,
        .openCalendarApp = [this](const QDateTime& day,
                                  const QString& via) { app->openCalendarApp(day, via); },
        .openPrivacySettings =
            [this](PrivacyPane pane) {
                // Any pane other than calendars is recorded as automation.
                steps.append(pane == PrivacyPane::calendars ? QStringLiteral("calendars")
                                                            : QStringLiteral("automation"));
            },
    }};
    testsupport::QmlTestView qml;
};

TEST_F(NoticeBannerView, AnUnauthorizedMoveOffersTheCalendarPrivacyPage) {
    writer.setBanner(banner(WriteResult::Kind::unauthorized, Banner::Kind::move));
    ASSERT_NE(show("WriteFailureBanner"), nullptr);
    QQuickItem* text = qml.find(QStringLiteral("write-failure-text"));
    ASSERT_NE(text, nullptr);
    // Compared with the writer's message, not a literal, as this test is about the banner passing
    // it on.
    EXPECT_EQ(text->property("text").toString(), writer.banner()->message());
    EXPECT_TRUE(shows("write-failure-open-settings"));
    EXPECT_FALSE(shows("write-failure-open-calendar"));
    EXPECT_TRUE(shows("write-failure-close"));

    click("write-failure-open-settings");
    // The panel has to close before the page opens.
    EXPECT_EQ(steps, (QStringList{"close:openSettings", "calendars"}));
    // Without the panel's close, only the page opens.
    actions.setClosePanel({});
    steps.clear();
    click("write-failure-open-settings");
    EXPECT_EQ(steps, QStringList{"calendars"});
    // Opening the settings solves nothing yet, so the banner stays until it is closed.
    EXPECT_TRUE(writer.banner().has_value());
}

TEST_F(NoticeBannerView, TheCalendarProgramOpensAtTheBannersDayAndTheBannerStays) {
    const QDateTime day = seoulDay(3, 9);
    writer.setBanner(banner(WriteResult::Kind::failed, Banner::Kind::needsCalendarApp, day));
    ASSERT_NE(show("WriteFailureBanner"), nullptr);
    EXPECT_FALSE(shows("write-failure-open-settings"));
    ASSERT_TRUE(shows("write-failure-open-calendar"));
    click("write-failure-open-calendar");
    // Makes sure there is exactly one opening before its day and its origin are read.
    ASSERT_EQ(app->calendarAppOpens.size(), 1U);
    EXPECT_EQ(app->calendarAppOpens[0].first, day);
    EXPECT_EQ(app->calendarAppOpens[0].second, QStringLiteral("writeFailure"));
    EXPECT_TRUE(writer.banner().has_value());

    // Without a day there is nothing to open at.
    writer.setBanner(banner(WriteResult::Kind::failed, Banner::Kind::needsCalendarApp));
    EXPECT_FALSE(shows("write-failure-open-calendar"));

    // The cross clears the writer's banner itself, not just the view. The step list is still empty
    // afterwards: this path neither closed the panel through the actions nor opened a privacy
    // page.
    click("write-failure-close");
    EXPECT_FALSE(writer.banner().has_value());
    EXPECT_TRUE(steps.isEmpty());
}

TEST_F(NoticeBannerView, TheMessageIsSpokenOnceAtHighPriorityAsTheBannerAppears) {
    writer.setBanner(banner(WriteResult::Kind::readOnly, Banner::Kind::move));
    const QString message = writer.banner()->message();
    // With an empty message the comparisons below could pass without anything meaningful having
    // been spoken.
    ASSERT_FALSE(message.isEmpty());
    ASSERT_NE(show("WriteFailureBanner"), nullptr);
    // Replaces the banner while it is on screen. The view stays the same one, so the new title
    // must not be spoken, and the list still holds the first message alone.
    writer.setBanner(banner(WriteResult::Kind::readOnly, Banner::Kind::move, std::nullopt,
                            QStringLiteral("다른 일정")));
    const std::vector<testsupport::RecordingAnnouncer::Announcement> once{
        {message, AnnouncementPriority::high}};
    EXPECT_EQ(announcer.announcements, once);
    // Each appearance is announced again.
    ASSERT_NE(show("WriteFailureBanner"), nullptr);
    EXPECT_EQ(announcer.announcements.size(), 2U);
    // The second appearance speaks the banner of that moment, the one with the replaced title.
    EXPECT_EQ(announcer.announcements.back().text, writer.banner()->message());
}

// The view can be loaded while the writer has no banner. It must then show an empty text, offer no
// link and stay silent.
TEST_F(NoticeBannerView, WithoutABannerOnlyTheCloseButtonShowsAndNothingIsSpoken) {
    ASSERT_NE(show("WriteFailureBanner"), nullptr);
    EXPECT_EQ(qml.find(QStringLiteral("write-failure-text"))->property("text").toString(),
              QString());
    EXPECT_FALSE(shows("write-failure-open-settings"));
    EXPECT_FALSE(shows("write-failure-open-calendar"));
    EXPECT_TRUE(shows("write-failure-close"));
    EXPECT_TRUE(announcer.announcements.empty());
}

TEST_F(NoticeBannerView, ALongMessageIsCutOnOneLineAndTheLinksKeepTheirSize) {
    writer.setBanner(
        banner(WriteResult::Kind::unauthorized, Banner::Kind::move, std::nullopt,
               QStringLiteral("아주 긴 제목의 일정이 여기에 있고 계속 이어지는 회의")));
    // Narrower than the usual 480, so that the long title can't fit next to the link and the
    // cross.
    QQuickItem* item = show("WriteFailureBanner", 300);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->height(), 32);
    QQuickItem* text = qml.find(QStringLiteral("write-failure-text"));
    QQuickItem* link = qml.find(QStringLiteral("write-failure-open-settings"));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(text->property("truncated").toBool());
    EXPECT_EQ(text->property("lineCount").toInt(), 1);
    EXPECT_GT(link->width(), 16);
    // Both frames are mapped into the banner's coordinates, since each item's own rectangle starts
    // at its own origin and couldn't be compared with the other.
    const QRectF linkFrame = link->mapRectToItem(item, link->boundingRect());
    const QRectF textFrame = text->mapRectToItem(item, text->boundingRect());
    EXPECT_LE(textFrame.right(), linkFrame.left());
    // In a banner 300 wide the link has to end at 294 or before.
    EXPECT_LE(linkFrame.right(), item->width() - 6);
}

TEST_F(NoticeBannerView, TabReachesEveryButtonOfABannerAndSpaceOnTheCrossClosesIt) {
    writer.setBanner(banner(WriteResult::Kind::unauthorized, Banner::Kind::move));
    ASSERT_NE(show("WriteFailureBanner"), nullptr);
    QStringList reached;
    // Four presses are enough to pass every button of this banner; the names are collected because
    // the order isn't part of the rule.
    for (int press = 0; press < 4; ++press) {
        QTest::keyClick(&qml.view(), Qt::Key_Tab);
        QQuickItem* focus = qml.view().activeFocusItem();
        reached << (focus ? focus->objectName() : QString());
    }
    EXPECT_TRUE(reached.contains(QStringLiteral("write-failure-open-settings")))
        << qPrintable(reached.join(u' '));
    ASSERT_TRUE(reached.contains(QStringLiteral("write-failure-close")))
        << qPrintable(reached.join(u' '));
    // Ends because the assertion above has shown that Tab does arrive at the cross; without that
    // it could loop forever.
    while (qml.view().activeFocusItem() != qml.find(QStringLiteral("write-failure-close")))
        QTest::keyClick(&qml.view(), Qt::Key_Tab);
    QTest::keyClick(&qml.view(), Qt::Key_Space);
    EXPECT_FALSE(writer.banner().has_value());

    access->setAutomationNoticePending(true);
    ASSERT_NE(show("AutomationNoticeBanner"), nullptr);
    QQuickItem* close = qml.find(QStringLiteral("notice-close"));
    ASSERT_NE(close, nullptr);
    // Bounded, as nothing has yet shown that Tab reaches this banner's cross, and it stops as soon
    // as the cross has the focus so that Return goes there.
    for (int press = 0; press < 6 && qml.view().activeFocusItem() != close; ++press)
        QTest::keyClick(&qml.view(), Qt::Key_Tab);
    ASSERT_EQ(qml.view().activeFocusItem(), close) << "the cross is never reached";
    QTest::keyClick(&qml.view(), Qt::Key_Return);
    EXPECT_FALSE(access->automationNoticePending());
}

TEST_F(NoticeBannerView, TheAutomationNoticeStaysUntilClosedAndStaysClosed) {
    access->setAutomationNoticePending(true);
    ASSERT_NE(show("AutomationNoticeBanner"), nullptr);
    click("notice-open-settings");
    EXPECT_EQ(steps, (QStringList{"close:openSettings", "automation"}));
    // Visiting the settings doesn't count as having dealt with the notice; it goes when the cross
    // is clicked.
    EXPECT_TRUE(access->automationNoticePending());

    click("notice-close");
    EXPECT_FALSE(access->automationNoticePending());
    // A second state read from the same preferences shows that the closing was stored and not just
    // kept in memory.
    EXPECT_FALSE(AccessState(*preferences).automationNoticePending()) << "a later launch";
    // Unlike the write failure, this notice isn't spoken.
    EXPECT_TRUE(announcer.announcements.empty());
}

}  // namespace
}  // namespace velmoran
