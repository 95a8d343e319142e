#include "app/PanelViewModels.h"

#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "layout/MonthDragModel.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

WeekLink::Context weekContext(AppState& state) {
    return {
        state.display(),
        state.schedule(),
        state.access(),
        state.writer(),
        state.panelInput(),
        state.clock(),
        state.viewScheduler(),
        state.clockStyle(),
        state.gridMove(),
        state.cards(),
        state.quickAdd(),
        state.reloads(),
        state.monthLink(),
        [self = QPointer<AppState>(&state)](const QDateTime& day, const QString& via) {
            if (self) self->openCalendarApp(day, via);
        },
    };
}

}  // namespace

PanelViewModels::PanelViewModels(AppState& state, QObject* parent)
    : QObject(parent),
      month_(state.monthLink()),
      weekLink_(weekContext(state)),
      week_(weekLink_),
      panel_(state.panelViewLink()),
      banners_(NoticeBannerState::Services{
          state.writer(), state.access(), state.actions(), state.announcer(),
          [&state](const QDateTime& day, const QString& via) { state.openCalendarApp(day, via); }}),
      inputEmpty_(state.panelInput().text().isEmpty()) {
    connectMonth(state);
    connectWeek(state);
    connectPanel(state);
}

void PanelViewModels::connectMonth(AppState& state) {
    const auto on = [this](auto* model, auto... notices) {
        (connect(model, notices, &month_, &MonthViewState::refreshSoon), ...);
    };
    on(&state.display(), &DisplayState::modeChanged, &DisplayState::monthChanged,
       &DisplayState::weekChanged, &DisplayState::todayChanged, &DisplayState::selectedDateChanged);
    on(&state.writer(), &EventWriter::phaseChanged, &EventWriter::settledChanged);
    on(&state.detail(), &DetailModel::cardChanged);
    on(&state.settings(), &SettingsModel::hiddenCalendarIDsChanged,
       &SettingsModel::monthStyleChanged);
    on(&state.quickAdd(), &QuickAddFlow::monthQuickAddChanged);
    on(&state.cards(), &CardFlow::dayListChanged, &CardFlow::searchDetailChanged);
    on(&state.popovers(), &PanelPopovers::pickerChanged, &PanelPopovers::legendOpenChanged);
    on(&state.navigation(), &PanelNavigation::monthKeyFocusChanged,
       &PanelNavigation::monthListRowChanged);
    InputSession& input = state.panelInput();
    connect(input.field(), &InputField::textChanged, this, [this, &input] {
        const bool empty = input.text().isEmpty();
        if (empty == inputEmpty_) return;
        inputEmpty_ = empty;
        month_.readFocusRing();
    });
}

void PanelViewModels::connectWeek(AppState& state) {
    const auto on = [this](auto* model, auto... notices) {
        (connect(model, notices, &week_, &WeekViewState::refreshSoon), ...);
    };
    on(&state.display(), &DisplayState::modeChanged, &DisplayState::weekChanged,
       &DisplayState::todayChanged, &DisplayState::weekScrollResetTokenChanged);
    on(&state.writer(), &EventWriter::phaseChanged, &EventWriter::settledMovesChanged,
       &EventWriter::returningChanged);
    // A reload lays the week out again only while it is shown: the switch to week mode reads
    // the schedule afresh.
    const auto scheduleChanged = [this, &state] {
        if (state.display().mode() == DisplayMode::week) week_.refreshSoon();
    };
    connect(&state.schedule(), &ScheduleModel::eventsChanged, &week_, scheduleChanged);
    connect(&state.schedule(), &ScheduleModel::calendarsChanged, &week_, scheduleChanged);
    on(&state, &AppState::uses24HourChanged);
    connect(&state.schedule(), &ScheduleModel::palettesChanged, &week_,
            &WeekViewState::readPalettes);
}

void PanelViewModels::connectPanel(AppState& state) {
    const auto on = [this](auto* model, auto... notices) {
        (connect(model, notices, &panel_, &PanelViewState::refreshSoon), ...);
    };
    on(&state.display(), &DisplayState::modeChanged, &DisplayState::monthChanged,
       &DisplayState::weekChanged);
    on(&state.schedule(), &ScheduleModel::calendarsChanged, &ScheduleModel::loadFailedChanged);
    on(&state.writer(), &EventWriter::bannerChanged);
    on(&state.access(), &AccessState::authorizationChanged,
       &AccessState::automationNoticePendingChanged, &AccessState::calendarAppMissingChanged);
    on(&state.detail(), &DetailModel::cardChanged);
    on(&state.settings(), &SettingsModel::hiddenCalendarIDsChanged);
    on(&state.monthDrag(), &MonthDragModel::edgeChanged);
    on(&state.panelInput(), &InputSession::completionChanged);
    on(state.panelInput().field(), &InputField::textChanged);
    on(&state.cards(), &CardFlow::dayListChanged);
    on(&state.quickAdd(), &QuickAddFlow::monthQuickAddChanged);
    on(&state, &AppState::isPinnedChanged, &AppState::showsFirstRunLineChanged,
       &AppState::uses24HourChanged);
    on(&state.popovers(), &PanelPopovers::legendOpenChanged,
       &PanelPopovers::titleFocusTokenChanged);
    on(&state.navigation(), &PanelNavigation::monthTransitionChanged);
}

}  // namespace velmoran
