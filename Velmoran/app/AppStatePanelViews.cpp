// What the panel's own views read of the state, the frames they report and the handlers
// only they call.
#include "app/AppState.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"
#include "foundation/CalendarColors.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "layout/MonthDragModel.h"
#include "writing/EventWriter.h"

namespace velmoran {

// Gathers what the panel draws into one value, read from the display, navigation, detail, card,
// drag, schedule, settings and input models at the moment of the call. It changes none of them, so
// the result is a snapshot that has to be taken again after a change. The two functions below go
// the other way and pass a size request and a completion choice from the views on to the panel's
// closures and its input.
PanelViewFacts AppState::panelViewFacts() const {
    PanelViewFacts facts;
    facts.mode = display_->mode();
    facts.title =
        headerTitleParts(facts.mode, display_->month(), display_->week(), display_->calendar());
    facts.titleAnimated = navigation_->monthTransition().has_value();
    facts.titleFocusToken = navigation_->titleFocusToken();
    facts.lastMonthSlide = navigation_->lastMonthSlide();
    facts.uses24Hour = uses24Hour();
    facts.isPinned = isPinned_;
    facts.legendOpen = navigation_->legendOpen();
    facts.writerBanner = showsWriterBanner();
    facts.automationNotice = showsAutomationNotice();
    facts.monthQuickAddOpen = monthQuickAddOpen();
    const std::optional<DetailModel::Card>& card = detail_->card();
    // A card opened from a search answer does not count here, so the flag can be false while
    // detail_ holds a card.
    facts.detailCardShown = card && card->via != DetailModel::Via::search;
    const std::optional<DayList>& dayList = cards_->dayList();
    // The list stays held while one of its events is shown as a card; showingDetail hides it
    // meanwhile.
    facts.dayListShown = dayList && !dayList->showingDetail;
    facts.dragEdge = monthDrag_->edge();
    facts.calendars = schedule_->calendars();
    facts.hiddenCalendarIDs = settings_->hiddenCalendarIDs();
    for (const CalendarInfo& calendar : facts.calendars) {
        // A calendar without a palette gets no entry, so a reader of legendColors must allow for a
        // missing id.
        if (const std::optional<CalendarPalette> palette = schedule_->palette(calendar.id)) {
            facts.legendColors.insert(calendar.id,
                                      {palette->legendDot.resolve(plainAppearance(false)),
                                       palette->legendDot.resolve(plainAppearance(true))});
        }
    }
    facts.showsFirstRunLine = showsFirstRunLine_;
    facts.inputText = panelInput_->text();
    if (const std::optional<HashtagCompletion::State>& completion = panelInput_->completion()) {
        facts.completionLocation = completion->range.location;
        facts.completionCandidates = completion->candidates;
        facts.completionSelected = completion->selected;
    }
    return facts;
}

void AppState::requestDefaultPanelSize() {
    // The closure may be unset, and calling an empty std::function throws.
    if (panelRequests_.defaultPanelSize) panelRequests_.defaultPanelSize();
}

void AppState::acceptCompletion(int index) { (void)panelInput_->acceptCompletion(index); }

}  // namespace velmoran
