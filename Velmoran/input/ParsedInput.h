// The app's record of one reading of the input line: what was asked for it, what the core
// read, the assumptions it made and the on-device model's split; and the small operations on
// the line's text that go with them.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/EventTimes.h"
#include "calendar/InputRecurrence.h"
#include "detail/InputAssumption.h"
#include "foundation/PreferenceEnums.h"
#include "input/SearchQuery.h"

namespace velmoran {

// The event an add reading describes.
struct ParsedEvent {
    QString title;
    EventTimes times;
    bool timeSpecified = false;
    bool durationSpecified = false;
    std::optional<QString> calendarTag;
    std::optional<QString> calendarID;
    std::optional<InputRecurrence> recurrence;
    std::optional<QString> location;
    std::optional<QString> notes;

    bool operator==(const ParsedEvent&) const = default;
};

// What the line asks for: an add, a search, or neither.
struct ParsedIntent {
    struct Unknown {
        bool operator==(const Unknown&) const = default;
    };

    static ParsedIntent add(ParsedEvent event) { return {std::move(event)}; }
    static ParsedIntent search(SearchQuery query) { return {std::move(query)}; }
    static ParsedIntent unknown() { return {Unknown{}}; }

    const ParsedEvent* event() const { return std::get_if<ParsedEvent>(&value); }
    const SearchQuery* query() const { return std::get_if<SearchQuery>(&value); }
    bool isUnknown() const { return std::holds_alternative<Unknown>(value); }

    std::variant<ParsedEvent, SearchQuery, Unknown> value{Unknown{}};

    bool operator==(const ParsedIntent&) const = default;
};

struct ParsedInput {
    ParsedIntent intent;
    std::vector<InputAssumption> assumptions;  // in the bridge's order
    QString modelText;                         // the core's text for the on-device model

    bool operator==(const ParsedInput&) const = default;
};

// The on-device model's split of a line, exactly as the model wrote it.
struct ModelOutput {
    QString intent;  // "add", "search"; any other text means unknown
    QString title;
    QString dateText;
    std::optional<QString> location;

    bool operator==(const ModelOutput&) const = default;
};

// Which readings the core may make of a line.
struct ParseScope {
    struct Full {
        bool operator==(const Full&) const = default;
    };
    // An add on the day of the instant.
    struct FixedDate {
        QDateTime day;
        bool operator==(const FixedDate&) const = default;
    };
    // The times are chosen; only the hashtags are read.
    struct HashtagOnly {
        EventTimes times;
        bool operator==(const HashtagOnly&) const = default;
    };
    struct AddOnly {
        bool operator==(const AddOnly&) const = default;
    };
    struct SearchOnly {
        bool operator==(const SearchOnly&) const = default;
    };

    std::variant<Full, FixedDate, HashtagOnly, AddOnly, SearchOnly> value{Full{}};

    bool operator==(const ParseScope&) const = default;
};

// Everything a reading needs besides the text.
struct ParseRequest {
    QDateTime now;
    Calendar calendar;
    std::vector<CalendarInfo> calendars;  // offered to the core only with full access
    CalendarAuthorization authorization = CalendarAuthorization::notDetermined;
    ParseScope scope;
    std::int64_t defaultDurationMinutes = 0;
    std::int64_t defaultFreeMinutes = 0;
};

// The field text followed by the pasted further lines, joined with line feeds.
QString wholeInputText(const QString& text, const QStringList& pastedRest);

struct PasteSplit {
    QString first;     // the first non-blank line, untrimmed
    QStringList rest;  // the lines after it, without trailing blank lines
    bool operator==(const PasteSplit&) const = default;
};

// Pasted text split into lines at CR LF, CR or LF.
PasteSplit splitPaste(const QString& text);

// U+000A to U+000D, U+0085, U+2028 and U+2029.
bool isLineBreak(char32_t c);
// Whether any character of the text starts with a line break.
bool containsLineBreak(const QString& text);

// A space of any kind or a tab; line breaks are not white space here.
bool isLineSpace(QChar c);

// How many lines keep characters once spaces and tabs are trimmed from both ends.
int nonBlankLineCount(const QStringList& lines);

}  // namespace velmoran
