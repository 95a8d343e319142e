// What the store keeps of an item from one read to the next, and where it keeps the titles of
// single events.
#pragma once

#include <QStringView>
#include <QtGlobal>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "calendarstore/IcsOccurrences.h"
#include "calendarstore/IcsZone.h"
#include "calendarstore/StoreEvent.h"

namespace velmoran::platform {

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

}  // namespace velmoran::platform
