// The input session of input/ as a QML type of this module, so that a view's property names
// the session it reads (`property InputSession session`). Its parts (the field, the row
// editor, …) are read through its typed properties. The views never make a session: each
// application state owns its own.
#pragma once

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "input/InputSession.h"

namespace velmoran {

struct InputSessionForeign {
    Q_GADGET
    QML_FOREIGN(velmoran::InputSession)
    QML_NAMED_ELEMENT(InputSession)
    QML_UNCREATABLE("An input session belongs to the application state")
};

}  // namespace velmoran
