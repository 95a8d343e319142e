/*
 * Keeps the state the views read for a preview and signals its changes. follow() hands the add
 * rows of the old and the new preview to the motion tracker and publishes the result. A preview
 * that is not an add counts as having no rows, which stills the motions. follow() does not store
 * `next`; that takes a separate set().
 */
#include "input/PreviewState.h"

#include "foundation/AssignIfChanged.h"

namespace velmoran {
namespace {

std::optional<std::vector<PreviewRow>> addRows(const std::optional<InputPreview>& preview) {
    if (!preview) return std::nullopt;
    if (const auto* add = std::get_if<InputPreview::Add>(&preview->body)) return add->rows;
    return std::nullopt;
}

}  // namespace

PreviewState::PreviewState(QObject* parent)
    : QObject(parent), motionTracker_(PreviewMotion::Features{true, true, true}) {}

void PreviewState::set(std::optional<InputPreview> preview) {
    // The revision counts every assignment; the views hear only of a change.
    ++revision_;
    assignIfChanged(this, preview_, std::move(preview), &PreviewState::previewChanged);
}

void PreviewState::setHidden(bool hidden) {
    assignIfChanged(this, isPreviewHidden_, hidden, &PreviewState::isPreviewHiddenChanged);
}

void PreviewState::follow(const std::optional<InputPreview>& shown, const InputPreview& next,
                          PreviewMotionTracker::Cause cause) {
    // `clock` must be set before this call, since calling an empty std::function throws.
    const auto motions = motionTracker_.update(addRows(shown), addRows(next), cause, clock());
    assignIfChanged(this, rowMotions_, motions, &PreviewState::rowMotionsChanged);
}

void PreviewState::highlight(std::vector<PreviewRowKind> rows) {
    assignIfChanged(this, highlightedRows_, std::move(rows), &PreviewState::highlightedRowsChanged);
    // The token rises even when the same rows are highlighted again, and its signal goes out after
    // the rows are in place.
    ++highlightToken_;
    Q_EMIT highlightTokenChanged();
}

void PreviewState::clearHighlight() {
    assignIfChanged(this, highlightedRows_, std::vector<PreviewRowKind>(),
                    &PreviewState::highlightedRowsChanged);
}

}  // namespace velmoran
