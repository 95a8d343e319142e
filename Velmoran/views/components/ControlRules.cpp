#include "views/components/ControlRules.h"

#include "views/components/SymbolImageProvider.h"
#include "views/components/TimePicker.h"

namespace velmoran {

QString ControlRules::primaryFill(bool enabled, bool pressed, bool hovering) const {
    switch (primaryButtonFill(enabled, pressed, hovering)) {
        case PrimaryFill::rest:
            return QStringLiteral("rest");
        case PrimaryFill::hover:
            return QStringLiteral("hover");
        case PrimaryFill::pressed:
            return QStringLiteral("pressed");
    }
    return QStringLiteral("rest");
}

QString ControlRules::symbolSource(const QString& name, const QColor& tint) const {
    return name.isEmpty() ? QString() : symbolImageSource(name, tint);
}

QPointF ControlRules::floatingOrigin(const QRectF& anchor, bool above, double panelHeight) const {
    return floatingPanelOrigin(anchor, above, panelHeight);
}

}  // namespace velmoran
