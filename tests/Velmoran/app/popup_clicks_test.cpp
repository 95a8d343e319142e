// Presses and releases on the panel's pop-ups, in the panel's root view, offscreen, over a real
// application state on a fake store and fake time: a pop-up takes every press and release that
// lands on it, whether a control of its own takes the click or not, and nothing under it (the
// month's days, the card it hangs from) sees them.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "AwaitOnMainThread.h"
#include "FloatingPicker.h"
#include "PanelViewNames.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "TestEvents.h"
#include "app/AppWindows.h"
#include "app/DisplayState.h"
#include "app/PanelPopovers.h"
#include "app/PanelViewModels.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"
#include "windows/VelmoranPanel.h"

Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

CalendarInfo calendar(const QString& id) {
    return testsupport::makeCalendar(
        {.id = id, .title = id, .source = QStringLiteral("로컬"), .color = {0.2, 0.4, 0.8}});
}

class PopupClicks : public ::testing::Test {
protected:
    PopupClicks() { testsupport::namePanelStates(qml.engine(), *state, models); }

    // The panel over the calendar "home" and seven more of its account, its event "회의" open
    // in a card unless `withCard` is false.
    void showCard(bool withCard = true) {
        std::vector<CalendarInfo> calendars{calendar(QStringLiteral("home"))};
        for (int i = 1; i <= 7; ++i) calendars.push_back(calendar(QStringLiteral("c%1").arg(i)));
        const CalendarEvent event = testsupport::ownEvent(QStringLiteral("회의"));
        state->reloadSchedule(QStringLiteral("test"));
        const QFuture<void> finished = state->schedule().loadTask()->finished;
        while (services.store.pendingCalendars() > 0) services.store.answerCalendars(calendars);
        while (services.store.pendingEvents() > 0)
            services.store.answerEvents(std::vector<CalendarEvent>{event});
        testsupport::awaitOnMainThread(finished);
        qml.view().resize(640, 600);
        root = qml.load(
            "MenuBarRootView { width: 640; height: 600; appState: testAppState; panel: "
            "panelState; month: monthState; week: weekState; banners: bannerState }");
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(qml.show());
        settle();
        selectedBefore = state->display().selectedDate();
        if (!withCard) return;
        testsupport::openCard(*state, services.store, event);
        settle();
        selectedBefore = state->display().selectedDate();
    }

    void settle() {
        QCoreApplication::processEvents();
        models.month().refresh();
        models.panel().refresh();
        QCoreApplication::processEvents();
    }
    QQuickItem* shown(const char* name) {
        QQuickItem* item = nullptr;
        testsupport::spinUntil([&] {
            item = qml.find(QString::fromUtf8(name));
            return item && item->isVisible() && item->width() > 0;
        });
        return item;
    }
    // A press and a release at `at` in `item`, with `button`.
    void click(QQuickItem* item, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(&qml.view(), button, {}, item->mapToScene(at).toPoint());
        settle();
    }
    void clickMiddle(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        click(item, {item->width() / 2, item->height() / 2});
    }
    // Whether a day cell of the month lies under `at` in `item`.
    bool overADay(QQuickItem* item, QPointF at) {
        const QPointF scene = item->mapToScene(at);
        const std::function<bool(QQuickItem*)> under = [&](QQuickItem* node) {
            if (node->objectName().startsWith(u"day-") && node->inherits("QQuickRectangle") &&
                node->isVisible() && node->contains(node->mapFromScene(scene)))
                return true;
            const QList<QQuickItem*> children = node->childItems();
            return std::any_of(children.begin(), children.end(), under);
        };
        return under(root);
    }
    bool outsideCard(QQuickItem* item, QPointF at) {
        QQuickItem* card = qml.find(QStringLiteral("detail-card"));
        return card && !card->contains(card->mapFromItem(item, at));
    }
    // Nothing under the pop-up saw a click: the card stays open, asking nothing, and the
    // month's selected day is as it was.
    void expectNothingUnderSawIt(const char* what) {
        ASSERT_TRUE(state->detail().card().has_value()) << what << ": the card closed";
        EXPECT_FALSE(state->detail().card()->confirm.has_value()) << what << ": the card asks";
        EXPECT_EQ(state->display().selectedDate(), selectedBefore) << what << ": a day was picked";
    }

    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    PanelViewModels models{*state};
    // Last, so the view goes before the states it reads.
    testsupport::QmlTestView qml;
    QQuickItem* root = nullptr;
    std::optional<QDateTime> selectedBefore;
};

// The card's list of calendars reaches past the card, over the month's days: a pick there is
// the list's alone.
TEST_F(PopupClicks, APickInTheCardsCalendarListIsTheListsAlone) {
    showCard();
    clickMiddle(shown("detail-row-calendar"));
    QQuickItem* last = shown("calendar-entry-c7");
    ASSERT_NE(last, nullptr) << "the list opens";
    const QPointF middle(last->width() / 2, last->height() / 2);
    ASSERT_TRUE(outsideCard(last, middle)) << "the list's last row lies past the card";

    click(last, middle);
    expectNothingUnderSawIt("a pick");
    EXPECT_EQ(qml.find(QStringLiteral("detail-row-calendar"))->property("selectedID").toString(),
              u"c7");
    const QQuickItem* entry = qml.find(QStringLiteral("calendar-entry-c7"));
    EXPECT_TRUE(entry == nullptr || !entry->isVisible()) << "the list closed";
}

// A press and release on a part of a pop-up that no control of its own takes: its heading, its
// padding, with either button.
TEST_F(PopupClicks, APopUpsOwnSurfaceKeepsEveryClick) {
    showCard();
    clickMiddle(shown("detail-row-calendar"));
    QQuickItem* list = shown("detail-row-calendar-list");
    ASSERT_NE(list, nullptr);
    QQuickItem* last = shown("calendar-entry-c7");
    ASSERT_NE(last, nullptr);
    // The padding under the last row, past the card.
    const QPointF padding = list->mapFromItem(last, QPointF(last->width() / 2, last->height() + 3));
    ASSERT_TRUE(outsideCard(list, padding));
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        click(list, padding, button);
        expectNothingUnderSawIt(button == Qt::LeftButton ? "the list's padding, left"
                                                         : "the list's padding, right");
        EXPECT_TRUE(list->isVisible()) << "the list stays open";
    }
}

// The month picker and the legend lie over the month's days: a press and release on their
// surface, where no control of theirs is, picks no day and leaves them open.
TEST_F(PopupClicks, TheMonthsPopUpsKeepClicksFromTheDaysUnderThem) {
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<bool()> isOpen;
    };
    const std::vector<Case> cases{
        {"month-picker", [&] { state->popovers().toggleMonthPicker(false); },
         [&] { return state->popovers().picker().has_value(); }},
        {"legend-popover", [&] { state->popovers().toggleLegend(); },
         [&] { return state->popovers().legendOpen(); }},
    };
    showCard(false);
    for (const Case& popUp : cases) {
        SCOPED_TRACE(popUp.name);
        popUp.open();
        settle();
        QQuickItem* surface = shown(popUp.name);
        ASSERT_NE(surface, nullptr);
        // Its top or bottom padding, in the middle, whichever lies over a day.
        QPointF padding(surface->width() / 2, surface->height() - 3);
        if (!overADay(surface, padding)) padding.setY(3);
        ASSERT_TRUE(overADay(surface, padding)) << "no day lies under the pop-up's padding";
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            click(surface, padding, button);
            EXPECT_EQ(state->display().selectedDate(), selectedBefore) << "a day was picked";
            EXPECT_TRUE(popUp.isOpen()) << "it closed";
        }
        state->popovers().handleEscape();
        settle();
    }
}

}  // namespace
}  // namespace velmoran
