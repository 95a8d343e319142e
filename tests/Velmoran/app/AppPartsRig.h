// The models the application state owns and the parts made of models alone (the clipboard
// line, the quick adds, the schedule's reloads), real and wired as the state wires them but
// without the state, over a store that answers when told, fake time and preferences in a
// private folder: what a part's test builds the part over. The cards' dismissal, which the
// state would ask of its card flow, is a closure the test may replace; by default nothing stands
// in the way. The journal of every part is kept.
//
//     testsupport::AppPartsRig rig{AppClock{pinnedNow, false, {}}};
//     PanelPopovers popovers{rig.popoversContext([](const MonthKey&) {})};
//     PanelNavigation navigation{rig.navigationContext(popovers, dayListOpen, requests, ...)};
#pragma once

#include <QTimeZone>
#include <functional>
#include <memory>
#include <vector>

#include "FakeCalendarStore.h"
#include "FakeMonthApp.h"
#include "RecordingAnnouncer.h"
#include "ScopedConfigHome.h"
#include "app/ClipboardLine.h"
#include "app/DisplayState.h"
#include "app/PanelNavigation.h"
#include "app/PanelPopovers.h"
#include "app/QuickAddFlow.h"
#include "app/ScheduleReloads.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"
#include "foundation/HotKeyService.h"
#include "foundation/LoginItemService.h"
#include "foundation/Preferences.h"
#include "foundation/Scheduler.h"
#include "foundation/SettingsModel.h"
#include "haptics/HapticPerformer.h"
#include "input/ClipboardOffer.h"
#include "input/CoreDateFieldReader.h"
#include "input/InputParser.h"
#include "input/InputSession.h"
#include "input/SearchRunner.h"
#include "layout/DragHaptics.h"
#include "layout/MonthDragModel.h"
#include "layout/MonthEdgeTimer.h"
#include "writing/EventWriter.h"

namespace velmoran::testsupport {

struct AppPartsRig {
    using Dismissal = std::function<bool(DetailModel::CloseReason, std::function<void()>)>;

    explicit AppPartsRig(const AppClock& pinned) : clock(pinned) {}

    // Every part's journal, forwarded to `journal`.
    [[nodiscard]] Journal journalling() {
        return [this](const JournalLine& line) { journal.push_back(line); };
    }
    // The popovers' context over the rig, a pick showing its month through `showMonth`.
    [[nodiscard]] PanelPopovers::Context popoversContext(
        std::function<void(const MonthKey&)> showMonth) {
        return PanelPopovers::Context{
            .display = display,
            .schedule = schedule,
            .writer = writer,
            .monthDrag = monthDrag,
            .panelInput = panelInput,
            .quickAdd = quickAdd,
            .reloads = reloads,
            .dismissCards = dismissing(),
            .showMonth = std::move(showMonth),
            .journal = journalling(),
        };
    }
    // The navigation's context over the rig and `popovers`, with whether a day list is open and
    // the panel's and the windows' requests as the test installs them.
    [[nodiscard]] PanelNavigation::Context navigationContext(PanelPopovers& popovers,
                                                             std::function<bool()> dayListOpen,
                                                             const PanelRequests& panelRequests,
                                                             const WindowRequests& windowRequests) {
        return PanelNavigation::Context{
            .display = display,
            .schedule = schedule,
            .detail = detail,
            .writer = writer,
            .monthDrag = monthDrag,
            .panelInput = panelInput,
            .settings = settings,
            .preferences = preferences,
            .quickAdd = quickAdd,
            .reloads = reloads,
            .popovers = popovers,
            .scheduler = scheduler,
            .clock = clock,
            .announcer = announcer,
            .dismissCards = dismissing(),
            .dayListOpen = std::move(dayListOpen),
            .panelRequests = panelRequests,
            .windowRequests = windowRequests,
            .journal = journalling(),
        };
    }
    // The cards' dismissal as the parts call it: through `dismissCards` as it stands then.
    [[nodiscard]] Dismissal dismissing() {
        return [this](DetailModel::CloseReason reason, std::function<void()> then) {
            return dismissCards(reason, std::move(then));
        };
    }

    AppClock clock;
    std::vector<JournalLine> journal;
    Dismissal dismissCards = [](DetailModel::CloseReason, const std::function<void()>&) {
        return true;
    };

    ScopedConfigHome home;
    Preferences preferences{std::make_unique<platform::UserDefaults>(QStringLiteral("parts.t")),
                            QStringLiteral("parts.t")};
    FakeCalendarStore store;
    FakeScheduler scheduler;
    RecordingAnnouncer announcer;
    InertLoginItemService loginItem;
    SettingsModel settings{preferences, std::make_shared<InertHotKeyService>(), loginItem, nullptr};
    DisplayState display{clock.now(), CalendarSource::system(1, QTimeZone::utc()),
                         preferences.viewMode()};
    ScheduleModel schedule{store};
    AccessState access{preferences};
    DragHaptics haptics{std::make_shared<platform::RecordingHapticPerformer>(),
                        DragHaptics::clockOf(scheduler)};
    EventWriter writer{store, haptics, scheduler};
    DetailModel detail{store, scheduler, CoreDateFieldReader::asReader(), announcer};
    ContinuousMonthEdgeClock edgeClock{scheduler};
    RecordingDragCursor cursors;
    MonthDragModel monthDrag{edgeClock, cursors};
    InputSession panelInput{InputKeys::Surface::panel, sessionServices()};
    InputSession spotlightInput{InputKeys::Surface::spotlight, sessionServices()};
    ClipboardLine clipboardLine{std::make_unique<InertClipboardReader>(),
                                ClipboardLine::Context{.settings = settings,
                                                       .panelInput = panelInput,
                                                       .scheduler = scheduler,
                                                       .panelHidden = [] { return false; },
                                                       .showsFirstRunLine = [] { return false; },
                                                       .journal = journalling()}};
    QuickAddFlow quickAdd{QuickAddFlow::Context{
        .display = display,
        .schedule = schedule,
        .access = access,
        .settings = settings,
        .writer = writer,
        .monthDrag = monthDrag,
        .panelInput = panelInput,
        .clipboardLine = clipboardLine,
        .clock = clock,
        .dismissDayListAndDetail = dismissing(),
        .showsAccessCard = [this] { return reloads.accessCard().has_value(); },
        .environment = [this] { return environment(); },
        .journal = journalling(),
    }};
    ScheduleReloads reloads{ScheduleReloads::Context{.display = display,
                                                     .schedule = schedule,
                                                     .access = access,
                                                     .writer = writer,
                                                     .detail = detail,
                                                     .monthDrag = monthDrag,
                                                     .panelInput = panelInput,
                                                     .scheduler = scheduler}};

private:
    // The calendar, the clock, the loaded calendars and the settings a reading of the line is
    // made against, as the state reads them.
    [[nodiscard]] InputSession::Environment environment() const {
        InputSession::Environment e;
        e.now = clock.now();
        e.calendar = display.calendar();
        e.calendars = schedule.calendars();
        e.authorization = access.authorization();
        e.hiddenCalendarIDs = settings.hiddenCalendarIDs();
        e.defaultDurationMinutes = settings.defaultDurationMinutes();
        e.defaultFreeMinutes = settings.defaultFreeMinutes();
        return e;
    }

    [[nodiscard]] InputSession::Services sessionServices() {
        InputSession::Services s;
        s.parser = std::make_shared<CoreInputParser>();
        s.searchRunner = std::make_shared<CoreSearchRunner>();
        s.fetchEvents = [this](const DateInterval& interval) {
            return store.events(interval.start, interval.end);
        };
        s.model = [] { return nullptr; };
        s.summaryModel = [] { return nullptr; };
        s.previewDisabled = [] { return false; };
        s.environment = [this] { return environment(); };
        s.scheduler = &scheduler;
        s.announcer = &announcer;
        return s;
    }
};

}  // namespace velmoran::testsupport
