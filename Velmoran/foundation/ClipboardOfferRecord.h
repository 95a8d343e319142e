// The clipboard-suggestion setting and the progress of the one-time offer to turn it on.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <utility>

#include "foundation/PreferenceEnums.h"

namespace velmoran {

// The state of "VelmoranClipboardSuggest": never chosen, on or off.
enum class ClipboardSwitch { unset, on, off };

template <>
struct EnumCases<ClipboardSwitch> {
    static constexpr std::array<std::pair<ClipboardSwitch, const char*>, 3> cases{{
        {ClipboardSwitch::unset, "unset"},
        {ClipboardSwitch::on, "on"},
        {ClipboardSwitch::off, "off"},
    }};
};

struct ClipboardOfferRecord {
    int shown = 0;  // times the offer was shown
    bool answered = false;

    // "answered" gives shown 0, answered; a decimal integer, optionally signed, gives that
    // count, not answered; any other text, and no text, give shown 0, not answered.
    static ClipboardOfferRecord parse(const std::optional<QString>& text);

    // The stored form: "answered" when answered, else the decimal count.
    QString storedText() const;

    friend bool operator==(const ClipboardOfferRecord&, const ClipboardOfferRecord&) = default;
};

}  // namespace velmoran
