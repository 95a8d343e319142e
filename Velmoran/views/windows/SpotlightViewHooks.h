// What the floating input window's view needs of the application state beyond what every
// input's views need: its session and the ways out of the window. The application state
// implements it.
#pragma once

#include <QString>

#include "views/input/InputViewHooks.h"

namespace velmoran {

class InputSession;

class SpotlightViewHooks : public virtual InputViewHooks {
public:
    [[nodiscard]] virtual InputSession& spotlightInput() const = 0;
    // Asks for the floating window to close for `reason`; nothing while no window is wired.
    virtual void closeSpotlight(const QString& reason) = 0;
};

}  // namespace velmoran
