// The form's model as a QML type of this module, for the view's typed property.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "services/FeedbackFormModel.h"

namespace velmoran {

struct FeedbackFormModelForeign {
    Q_GADGET
    QML_FOREIGN(velmoran::FeedbackFormModel)
    QML_NAMED_ELEMENT(FeedbackFormModel)
    QML_UNCREATABLE("The form's window owns its model.")
};

}  // namespace velmoran
