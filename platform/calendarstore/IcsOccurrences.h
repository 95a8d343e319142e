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

// The titles of single events kept with their times alone (KeptItem), one after the other in
// blocks that never move: a title costs its letters, not a string of its own among the
// freed blocks of the files read. Adding is safe from any thread; what was added stays where
// it is for the blocks' life, which the items that point into them must not outlive.
class TitleBlocks {
public:
    static constexpr qsizetype blockSize = 32 * 1024;  // letters

    // The title where it is kept now.
    QStringView add(QStringView title);
    // The blocks' letters, of titles still pointed to or not.
    qsizetype letters() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    qsizetype free_ = 0;     // letters left in the last block
    qsizetype letters_ = 0;  // letters handed out
};

// An item as the store keeps it from one read to the next: the item as read, or, while none
// of its occurrences is shown, its times and rules alone. Those of a single event that does not
// repeat, most of a large calendar, are held in place in a few words with the event's summary
// rather than in a copy of the item. Expands to the same occurrences in every form, but for
// what the events say besides their times.
class KeptItem {
public:
    KeptItem() = default;  // none: the file was not read as an event
    explicit KeptItem(std::shared_ptr<const IcsItem> item) : held_(std::move(item)) {}

    bool isNull() const;
    // The item as read; null when only its times are kept, or nothing.
    const std::shared_ptr<const IcsItem>& whole() const;
    // From now on keeps its times and rules alone (and a single event's summary, its title
    // in `titles`).
    void dropFields(TitleBlocks& titles);
    // The same for a single event; an item of more events (a series, changed occurrences)
    // stays whole: few files are, and a series shows in most windows.
    void dropSingleFields(TitleBlocks& titles);
    // A single event kept with its summary moves its title into `titles`.
    void keepTitleIn(TitleBlocks& titles);
    // As the free function over the item (the occurrences' fields null once they are
    // dropped, a single event's summary given in their place). Expanding remembers where rules
    // end, as there.
    bool forEachOccurrence(qint64 fromMs, qint64 toMs, const IcsZone& floating,
                           const std::function<void(const IcsOccurrence&)>& visit,
                           int limit = std::numeric_limits<int>::max()) const;

private:
    // The times of a single event: DTSTART, and DTEND or DURATION. Its zoned times share one
    // zone. And its summary: the title in TitleBlocks, the rest in a few bits.
    struct Single {
        std::shared_ptr<const IcsZone> zone;
        qint64 startWall = 0;
        qint64 endValue = 0;  // DTEND's wall-clock time, or DURATION's seconds
        const char16_t* title = nullptr;
        qint32 durationDays = 0;
        quint32 titleSize = 0;
        quint8 startKind = 0;  // IcsTime's kinds
        quint8 endKind = 0;
        enum class End : quint8 { none, time, duration } end = End::none;
        bool hasTitle = false;
        quint16 marks = 0;  // the summary's other values (see IcsOccurrences.cpp)
    };
    // The single event's times, when the item is one and they fit.
    static std::optional<Single> singleOf(const IcsItem& item, TitleBlocks& titles);
    static StoreEventSummary summaryOf(const Single& single);
    static IcsItem itemOf(const Single& single);

    std::variant<std::shared_ptr<const IcsItem>, Single> held_;
};

// The starts of one rule's occurrences in `zone`, from `start` (always the first, as in a
// series), ascending, none after `bound` and at most `limit`; the rule's own COUNT and UNTIL
// end them. A rule that may not be written (ruleProblem) or an invalid time gives none.
std::vector<QDateTime> ruleOccurrences(const StoreRecurrenceRule& rule, const QDateTime& start,
                                       const QTimeZone& zone, const QDateTime& bound, int limit);

}  // namespace velmoran::platform
