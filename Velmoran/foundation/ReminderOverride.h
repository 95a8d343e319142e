// Per-event reminder overrides, stored as texts: "15" (lead only) or "1:15" / "0:15"
// (switched on or off, then the lead in minutes).
#pragma once

#include <QString>
#include <optional>

namespace velmoran {

struct ReminderOverride {
    std::optional<bool> enabled;  // unset: the event follows the general switch
    int leadMinutes = 0;

    // The stored text: the lead alone when enabled is unset, else "1" or "0", ":", the lead.
    QString storedText() const;

    friend bool operator==(const ReminderOverride&, const ReminderOverride&) = default;
};

// The text split at ":" (empty pieces kept): one piece that is a decimal integer above 0
// gives enabled unset and that lead; two pieces, a decimal integer (non-zero on, zero off)
// and a decimal integer above 0, give that pair; anything else gives none.
std::optional<ReminderOverride> parseReminderOverrides(const QString& text);

}  // namespace velmoran
