/*
 * Builds the parts that work around the application state and connects them to it and to each
 * other. A builder asks the state for some parts at once, so those must be available before it
 * runs; parts reached through a callback are looked up only when the callback runs, which lets two
 * parts use each other. The direct needs give an order: input sessions, clipboard line, quick-add
 * flow, popovers, navigation, month link, and then the week link's context. Callbacks that hold a
 * QPointer turn into a no-op or a neutral answer such as false once the state is destroyed.
 */
#include "app/AppStateWiring.h"

#include "app/AppState.h"
#include "app/DetailViewLink.h"
#include "app/InputViewLink.h"
#include "app/LineSaving.h"
#include "app/QuickFormViewLink.h"
#include "app/SettingsViewLink.h"
#include "app/WeekLink.h"
#include "calendar/CalendarStore.h"
#include "calendar/ScheduleModel.h"
#include "foundation/SettingsModel.h"
#include "input/InputParser.h"
#include "input/InputSession.h"
#include "input/SearchRunner.h"
#include "layout/MonthKeyNav.h"

namespace velmoran {

namespace {

// What every reading of a line is made against, read afresh.
InputSession::Environment inputEnvironment(AppState& app) {
    // A single context() call supplies both the time and the calendar, so the two belong to the
    // same moment. Calling it once per field could pair a time with a calendar read later.
    const CurrentEventTicker::Context now = app.context();
    InputSession::Environment e;
    e.now = now.now;
    e.calendar = now.calendar;
    e.calendars = app.schedule().calendars();
    e.authorization = app.access().authorization();
    SettingsModel& settings = app.settings();
    e.hiddenCalendarIDs = settings.hiddenCalendarIDs();
    e.defaultDurationMinutes = settings.defaultDurationMinutes();
    e.defaultFreeMinutes = settings.defaultFreeMinutes();
    return e;
}

// Closes the day list and the detail card while the state exists.
std::function<bool(DetailModel::CloseReason, std::function<void()>)> dismissingCards(
    AppState& app) {
    // Passes on the answer of the card flow. Once the state is gone the answer is false and the
    // continuation is dropped without being run. The cards are looked up at the call, so builders
    // can use this before the card flow exists.
    return [self = QPointer<AppState>(&app)](DetailModel::CloseReason reason,
                                             std::function<void()> then) {
        return self && self->cards().dismissDayListAndDetail(reason, std::move(then));
    };
}

// Opens the calendar privacy settings while the state exists.
std::function<void()> openingPrivacySettings(AppState& app) {
    // Gives nothing back to its caller. The settings view link needs an answer from the same
    // action and therefore has a callback of its own in makeSettingsViewLink.
    return [self = QPointer<AppState>(&app)] {
        if (self) self->openCalendarPrivacySettings();
    };
}

// Shows a day in the calendar program while the state exists.
std::function<void(const QDateTime&, const QString&)> openingCalendarAppOnDay(AppState& app) {
    return [self = QPointer<AppState>(&app)](const QDateTime& day, const QString& source) {
        if (self) self->openCalendarAppOnDay(day, source);
    };
}

}  // namespace

// Unlike AppState::journal() without arguments, this never returns an empty function, so a
// receiver may call it without a test but cannot tell from it whether a journal is set. Each line
// goes through the state's own journal(line) at the time it is written.
Journal forwardingJournal(const AppState& app) {
    return [self = QPointer<const AppState>(&app)](const JournalLine& line) {
        if (self) self->journal(line);
    };
}

// The position in the result carries the meaning: index 0 is the panel's session and index 1 the
// floating input's. The callbacks given to the sessions refer to the state, its store and its
// settings without a QPointer, so the sessions must not use them after the state is destroyed.
std::array<std::unique_ptr<InputSession>, 2> makeInputSessions(AppState& app,
                                                               const AppServices& services) {
    // Both sessions share this parser and the runner below. Shared ownership keeps them alive
    // after this function returns, until the last holder lets go.
    const auto parser = std::make_shared<CoreInputParser>();
    const auto runner = std::make_shared<CoreSearchRunner>();
    // Capturing everything by reference is fine for this helper because it runs only inside this
    // function. The callbacks it creates outlive it, so they must capture what belongs to the
    // state and never the locals here.
    const auto make = [&](InputKeys::Surface surface) {
        InputSession::Services s;
        s.parser = parser;
        s.searchRunner = runner;
        s.fetchEvents = [&store = app.store()](const DateInterval& interval) {
            return store.events(interval.start, interval.end);
        };
        // Assigned without a move because this helper runs twice on the same services; moving
        // would leave nothing for the second session.
        s.model = services.segmentModel;
        s.summaryModel = services.summaryModel;
        // The setting says enabled and the session asks for disabled, hence the negation. It is
        // read at each call, so a changed setting counts without building the session again.
        s.previewDisabled = [settings = &app.settings()] { return !settings->previewEnabled(); };
        // Calls inputEnvironment each time the session asks, so calendars, authorization and
        // durations are the current ones and not those from when the session was built.
        s.environment = [&app] { return inputEnvironment(app); };
        s.scheduler = &app.viewScheduler();
        s.announcer = &app.announcer();
        return std::make_unique<InputSession>(surface, std::move(s));
    };
    return {make(InputKeys::Surface::panel), make(InputKeys::Surface::spotlight)};
}

// Takes over the reader. The panel input is asked for here, so the input sessions have to be in
// place first.
std::unique_ptr<ClipboardLine> makeClipboardLine(AppState& app,
                                                 std::unique_ptr<ClipboardReading> reader) {
    const QPointer<AppState> self(&app);
    return std::make_unique<ClipboardLine>(
        std::move(reader),
        ClipboardLine::Context{
            .settings = app.settings(),
            .panelInput = app.panelInput(),
            .scheduler = app.viewScheduler(),
            .panelHidden =
                [self] {
                    // True only if a visibility callback is installed and reports false. With no
                    // callback, isPanelVisible() alone would also return false, and the negation
                    // would report a hidden panel that nobody has asked about; the middle test
                    // turns that case into false.
                    return self && self->panelRequests().isPanelVisible && !self->isPanelVisible();
                },
            .showsFirstRunLine = [self] { return self && self->showsFirstRunLine(); },
            .journal = forwardingJournal(app),
        });
}

// Needs the clipboard line already in place, but reaches the schedule reloads only inside
// showsAccessCard, so those may be built later. After the state is gone, that check answers false
// and the environment is a default-constructed one.
std::unique_ptr<QuickAddFlow> makeQuickAddFlow(AppState& app) {
    const QPointer<AppState> self(&app);
    return std::make_unique<QuickAddFlow>(QuickAddFlow::Context{
        .display = app.display(),
        .schedule = app.schedule(),
        .access = app.access(),
        .settings = app.settings(),
        .writer = app.writer(),
        .monthDrag = app.monthDrag(),
        .panelInput = app.panelInput(),
        .clipboardLine = app.clipboardLine(),
        .clock = app.clock(),
        .dismissDayListAndDetail = dismissingCards(app),
        .showsAccessCard = [self] { return self && self->reloads().accessCard().has_value(); },
        .environment =
            [self] { return self ? inputEnvironment(*self) : InputSession::Environment(); },
        .journal = forwardingJournal(app),
    });
}

// Has no callbacks, so everything it uses is asked for here. Neither the quick-add flow nor the
// popovers are among its needs, which is why both of those can depend on it.
std::unique_ptr<ScheduleReloads> makeScheduleReloads(AppState& app) {
    return std::make_unique<ScheduleReloads>(ScheduleReloads::Context{
        .display = app.display(),
        .schedule = app.schedule(),
        .access = app.access(),
        .writer = app.writer(),
        .detail = app.detail(),
        .monthDrag = app.monthDrag(),
        .panelInput = app.panelInput(),
        .scheduler = app.viewScheduler(),
    });
}

// Needs the quick-add flow and the reloads first. Cards and navigation are reached through
// callbacks because they are built later or depend on the popovers themselves.
std::unique_ptr<PanelPopovers> makePanelPopovers(AppState& app) {
    const QPointer<AppState> self(&app);
    return std::make_unique<PanelPopovers>(PanelPopovers::Context{
        .display = app.display(),
        .schedule = app.schedule(),
        .writer = app.writer(),
        .monthDrag = app.monthDrag(),
        .panelInput = app.panelInput(),
        .quickAdd = app.quickAdd(),
        .reloads = app.reloads(),
        .dismissCards = dismissingCards(app),
        .showMonth =
            [self](const MonthKey& month) {
                // The navigation takes the popovers directly in makePanelNavigation, so asking for
                // it here instead of in the context above keeps the two from needing each other at
                // construction.
                if (!self) return;
                self->navigation().handleNavigationKey(NavigationTarget::month(month),
                                                       QStringLiteral("picker"), false, false);
            },
        .journal = forwardingJournal(app),
    });
}

// Comes after the popovers, the quick-add flow and the reloads, which it takes directly. The cards
// are reached only through dismissCards and dayListOpen, so they need not exist yet; dayListOpen
// reads the day list at each call and is false once the state is gone.
std::unique_ptr<PanelNavigation> makePanelNavigation(AppState& app) {
    const QPointer<AppState> self(&app);
    return std::make_unique<PanelNavigation>(PanelNavigation::Context{
        .display = app.display(),
        .schedule = app.schedule(),
        .detail = app.detail(),
        .writer = app.writer(),
        .monthDrag = app.monthDrag(),
        .panelInput = app.panelInput(),
        .settings = app.settings(),
        .preferences = app.preferences(),
        .quickAdd = app.quickAdd(),
        .reloads = app.reloads(),
        .popovers = app.popovers(),
        .scheduler = app.viewScheduler(),
        .clock = app.clock(),
        .announcer = app.announcer(),
        .dismissCards = dismissingCards(app),
        .dayListOpen = [self] { return self && self->cards().dayList().has_value(); },
        .panelRequests = app.panelRequests(),
        .windowRequests = app.windowRequests(),
        .journal = forwardingJournal(app),
    });
}

std::unique_ptr<MonthGridMove> makeMonthGridMove(AppState& app) {
    return std::make_unique<MonthGridMove>(
        MonthGridMove::Context{.schedule = app.schedule(), .writer = app.writer()});
}

// The escape callbacks look up the clipboard line, the popovers and the navigation when they run,
// and each answers false once the state is gone. The quick-add flow and both input sessions are
// taken directly and must be there first.
std::unique_ptr<CardFlow> makeCardFlow(AppState& app) {
    const QPointer<AppState> self(&app);
    return std::make_unique<CardFlow>(CardFlow::Context{
        .detail = app.detail(),
        .display = app.display(),
        .schedule = app.schedule(),
        .settings = app.settings(),
        .writer = app.writer(),
        .monthDrag = app.monthDrag(),
        .panelInput = app.panelInput(),
        .spotlightInput = app.spotlightInput(),
        .quickAdd = app.quickAdd(),
        .store = app.store(),
        .notificationCenter = app.notificationCenter(),
        .clock = app.clock(),
        .uses24Hour = [self] { return self && self->uses24Hour(); },
        .escapeClipboardLine = [self] { return self && self->clipboardLine().handleEscape(); },
        .escapePopover = [self] { return self && self->popovers().handleEscape(); },
        .escapeMonthKeys = [self] { return self && self->navigation().handleEscape(); },
        .reloadSchedule =
            [self](const QString& why) {
                if (self) self->reloadSchedule(why);
            },
        .panelRequests = app.panelRequests(),
        .windowRequests = app.windowRequests(),
        .openCalendarApp =
            [self](const QDateTime& date, const QString& via) {
                if (self) self->openCalendarApp(date, via);
            },
        .journal = forwardingJournal(app),
    });
}

// Needs the cards and the popovers first. The month link is not in the context: it is fetched when
// a key arrives, so it can be built after this.
std::unique_ptr<PanelKeys> makePanelKeys(AppState& app) {
    const QPointer<AppState> self(&app);
    return std::make_unique<PanelKeys>(PanelKeys::Context{
        .detail = app.detail(),
        .cards = app.cards(),
        .popovers = app.popovers(),
        .panelInput = app.panelInput(),
        .settings = app.settings(),
        .schedule = app.schedule(),
        .handleMonthKey =
            [self](const MonthKeyPress& press, bool focusNeutral) {
                if (!self) return false;
                MonthLink& month = self->monthLink();
                // A new MonthKeyNav is made for each key press and lives only for this call, so
                // its sources are asked for at that press and no state can be kept in it between
                // presses.
                return MonthKeyNav(month.sources(), month).handleMonthKey(press, focusNeutral);
            },
    });
}

// Takes only the store and the access state directly. Inputs, reloads and the panel are reached
// through callbacks, so this can be built without regard to the parts behind them.
std::unique_ptr<CalendarAccessFlow> makeCalendarAccessFlow(AppState& app) {
    const QPointer<AppState> self(&app);
    return std::make_unique<CalendarAccessFlow>(CalendarAccessFlow::Context{
        .store = app.store(),
        .access = app.access(),
        .reanalyzeInputs =
            [self] {
                // One guard covers both calls. Both sessions are read again because their
                // environment includes the calendar authorization, which affects the floating
                // input as much as the panel.
                if (!self) return;
                self->panelInput().reanalyze();
                self->spotlightInput().reanalyze();
            },
        .reloadSchedule =
            [self](const QString& why) {
                if (self) self->reloadSchedule(why);
            },
        .setAwaitingPermission =
            [self](bool awaiting) {
                if (self) self->setAwaitingPermission(awaiting);
            },
        .panelHidden =
            [self] {
                // Tests the installed callback first, as the clipboard line's panelHidden does:
                // without panel requests the answer is false, not hidden.
                return self && self->panelRequests().isPanelVisible && !self->isPanelVisible();
            },
        .showPanel =
            [self] {
                if (self) self->requestShowPanel();
            },
    });
}

// The parts that a visit opens, checks or closes are all reached through callbacks, so the
// navigation, cards, popovers, clipboard line, quick-add flow and access flow may be built after
// this. The two input sessions are taken directly.
std::unique_ptr<PanelVisits> makePanelVisits(AppState& app) {
    const QPointer<AppState> self(&app);
    return std::make_unique<PanelVisits>(PanelVisits::Context{
        .display = app.display(),
        .clock = app.clock(),
        .access = app.access(),
        .preferences = app.preferences(),
        .actions = app.actions(),
        .writer = app.writer(),
        .panelInput = app.panelInput(),
        .spotlightInput = app.spotlightInput(),
        .leaveMonthKeyFocus =
            [self] {
                if (self) self->navigation().setMonthKeyFocus(false);
            },
        .checkClipboardLine =
            [self] {
                if (self) self->clipboardLine().check();
            },
        .closeClipboardLine =
            [self] {
                if (self) self->clipboardLine().panelClosed();
            },
        .closeCards =
            [self] {
                if (self) self->cards().panelClosed();
            },
        .closePopovers =
            [self] {
                if (self) self->popovers().panelClosed();
            },
        .closeMonthQuickAdd =
            [self] {
                if (self) self->quickAdd().closeMonthQuickAdd();
            },
        .checkCalendarAccess =
            [self](bool reopenPanel, const QString& reloadReason) {
                if (self) self->checkCalendarAccess(reopenPanel, reloadReason);
            },
        .accessPanelClosed =
            [self](const QString& reason) {
                // The close reason is handed on unchanged, because the access flow receives
                // nothing else about why the panel closed.
                if (self) self->calendarAccess().panelClosed(reason);
            },
        .journal = forwardingJournal(app),
    });
}

// uses24Hour is asked at each call, so a change of clock style reaches lines saved later; it is
// false once the state is gone.
std::unique_ptr<LineSaving> makeLineSaving(AppState& app) {
    const QPointer<AppState> self(&app);
    return std::make_unique<LineSaving>(LineSaving::Context{
        .schedule = app.schedule(),
        .access = app.access(),
        .writer = app.writer(),
        .display = app.display(),
        .settings = app.settings(),
        .clock = app.clock(),
        .uses24Hour = [self] { return self && self->uses24Hour(); },
        .journal = forwardingJournal(app),
    });
}

// Needs the visits, cards, navigation and keys in place, since all four are taken directly.
std::unique_ptr<PanelLink> makePanelLink(AppState& app) {
    const QPointer<AppState> self(&app);
    return std::make_unique<PanelLink>(PanelLink::Context{
        .visits = app.visits(),
        .cards = app.cards(),
        .navigation = app.navigation(),
        .keys = app.keys(),
        .currentEvent = app.currentEvent(),
        .display = app.display(),
        .installPanelRequests =
            [self](PanelRequests requests) {
                // The requests are moved into the state. Until this has run, requestShowPanel does
                // nothing and isPanelVisible answers false, because both test for an installed
                // callback.
                if (self) self->installPanelRequests(std::move(requests));
            },
    });
}

// Takes the navigation, popovers, grid move, cards and reloads directly, so it follows all of
// them. The panel keys and the week link's context both use the finished link.
std::unique_ptr<MonthLink> makeMonthLink(AppState& app) {
    const QPointer<AppState> self(&app);
    return std::make_unique<MonthLink>(MonthLink::Context{
        .display = app.display(),
        .schedule = app.schedule(),
        .access = app.access(),
        .writer = app.writer(),
        .detail = app.detail(),
        .monthDrag = app.monthDrag(),
        .panelInput = app.panelInput(),
        .settings = app.settings(),
        .quickAdd = app.quickAdd(),
        .navigation = app.navigation(),
        .popovers = app.popovers(),
        .gridMove = app.gridMove(),
        .cards = app.cards(),
        .reloads = app.reloads(),
        .announcer = app.announcer(),
        .openCalendarApp =
            [self](const QDateTime& date, const QString& via) {
                if (self) self->openCalendarApp(date, via);
            },
        .openCalendarPrivacySettings = openingPrivacySettings(app),
        .journal = forwardingJournal(app),
    });
}

// Needs no QPointer of its own, as the callback and the journal come from helpers that already
// guard against a destroyed state.
std::unique_ptr<PanelViewLink> makePanelViewLink(AppState& app) {
    return std::make_unique<PanelViewLink>(PanelViewLink::Context{
        .display = app.display(),
        .schedule = app.schedule(),
        .access = app.access(),
        .writer = app.writer(),
        .detail = app.detail(),
        .monthDrag = app.monthDrag(),
        .panelInput = app.panelInput(),
        .settings = app.settings(),
        .navigation = app.navigation(),
        .popovers = app.popovers(),
        .reloads = app.reloads(),
        .quickAdd = app.quickAdd(),
        .cards = app.cards(),
        .visits = app.visits(),
        .clockStyle = app.clockStyle(),
        .panelRequests = app.panelRequests(),
        .openCalendarAppOnDay = openingCalendarAppOnDay(app),
        .journal = forwardingJournal(app),
    });
}

// The journal is handed over as a function that fetches it, so each request sees whether one is
// set at that moment. The fetched journal can be empty, with no journal set or the state gone, and
// has to be tested before use.
std::unique_ptr<WindowLink> makeWindowLink(AppState& app) {
    const QPointer<AppState> self(&app);
    return std::make_unique<WindowLink>(WindowLink::Context{
        .settings = app.settings(),
        .actions = app.actions(),
        .access = app.access(),
        .reminders = app.reminders(),
        .spotlightInput = app.spotlightInput(),
        .navigation = app.navigation(),
        .visits = app.visits(),
        .calendarAccess = app.calendarAccess(),
        .cards = app.cards(),
        .keys = app.keys(),
        .journal = [self] { return self ? self->journal() : Journal(); },
        .isPanelVisible = [self] { return self && self->isPanelVisible(); },
        .requestShowPanel =
            [self] {
                if (self) self->requestShowPanel();
            },
        .openCalendarPrivacySettings = openingPrivacySettings(app),
    });
}

// Serves both input surfaces, so the two sessions are taken side by side, along with the clipboard
// line, cards, navigation and visits, which must be in place.
std::unique_ptr<InputViewLink> makeInputViewLink(AppState& app) {
    const QPointer<AppState> self(&app);
    return std::make_unique<InputViewLink>(InputViewLink::Context{
        .settings = app.settings(),
        .schedule = app.schedule(),
        .detail = app.detail(),
        .announcer = app.announcer(),
        .viewScheduler = app.viewScheduler(),
        .panelInput = app.panelInput(),
        .spotlightInput = app.spotlightInput(),
        .clipboardLine = app.clipboardLine(),
        .cards = app.cards(),
        .navigation = app.navigation(),
        .visits = app.visits(),
        .clockStyle = app.clockStyle(),
        .shortcutShownForTesting = app.shortcutShownForTesting,
        .openCalendarAppOnDay = openingCalendarAppOnDay(app),
        .openCalendarPrivacySettings = openingPrivacySettings(app),
        .closeSpotlight =
            [self](const QString& reason) {
                if (self) self->closeSpotlight(reason);
            },
    });
}

// Everything is taken directly, without callbacks, so the cards in particular have to be built
// before this.
std::unique_ptr<DetailViewLink> makeDetailViewLink(AppState& app) {
    return std::make_unique<DetailViewLink>(DetailViewLink::Context{
        .detail = app.detail(),
        .schedule = app.schedule(),
        .reminders = app.reminders(),
        .access = app.access(),
        .display = app.display(),
        .clock = app.clock(),
        .actions = app.actions(),
        .cards = app.cards(),
        .clockStyle = app.clockStyle(),
    });
}

std::unique_ptr<QuickFormViewLink> makeQuickFormViewLink(AppState& app) {
    return std::make_unique<QuickFormViewLink>(QuickFormViewLink::Context{
        .quickAdd = app.quickAdd(),
        .schedule = app.schedule(),
        .display = app.display(),
        .access = app.access(),
        .writer = app.writer(),
        .clock = app.clock(),
        .clockStyle = app.clockStyle(),
    });
}

// Takes the window link directly, so makeWindowLink has to come first. After the state is gone,
// moonDay gives 0 and openCalendarPrivacySettings gives false; the latter passes on the state's
// own answer, which the shared openingPrivacySettings helper would drop.
std::unique_ptr<SettingsViewLink> makeSettingsViewLink(AppState& app) {
    const QPointer<AppState> self(&app);
    return std::make_unique<SettingsViewLink>(SettingsViewLink::Context{
        .settings = app.settings(),
        .schedule = app.schedule(),
        .access = app.access(),
        .reminders = app.reminders(),
        .updates = app.updates(),
        .announcer = app.announcer(),
        .actions = app.actions(),
        .display = app.display(),
        .clock = app.clock(),
        .clockStyle = app.clockStyle(),
        .windowRequests = app.windowRequests(),
        .windows = app.windowLink(),
        .feedbackEnabled = app.feedbackEnabled,
        .gitHubLinkEnabled = app.gitHubLinkEnabled,
        .moonDay = [self] { return self ? self->moonDay() : 0; },
        .openCalendarPrivacySettings =
            [self] { return self && self->openCalendarPrivacySettings(); },
    });
}

// Returns only the context and leaves building the link to the caller. The month link is taken
// directly, as are the grid move, cards, quick-add flow and reloads, so this comes late in the
// order.
WeekLink::Context weekLinkContext(AppState& state) {
    return WeekLink::Context{
        .display = state.display(),
        .schedule = state.schedule(),
        .access = state.access(),
        .writer = state.writer(),
        .panelInput = state.panelInput(),
        .clock = state.clock(),
        .scheduler = state.viewScheduler(),
        .clockStyle = state.clockStyle(),
        .gridMove = state.gridMove(),
        .cards = state.cards(),
        .quickAdd = state.quickAdd(),
        .reloads = state.reloads(),
        .month = state.monthLink(),
        .openCalendarApp =
            [self = QPointer<AppState>(&state)](const QDateTime& day, const QString& via) {
                if (self) self->openCalendarApp(day, via);
            },
    };
}

// The callback refers to the state itself and not through a QPointer, so whoever holds these
// services must stop using them before the state is destroyed.
NoticeBannerState::Services bannerServices(AppState& state) {
    return NoticeBannerState::Services{
        .writer = state.writer(),
        .access = state.access(),
        .actions = state.actions(),
        .announcer = state.announcer(),
        .openCalendarApp = [&state](const QDateTime& day,
                                    const QString& via) { state.openCalendarApp(day, via); },
    };
}

}  // namespace velmoran
