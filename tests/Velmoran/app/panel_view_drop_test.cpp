// A closed panel keeps its view for a while and then gives it back: over the real panel window
// with its root view, offscreen, a reopen within the while finds the same view, and one after it
// (the views' memory given back as the app does) a view made anew that shows what the kept one
// showed, in the month and in the week.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>
#include <QStringList>

#include "PanelWindowFixture.h"
#include "app/AppDelegate.h"
#include "app/PanelNavigation.h"
#include "foundation/PreferenceEnums.h"

Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

using namespace std::chrono_literals;

class PanelViewDropTest : public testsupport::PanelWindowFixture {
protected:
    PanelViewDropTest() {
        controller.dropContent = [this](VelmoranPanel&) {
            ++drops;
            root.reset();
            // As the app gives it back: the font engines go too, and the view made anew draws
            // without them.
            forgetDroppedView(&qml.engine());
        };
    }

    static CalendarEvent timedAt(const char* id, int day, int hour) {
        CalendarEvent event = testsupport::ownEvent(QString::fromUtf8(id));
        event.id = QString::fromUtf8(id);
        event.itemID = event.id;
        event.calendarID = QStringLiteral("집");
        event.start = QDateTime(QDate(2026, 3, day), QTime(hour, 0), QTimeZone::utc());
        event.end = event.start.addSecs(30 * 60);
        return event;
    }

    void close() {
        controller.closePanel(QStringLiteral("statusItem"));
        ASSERT_FALSE(controller.isVisible());
    }

    // Opens the closed panel again as the tray's click does, answering the reload it starts.
    void reopen() {
        controller.openPanel();
        QCoreApplication::processEvents();
        const std::vector<CalendarInfo> calendars{calendar(QStringLiteral("집"))};
        while (services.store.pendingCalendars() > 0) services.store.answerCalendars(calendars);
        while (services.store.pendingEvents() > 0) services.store.answerEvents(events);
        QCoreApplication::processEvents();
        models.month().refresh();
        models.panel().refresh();
        ASSERT_TRUE(testsupport::runLoopUntil([&] { return where() == u"nl-input"; }, 10000))
            << where().toStdString();
    }

    // What the panel shows: every named item on screen, in the tree's order, with its text.
    QStringList shown() {
        QStringList lines;
        collect(controller.panel().contentItem(), lines);
        return lines;
    }
    static void collect(QQuickItem* item, QStringList& lines) {
        if (item == nullptr || !item->isVisible()) return;
        if (!item->objectName().isEmpty()) {
            const QVariant text = item->property("text");
            lines << item->objectName() + (text.isValid() ? u'=' + text.toString() : QString());
        }
        for (QQuickItem* child : item->childItems()) collect(child, lines);
    }

    std::vector<CalendarEvent> events{timedAt("a", 2, 9), timedAt("b", 2, 13),
                                      timedAt("c", 17, 11)};
    int drops = 0;
};

TEST_F(PanelViewDropTest, AReopenAfterTheDropShowsWhatTheKeptViewShowed) {
    struct Case {
        const char* what;
        DisplayMode mode;
        const char* showsItem;
    };
    const Case cases[] = {
        {"month", DisplayMode::month, "day-2026-03-17"},
        {"week", DisplayMode::week, "week-view"},
    };
    open(events);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state->navigation().setViewMode(c.mode);
        close();
        // Closed for less than the while: the same view comes back.
        services.scheduler.advance(PanelController::viewKeptWhileClosed - 1ms);
        ASSERT_TRUE(controller.hasView());
        const QPointer<QQuickItem> kept(root.get());
        reopen();
        EXPECT_EQ(root.get(), kept.data()) << "a quick reopen made the view anew";
        const QStringList before = shown();
        ASSERT_TRUE(before.join(u'\n').contains(QString::fromUtf8(c.showsItem)))
            << before.join(u'\n').toStdString();

        close();
        const int dropsBefore = drops;
        services.scheduler.advance(PanelController::viewKeptWhileClosed);
        EXPECT_EQ(drops, dropsBefore + 1);
        EXPECT_FALSE(controller.hasView());
        EXPECT_TRUE(kept.isNull()) << "the dropped view still exists";
        reopen();
        ASSERT_TRUE(controller.hasView());
        EXPECT_EQ(shown(), before);
    }
}

// A view made anew after the drop is made for the month the open shows, today's, not first for
// the one the user browsed to and then filled again.
TEST_F(PanelViewDropTest, AViewMadeAfterTheDropIsMadeForTodaysMonth) {
    open(events);
    const MonthKey today = state->display().visibleMonthKey();
    state->navigation().handleNavigationKey(NavigationTarget::shift(2), QStringLiteral("key"),
                                            false, true);
    ASSERT_NE(state->display().visibleMonthKey(), today);
    close();
    services.scheduler.advance(PanelController::viewKeptWhileClosed);
    ASSERT_FALSE(controller.hasView());
    std::optional<MonthKey> madeFor;
    const auto make = controller.makeContent;
    controller.makeContent = [&](VelmoranPanel& panel) {
        madeFor = state->display().visibleMonthKey();
        make(panel);
    };
    reopen();
    ASSERT_TRUE(madeFor.has_value()) << "no view was made";
    EXPECT_EQ(*madeFor, today);
    EXPECT_EQ(state->display().visibleMonthKey(), today);
}

// The drop waits for a close: an open panel, or one opened again within the while, keeps its
// view however long it stays open.
TEST_F(PanelViewDropTest, AnOpenWithinTheWhileCancelsTheDrop) {
    open(events);
    close();
    services.scheduler.advance(PanelController::viewKeptWhileClosed / 2);
    reopen();
    services.scheduler.advance(PanelController::viewKeptWhileClosed * 3);
    EXPECT_TRUE(controller.isVisible());
    EXPECT_TRUE(controller.hasView());
    EXPECT_EQ(drops, 0);
}

}  // namespace
}  // namespace velmoran
