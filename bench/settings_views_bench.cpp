// The settings window's calendars page over 200 calendars in ten accounts, a quarter of the
// titles shared between accounts and one in seven read-only:
// - the page's rules: the list's groups by account and the default-calendar pop-up's entries
//   (target: at most 0.1 ms, median);
// - the page in the settings window, software-rendered: one calendar switched off or on and
//   the frame that shows it, its check box, the list's note and the pop-up's entries
//   following (target: at most 16 ms, median).
#include <benchmark/benchmark.h>

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <memory>

#include "ShownView.h"
#include "TestAppState.h"
#include "calendar/AccessState.h"
#include "calendar/EventReader.h"
#include "calendar/ScheduleModel.h"
#include "foundation/SettingsModel.h"
#include "views/components/SymbolImageProvider.h"
#include "views/settings/SettingsCalendarRules.h"

namespace velmoran {
namespace {

std::vector<CalendarInfo> manyCalendars(int count) {
    std::vector<CalendarInfo> calendars;
    calendars.reserve(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index) {
        CalendarInfo info;
        info.id = QStringLiteral("calendar-%1").arg(index);
        // Every fourth title is also in the next account.
        const int title = index % 4 == 1 ? index - 1 : index;
        info.title = QStringLiteral("캘린더 %1").arg(title);
        info.sourceTitle = QStringLiteral("계정 %1").arg(index % 10);
        info.sourceID = info.sourceTitle;
        info.isReadOnly = index % 7 == 3;
        info.color = {(index % 10) / 10.0, 0.4, 0.6};
        calendars.push_back(info);
    }
    return calendars;
}

QSet<QString> someHidden(int count) {
    QSet<QString> hidden;
    for (int index = 0; index < count; index += 9) {
        hidden.insert(QStringLiteral("calendar-%1").arg(index));
    }
    return hidden;
}

void BM_CalendarGroupsAndPopupEntries(benchmark::State& state) {
    const std::vector<CalendarInfo> calendars = manyCalendars(static_cast<int>(state.range(0)));
    const QSet<QString> hidden = someHidden(static_cast<int>(state.range(0)));
    const CalendarDot dot = [](const QString&) { return QColor(90, 120, 200); };
    size_t entries = 0;
    for (auto _ : state) {
        const std::vector<CalendarGroups::Group> groups = CalendarGroups::make(calendars);
        const std::vector<DefaultCalendarPopupEntry> popup =
            defaultCalendarEntries(calendars, hidden, calendars.front(), dot);
        benchmark::DoNotOptimize(groups.data());
        benchmark::DoNotOptimize(popup.data());
        entries = popup.size();
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_CalendarGroupsAndPopupEntries)->Arg(200)->Unit(benchmark::kMicrosecond);

// The settings window's view on the calendars page, over a real application state whose
// schedule holds the calendars.
struct CalendarsPageScene {
    explicit CalendarsPageScene(int count) {
        state = services.make(
            AppClock{QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc()), false, {}});
        loadMarchCalendars(*state, manyCalendars(count));
        state->access().setAuthorization(CalendarAuthorization::fullAccess);
        state->settings().selectSection(SettingsSection::calendars, QStringLiteral("key"));
        installSymbolProvider(*view.engine());
        view.resize(680, 520);
        root = showInView(view,
                          "import QtQuick\nimport Velmoran.Views\nSettingsView { width: 680; "
                          "height: 520; appState: benchState }",
                          error, "benchState", state.get());
    }

    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state;
    QQuickView view;
    std::unique_ptr<QQuickItem> root;
    std::string error;
};

void BM_CalendarsPageSwitchFrame(benchmark::State& state) {
    CalendarsPageScene scene(static_cast<int>(state.range(0)));
    if (!scene.root) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    (void)scene.view.grabWindow();
    SettingsModel& settings = scene.state->settings();
    const QString calendar = QStringLiteral("calendar-%1").arg(state.range(1));
    bool visible = true;
    for (auto _ : state) {
        // A calendar near the top of the page, off and on by turns.
        visible = !visible;
        settings.setCalendarVisible(calendar, visible);
        benchmark::DoNotOptimize(scene.view.grabWindow());
    }
}
// state.range(1): the calendar switched: 0 is writable, so the pop-up's entries follow; 3 is
// read-only and not in the pop-up.
BENCHMARK(BM_CalendarsPageSwitchFrame)
    ->Args({200, 0})
    ->Args({200, 3})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmoran
