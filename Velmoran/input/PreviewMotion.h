// How each row of the add preview changes from the preview shown before: digits roll, values
// fade, a changed row flashes, a changed note fades in. Counters ("tokens") let the views
// restart an animation when the motion itself reads the same; a short busy time per row
// keeps fast typing from stacking animations.
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "foundation/Motion.h"
#include "input/InputPreview.h"

namespace velmoran {

struct PreviewRowMotion {
    struct Value {
        enum class Kind { roll, none, fade, instant };
        Kind kind = Kind::none;
        bool countsDown = false;  // roll only

        static Value roll(bool countsDown) { return {Kind::roll, countsDown}; }
        static Value none() { return {Kind::none, false}; }
        static Value fade() { return {Kind::fade, false}; }
        static Value instant() { return {Kind::instant, false}; }
        bool operator==(const Value&) const = default;
    };
    enum class Flash { none, start, cancel };

    Value value;
    int valueToken = 0;
    Flash flash = Flash::none;
    int flashToken = 0;
    Value note;  // none, fade or instant
    int noteToken = 0;

    bool operator==(const PreviewRowMotion&) const = default;
};

class PreviewMotionTracker {
public:
    enum class Cause { typing, model, edit };
    using Motions = std::map<PreviewRowKind, PreviewRowMotion>;

    explicit PreviewMotionTracker(PreviewMotion::Features features) : features_(features) {}

    // `old`: the add rows shown before, if any; `fresh`: the new add rows, if the new preview
    // is an add; `now`: seconds on the session's motion clock.
    const Motions& update(const std::optional<std::vector<PreviewRow>>& old,
                          const std::optional<std::vector<PreviewRow>>& fresh, Cause cause,
                          double now);

    const PreviewMotion::Features& features() const { return features_; }
    const Motions& motions() const { return motions_; }
    const std::map<PreviewRowKind, double>& valueBusyUntil() const { return valueBusyUntil_; }

private:
    PreviewRowMotion changedRow(const PreviewRow& before, const PreviewRow& after,
                                PreviewRowMotion motion, Cause cause, double now);
    PreviewRowMotion typedValueChange(const PreviewRow& before, const PreviewRow& after,
                                      PreviewRowMotion motion, double now);

    PreviewMotion::Features features_;
    Motions motions_;
    std::map<PreviewRowKind, double> valueBusyUntil_;
};

}  // namespace velmoran
