// What the panel's own views read of the state, the frames they report and the handlers
// only they call.
#include "app/PanelViewLink.h"

#include "app/CardFlow.h"
#include "app/DisplayState.h"
#include "app/PanelNavigation.h"
#include "app/PanelPopovers.h"
#include "app/PanelVisits.h"
#include "app/QuickAddFlow.h"
#include "app/ScheduleReloads.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"
#include "foundation/CalendarColors.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "layout/MonthDragModel.h"
#include "writing/EventWriter.h"

namespace velmoran {

namespace {

QHash<QString, LegendColors> legendColors(const ScheduleModel& schedule,
                                          const std::vector<CalendarInfo>& calendars) {
    QHash<QString, LegendColors> colors;
    for (const CalendarInfo& calendar : calendars) {
        if (const std::optional<CalendarPalette> palette = schedule.palette(calendar.id)) {
            colors.insert(calendar.id, {palette->legendDot.resolve(plainAppearance(false)),
                                        palette->legendDot.resolve(plainAppearance(true))});
        }
    }
    return colors;
}

}  // namespace

PanelViewFacts PanelViewLink::panelViewFacts() const {
    const DisplayState& display = context_.display;
    const PanelNavigation& navigation = context_.navigation;
    PanelViewFacts facts;
    facts.mode = display.mode();
    facts.title = headerTitleParts(facts.mode, display.month(), display.week(), display.calendar());
    facts.titleAnimated = navigation.monthTransition().has_value();
    facts.titleFocusToken = context_.popovers.titleFocusToken();
    facts.lastMonthSlide = navigation.lastMonthSlide();
    facts.uses24Hour = context_.clockStyle.uses24Hour();
    facts.isPinned = context_.visits.isPinned();
    facts.legendOpen = context_.popovers.legendOpen();
    facts.writerBanner = context_.reloads.showsWriterBanner();
    facts.automationNotice = context_.reloads.showsAutomationNotice();
    facts.calendarAppNotice = context_.reloads.showsCalendarAppNotice();
    facts.monthQuickAddOpen = context_.quickAdd.monthQuickAdd().has_value();
    const std::optional<DetailModel::Card>& card = context_.detail.card();
    facts.detailCardShown = card && card->via != DetailModel::Via::search;
    const std::optional<DayList>& dayList = context_.cards.dayList();
    facts.dayListShown = dayList && !dayList->showingDetail;
    facts.dragEdge = context_.monthDrag.edge();
    facts.calendars = context_.schedule.calendars();
    facts.hiddenCalendarIDs = context_.settings.hiddenCalendarIDs();
    facts.legendColors = legendColors(context_.schedule, facts.calendars);
    facts.showsFirstRunLine = context_.visits.showsFirstRunLine();
    const InputSession& input = context_.panelInput;
    facts.inputText = input.text();
    if (const std::optional<HashtagCompletion::State>& completion = input.completion()) {
        facts.completionLocation = completion->range.location;
        facts.completionCandidates = completion->candidates;
        facts.completionSelected = completion->selected;
        facts.completionTyped = completion->typed;
    }
    return facts;
}

MonthDragModel& PanelViewLink::monthDrag() const { return context_.monthDrag; }

void PanelViewLink::setViewFrame(ViewFrame which, const QRectF& frame) {
    context_.navigation.setViewFrame(which, frame);
}

void PanelViewLink::dismissOnBackgroundTap() { context_.quickAdd.dismissOnBackgroundTap(); }

void PanelViewLink::toggleMonthPicker(bool viaKeyboard) {
    context_.popovers.toggleMonthPicker(viaKeyboard);
}

bool PanelViewLink::handleNavigationKey(const NavigationTarget& target, const QString& reason,
                                        bool quiet, bool force) {
    return context_.navigation.handleNavigationKey(target, reason, quiet, force);
}

void PanelViewLink::setViewMode(DisplayMode mode) { context_.navigation.setViewMode(mode); }

void PanelViewLink::setPinned(bool on, const QString& via) { context_.visits.setPinned(on, via); }

void PanelViewLink::openCalendarAppFromFooter() {
    const DisplayState& display = context_.display;
    // Both are day starts already; the day goes out unchanged.
    context_.openCalendarAppOnDay(display.selectedDate().value_or(display.today()),
                                  QStringLiteral("footer"));
}

void PanelViewLink::openSettings(const QString& via) { context_.navigation.openSettings(via); }

void PanelViewLink::toggleLegend() { context_.popovers.toggleLegend(); }

void PanelViewLink::closeLegend(const QString& why) { context_.popovers.closeLegend(why); }

void PanelViewLink::requestDefaultPanelSize() {
    if (const auto& request = context_.panelRequests.defaultPanelSize) request();
}

void PanelViewLink::acceptCompletion(int index) {
    (void)context_.panelInput.acceptCompletion(index);
}

void PanelViewLink::monthChangeRendered() { context_.navigation.monthChangeRendered(); }

void PanelViewLink::journal(const JournalLine& line) { context_.journal(line); }

}  // namespace velmoran
