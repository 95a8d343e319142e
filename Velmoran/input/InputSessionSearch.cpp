// The session's side of the search answer: whether it shows, its rows used (an event shown, a
// free slot added as an untitled event, and the way back from that add).
#include "foundation/AssignIfChanged.h"
#include "input/InputSession.h"

namespace velmoran {

void InputSession::retrySearch() {
    if (searchRun_.failed()) routeParsed(services_.environment(), false);
}

bool InputSession::isSearchShown() const {
    return !isPreviewHidden() && preview() &&
           std::holds_alternative<InputPreview::Search>(preview()->body) && searchRun_.state();
}

bool InputSession::isSearchIntentShown() const {
    return !isPreviewHidden() && visiblePreview() && result_ && result_->intent.query();
}

bool InputSession::openSelectedSearchResult() {
    const std::optional<CalendarEvent> event =
        isSearchShown() ? searchRun_.selectedEvent() : std::nullopt;
    if (!event) return false;
    if (onOpenEvent) onOpenEvent(*event);
    return true;
}

void InputSession::activateSearchRow(const std::optional<QString>& id) {
    // The row is a copy: showing an event or starting a free add may replace the answer.
    const std::optional<SearchPresentation::Item> item = searchRun_.activate(id);
    if (!item) return;
    if (const auto* free = std::get_if<SearchPresentation::FreeRow>(&*item)) {
        startFreeAdd(free->slot);
    } else if (const auto* row = std::get_if<SearchPresentation::EventRow>(&*item)) {
        if (onShowEvent) onShowEvent(row->event, row->id);
    }
}

// ---- adding an event in a free slot ----

void InputSession::startFreeAdd(const SearchAnswer::FreeSlot& slot) {
    if (!searchRun_.state()) return;
    searchRun_.cancel();
    choice_.startFreeAdd({searchRun_.state(), result_});
    ParsedEvent event;
    event.times = EventTimes::timed(slot.start, slot.end);
    event.timeSpecified = true;
    event.durationSpecified = true;
    result_ = ParsedInput{ParsedIntent::add(std::move(event)), {}, QString()};
    searchRun_.restore(std::nullopt);
    applyParsed(std::nullopt, PreviewMotionTracker::Cause::edit);
    rowEditor_.begin(PreviewRowKind::title);
    choice_.setUserEdited(true);
}

void InputSession::returnFromFreeAdd() {
    std::optional<ReadingChoice::Return> back = choice_.endFreeAdd();
    if (!back) return;
    auto [state, reading] = std::move(*back);
    rowEditor_.dismiss();
    result_ = std::move(reading);
    applyParsed(std::nullopt, PreviewMotionTracker::Cause::edit);
    searchRun_.restore(std::move(state));
}

}  // namespace velmoran
