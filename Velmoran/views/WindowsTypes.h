// The window bridges of windows/ as QML types of this module.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "windows/GripHitArea.h"
#include "windows/KeyTextBridge.h"

namespace velmoran {

struct KeyTextBridgeForeign {
    Q_GADGET
    QML_FOREIGN(velmoran::KeyTextBridge)
    QML_NAMED_ELEMENT(KeyTextBridge)
};

struct GripHitAreaForeign {
    Q_GADGET
    QML_FOREIGN(velmoran::GripHitArea)
    QML_NAMED_ELEMENT(GripHitArea)
};

struct ResizeGripViewForeign {
    Q_GADGET
    QML_FOREIGN(velmoran::ResizeGripView)
    QML_NAMED_ELEMENT(ResizeGripView)
};

struct HostWindowSizeReaderForeign {
    Q_GADGET
    QML_FOREIGN(velmoran::HostWindowSizeReader)
    QML_NAMED_ELEMENT(HostWindowSizeReader)
};

}  // namespace velmoran
