// The session's reading turned into its preview, the route to a search, and what the views
// read of the preview.
#include <algorithm>

#include "foundation/AssignIfChanged.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

bool contains(const std::vector<InputAssumption>& assumptions, InputAssumption kind) {
    return std::find(assumptions.cbegin(), assumptions.cend(), kind) != assumptions.cend();
}

// In a free-slot add the time row reads as the slot did in the answer.
void showSlotTime(InputPreview& preview, const ParsedEvent& event, const Calendar& calendar) {
    auto* add = std::get_if<InputPreview::Add>(&preview.body);
    if (!add || event.times.isAllDay()) return;
    const auto row = std::find_if(add->rows.begin(), add->rows.end(), [](const PreviewRow& r) {
        return r.kind == PreviewRowKind::time;
    });
    if (row == add->rows.end()) return;
    row->value = SearchPresentation::slotTimeText(WallTime::make(event.times.start, calendar),
                                                  WallTime::make(event.times.end, calendar));
}

// Points of the calendar list: one per choice, then its header, divider and padding.
constexpr double calendarChoiceHeight = 34;
constexpr double calendarListFrame = 19 + 12 + 4;
// Points of the open number piece's picker.
constexpr double timeNumberPickerHeight = 203;

}  // namespace

void InputSession::applyParsed(std::optional<Environment> given,
                               PreviewMotionTracker::Cause cause) {
    const Environment environment = given ? std::move(*given) : services_.environment();
    InputPreview next =
        InputPreview::forReading(result_, wholeText(), environment.calendars,
                                 environment.authorization, environment.calendar, environment.now);
    if (const ParsedEvent* event = result_ ? result_->intent.event() : nullptr;
        event && choice_.isFreeAdd())
        showSlotTime(next, *event, environment.calendar);
    // The tracker sees the rows that were shown, whether or not the new preview will be.
    preview_.follow(visiblePreview(), next, cause);
    preview_.set(std::move(next));
}

void InputSession::routeParsed(const Environment& environment, bool keepShown) {
    if (result_ && preview() && std::holds_alternative<InputPreview::Search>(preview()->body)) {
        if (const SearchQuery* query = result_->intent.query()) {
            searchRun_.start(*query, environment, keepShown);
            return;
        }
    }
    searchRun_.clear();
}

std::optional<InputPreview> InputSession::visiblePreview() const {
    if (isPreviewHidden() || !preview()) return std::nullopt;
    if (std::holds_alternative<InputPreview::Add>(preview()->body) && services_.previewDisabled()) {
        // With previews off only a reading that needs the user is shown.
        const bool titleAndDateMissing =
            result_ && contains(result_->assumptions, InputAssumption::titleMissing) &&
            contains(result_->assumptions, InputAssumption::dateMissing);
        if (!preview()->needsCalendarChoice && !titleAndDateMissing) return std::nullopt;
    }
    return preview();
}

bool InputSession::previewSuppressed() const {
    return services_.previewDisabled() && !isPreviewHidden() && !text().isEmpty() && preview() &&
           std::holds_alternative<InputPreview::Add>(preview()->body) && !visiblePreview();
}

void InputSession::hidePreview() {
    if (!preview()) return;
    preview_.setHidden(true);
    assignIfChanged(this, completion_, std::nullopt, &InputSession::completionChanged);
    rowEditor_.setEditing(std::nullopt);
}

// Follows the open row editor: the calendar list's or the time picker's room.
void InputSession::followPreviewExtraHeight() {
    double height = 0;
    if (rowEditor_.editing() == PreviewRowKind::calendar)
        height = calendarChoiceHeight * static_cast<double>(rowEditor_.calendarChoices().size()) +
                 calendarListFrame;
    else if (rowEditor_.isEditingTimeNumber())
        height = timeNumberPickerHeight;
    assignIfChanged(this, previewExtraHeight_, height, &InputSession::previewExtraHeightChanged);
}

int InputSession::completionLocation() const {
    return completion_ ? static_cast<int>(completion_->range.location) : 0;
}

}  // namespace velmoran
