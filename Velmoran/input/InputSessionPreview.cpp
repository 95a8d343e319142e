// The session's reading turned into its preview, the route to a search, and what the views
// read of the preview.
#include <algorithm>

#include "foundation/AssignIfChanged.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

std::optional<std::vector<PreviewRow>> addRows(const std::optional<InputPreview>& preview) {
    if (!preview) return std::nullopt;
    if (const auto* add = std::get_if<InputPreview::Add>(&preview->body)) return add->rows;
    return std::nullopt;
}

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
    if (const ParsedEvent* event = result_ ? result_->intent.event() : nullptr; event && isFreeAdd_)
        showSlotTime(next, *event, environment.calendar);
    // The tracker sees the rows that were shown, whether or not the new preview will be.
    const auto motions =
        motionTracker_.update(addRows(visiblePreview()), addRows(next), cause, motionClock());
    assignIfChanged(this, rowMotions_, motions, &InputSession::rowMotionsChanged);
    setPreview(std::move(next));
}

void InputSession::setPreview(std::optional<InputPreview> preview) {
    // The revision counts every assignment; the views hear only of a change.
    ++previewRevision_;
    assignIfChanged(this, preview_, std::move(preview), &InputSession::previewChanged);
}

void InputSession::routeParsed(const Environment& environment, bool keepShown) {
    if (result_ && preview_ && std::holds_alternative<InputPreview::Search>(preview_->body)) {
        if (const SearchQuery* query = result_->intent.query()) {
            searchRun_.start(*query, environment, keepShown);
            return;
        }
    }
    searchRun_.clear();
}

std::optional<InputPreview> InputSession::visiblePreview() const {
    if (isPreviewHidden_ || !preview_) return std::nullopt;
    if (std::holds_alternative<InputPreview::Add>(preview_->body) && services_.previewDisabled()) {
        // With previews off only a reading that needs the user is shown.
        const bool titleAndDateMissing =
            result_ && contains(result_->assumptions, InputAssumption::titleMissing) &&
            contains(result_->assumptions, InputAssumption::dateMissing);
        if (!preview_->needsCalendarChoice && !titleAndDateMissing) return std::nullopt;
    }
    return preview_;
}

bool InputSession::previewSuppressed() const {
    return services_.previewDisabled() && !isPreviewHidden_ && !text_.isEmpty() && preview_ &&
           std::holds_alternative<InputPreview::Add>(preview_->body) && !visiblePreview();
}

void InputSession::hidePreview() {
    if (!preview_) return;
    assignIfChanged(this, isPreviewHidden_, true, &InputSession::isPreviewHiddenChanged);
    assignIfChanged(this, completion_, std::nullopt, &InputSession::completionChanged);
    rowEditor_.setEditing(std::nullopt);
}

double InputSession::previewExtraHeight() const {
    if (rowEditor_.editing() == PreviewRowKind::calendar)
        return calendarChoiceHeight * static_cast<double>(rowEditor_.calendarChoices().size()) +
               calendarListFrame;
    if (rowEditor_.isEditingTimeNumber()) return timeNumberPickerHeight;
    return 0;
}

}  // namespace velmoran
