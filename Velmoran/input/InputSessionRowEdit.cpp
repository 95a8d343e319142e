// Opening a preview row's editor.
#include <algorithm>

#include "foundation/AssignIfChanged.h"
#include "input/InputSession.h"

namespace velmoran {

void InputSession::beginRowEdit(PreviewRowKind kind) {
    const auto* add = preview_ ? std::get_if<InputPreview::Add>(&preview_->body) : nullptr;
    if (!add) return;
    const auto row = std::find_if(add->rows.cbegin(), add->rows.cend(),
                                  [kind](const PreviewRow& r) { return r.kind == kind; });
    if (row == add->rows.cend()) return;
    // The row is copied: the steps below may replace the preview that holds it.
    const PreviewRow opened = *row;
    setEditing(kind);
    setUserEdited(true);
    assignIfChanged(this, editFailed_, false, &InputSession::editFailedChanged);
    assignIfChanged(this, completion_, std::nullopt, &InputSession::completionChanged);
    assignIfChanged(this, editCursor_, std::nullopt, &InputSession::editCursorChanged);
    // An untitled event's title row shows a placeholder; its editor starts empty.
    const bool placeholderTitle = kind == PreviewRowKind::title && opened.valueIsPlaceholder;
    assignIfChanged(this, editText_, placeholderTitle ? QString() : opened.value,
                    &InputSession::editTextChanged);
}

}  // namespace velmoran
