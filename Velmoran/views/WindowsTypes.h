// The window bridges of windows/ as QML types of this module.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "windows/GripHitArea.h"
#include "windows/KeyTextBridge.h"
#include "windows/OnboardingModel.h"

namespace velmoran {

// No object of this struct is needed: QML_FOREIGN points the registration at KeyTextBridge, and
// QML_NAMED_ELEMENT sets the name QML uses, free of the Foreign suffix.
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

// QML may name this type, for instance as a property's type, but creating one there fails with the
// message below.
struct OnboardingModelForeign {
    Q_GADGET
    QML_FOREIGN(velmoran::OnboardingModel)
    QML_NAMED_ELEMENT(OnboardingModel)
    QML_UNCREATABLE("The guide's window owns its model.")
};

}  // namespace velmoran
