// The keyboard vocabulary of the input area: its surfaces, the tab stops around the line,
// where Tab goes in the preview card, and the key hints the card shows.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/PreferenceEnums.h"
#include "input/HashtagCompletion.h"
#include "input/InputPreview.h"

namespace velmoran::InputKeys {

enum class Surface { panel, spotlight };

enum class TabStop { input, chipClear, offerEnable, offerLater };

struct TabTarget {
    struct Row {
        PreviewRowKind kind = PreviewRowKind::title;
        bool operator==(const Row&) const = default;
    };
    struct None {  // no further row: editing ends, the line has the focus
        bool operator==(const None&) const = default;
    };
    struct AcceptCompletion {
        bool operator==(const AcceptCompletion&) const = default;
    };
    struct NotHandled {
        bool operator==(const NotHandled&) const = default;
    };

    std::variant<Row, None, AcceptCompletion, NotHandled> value{NotHandled{}};
    bool operator==(const TabTarget&) const = default;
};

// Where Tab into the preview card ended: done, left to the field, or a completion taken.
struct TabOutcome {
    struct Done {
        bool operator==(const Done&) const = default;
    };
    struct NotHandled {
        bool operator==(const NotHandled&) const = default;
    };
    std::variant<Done, NotHandled, HashtagCompletion::Applied> value{Done{}};
    bool operator==(const TabOutcome&) const = default;
};

TabTarget tabTarget(bool completionShown, const std::optional<InputPreview>& preview,
                    std::optional<PreviewRowKind> editing, bool backwards, bool allowsCalendar);

// (key cap, description) pairs.
std::vector<std::pair<QString, QString>> previewHints(const std::optional<InputPreview>& preview,
                                                      bool editing);

}  // namespace velmoran::InputKeys

namespace velmoran {

// "panel" and "spotlight", as journal records and log lines name the surface.
template <>
struct EnumCases<InputKeys::Surface> {
    static constexpr std::array<std::pair<InputKeys::Surface, const char*>, 2> cases{{
        {InputKeys::Surface::panel, "panel"},
        {InputKeys::Surface::spotlight, "spotlight"},
    }};
};

// The stops as the views name the control that holds each.
template <>
struct EnumCases<InputKeys::TabStop> {
    static constexpr std::array<std::pair<InputKeys::TabStop, const char*>, 4> cases{{
        {InputKeys::TabStop::input, "input"},
        {InputKeys::TabStop::chipClear, "chipClear"},
        {InputKeys::TabStop::offerEnable, "offerEnable"},
        {InputKeys::TabStop::offerLater, "offerLater"},
    }};
};

}  // namespace velmoran
