// The search over events the app passes in: validation of the request, then the event
// list (events and count searches) or the free-time search.
#pragma once

#include <string>
#include <vector>

#include "records.h"
#include "result.h"
#include "search/free_time.h"
#include "search/zone.h"

namespace core::search {

// The matching events in display order; `zone` must be normalised and `events` free of
// duplicate keys with allowed offsets.
Result<std::vector<SearchHit>> list(const SearchFields& search, const EventList& events,
                                    const std::vector<std::string>& hiddenIds,
                                    const ZoneOffsets& zone,
                                    const std::vector<CalendarRef>& calendars);

Result<SearchOutcome> run_search(const SearchFields& search, const std::vector<FoundEvent>& events,
                                 const std::vector<std::string>& hiddenIds, const ZoneOffsets& zone,
                                 const ParseContext& context);

}  // namespace core::search
