// What a search answer reads of the application state about a card opened from it: the
// application state implements it, the search views' state finds it there.
#pragma once

#include <QObject>
#include <functional>

#include "input/InputKeys.h"

namespace velmoran {

class SearchDetailHooks {
public:
    virtual ~SearchDetailHooks() = default;

    // A card opened from `surface`'s search answer is open and shown inside that answer.
    [[nodiscard]] virtual bool showsSearchDetail(InputKeys::Surface surface) const = 0;
    // The open card's draft differs from its event.
    [[nodiscard]] virtual bool searchDetailEditing() const = 0;
    // `changed` runs after each change of the open card or of the answer it belongs to, while
    // `context` lives.
    virtual void onSearchDetailChange(QObject* context, std::function<void()> changed) = 0;
};

}  // namespace velmoran
