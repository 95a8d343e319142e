// The add preview's list of calendars taken by the pointer, in the panel and in the floating
// window, over a real application state on a real calendar folder: a click on a calendar picks
// it, and the line's save lands in that calendar's folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QQmlContext>
#include <QTest>

#include "AwaitOnMainThread.h"
#include "CalendarFolderFixture.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "calendar/AccessState.h"
#include "calendar/IcsCalendarStore.h"
#include "calendar/ScheduleModel.h"
#include "input/InputSession.h"
#include "views/components/AccessibilityEnvironment.h"

namespace velmoran {
namespace {

// Runs one scenario against two surfaces: type a line, open the calendar row of its preview, click
// the second calendar, submit, and look for the file on disk. The parameter decides both which QML
// is loaded and which input session is driven, and the two have to match. The fixture loads the
// schedule before any QML, so the list of calendars is known by the time the preview opens. View
// changes and the save are waited for by spinning the event loop.
enum class Surface { panel, floating };

class CalendarPick : public ::testing::TestWithParam<Surface> {
protected:
    // The store member already exists when this body runs, but the calendars are written here, so
    // the order counts: create the folders, build the state, grant access, reload, and wait for
    // the load to finish.
    CalendarPick() {
        calendars.source(QStringLiteral("personal"), QStringLiteral("개인"),
                         {QStringLiteral("me@example.com")});
        calendars.calendar(QStringLiteral("personal/home"), QStringLiteral("집"),
                           QStringLiteral("#FF8800"));
        calendars.calendar(QStringLiteral("personal/work"), QStringLiteral("회사"),
                           QStringLiteral("#3366CC"));
        state = services.make(AppClock{QDateTime(QDate(2026, 3, 5), QTime(9, 0), seoul), false, {}},
                              store, source);
        state->access().setAuthorization(CalendarAuthorization::fullAccess);
        state->reloadSchedule(QStringLiteral("test"));
        testsupport::awaitOnMainThread(state->schedule().loadTask()->finished);
        // The QML given to load() names testState, so the property must be set before show() is
        // called.
        qml.engine().rootContext()->setContextProperty("testState", state.get());
        qml.singleton<AccessibilityEnvironment>("AccessibilityEnvironment")
            ->setSystemReduceMotion(true);
    }

    InputSession& input() const {
        return GetParam() == Surface::panel ? state->panelInput() : state->spotlightInput();
    }

    // The panel's overlay needs its input, detail and recurrence states handed to it, while the
    // floating window takes the application state alone.
    void show() {
        qml.view().resize(704, 600);
        const QByteArray panel =
            "MenuBarPreviewOverlay { width: 420; panelHeight: 600; appState: testState\n"
            "input: MenuBarInputState { appState: testState }\n"
            "detail: DetailViewState { appState: testState }\n"
            "recurrence: RecurrenceViewState { appState: testState } }";
        const QByteArray floating =
            "SpotlightRootView { width: 704; height: 600; "
            "appState: testState }";
        ASSERT_NE(qml.load(GetParam() == Surface::panel ? panel : floating), nullptr);
        ASSERT_TRUE(qml.show());
    }

    // Searches again on every pass, since the item may not exist yet or may be replaced while the
    // view settles. It returns null if nothing visible turns up, which callers must check.
    QQuickItem* shown(const QString& name) {
        QQuickItem* item = nullptr;
        testsupport::spinUntil([&] {
            item = qml.find(name);
            return item && item->isVisible() && item->width() > 0;
        });
        return item && item->isVisible() ? item : nullptr;
    }

    // A press and a release at the middle of `item`, once the card has opened around it.
    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        const QPointF at(item->width() / 2, item->height() / 2);
        // The card clips its content while it grows. A click at a point still outside the mask
        // would miss the item, so this waits until the mask covers it.
        QQuickItem* mask = qml.find(QStringLiteral("animated-height-mask"));
        if (mask) {
            testsupport::spinUntil(
                [&] { return mask->contains(mask->mapFromScene(item->mapToScene(at))); });
        }
        // The scene position is worked out again after the wait, because the item may have moved
        // as the card opened.
        QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    }

    // Reads the folder itself rather than the model, so a hit means the event was really written
    // there.
    QStringList savedFiles(const QString& calendar) const {
        return QDir(calendars.path(calendar)).entryList({QStringLiteral("*.ics")}, QDir::Files);
    }

    // The initialisers below depend on declaration order: source uses seoul, and store uses source
    // and the root of calendars.
    const QTimeZone seoul{"Asia/Seoul"};
    testsupport::CalendarFolderFixture calendars;
    const CalendarSource source = CalendarSource::system(1, seoul);
    IcsCalendarStore store{source, IcsCalendarStore::Options{calendars.root(), std::nullopt}};
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state;
    testsupport::QmlTestView qml;
};

TEST_P(CalendarPick, AClickedCalendarIsTakenAndTheSaveLandsInIt) {
    show();
    input().replaceText(QStringLiteral("내일 오전 11시 점검"));
    click(shown(QStringLiteral("input-preview-row-calendar-value")));
    ASSERT_NE(shown(QStringLiteral("input-calendar-choices")), nullptr) << "the list opens";
    // The choice starts at index 0, so picking the other calendar proves that the click had an
    // effect.
    ASSERT_EQ(input().rowEditor().calendarChoice(), 0) << "on the first calendar, 집";

    click(shown(QStringLiteral("calendar-choice-personal/work")));
    testsupport::spinUntil([&] { return !input().rowEditor().editing().has_value(); });
    ASSERT_FALSE(input().rowEditor().editing().has_value()) << "the click closes the list";
    QQuickItem* value = shown(QStringLiteral("input-preview-row-calendar-value"));
    ASSERT_NE(value, nullptr);
    QQuickItem* text = findItemNamed(value, QStringLiteral("input-row-value"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), u"회사");

    // What Return in the field and the save button do.
    static_cast<void>(input().submit());
    // The file is written some time after submit() returns, so the test waits for it with a longer
    // limit.
    testsupport::spinUntil([&] { return !savedFiles(QStringLiteral("personal/work")).isEmpty(); },
                           10000);
    EXPECT_EQ(savedFiles(QStringLiteral("personal/work")).size(), 1);
    EXPECT_TRUE(savedFiles(QStringLiteral("personal/home")).isEmpty());
}

// The last argument names the runs; without it they would be told apart by index alone. Test names
// here may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothInputs, CalendarPick,
                         ::testing::Values(Surface::panel, Surface::floating),
                         [](const auto& param) {
                             return param.param == Surface::panel ? "Panel" : "FloatingWindow";
                         });

}  // namespace
}  // namespace velmoran
