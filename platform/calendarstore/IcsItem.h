// One item file of the layout read with libical: an event, the occurrences that were changed
// apart from its series (RECURRENCE-ID), and the expansion of its recurrence (RRULE, RDATE,
// EXDATE) into occurrences in a window.
//
// libical is only ever handed bounded input: at most `maxItemFileBytes` bytes, no NUL byte,
// components nested at most `maxComponentDepth` deep and at most `maxComponents` of them, and
// VTIMEZONEs whose rules are yearly. Anything else is refused before parsing. Rules libical
// would search second by second (below a day, picking days) are refused too.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

#include "calendarstore/IcsZone.h"
#include "calendarstore/StoreEvent.h"

namespace velmoran::platform {

// 4 MiB: room for an event with long notes and many attendees, or a long series with a few
// hundred changed occurrences; no calendar item of ordinary use comes near it.
inline constexpr qint64 maxItemFileBytes = 4 * 1024 * 1024;
inline constexpr int maxComponentDepth = 4;  // VCALENDAR > VEVENT > VALARM, VTIMEZONE > rule
inline constexpr int maxComponents = 5000;
// Steps of one recurrence rule within one expansion. A daily series reaches any day of a
// century through a jump; only rules counted from their start walk all the way.
inline constexpr int maxRuleSteps = 50000;

// Why a file was not read as an event.
enum class ItemProblem {
    none,
    notAnEvent,  // no VEVENT (a task or journal file): skipped without a word
    tooLarge,
    malformed,
};

struct ParsedItem {
    std::shared_ptr<const IcsItem> item;  // null unless problem is none
    ItemProblem problem = ItemProblem::none;
    QString detail;  // what was wrong, for the log; never the file's content
};

// `myAddresses` are the source's own addresses, normalised (lower case, no "mailto:").
ParsedItem parseIcsItem(const QByteArray& text, SystemZones& zones, const QStringList& myAddresses);

struct IcsOccurrence {
    qint64 start = 0;  // instants, seconds
    qint64 end = 0;
    qint64 occurrenceDate = 0;
    bool isAllDay = false;
    bool isDetached = false;
    bool repeats = false;
    std::shared_ptr<const StoreEventFields> fields;
};

// Every occurrence that overlaps [fromMs, toMs) (an instant event counts when it lies in it),
// in order of start, with the item's changed occurrences after its series. Dates and floating
// times are read in `floating`.
void forEachOccurrence(const IcsItem& item, qint64 fromMs, qint64 toMs, const IcsZone& floating,
                       const std::function<void(const IcsOccurrence&)>& visit);

// The item as a whole: its series' first occurrence (at DTSTART), or its earliest changed
// occurrence when the file holds only changed occurrences.
std::optional<IcsOccurrence> firstOccurrence(const IcsItem& item, const IcsZone& floating);

}  // namespace velmoran::platform
