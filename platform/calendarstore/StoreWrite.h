// What a write to the calendar store layer says: a new event, the changes a save makes to
// an existing one, and which occurrences of a series a save or a removal reaches. The layer
// writes them into the item files (IcsEventStore::add, save, remove).
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "calendarstore/StoreEvent.h"

namespace velmoran::platform {

// Which occurrences of a series a save or a removal reaches: the one occurrence (written as
// a changed occurrence, or left out of the series), or it and every later one (the series
// ends before it; a save starts a new series from it). At the series' first occurrence the
// later ones are the whole series.
enum class StoreSpan { thisEvent, futureEvents };

// When an event takes place. All-day times are whole days of the calendar's zone: `start`
// lies in the first day and `end` is the start of the day after the last (an end inside a day
// counts that day); the file holds them as dates, the end exclusive.
struct StoreTimes {
    QDateTime start;
    QDateTime end;
    bool isAllDay = false;
};

struct StoreNewEvent {
    QString title;
    StoreTimes times;
    std::optional<QString> location;
    std::optional<QString> notes;
    std::vector<StoreRecurrenceRule> rules;
};

// The changes one save makes; what is absent stays as it is. For the texts, a present empty
// value removes the property.
struct StoreEventEdit {
    std::optional<QString> title;
    std::optional<StoreTimes> times;
    std::optional<QString> location;
    bool removesGeoLocation = false;  // with a location: its map position goes too
    std::optional<QString> url;
    std::optional<QString> notes;
    std::optional<std::vector<StoreRecurrenceRule>> rules;  // empty: the event no longer repeats
    std::optional<QString> calendarID;                      // another calendar of the root
};

}  // namespace velmoran::platform
