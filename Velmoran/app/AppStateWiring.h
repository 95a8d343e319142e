// The application state's wiring table: one maker per part and per link, each filling the
// part's Context member by member, by name, from the state's models and the parts made before
// it. `AppState` calls them in its launch order (the models' input sessions, then the parts, then
// the links); every closure they install holds the state weakly.
//
//     cards_ = makeCardFlow(*this);  // CardFlow::Context{.detail = app.detail(), …}
//
// A Context filled by position would let two members of one type swap unseen (the panel's line
// wired as the floating input's); scripts/check-layers refuses one.
#pragma once

#include <array>
#include <memory>

#include "app/AppServices.h"
#include "app/WeekLink.h"
#include "foundation/Journal.h"
#include "views/panel/NoticeBannerState.h"

namespace velmoran {

class AppState;
class CalendarAccessFlow;
class CardFlow;
class ClipboardLine;
class ClipboardReading;
class DetailViewLink;
class InputSession;
class InputViewLink;
class LineSaving;
class MonthGridMove;
class MonthLink;
class PanelKeys;
class PanelLink;
class PanelNavigation;
class PanelPopovers;
class PanelViewLink;
class PanelVisits;
class QuickAddFlow;
class QuickFormViewLink;
class ScheduleReloads;
class SettingsViewLink;
class WindowLink;

// Hands every journal line on to the state while it exists.
[[nodiscard]] Journal forwardingJournal(const AppState& app);

// The panel's and the floating input's sessions, which share one parser and search runner.
[[nodiscard]] std::array<std::unique_ptr<InputSession>, 2> makeInputSessions(
    AppState& app, const AppServices& services);

// ---- the parts, in the order the state makes them ----
[[nodiscard]] std::unique_ptr<ClipboardLine> makeClipboardLine(
    AppState& app, std::unique_ptr<ClipboardReading> reader);
[[nodiscard]] std::unique_ptr<QuickAddFlow> makeQuickAddFlow(AppState& app);
[[nodiscard]] std::unique_ptr<ScheduleReloads> makeScheduleReloads(AppState& app);
[[nodiscard]] std::unique_ptr<PanelPopovers> makePanelPopovers(AppState& app);
[[nodiscard]] std::unique_ptr<PanelNavigation> makePanelNavigation(AppState& app);
[[nodiscard]] std::unique_ptr<MonthGridMove> makeMonthGridMove(AppState& app);
[[nodiscard]] std::unique_ptr<CardFlow> makeCardFlow(AppState& app);
[[nodiscard]] std::unique_ptr<PanelKeys> makePanelKeys(AppState& app);
[[nodiscard]] std::unique_ptr<CalendarAccessFlow> makeCalendarAccessFlow(AppState& app);
[[nodiscard]] std::unique_ptr<PanelVisits> makePanelVisits(AppState& app);
[[nodiscard]] std::unique_ptr<LineSaving> makeLineSaving(AppState& app);

// ---- the links: what the panel controller, the month models, the windows and each family of
// views reach ----
[[nodiscard]] std::unique_ptr<PanelLink> makePanelLink(AppState& app);
[[nodiscard]] std::unique_ptr<MonthLink> makeMonthLink(AppState& app);
[[nodiscard]] std::unique_ptr<PanelViewLink> makePanelViewLink(AppState& app);
[[nodiscard]] std::unique_ptr<WindowLink> makeWindowLink(AppState& app);
[[nodiscard]] std::unique_ptr<InputViewLink> makeInputViewLink(AppState& app);
[[nodiscard]] std::unique_ptr<DetailViewLink> makeDetailViewLink(AppState& app);
[[nodiscard]] std::unique_ptr<QuickFormViewLink> makeQuickFormViewLink(AppState& app);
[[nodiscard]] std::unique_ptr<SettingsViewLink> makeSettingsViewLink(AppState& app);

// ---- what the panel views' states are made over, beside the month link ----
[[nodiscard]] WeekLink::Context weekLinkContext(AppState& state);
[[nodiscard]] NoticeBannerState::Services bannerServices(AppState& state);

}  // namespace velmoran
