/*
 * Holds what is known of the app's calendar access and reports changes through one signal for each
 * value. A schedule load's result enters through apply(), which turns it into an authorization.
 * accessCard() keeps no state: it derives the card from an authorization and the load failure that
 * its caller passes in.
 */
#include "calendar/AccessState.h"

#include "foundation/AssignIfChanged.h"
#include "foundation/Preferences.h"

namespace velmoran {

AccessState::AccessState(Preferences& preferences, QObject* parent)
    : QObject(parent),
      preferences_(preferences),
      automationNoticePending_(preferences.automationNoticePending()) {}

void AccessState::setAuthorization(CalendarAuthorization authorization) {
    assignIfChanged(this, authorization_, authorization, &AccessState::authorizationChanged);
}

// The property's WRITE comes here, so a value set through the property is not kept for the next
// launch.
void AccessState::setAutomationNoticePendingValue(bool pending) {
    assignIfChanged(this, automationNoticePending_, pending,
                    &AccessState::automationNoticePendingChanged);
}

void AccessState::setAutomationNoticePending(bool pending) {
    setAutomationNoticePendingValue(pending);
    preferences_.defaults().setBoolean(PreferenceKey::automationNoticePending, pending);
}

void AccessState::setCalendarAppMissing(bool missing) {
    assignIfChanged(this, calendarAppMissing_, missing, &AccessState::calendarAppMissingChanged);
}

void AccessState::apply(const EventReader::Result& result) {
    if (std::holds_alternative<EventReader::Loaded>(result)) {
        setAuthorization(CalendarAuthorization::fullAccess);
    } else if (const auto* refused = std::get_if<EventReader::Unauthorized>(&result)) {
        // A failed load matches neither branch and leaves the authorization as it was. After an
        // earlier full access, accessCard() can therefore still answer loadFailed.
        setAuthorization(refused->authorization);
    }
}

std::optional<AccessState::Card> accessCard(CalendarAuthorization authorization, bool loadFailed) {
    switch (authorization) {
        case CalendarAuthorization::denied:
            return AccessState::Card::permissionNeeded;
        case CalendarAuthorization::writeOnly:
            return AccessState::Card::fullAccessNeeded;
        case CalendarAuthorization::restricted:
            return AccessState::Card::restricted;
        case CalendarAuthorization::fullAccess:
            // The failure flag counts under full access alone: denied with loadFailed set still
            // gives permissionNeeded.
            if (loadFailed) return AccessState::Card::loadFailed;
            return std::nullopt;
        case CalendarAuthorization::notDetermined:
            return std::nullopt;
    }
    // Reached just for a value outside the enumerators; without a default case, compilers can warn
    // when a new one is not handled.
    return std::nullopt;
}

}  // namespace velmoran
