/*
 * Merges the user's two overrides with the desktop's settings and turns a calendar id into a mark
 * shape for QML. Setters store raw inputs and the getters compute the settings in force on each
 * read, so no merged value can go stale. The inputs and the merged properties share one signal, so
 * a change to one input also re-evaluates bindings on the others.
 */
#include "views/components/AccessibilityEnvironment.h"

#include "foundation/AssignIfChanged.h"

namespace velmoran {
namespace {

AccessibilityOverride overrideOf(AccessibilityEnvironment::Override value) {
    switch (value) {
        case AccessibilityEnvironment::Override::system:
            return AccessibilityOverride::system;
        case AccessibilityEnvironment::Override::on:
            return AccessibilityOverride::on;
        case AccessibilityEnvironment::Override::off:
            return AccessibilityOverride::off;
    }
    // Reached only by a value outside the three enumerators, such as a cast integer; it then
    // follows the desktop.
    return AccessibilityOverride::system;
}

}  // namespace

void AccessibilityEnvironment::setForceIncreasedContrast(Override value) {
    assignIfChanged(this, forceContrast_, value, &AccessibilityEnvironment::changed);
}

void AccessibilityEnvironment::setForceDifferentiate(Override value) {
    assignIfChanged(this, forceDifferentiate_, value, &AccessibilityEnvironment::changed);
}

void AccessibilityEnvironment::setCalendarMarkOrder(const QStringList& order) {
    assignIfChanged(this, order_, order, &AccessibilityEnvironment::changed);
}

void AccessibilityEnvironment::setSystemIncreasedContrast(bool value) {
    assignIfChanged(this, systemContrast_, value, &AccessibilityEnvironment::changed);
}

void AccessibilityEnvironment::setSystemDifferentiate(bool value) {
    assignIfChanged(this, systemDifferentiate_, value, &AccessibilityEnvironment::changed);
}

void AccessibilityEnvironment::setSystemReduceMotion(bool value) {
    assignIfChanged(this, systemReduceMotion_, value, &AccessibilityEnvironment::changed);
}

// With the override off and the desktop asking for contrast this is false; with the override on
// system it is true.
bool AccessibilityEnvironment::increasedContrast() const {
    return effectiveSetting(overrideOf(forceContrast_), systemContrast_);
}

bool AccessibilityEnvironment::differentiate() const {
    return effectiveSetting(overrideOf(forceDifferentiate_), systemDifferentiate_);
}

int AccessibilityEnvironment::markShape(const QVariant& calendarID, bool differentiate,
                                        const QStringList& order) const {
    std::optional<QString> id;
    // An undefined or null id must stay empty here, since toString() would turn it into an empty
    // string that is then looked up in the order as a real id.
    if (calendarID.isValid() && !calendarID.isNull()) id = calendarID.toString();
    return int(calendarMarkShape(differentiate, id, order));
}

}  // namespace velmoran
