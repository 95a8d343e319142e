// The keys of the one-line input: Return and its road to the save, Ctrl+Return between add
// and search, Escape one level at a time, Up and Down, the hashtag completion, and Tab across
// the paste chip, the clipboard offer and the preview card.
#include <algorithm>

#include "foundation/AssignIfChanged.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

using Key = KeyTextField::Key;
using TabStop = InputKeys::TabStop;

QFuture<void> done() { return QtFuture::makeReadyFuture(); }

// An empty preview gives false just as a search does, so callers treat "nothing read yet" like a
// search.
bool isAdd(const std::optional<InputPreview>& preview) {
    return preview && std::holds_alternative<InputPreview::Add>(preview->body);
}

}  // namespace

// The return value tells the caller whether the key was used; false leaves it to the default
// handling. The futures of handleTab and submit are dropped here, since their continuations run on
// the session without anyone waiting for them.
bool InputSession::handleKey(Key key) {
    switch (key.kind) {
        case Key::Kind::tab:
        case Key::Kind::backtab:
            // This has to be asked before handleTab, which starts acting on the key at once and
            // could no longer give it back.
            if (tabLeavesStops(TabStop::input, key.kind == Key::Kind::backtab)) return false;
            handleTab(key);
            return true;
        case Key::Kind::up:
        case Key::Kind::down:
            return handleArrow(key.kind == Key::Kind::up);
        case Key::Kind::escape:
            handleEscape();
            return true;
        case Key::Kind::enter:
            if (!key.command) {
                submit();
            } else if (rowEditor_.editing() == PreviewRowKind::notes) {
                submit();  // Return breaks the line in the notes; Ctrl+Return saves
            } else if (isAdd(preview())) {
                // Ctrl+Return flips the reading: an add becomes a search, and anything else, an
                // empty preview included, becomes an add.
                forceSearch();
            } else {
                forceAdd();
            }
            return true;
    }
    return false;
}

// ---- Return ----

QFuture<void> InputSession::submit() {
    // Both values are taken before the wait, so that submitAfterReading can tell whether the
    // preview appeared or changed while the pending parse was running.
    const qint64 revision = previewRevision();
    const bool shownAtStart = visiblePreview().has_value();
    // Without a pending parse a finished future stands in, so both cases take the same path.
    QFuture<void> reading = pendingParse_.isValid() ? pendingParse_ : done();
    return reading
        .then(this,
              [this, revision, shownAtStart] { return submitAfterReading(revision, shownAtStart); })
        .unwrap();
}

// One Return does one thing: each check below either uses the key up and returns or lets it fall
// to the next, with the save last. The order is therefore the priority, and moving a check changes
// what a single Return does.
QFuture<void> InputSession::submitAfterReading(qint64 revision, bool shownAtStart) {
    // A Return during a running save is dropped, so the event is not handed over twice.
    if (saving_.isSaving()) return done();
    // With previews off Return saves at once, but a preview that appeared or changed while
    // Return waited is shown first.
    if (services_.previewDisabled() && visiblePreview() &&
        (!shownAtStart || previewRevision() != revision))
        return done();
    // A hidden preview is brought back first; saving it takes another Return.
    if (isPreviewHidden() && preview()) {
        preview_.setHidden(false);
        return done();
    }
    // An open completion outranks the search list and is accepted further down. Otherwise the row
    // is activated after the run has finished, not on a list that is still filling.
    if (!completion_ && isSearchShown()) {
        return searchRun_.done().then(this, [this] { activateSearchRow(); });
    }
    // The default title has to be in place before the commit at the end of this method takes the
    // title row.
    if (choice_.isFreeAdd() && rowEditor_.editing() == PreviewRowKind::title &&
        rowEditor_.text().trimmed().isEmpty())
        rowEditor_.setText(QStringLiteral("새 일정"));
    if (completion_) {
        acceptCompletion();
        return done();
    }
    if (!isAdd(preview())) return done();
    // The first Return opens the calendar row. On the next one that row is being edited, so this
    // check lets it through to the commit.
    if (preview()->needsCalendarChoice && rowEditor_.editing() != PreviewRowKind::calendar) {
        rowEditor_.begin(PreviewRowKind::calendar);
        return done();
    }
    // An open calendar row may pass although the preview cannot be saved yet, because committing
    // the choice can be what makes it savable.
    if (rowEditor_.editing() != PreviewRowKind::calendar && !preview()->canSave) return done();
    if (!rowEditor_.editing()) {
        save();
        return done();
    }
    // The commit can replace the preview, so canSave is read again afterwards. A refused commit
    // saves nothing.
    return rowEditor_.commit().then(this, [this](bool committed) {
        if (committed && preview() && preview()->canSave) save();
    });
}

// Does nothing when the reading is a search, when there is no reading or when no handler is set.
void InputSession::save() {
    const ParsedEvent* event = result_ ? result_->intent.event() : nullptr;
    if (event && onSave) onSave(*event, result_->assumptions);
}

// ---- Escape ----

std::optional<QString> InputSession::handleEscape() {
    // Each Escape closes one level and returns. An open completion goes before the free add, but
    // the free add goes before an open row, so Escape there leaves the whole add at once.
    if (choice_.isFreeAdd() && !completion_) {
        returnFromFreeAdd();
        return std::nullopt;
    }
    if (completion_) {
        assignIfChanged(this, completion_, std::nullopt, &InputSession::completionChanged);
        return std::nullopt;
    }
    if (rowEditor_.editing()) {
        // Time pieces change the reading at each key, so closing the editor alone would not undo
        // them.
        rowEditor_.revertTimes();
        rowEditor_.dismiss();
        return std::nullopt;
    }
    // The application may use Escape first (a picker or a card above the input); it is asked
    // at most once.
    const bool usedByApp = appEscape && appEscape();
    // On the panel the first Escape empties the line and returns the empty text, and a second one
    // closes. On other surfaces, or with an empty line, one Escape clears and closes together. If
    // the application used the key, neither happens.
    if (!text().isEmpty() && surface_ == InputKeys::Surface::panel) {
        if (usedByApp) return std::nullopt;
        clear();
        return QString();
    }
    if (!usedByApp) {
        clear();
        if (onClose) onClose();
    }
    return std::nullopt;
}

// ---- Up and Down ----

bool InputSession::handleArrow(bool up) {
    const int delta = up ? -1 : 1;
    if (completion_) {
        HashtagCompletion::State moved = *completion_;
        // The selection stops at the ends instead of wrapping: with 3 candidates and 2 selected,
        // Down gives 3 and is clamped to 2. The inner max keeps the upper bound at 0 for an empty
        // list, as std::clamp needs bounds in order.
        moved.selected = std::clamp(moved.selected + delta, 0,
                                    std::max(0, static_cast<int>(moved.candidates.size()) - 1));
        assignIfChanged(this, completion_, std::move(moved), &InputSession::completionChanged);
        return true;
    }
    if (!rowEditor_.editing()) {
        // Without a row editor or a search list the arrow is reported as unused.
        if (!isSearchShown()) return false;
        searchRun_.moveSelection(delta);
        return true;
    }
    switch (*rowEditor_.editing()) {
        case PreviewRowKind::date:
            rowEditor_.stepDate(up);  // Up is one day later
            return true;
        case PreviewRowKind::time:
            return true;  // the time pieces take their own keys
        case PreviewRowKind::calendar:
            // Here Up means the previous entry of the list, delta -1, while in the date row it
            // means a later day.
            rowEditor_.moveCalendarChoice(delta);
            return true;
        default:
            return false;
    }
}

// ---- the hashtag completion ----

std::optional<HashtagCompletion::Applied> InputSession::acceptCompletion(std::optional<int> index) {
    // While the field is composing, the input method still holds part of the text, so it must not
    // be replaced.
    if (!completion_ || field_.isComposing()) return std::nullopt;
    const int at = index.value_or(completion_->selected);
    // A click may land on a list that has shrunk since it was drawn.
    if (at < 0 || at >= static_cast<int>(completion_->candidates.size())) return std::nullopt;
    // Computed before the completion is cleared, because the candidate and the range are read from
    // it.
    const HashtagCompletion::Applied applied = HashtagCompletion::apply(
        completion_->candidates[static_cast<std::size_t>(at)], text(), completion_->range);
    assignIfChanged(this, completion_, std::nullopt, &InputSession::completionChanged);
    textChanged(applied.text, applied.cursor, false);
    // The new text may have opened a completion of its own.
    assignIfChanged(this, completion_, std::nullopt, &InputSession::completionChanged);
    return applied;
}

// ---- tab stops and Tab ----

std::vector<TabStop> InputSession::tabStopOrder() const {
    // The line is the first stop in every case; the others are present just while there is
    // something to act on, so the order is built anew at each use.
    std::vector<TabStop> order{TabStop::input};
    if (nonBlankLineCount(pastedLines_.rest()) > 0) order.push_back(TabStop::chipClear);
    if (offerVisible && offerVisible()) {
        order.push_back(TabStop::offerEnable);
        order.push_back(TabStop::offerLater);
    }
    return order;
}

// True when Tab would run past either end of the stops and the preview has no use for it. It
// changes nothing, so it can be asked before the key is handled.
bool InputSession::tabLeavesStops(TabStop stop, bool backward) const {
    if (surface_ == InputKeys::Surface::spotlight) return false;
    // The preview is asked from the line in both directions, but from the chip just going forward,
    // which matches the way advanceTabStop enters it.
    if ((stop == TabStop::input || (stop == TabStop::chipClear && !backward)) &&
        previewTakesTab(backward))
        return false;
    const std::vector<TabStop> order = tabStopOrder();
    const auto at = std::find(order.cbegin(), order.cend(), stop);
    if (at == order.cend()) return true;
    // With the stops input and chipClear, Tab from the chip gives 1 + 1 = 2, which is past the end
    // and leaves; Shift+Tab gives 0 and stays.
    const std::ptrdiff_t next = (at - order.cbegin()) + (backward ? -1 : 1);
    return next < 0 || next >= std::ssize(order);
}

// The dry run of tabIntoPreview. Both must check the hidden preview first and pass the same
// arguments to tabTarget, or a Tab is claimed here and then goes nowhere.
bool InputSession::previewTakesTab(bool backward) const {
    if (isPreviewHidden() && preview()) return true;  // Tab shows it again
    const bool fullAccess =
        services_.environment().authorization == CalendarAuthorization::fullAccess;
    const InputKeys::TabTarget target = InputKeys::tabTarget(
        completion_.has_value(), preview(), rowEditor_.editing(), backward, fullAccess);
    return !std::holds_alternative<InputKeys::TabTarget::NotHandled>(target.value);
}

QFuture<void> InputSession::handleTab(Key key) {
    const bool forward = key.kind == Key::Kind::tab;
    const std::vector<TabStop> order = tabStopOrder();
    const bool chipHeld =
        std::find(order.cbegin(), order.cend(), TabStop::chipClear) != order.cend();
    // Tab from the line reaches the paste chip first.
    if (forward && chipHeld && !completion_ && !rowEditor_.editing() &&
        !(isPreviewHidden() && preview())) {
        // The chip is skipped while a completion, an open row or a hidden preview is waiting,
        // since those take Tab first.
        field_.setTabStop(TabStop::chipClear);
        return done();
    }
    // When the preview has no target, a forward Tab goes on to the stop after the line; a backward
    // one ends here.
    return tabIntoPreview(!forward).then(this, [this, forward](const TabOutcome& outcome) {
        if (std::holds_alternative<TabOutcome::NotHandled>(outcome.value) && forward)
            moveTabStop(TabStop::input, false);
    });
}

// A hidden preview uses the Tab up by being shown. Otherwise the target decides: accept the
// completion, report the key as not handled, or commit the open row and move to the next one.
QFuture<InputSession::TabOutcome> InputSession::tabIntoPreview(bool backward) {
    const auto ready = [](TabOutcome outcome) { return QtFuture::makeReadyFuture(outcome); };
    if (isPreviewHidden() && preview()) {
        preview_.setHidden(false);
        return ready({});
    }
    const bool fullAccess =
        services_.environment().authorization == CalendarAuthorization::fullAccess;
    const InputKeys::TabTarget target = InputKeys::tabTarget(
        completion_.has_value(), preview(), rowEditor_.editing(), backward, fullAccess);
    if (std::holds_alternative<InputKeys::TabTarget::AcceptCompletion>(target.value)) {
        if (auto applied = acceptCompletion()) return ready({std::move(*applied)});
        return ready({});
    }
    if (std::holds_alternative<InputKeys::TabTarget::NotHandled>(target.value))
        return ready({TabOutcome::NotHandled{}});
    const auto* row = std::get_if<InputKeys::TabTarget::Row>(&target.value);
    // Copied out of the target because the continuation may run after this call has returned. A
    // target without a row leaves it empty, which closes the editor.
    const std::optional<PreviewRowKind> next = row ? std::optional(row->kind) : std::nullopt;
    QFuture<bool> committed =
        rowEditor_.editing() ? rowEditor_.commit() : QtFuture::makeReadyFuture(true);
    return committed.then(this, [this, next](bool taken) {
        // Tab past a row whose text cannot be used drops that text.
        if (!taken) rowEditor_.setFailed(false);
        if (next) {
            rowEditor_.begin(*next);
        } else {
            rowEditor_.setEditing(std::nullopt);
        }
        return TabOutcome{};
    });
}

void InputSession::moveTabStop(TabStop stop, bool backward) {
    const std::vector<TabStop> order = tabStopOrder();
    const auto at = std::find(order.cbegin(), order.cend(), stop);
    // The stop may have vanished since it took focus, for example the chip once its lines are
    // gone; focus then falls back to the line.
    if (at == order.cend()) {
        focusInput();
        return;
    }
    const std::ptrdiff_t position = (at - order.cbegin()) + (backward ? -1 : 1);
    // Running off either end leads to the line as well. The range is tested before the index is
    // used, so the order of these conditions matters.
    if (position < 0 || position >= std::ssize(order) ||
        order[static_cast<std::size_t>(position)] == TabStop::input) {
        focusInput();
        if (backward && stop != TabStop::input) focusReturnedFromBehind();
        return;
    }
    field_.setTabStop(order[static_cast<std::size_t>(position)]);
}

QFuture<void> InputSession::advanceTabStop(TabStop stop, bool backward) {
    if (stop != TabStop::chipClear || backward) {
        moveTabStop(stop, backward);
        return done();
    }
    // Tab from the chip enters the preview card when it has a target, else goes on.
    field_.setTabStop(TabStop::input);
    // The field already stands on the line, but the move counts from the chip: with both offer
    // buttons present it reaches offerEnable instead of returning to the chip.
    return tabIntoPreview(false).then(this, [this](const TabOutcome& outcome) {
        if (!std::holds_alternative<TabOutcome::Done>(outcome.value))
            moveTabStop(TabStop::chipClear, false);
    });
}

// Resets just the stop that is still current, so a late call cannot take focus away from a stop
// chosen since.
void InputSession::clearTabStop(TabStop stop) {
    if (tabStop() == stop) field_.setTabStop(TabStop::input);
}

}  // namespace velmoran
