// A search as the input session runs it: the window of events to fetch for a question, and
// the core's search over the fetched events, converted for the core beforehand
// (CoreBridge::searchEvents). Behind one interface so that a session can be given another
// runner; `search` runs on a worker thread.
#pragma once

#include <QStringList>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/DateInterval.h"
#include "input/CoreBridge.h"
#include "input/CoreError.h"
#include "input/ParsedInput.h"
#include "input/SearchAnswer.h"
#include "input/SearchQuery.h"
#include "result/Result.h"

namespace velmoran {

class SearchRunner {
public:
    virtual ~SearchRunner() = default;
    [[nodiscard]] virtual DateInterval fetchInterval(const SearchQuery& query,
                                                     const Calendar& calendar) const = 0;
    [[nodiscard]] virtual Result<SearchAnswer, CoreError> search(
        const SearchQuery& query, const CoreBridge::SearchEvents& events,
        const QStringList& hiddenCalendarIDs, const ParseRequest& request) const = 0;
};

// The core bridge's own operations.
class CoreSearchRunner final : public SearchRunner {
public:
    [[nodiscard]] DateInterval fetchInterval(const SearchQuery& query,
                                             const Calendar& calendar) const override {
        return CoreBridge::fetchInterval(query, calendar);
    }
    [[nodiscard]] Result<SearchAnswer, CoreError> search(
        const SearchQuery& query, const CoreBridge::SearchEvents& events,
        const QStringList& hiddenCalendarIDs, const ParseRequest& request) const override {
        return CoreBridge::search(query, events, hiddenCalendarIDs, request);
    }
};

}  // namespace velmoran
