// The change an update makes to an event's recurrence: a new rule, or none at all.
#pragma once

#include <optional>

#include "calendar/InputRecurrence.h"

namespace velmoran {

class RuleChange {
public:
    enum class Kind { set, remove };

    static RuleChange set(InputRecurrence recurrence) {
        RuleChange change;
        change.kind_ = Kind::set;
        change.recurrence_ = std::move(recurrence);
        return change;
    }
    static RuleChange remove() { return RuleChange(); }

    Kind kind() const { return kind_; }
    // The new rule; null for `remove`.
    const InputRecurrence* recurrence() const { return recurrence_ ? &*recurrence_ : nullptr; }

    bool operator==(const RuleChange&) const = default;

private:
    RuleChange() = default;
    Kind kind_ = Kind::remove;
    std::optional<InputRecurrence> recurrence_;
};

}  // namespace velmoran
