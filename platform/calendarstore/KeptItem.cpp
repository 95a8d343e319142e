/*
 * Converts an item between its parsed form and a compact record for one plain event, and expands
 * either into occurrences. Dropping fields goes through singleOf, which packs times and summary
 * and copies the title into the shared blocks; an item it refuses becomes a stripped copy or stays
 * as it was. Expansion goes the other way: itemOf rebuilds a bare item for the ordinary expander
 * and summaryOf restores the summary for each visit. Packing and unpacking must therefore change
 * together.
 */
#include "calendarstore/KeptItem.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "calendarstore/IcsExpansion.h"
#include "calendarstore/IcsItemData.h"

namespace velmoran::platform {

using icsitem::Component;
using icsitem::Expansion;
using icsitem::IcsTime;

// A packed single event counts as present; only the pointer form can be null, which is also how a
// default-constructed item starts.
bool KeptItem::isNull() const {
    const auto* item = std::get_if<std::shared_ptr<const IcsItem>>(&held_);
    return item && !*item;
}

const std::shared_ptr<const IcsItem>& KeptItem::whole() const {
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const std::shared_ptr<const IcsItem> none;
    const auto* item = std::get_if<std::shared_ptr<const IcsItem>>(&held_);
    if (!item || !*item) return none;
    // Every event of an item keeps its fields, or none does.
    const IcsItem& read = **item;
    // Looking at one event is enough only while dropFields clears the master and the overrides
    // together.
    const Component* first = read.master              ? &*read.master
                             : read.overrides.empty() ? nullptr
                                                      : &read.overrides.front();
    return first && first->fields ? *item : none;
}

QStringView TitleBlocks::add(QStringView title) {
    if (title.isEmpty()) return {};
    const std::lock_guard lock(mutex_);
    const qsizetype size = title.size();
    char16_t* at = nullptr;
    if (size > blockSize / 4) {
        // A long title takes a block of its own; the last block stays the one being filled.
        auto own = std::make_unique<char16_t[]>(std::size_t(size));
        at = own.get();
        // Inserting in front moves the owning pointers, not the letters, so earlier views stay
        // valid. If this is the first block, free_ is still 0 and the next short title opens a
        // block of its own.
        blocks_.insert(blocks_.begin(), std::move(own));
    } else {
        // A title is never split. With 100 letters free, one of 300 starts a new block, leaves
        // those 100 unused and sets free_ to 32468.
        if (free_ < size) {
            blocks_.push_back(std::make_unique<char16_t[]>(std::size_t(blockSize)));
            free_ = blockSize;
        }
        at = blocks_.back().get() + (blockSize - free_);
        free_ -= size;
    }
    std::copy(title.utf16(), title.utf16() + size, at);
    letters_ += size;
    return QStringView(at, size);
}

qsizetype TitleBlocks::letters() const {
    const std::lock_guard lock(mutex_);
    return letters_;
}

// The old letters must still be alive here, since they are copied from the present pointer. The
// size stays the same, and an empty title gets a null pointer while hasTitle still marks it as
// present.
void KeptItem::keepTitleIn(TitleBlocks& titles) {
    auto* single = std::get_if<Single>(&held_);
    if (!single || !single->hasTitle) return;
    const QStringView title = titles.add(QStringView(single->title, qsizetype(single->titleSize)));
    single->title = title.utf16();
}

void KeptItem::dropSingleFields(TitleBlocks& titles) {
    const std::shared_ptr<const IcsItem>& item = whole();
    if (!item) return;
    // The reference `item` points into held_, so the record must be complete before this
    // assignment replaces what it refers to.
    if (std::optional<Single> single = singleOf(*item, titles)) held_ = std::move(*single);
}

void KeptItem::dropFields(TitleBlocks& titles) {
    const std::shared_ptr<const IcsItem>& item = whole();
    if (!item) return;
    if (std::optional<Single> single = singleOf(*item, titles)) {
        held_ = std::move(*single);
        return;
    }
    // The item is shared and const, so the fields are cleared in a copy; other holders keep
    // theirs.
    auto times = std::make_shared<IcsItem>(*item);
    if (times->master) times->master->fields.reset();
    for (Component& o : times->overrides) o.fields.reset();
    held_ = std::shared_ptr<const IcsItem>(std::move(times));
}

bool KeptItem::forEachOccurrence(qint64 fromMs, qint64 toMs, const IcsZone& floating,
                                 const std::function<void(const IcsOccurrence&)>& visit,
                                 int limit) const {
    if (const auto* single = std::get_if<Single>(&held_)) {
        // Most kept events lie outside a page's window: their wall-clock times tell so
        // before any item is made of them, as the expansion would after.
        const icsitem::Duration duration{single->durationDays, single->endValue};
        if (!Expansion(floating, fromMs, toMs)
                 .mayOverlap(single->startWall,
                             single->end == Single::End::time ? &single->endValue : nullptr,
                             single->end == Single::End::duration ? &duration : nullptr,
                             IcsTime::Kind(single->startKind) == IcsTime::Kind::date)) {
            return true;
        }
        // The qualified name is needed because the member function hides the free one. The rebuilt
        // item is a temporary that lives until the expansion returns.
        return platform::forEachOccurrence(
            itemOf(*single), fromMs, toMs, floating,
            [&](const IcsOccurrence& o) {
                IcsOccurrence summarised = o;
                summarised.summary = summaryOf(*single);
                visit(summarised);
            },
            limit);
    }
    const std::shared_ptr<const IcsItem>& item = std::get<std::shared_ptr<const IcsItem>>(held_);
    return !item || platform::forEachOccurrence(*item, fromMs, toMs, floating, visit, limit);
}

namespace {

// A summary's values but its title in the bits of KeptItem::Single::marks: availability
// (3 bits), alarms, attendees, organizer (2: none, the user, another) and the user's answer
// (4: none, or the status and 1).
constexpr int availabilityBits = 0;
constexpr int alarmsBit = 3;
constexpr int attendeesBit = 4;
constexpr int organizerBits = 5;
constexpr int answerBits = 7;

// Values are not masked, so availability must fit 0 to 7 and the answer's status 0 to 14, or they
// spill into neighbouring bits. Availability 1 with alarms, the user as organizer and status 2
// gives 1 + 8 + 32 + 384 = 425; summaryOf reads 425 >> 7 = 3 and takes 1 off again.
quint16 marksOf(const StoreEventSummary& s) {
    int marks = int(s.availability) << availabilityBits;
    marks |= int(s.hasAlarms) << alarmsBit;
    marks |= int(s.hasAttendees) << attendeesBit;
    if (s.organizerIsCurrentUser) marks |= (*s.organizerIsCurrentUser ? 1 : 2) << organizerBits;
    if (s.currentUserStatus) marks |= (int(*s.currentUserStatus) + 1) << answerBits;
    return quint16(marks);
}

}  // namespace

StoreEventSummary KeptItem::summaryOf(const Single& single) {
    StoreEventSummary out;
    if (single.hasTitle)
        out.title = QStringView(single.title, qsizetype(single.titleSize)).toString();
    const int marks = single.marks;
    out.availability = StoreAvailability((marks >> availabilityBits) & 7);
    out.hasAlarms = (marks >> alarmsBit) & 1;
    out.hasAttendees = (marks >> attendeesBit) & 1;
    if (const int organizer = (marks >> organizerBits) & 3)
        out.organizerIsCurrentUser = organizer == 1;
    if (const int answer = (marks >> answerBits) & 15) {
        out.currentUserStatus = StoreParticipantStatus(answer - 1);
    }
    return out;
}

// Every refusal comes before the title is added, so an item that does not fit leaves no letters
// behind in the blocks.
std::optional<KeptItem::Single> KeptItem::singleOf(const IcsItem& item, TitleBlocks& titles) {
    // A file of several events stays whole: few are, and each of its items is handed out.
    if (!item.master || !item.overrides.empty() || !item.others.empty()) return std::nullopt;
    const Component& c = *item.master;
    if (c.repeats() || !c.exdates.empty() || c.recurrenceId) return std::nullopt;
    // There is room for one zone only. Zones are compared by pointer, so equal zones held as two
    // objects are refused as well.
    if (c.end && c.end->zone && c.start.zone && c.end->zone != c.start.zone) return std::nullopt;
    Single single;
    single.zone = c.start.zone ? c.start.zone : c.end ? c.end->zone : nullptr;
    single.startWall = c.start.wall;
    single.startKind = quint8(c.start.kind);
    if (c.end) {
        single.end = Single::End::time;
        single.endValue = c.end->wall;
        single.endKind = quint8(c.end->kind);
    } else if (c.duration) {
        // The days must survive narrowing to 32 bits: 3000000000 would come back as -1294967296,
        // so such an item is not packed.
        if (qint32(c.duration->days) != c.duration->days) return std::nullopt;
        single.end = Single::End::duration;
        single.endValue = c.duration->seconds;
        single.durationDays = qint32(c.duration->days);
    }
    if (c.fields) {
        const StoreEventSummary summary = StoreEventSummary::of(*c.fields);
        single.marks = marksOf(summary);
        // Kept apart from the size, so that an empty title is not read back as no title.
        single.hasTitle = summary.title.has_value();
        if (summary.title) {
            const QStringView title = titles.add(*summary.title);
            single.title = title.utf16();
            single.titleSize = quint32(title.size());
        }
    }
    return single;
}

IcsItem KeptItem::itemOf(const Single& single) {
    const auto time = [&single](quint8 kind, qint64 wall) {
        IcsTime t;
        t.kind = IcsTime::Kind(kind);
        t.wall = wall;
        // Only a zoned time gets the zone back; when just one of start and end was zoned, the
        // other stays without.
        if (t.kind == IcsTime::Kind::zoned) t.zone = single.zone;
        return t;
    };
    IcsItem item;
    Component& c = item.master.emplace();
    c.start = time(single.startKind, single.startWall);
    // endValue has two meanings and `end` chooses between them: a wall-clock time, or seconds
    // beside the days, so 1 day with 3600 is a day and an hour. With none, the item gets neither
    // end nor duration.
    if (single.end == Single::End::time) {
        c.end = time(single.endKind, single.endValue);
    } else if (single.end == Single::End::duration) {
        c.duration = icsitem::Duration{single.durationDays, single.endValue};
    }
    return item;
}

}  // namespace velmoran::platform
