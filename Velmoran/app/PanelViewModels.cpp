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
      month_(state.monthLink().sources(), state.monthLink()),
      weekLink_(weekContext(state)),
      week_(weekLink_.sources(), weekLink_),
      panel_(state.panelViewLink()),
      banners_(NoticeBannerState::Services{state.writer(), state.access(), state.actions(),
                                           state.announcer(),
                                           [&state](const QDateTime& day, const QString& via) {
                                               state.openCalendarApp(day, via);
                                           }}) {
    connectPanel(state);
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
