/*
 * Works out how each preview row moves when new rows replace the old ones. update() matches rows
 * by kind and starts each from its last motion, stilled but with its counters kept; a row found on
 * both sides goes through changedRow(), and a typed value change on to typedValueChange(). Typing
 * may roll, fade or flash, while a model result or a hand edit sets the value at once. The busy
 * times outlive a call, so `now` has to come from the same clock each time.
 */
#include "input/PreviewMotion.h"

#include <algorithm>

namespace velmoran {
namespace {

using Value = PreviewRowMotion::Value;
using Flash = PreviewRowMotion::Flash;

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The text with every ASCII digit written as "#".
QString digitShape(const QString& text) {
    // "9:05" and "9:30" both become "#:##", while "10:00" becomes "##:##" and so has another
    // shape.
    QString shape = text;
    for (QChar& c : shape) {
        if (isAsciiDigit(c)) c = u'#';
    }
    return shape;
}

QString digitString(const QString& text) {
    QString digits;
    std::copy_if(text.cbegin(), text.cend(), std::back_inserter(digits), isAsciiDigit);
    return digits;
}

bool noteChanged(const PreviewRow& before, const PreviewRow& after) {
    return before.note != after.note;
}

bool valueChanged(const PreviewRow& before, const PreviewRow& after) {
    return before.value != after.value || before.calendarID != after.calendarID ||
           before.accountSuffix != after.accountSuffix;
}

const PreviewRow* rowOfKind(const std::vector<PreviewRow>& rows, PreviewRowKind kind) {
    const auto found = std::find_if(rows.cbegin(), rows.cend(),
                                    [kind](const PreviewRow& r) { return r.kind == kind; });
    return found == rows.cend() ? nullptr : &*found;
}

// The motion with nothing moving and the counters kept.
PreviewRowMotion still(PreviewRowMotion motion) {
    motion.value = Value::none();
    motion.flash = Flash::none;
    motion.note = Value::none();
    return motion;
}

}  // namespace

const PreviewMotionTracker::Motions& PreviewMotionTracker::update(
    const std::optional<std::vector<PreviewRow>>& old,
    const std::optional<std::vector<PreviewRow>>& fresh, Cause cause, double now) {
    // Without new rows everything stops, but the motions stay in the map so that their counters go
    // on from here when rows return.
    if (!fresh) {
        valueBusyUntil_.clear();
        for (auto& [kind, motion] : motions_) motion = still(motion);
        return motions_;
    }
    Motions collected;
    for (const PreviewRow& row : *fresh) {
        PreviewRowMotion motion =
            still(motions_.count(row.kind) ? motions_.at(row.kind) : PreviewRowMotion{});
        const PreviewRow* before = old ? rowOfKind(*old, row.kind) : nullptr;
        // A row that joins an existing preview can flash but gets no value motion. With no old
        // preview at all, nothing flashes.
        if (old && !before) {
            if (cause == Cause::typing && row.kind != PreviewRowKind::title &&
                features_.flashesChangedRow) {
                ++motion.flashToken;
                motion.flash = Flash::start;
            }
        } else if (before) {
            motion = changedRow(*before, row, motion, cause, now);
        }
        collected[row.kind] = motion;
    }
    // Kinds missing from the new rows leave the map here, and their busy times go with them below;
    // such a row later starts again with counters at 0.
    motions_ = std::move(collected);
    std::erase_if(valueBusyUntil_,
                  [this](const auto& entry) { return !motions_.count(entry.first); });
    return motions_;
}

PreviewRowMotion PreviewMotionTracker::changedRow(const PreviewRow& before, const PreviewRow& after,
                                                  PreviewRowMotion motion, Cause cause,
                                                  double now) {
    // The note is judged apart from the value, so it can fade while the value stands still or
    // changes at once.
    if (noteChanged(before, after)) {
        ++motion.noteToken;
        motion.note = cause == Cause::typing ? Value::fade() : Value::instant();
    }
    if (!valueChanged(before, after)) return motion;
    switch (cause) {
        case Cause::typing:
            return typedValueChange(before, after, motion, now);
        case Cause::model:
            // An instant change ends the busy time, so the next typed change may animate again.
            valueBusyUntil_.erase(after.kind);
            motion.value = Value::instant();
            ++motion.valueToken;
            // A count of 0 means the row has not flashed since it was added to the map, so there
            // is nothing to cancel. The counter rises so that a repeated cancel still reads as
            // new.
            if (motion.flashToken >= 1) {
                ++motion.flashToken;
                motion.flash = Flash::cancel;
            }
            return motion;
        case Cause::edit:
            valueBusyUntil_.erase(after.kind);
            motion.value = Value::instant();
            ++motion.valueToken;
            return motion;
    }
    return motion;
}

PreviewRowMotion PreviewMotionTracker::typedValueChange(const PreviewRow& before,
                                                        const PreviewRow& after,
                                                        PreviewRowMotion motion, double now) {
    const PreviewRowKind kind = after.kind;
    if (kind == PreviewRowKind::title) return motion;
    const auto busy = valueBusyUntil_.find(kind);
    // A change during the busy time is shown at once and clears the entry. After a roll at 10.00,
    // busy until 10.22, a change at 10.10 is instant and one at 10.15 animates again.
    if (busy != valueBusyUntil_.end() && busy->second > now) {
        valueBusyUntil_.erase(busy);
        motion.value = Value::instant();
    } else if (kind == PreviewRowKind::time && features_.rollsNumbers &&
               before.value != after.value && digitShape(before.value) == digitShape(after.value) &&
               !digitString(before.value).isEmpty()) {
        // Equal shapes mean equally many digits, so comparing them as text gives the numeric
        // order: "10:30" to "09:30" compares "0930" with "1030" and counts down.
        motion.value = Value::roll(digitString(after.value) < digitString(before.value));
        valueBusyUntil_[kind] = now + 0.22;
    } else {
        motion.value = Value::fade();
        valueBusyUntil_[kind] = now + 0.12;
    }
    // The counter rises for an instant change too, not just for a roll or a fade.
    ++motion.valueToken;
    if (features_.flashesChangedRow) {
        ++motion.flashToken;
        motion.flash = Flash::start;
    }
    return motion;
}

}  // namespace velmoran
