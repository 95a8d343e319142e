// The occurrences of a read item (IcsItem) in a window: its series expanded by its recurrence
// (RRULE, RDATE, EXDATE) with libical, and the occurrences changed apart from it
// (RECURRENCE-ID).
#pragma once

#include <QDateTime>
#include <QStringView>
#include <QTimeZone>
#include <QtGlobal>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "calendarstore/IcsZone.h"
#include "calendarstore/StoreEvent.h"

namespace velmoran::platform {

// Steps of one recurrence rule within one expansion. A daily series reaches any day of a
// century through a jump; only rules counted from their start walk all the way.
inline constexpr int maxRuleSteps = 50000;
// Steps of a rule in another calendar scale (a lunar birthday): each is a date converted
// through that calendar, about a hundred times a Gregorian step's cost and a yearly one four
// times more again, so a rule that starts centuries back would hold every read for seconds.
// Enough for a monthly rule of 160 years, a yearly one (a quarter as many) of 500.
inline constexpr int maxScaleRuleSteps = 2000;
// Occurrences of one item in one window the store reads: a minute-by-minute series fills a
// month with 44,640, and no calendar view has use for so many.
inline constexpr int maxOccurrencesPerWindow = 10000;

struct IcsOccurrence {
    qint64 start = 0;  // instants, seconds
    qint64 end = 0;
    qint64 occurrenceDate = 0;
    bool isAllDay = false;
    bool isDetached = false;
    bool repeats = false;
    std::shared_ptr<const StoreEventFields> fields;
    // Of a single event kept with its times and summary alone (KeptItem), in place of the
    // fields.
    std::optional<StoreEventSummary> summary;
};

// The occurrence as the layer hands it out, of the item `item` read from `itemID`: with its
// fields and item, or with its summary alone.
StoreEvent storeEvent(const QString& itemID, const QString& calendarID, const IcsOccurrence& o,
                      const std::shared_ptr<const IcsItem>& item,
                      StoreReadDepth depth = StoreReadDepth::whole);

// Every occurrence that overlaps [fromMs, toMs) (an instant event counts when it lies in it),
// in order of start, with the item's changed occurrences after its series. Dates and floating
// times are read in `floating`. Expanding remembers where rules end (inside the item), so one
// item is expanded on one thread at a time. The series gives at most `limit` occurrences.
// False when a cap (`limit`, maxRuleSteps) cut the expansion short, so that occurrences may be
// missing.
bool forEachOccurrence(const IcsItem& item, qint64 fromMs, qint64 toMs, const IcsZone& floating,
                       const std::function<void(const IcsOccurrence&)>& visit,
                       int limit = std::numeric_limits<int>::max());

// The item as a whole: its series' first occurrence (at DTSTART), or its earliest changed
// occurrence when the file holds only changed occurrences.
std::optional<IcsOccurrence> firstOccurrence(const IcsItem& item, const IcsZone& floating);

// The starts of one rule's occurrences in `zone`, from `start` (always the first, as in a
// series), ascending, none after `bound` and at most `limit`; the rule's own COUNT and UNTIL
// end them. A rule that may not be written (ruleProblem) or an invalid time gives none.
std::vector<QDateTime> ruleOccurrences(const StoreRecurrenceRule& rule, const QDateTime& start,
                                       const QTimeZone& zone, const QDateTime& bound, int limit);

}  // namespace velmoran::platform
