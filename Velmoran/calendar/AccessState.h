// Which permissions the app lacks: the calendar authorization as the last schedule load saw
// it, whether a notice about the calendar app's automation permission is owed, and whether
// the calendar program was not found. The application state feeds it and derives the
// permission card from it. Main thread only.
#pragma once

#include <QObject>
#include <optional>

#include "calendar/CalendarEvent.h"
#include "calendar/EventReader.h"

namespace velmoran {

class Preferences;

class AccessState : public QObject {
    Q_OBJECT

    /// The calendar authorization the last schedule load read; notDetermined until then.
    Q_PROPERTY(CalendarAuthorization authorization READ authorization WRITE setAuthorization NOTIFY
                   authorizationChanged)
    /// A notice about the calendar app's automation permission is owed; kept across launches.
    Q_PROPERTY(bool automationNoticePending READ automationNoticePending WRITE
                   setAutomationNoticePendingValue NOTIFY automationNoticePendingChanged)
    /// The last open of the calendar program found none; for this session only.
    Q_PROPERTY(bool calendarAppMissing READ calendarAppMissing WRITE setCalendarAppMissing NOTIFY
                   calendarAppMissingChanged)

public:
    // The permission cards the panel may show, derived by the application state.
    enum class Card { permissionNeeded, fullAccessNeeded, restricted, loadFailed };

    // Starts from the stored notice flag; `preferences` outlives the object.
    explicit AccessState(Preferences& preferences, QObject* parent = nullptr);

    [[nodiscard]] CalendarAuthorization authorization() const { return authorization_; }
    [[nodiscard]] bool automationNoticePending() const { return automationNoticePending_; }
    [[nodiscard]] bool calendarAppMissing() const { return calendarAppMissing_; }

    void setAuthorization(CalendarAuthorization authorization);
    // Changes the flag only, without touching the preferences.
    void setAutomationNoticePendingValue(bool pending);
    // Changes the flag and always stores it, changed or not.
    void setAutomationNoticePending(bool pending);
    void setCalendarAppMissing(bool missing);
    // A loaded result means full access; an unauthorized one carries its own; a failed one
    // says nothing about access.
    void apply(const EventReader::Result& result);

Q_SIGNALS:
    void authorizationChanged();
    void automationNoticePendingChanged();
    void calendarAppMissingChanged();

private:
    Preferences& preferences_;
    CalendarAuthorization authorization_ = CalendarAuthorization::notDetermined;
    bool automationNoticePending_ = false;
    bool calendarAppMissing_ = false;
};

// The card for an authorization and the schedule's load failure; none when nothing is missing.
[[nodiscard]] std::optional<AccessState::Card> accessCard(CalendarAuthorization authorization,
                                                          bool loadFailed);

}  // namespace velmoran
