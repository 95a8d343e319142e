// The recurrence rules of an occurrence's series as the layer's records, read from the item
// the occurrence keeps (StoreEvent::item).
#pragma once

#include <QTimeZone>
#include <vector>

#include "calendarstore/StoreEvent.h"

namespace velmoran::platform {

// The RRULEs of the occurrence's series, in the file's order; UNTIL values that are dates or
// floating times are placed in `floatingZone`. None when the event keeps no series.
std::vector<StoreRecurrenceRule> recurrenceRules(const StoreEvent& event,
                                                 const QTimeZone& floatingZone);

}  // namespace velmoran::platform
