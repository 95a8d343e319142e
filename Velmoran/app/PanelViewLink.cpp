// What the panel's own views read of the state, the frames they report and the handlers
// only they call.
#include "app/PanelViewLink.h"

#include "app/AppState.h"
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
    const DisplayState& display = app_.display();
    const PanelNavigation& navigation = app_.navigation();
    PanelViewFacts facts;
    facts.mode = display.mode();
    facts.title = headerTitleParts(facts.mode, display.month(), display.week(), display.calendar());
    facts.titleAnimated = navigation.monthTransition().has_value();
    facts.titleFocusToken = navigation.titleFocusToken();
    facts.lastMonthSlide = navigation.lastMonthSlide();
    facts.uses24Hour = app_.uses24Hour();
    facts.isPinned = app_.isPinned();
    facts.legendOpen = navigation.legendOpen();
    facts.writerBanner = app_.reloads().showsWriterBanner();
    facts.automationNotice = app_.reloads().showsAutomationNotice();
    facts.calendarAppNotice = app_.reloads().showsCalendarAppNotice();
    facts.monthQuickAddOpen = app_.quickAdd().monthQuickAdd().has_value();
    const std::optional<DetailModel::Card>& card = app_.detail().card();
    facts.detailCardShown = card && card->via != DetailModel::Via::search;
    const std::optional<DayList>& dayList = app_.cards().dayList();
    facts.dayListShown = dayList && !dayList->showingDetail;
    facts.dragEdge = app_.monthDrag().edge();
    facts.calendars = app_.schedule().calendars();
    facts.hiddenCalendarIDs = app_.settings().hiddenCalendarIDs();
    facts.legendColors = legendColors(app_.schedule(), facts.calendars);
    facts.showsFirstRunLine = app_.showsFirstRunLine();
    const InputSession& input = app_.panelInput();
    facts.inputText = input.text();
    if (const std::optional<HashtagCompletion::State>& completion = input.completion()) {
        facts.completionLocation = completion->range.location;
        facts.completionCandidates = completion->candidates;
        facts.completionSelected = completion->selected;
        facts.completionTyped = completion->typed;
    }
    return facts;
}

MonthDragModel& PanelViewLink::monthDrag() const { return app_.monthDrag(); }

void PanelViewLink::setViewFrame(ViewFrame which, const QRectF& frame) {
    app_.navigation().setViewFrame(which, frame);
}

void PanelViewLink::dismissOnBackgroundTap() { app_.quickAdd().dismissOnBackgroundTap(); }

void PanelViewLink::toggleMonthPicker(bool viaKeyboard) {
    app_.navigation().toggleMonthPicker(viaKeyboard);
}

bool PanelViewLink::handleNavigationKey(const NavigationTarget& target, const QString& reason,
                                        bool quiet, bool force) {
    return app_.navigation().handleNavigationKey(target, reason, quiet, force);
}

void PanelViewLink::setViewMode(DisplayMode mode) { app_.navigation().setViewMode(mode); }

void PanelViewLink::setPinned(bool on, const QString& via) { app_.setPinned(on, via); }

void PanelViewLink::openCalendarAppFromFooter() {
    const DisplayState& display = app_.display();
    // Both are day starts already; the day goes out unchanged.
    app_.openCalendarAppOnDay(display.selectedDate().value_or(display.today()),
                              QStringLiteral("footer"));
}

void PanelViewLink::openSettings(const QString& via) { app_.navigation().openSettings(via); }

void PanelViewLink::toggleLegend() { app_.navigation().toggleLegend(); }

void PanelViewLink::closeLegend(const QString& why) { app_.navigation().closeLegend(why); }

void PanelViewLink::requestDefaultPanelSize() {
    if (const auto& request = app_.panelRequests().defaultPanelSize) request();
}

void PanelViewLink::acceptCompletion(int index) { (void)app_.panelInput().acceptCompletion(index); }

void PanelViewLink::monthChangeRendered() { app_.navigation().monthChangeRendered(); }

void PanelViewLink::journal(const JournalLine& line) { app_.journal(line); }

}  // namespace velmoran
