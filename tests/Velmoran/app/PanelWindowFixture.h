// The real panel window with its root view, offscreen, over a real application state on the
// fake store and fake time: the panel controller makes the window and its content as the app
// does, so keys reach the panel's own key handling first. The test binary imports the views'
// static plugin.
//
//     open({timed(...)});            // one calendar "집", the keyboard in the input
//     press(Qt::Key_Tab);
//     EXPECT_EQ(where(), "legend-button");
#pragma once

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <memory>
#include <vector>

#include "AwaitOnMainThread.h"
#include "PanelViewNames.h"
#include "QmlTestView.h"
#include "RunLoopUntil.h"
#include "TestAppState.h"
#include "app/AppWindows.h"
#include "app/PanelNavigation.h"
#include "app/PanelViewModels.h"
#include "calendar/ScheduleModel.h"
#include "foundation/Preferences.h"
#include "windows/PanelController.h"
#include "windows/VelmoranPanel.h"

namespace velmoran::testsupport {

class PanelWindowFixture : public ::testing::Test {
protected:
    // Tab's X11 key code; Shift+Tab arrives as Backtab on the same key.
    static constexpr quint32 tabScanCode = 23;

    PanelWindowFixture() {
        testsupport::namePanelStates(qml.engine(), *state, models);
        controller.makeContent = [this](VelmoranPanel& panel) {
            QQmlComponent component(&qml.engine());
            component.setData(
                "import Velmoran.Views\nMenuBarRootView { anchors.fill: parent; "
                "appState: testAppState; panel: panelState; month: monthState; "
                "week: weekState; banners: bannerState }",
                {});
            root.reset(qobject_cast<QQuickItem*>(component.create()));
            ASSERT_NE(root, nullptr) << component.errorString().toStdString();
            root->setParentItem(panel.contentItem());
        };
    }
    ~PanelWindowFixture() override { root.reset(); }

    static CalendarInfo calendar(const QString& id) {
        CalendarInfo info;
        info.id = id;
        info.title = id;
        info.sourceTitle = QStringLiteral("로컬");
        info.color = {0.2, 0.4, 0.8};
        return info;
    }

    // Opens the panel over the calendar "집" holding `events`, the keyboard in the input.
    void open(const std::vector<CalendarEvent>& events = {}) {
        // Not the first visit: the clipboard offer shows under the input, not the first-run line.
        services.preferences.defaults().setBoolean(PreferenceKey::firstRunLineDone, true);
        state->reloadSchedule(QStringLiteral("test"));
        const QFuture<void> finished = state->schedule().loadTask()->finished;
        const std::vector<CalendarInfo> calendars{calendar(QStringLiteral("집"))};
        while (services.store.pendingCalendars() > 0) services.store.answerCalendars(calendars);
        while (services.store.pendingEvents() > 0) services.store.answerEvents(events);
        awaitOnMainThread(finished);
        controller.openPanel();
        // The panel reloads as it opens.
        while (services.store.pendingCalendars() > 0) services.store.answerCalendars(calendars);
        while (services.store.pendingEvents() > 0) services.store.answerEvents(events);
        QCoreApplication::processEvents();
        models.month().refresh();
        models.panel().refresh();
        ASSERT_TRUE(runLoopUntil([&] { return where() == QStringLiteral("nl-input"); }, 10000))
            << where().toStdString();
    }

    // The named control that holds the keyboard: the nearest named item at or above Qt's
    // focus item; "month-grid" while the grid holds the keys from the field.
    QString where() {
        QQuickItem* item = controller.panel().activeFocusItem();
        while (item && item->objectName().isEmpty()) item = item->parentItem();
        const QString name = item ? item->objectName() : QStringLiteral("(none)");
        if (name == u"nl-input" && state->navigation().monthKeyFocus())
            return QStringLiteral("month-grid");
        return name;
    }

    // Tab, or Shift+Tab, pressed and released as X11 delivers them.
    void pressTab(bool backward) {
        press(backward ? Qt::Key_Backtab : Qt::Key_Tab, tabScanCode,
              backward ? Qt::ShiftModifier : Qt::NoModifier, QStringLiteral("\t"));
    }
    // A key with its X11 key code, pressed and released.
    void press(int key, quint32 scanCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               const QString& text = {}) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, modifiers, scanCode, 0, 0, text);
            QCoreApplication::sendEvent(&controller.panel(), &event);
        }
        // A stop of the input's row moves on the next turn.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QmlTestView qml;
    TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    PanelViewModels models{*state};
    PanelController controller{services.preferences, state->panelLink(), services.scheduler};
    std::unique_ptr<QQuickItem> root;
};

}  // namespace velmoran::testsupport
