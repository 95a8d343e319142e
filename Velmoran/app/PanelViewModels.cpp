#include "app/PanelViewModels.h"

#include <QEvent>
#include <QWindow>

#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "layout/MonthDragModel.h"
#include "writing/EventWriter.h"

namespace velmoran {

PanelViewModels::PanelViewModels(AppState& state, QObject* parent)
    : QObject(parent),
      month_(state),
      panel_(state),
      banners_(NoticeBannerState::Services{state.writer(), state.access(), state.actions(),
                                           state.announcer(),
                                           [&state](const QDateTime& day, const QString& via) {
                                               state.openCalendarApp(day, via);
                                           }}) {
    connectModels(state);
}

void PanelViewModels::connectModels(AppState& state) {
    const auto on = [this](auto* model, auto... notices) {
        (connect(model, notices, this, &PanelViewModels::refreshSoon), ...);
    };
    on(&state.display(), &DisplayState::modeChanged, &DisplayState::monthChanged,
       &DisplayState::weekChanged, &DisplayState::todayChanged, &DisplayState::selectedDateChanged);
    on(&state.schedule(), &ScheduleModel::calendarsChanged, &ScheduleModel::eventsChanged,
       &ScheduleModel::palettesChanged, &ScheduleModel::loadFailedChanged);
    on(&state.writer(), &EventWriter::phaseChanged, &EventWriter::bannerChanged,
       &EventWriter::settledChanged);
    on(&state.access(), &AccessState::authorizationChanged,
       &AccessState::automationNoticePendingChanged);
    on(&state.detail(), &DetailModel::cardChanged);
    on(&state.settings(), &SettingsModel::hiddenCalendarIDsChanged,
       &SettingsModel::monthStyleChanged);
    on(&state.monthDrag(), &MonthDragModel::edgeChanged, &MonthDragModel::rangeChanged,
       &MonthDragModel::originEventIDChanged);
    on(&state.panelInput(), &InputSession::completionChanged, &InputSession::inputTextChanged);
    on(&state, &AppState::isPinnedChanged, &AppState::dayListChanged,
       &AppState::showsFirstRunLineChanged, &AppState::uses24HourChanged);
    on(&state.quickAdd(), &QuickAddFlow::monthQuickAddChanged);
}

void PanelViewModels::watch(QWindow& window) { window.installEventFilter(this); }

void PanelViewModels::refreshSoon() {
    month_.refreshSoon();
    panel_.refreshSoon();
}

bool PanelViewModels::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
        // Closing the panel drops the legend and the picker without a signal of their own.
        case QEvent::Show:
        case QEvent::Hide:
            refreshSoon();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmoran
