// Everything the detail card shows and edits of one event occurrence: the occurrence itself,
// its recurrence as far as the app can express it, location, link, notes, alarms, attendees,
// and the facts about its calendar and series that decide which edits are offered.
#pragma once

#include <QDateTime>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/InputRecurrence.h"

namespace velmoran {

struct EventDetail {
    // The series rule: a rule the app can hold, one it cannot (kept as the rules' own text,
    // shown and compared, never parsed), or none.
    class Recurrence {
    public:
        enum class Kind { rule, unrepresentable, none };

        Recurrence() = default;  // none
        static Recurrence makeRule(InputRecurrence rule);
        static Recurrence makeUnrepresentable(QString text);

        Kind kind() const { return kind_; }
        // The rule; null unless kind is `rule`.
        const InputRecurrence* rule() const { return rule_ ? &*rule_ : nullptr; }
        // The rules' text; empty unless kind is `unrepresentable`.
        const QString& text() const { return text_; }

        bool operator==(const Recurrence&) const = default;

    private:
        Kind kind_ = Kind::none;
        std::optional<InputRecurrence> rule_;
        QString text_;
    };

    // Rings `offset` seconds from the start (negative: before), or at an instant.
    class Alarm {
    public:
        enum class Kind { relative, absolute };

        static Alarm relative(double offset);
        static Alarm absolute(QDateTime at);

        Kind kind() const { return kind_; }
        double offset() const { return offset_; }    // relative only
        const QDateTime& at() const { return at_; }  // absolute only

        bool operator==(const Alarm&) const = default;

    private:
        Kind kind_ = Kind::relative;
        double offset_ = 0;
        QDateTime at_;
    };

    struct Attendee {
        enum class Status { accepted, declined, tentative, pending };

        QString name;
        Status status = Status::pending;
        bool isOrganizer = false;
        bool isMe = false;

        bool operator==(const Attendee&) const = default;
    };

    CalendarEvent event;
    Recurrence recurrence;
    std::optional<QString> location;
    bool hasStructuredLocation = false;  // the location carries a map position
    std::optional<QUrl> url;
    std::optional<QString> notes;
    std::vector<Alarm> alarms;
    std::vector<Attendee> attendees;  // the organizer first, when there are attendees
    bool calendarIsReadOnly = false;
    std::optional<QDateTime> seriesStart;  // the first occurrence's start, for a series
    bool endsByCount = false;

    // Whether "this and the following events" must not be offered or accepted: a later
    // occurrence of a series whose rules the app cannot hold and that ends after a count.
    static bool futureSpanBlocked(const EventDetail& detail);

    bool operator==(const EventDetail&) const = default;
};

QLatin1String toText(EventDetail::Attendee::Status status);
std::optional<EventDetail::Attendee::Status> attendeeStatusFromText(QStringView text);

}  // namespace velmoran
