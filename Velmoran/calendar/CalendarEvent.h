// The app's own records of calendar data: one event occurrence, one calendar and the calendar
// access level, with the small operations that travel with them. Plain values; an event or a
// calendar is found again through its identifiers.
#pragma once

#include <QCollator>
#include <QDateTime>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <vector>

#include "calendar/CalendarSource.h"
#include "foundation/CalendarColors.h"

namespace velmoran {

// One occurrence of an event.
struct CalendarEvent {
    enum class Availability { notSupported, busy, free, tentative, unavailable };
    enum class Attendance {
        notInvited,
        unknown,
        pending,
        accepted,
        declined,
        tentative,
        delegated,
        completed,
        inProcess
    };

    // The item identifier, followed for an occurrence of a series by "-" and the occurrence's
    // whole seconds since 1970 (truncated towards zero).
    QString id;
    QString title;
    QDateTime start;
    QDateTime end;
    bool isAllDay = false;
    QString calendarID;
    QString itemID;  // shared by every occurrence of one event
    std::optional<QDateTime> occurrenceDate;
    bool isRecurring = false;
    bool isDetached = false;
    bool hasAlarms = false;
    bool hasAttendees = false;
    bool isOrganizer = false;
    Availability availability = Availability::notSupported;
    Attendance myAttendance = Attendance::notInvited;

    bool operator==(const CalendarEvent&) const = default;
};

// One load's events, read-only and shared by everyone who reads them: a new load replaces
// the vector, nobody changes it.
using SharedEvents = std::shared_ptr<const std::vector<CalendarEvent>>;

// The events made one shared vector.
inline SharedEvents shareEvents(std::vector<CalendarEvent> events) {
    return std::make_shared<const std::vector<CalendarEvent>>(std::move(events));
}

struct CalendarInfo {
    QString id;
    QString title;
    CalendarColors::RGB color;
    bool isReadOnly = false;
    bool isDefault = false;  // new events go here
    QString sourceTitle;
    QString sourceID;

    bool operator==(const CalendarInfo&) const = default;
};

enum class CalendarAuthorization { notDetermined, denied, writeOnly, restricted, fullAccess };

// Each case's text is its name; only that exact text makes the case back.
QLatin1String toText(CalendarEvent::Availability value);
QLatin1String toText(CalendarEvent::Attendance value);
QLatin1String toText(CalendarAuthorization value);
std::optional<CalendarEvent::Availability> availabilityFromText(QStringView text);
std::optional<CalendarEvent::Attendance> attendanceFromText(QStringView text);
std::optional<CalendarAuthorization> authorizationFromText(QStringView text);

// An event's key in move, update and delete requests and in the detail card's journal: its
// item id, or its id when that is empty.
QString eventKey(const CalendarEvent& event);

// Whole days from the start of the day of `from` to the start of the day of `to`, both in
// `calendar`; negative when `to` lies on an earlier day; 0 when either is not a valid instant.
int daysBetween(const QDateTime& from, const QDateTime& to, const Calendar& calendar);

// The order calendars are listed in: by source title, then title, both compared the way a
// file manager sorts (case-insensitive, digits by value), then by id. Holds its collator, so
// keep one for a whole sort.
class CalendarOrder {
public:
    explicit CalendarOrder(const QLocale& locale = QLocale::system());
    bool operator()(const CalendarInfo& a, const CalendarInfo& b) const;

private:
    QCollator collator_;
};

// Whether a comes before b, by CalendarOrder.
bool calendarOrder(const CalendarInfo& a, const CalendarInfo& b);

}  // namespace velmoran
