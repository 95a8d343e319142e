// Arbitrary bytes as one item file, then an edit of one of its occurrences as the store makes
// it: a retitle of it or of it and the later ones, a move of it or of it and the later ones (the
// whole series from its first), a switch between all-day and timed of the same, or its
// removal. The edit must never crash, lines it does not edit stay byte for byte (none made up,
// none lost but with the events a removal or a split takes out), the occurrences it does not
// edit stay as they were, and a move or a switch of a series keeps their number. The first
// byte picks the edit (and, in a file of several events, the UID whose item is edited), the
// second the occurrence; the rest is the file.
#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

#include "calendarstore/IcsContentLines.h"
#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsItemData.h"
#include "calendarstore/IcsItemEdit.h"
#include "calendarstore/IcsOccurrences.h"
#include "calendarstore/IcsZone.h"

using namespace velmoran::platform;

namespace {

using Times = std::tuple<qint64, qint64, bool>;

// The names of the lines an edit may write; every other line stays as it is.
bool edited(QByteArrayView name) {
    static const char* const names[] = {"BEGIN",   "END",           "UID",      "DTSTART",
                                        "DTEND",   "DURATION",      "RRULE",    "RDATE",
                                        "EXDATE",  "RECURRENCE-ID", "SEQUENCE", "DTSTAMP",
                                        "SUMMARY", "LAST-MODIFIED", "VERSION",  "PRODID"};
    return std::any_of(std::begin(names), std::end(names), [name](const char* n) {
        return name.compare(QByteArrayView(n), Qt::CaseInsensitive) == 0;
    });
}

// The lines of a text an edit leaves alone, as they are written.
std::vector<QByteArray> keptLines(const QByteArray& text) {
    std::vector<QByteArray> out;
    icsitem::forEachContentLine(text, [&](qsizetype from, qsizetype to, QByteArrayView line) {
        if (edited(icsitem::lineName(line))) return true;
        QByteArray bytes = text.mid(from, to - from);
        // A last line that ends in CR alone ends as it began to: an edit after it completes
        // the CRLF.
        if (bytes.endsWith('\n') || (to == text.size() && bytes.endsWith('\r'))) {
            bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
        }
        out.push_back(bytes);
        return true;
    });
    return out;
}

bool isSubsequence(const std::vector<QByteArray>& part, const std::vector<QByteArray>& whole) {
    std::size_t at = 0;
    for (const QByteArray& line : whole) {
        if (at < part.size() && part[at] == line) ++at;
    }
    return at == part.size();
}

struct Reading {
    std::vector<Times> occurrences;
    std::vector<IcsOccurrence> all;
    bool whole = false;
};

Reading read(const std::shared_ptr<const IcsItem>& item, const IcsZone& floating, qint64 from,
             qint64 to) {
    Reading out;
    out.whole = forEachOccurrence(
        *item, from * 1000, to * 1000, floating,
        [&](const IcsOccurrence& o) {
            out.occurrences.emplace_back(o.start, o.end, o.isAllDay);
            out.all.push_back(o);
        },
        maxOccurrencesPerWindow);
    std::sort(out.occurrences.begin(), out.occurrences.end());
    return out;
}

// The UID of the item a text holds (its series' or its first event's).
QString itemUidOf(const QByteArray& text) {
    const QByteArray parsed =
        icsitem::withKnownRuleParts(icsitem::withoutStrayEnds(icsitem::withoutByteOrderMark(text)));
    icsitem::ComponentPtr root(icalparser_parse_string(parsed.constData()));
    std::vector<icalcomponent*> events;
    std::vector<icalcomponent*> calendars;
    if (root) icsitem::collectEvents(root.get(), events, calendars);
    return events.empty() ? QString() : icsitem::itemUid(events);
}

// The item of `uid` among a file's items: its own, or another UID's in a file of several;
// null when it has none of that UID.
std::shared_ptr<const IcsItem> itemOfUid(const std::shared_ptr<const IcsItem>& item,
                                         const QString& uid) {
    if (!item || item->uid == uid) return item;
    for (const std::shared_ptr<const IcsItem>& other : item->others) {
        if (other->uid == uid) return other;
    }
    return nullptr;
}

// The day in Seoul, whose clocks were put forward some summers. Floored: a day before 1970 is
// as long as any other.
qint64 seoulDay(qint64 instant) {
    static const SystemZone seoul(QTimeZone("Asia/Seoul"));
    const qint64 wall = seoul.wallOf(instant);
    return wall / 86400 - (wall % 86400 < 0 ? 1 : 0);
}

// No two occurrences start on one day in Seoul, and no rule picks hours within a day.
bool oneADay(const std::vector<Times>& occurrences, const QByteArray& text) {
    for (const char* part : {"BYHOUR", "BYMINUTE", "BYSECOND", "HOURLY", "MINUTELY", "SECONDLY"}) {
        if (text.contains(part) || text.toUpper().contains(part)) return false;
    }
    std::set<qint64> days;
    for (const Times& t : occurrences) {
        if (!days.insert(seoulDay(std::get<0>(t))).second) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > size_t(maxItemFileBytes)) return 0;
    static SystemZones zones;
    static const QTimeZone seoul("Asia/Seoul");
    static const SystemZone floating(seoul);
    // 0 retitle, 1 move by an hour, 2 all-day switch, 3 removal; 4 and 5 the move and the
    // switch of it and the later ones.
    const int kind = data[0] % 6;
    StoreSpan span = kind >= 4 || ((kind == 0 || kind == 3) && data[0] / 6 % 2)
                         ? StoreSpan::futureEvents
                         : StoreSpan::thisEvent;
    const QByteArray text(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const ParsedItem parsed = parseIcsItem(text, zones, {});
    if (!parsed.item) return 0;
    // The item edited: the file's own or, in a file of several events, another UID's.
    const std::size_t items = parsed.item->others.size() + 1;
    const std::size_t picked = std::size_t(data[0] / 12) % items;
    const std::shared_ptr<const IcsItem> item =
        picked == 0 ? parsed.item : parsed.item->others[picked - 1];
    const std::optional<IcsOccurrence> first = firstOccurrence(*item, floating);
    if (!first) return 0;
    const qint64 from = first->start - 86400;
    const qint64 to = first->start + 120 * 86400;
    const Reading before = read(item, floating, from, to);
    if (before.all.empty()) return 0;
    // A second window of the same item, which goes on with what the first read kept, reads as
    // the same window of an item parsed anew.
    {
        const qint64 later = to + 365 * 86400;
        const Reading goneOn = read(item, floating, from + 30 * 86400, later);
        const ParsedItem anew = parseIcsItem(text, zones, {});
        const std::shared_ptr<const IcsItem> same = itemOfUid(anew.item, item->uid);
        if (!same) __builtin_trap();
        const Reading fresh = read(same, floating, from + 30 * 86400, later);
        if (goneOn.occurrences != fresh.occurrences || goneOn.whole != fresh.whole) {
            __builtin_trap();
        }
    }
    const IcsOccurrence& chosen = before.all[data[1] % before.all.size()];
    const StoreEvent occurrence = storeEvent(QString(), QString(), chosen, item);
    const ItemEditContext context{seoul, zones, QDateTime::fromSecsSinceEpoch(1740787200)};

    // A retitle, a move by an hour, a switch between all-day and timed, or a removal.
    StoreEventEdit edit;
    if (kind == 0) edit.title = QStringLiteral("새 제목");
    const bool moves = kind == 1 || kind == 4;
    const bool switches = kind == 2 || kind == 5;
    if (moves || switches) {
        const qint64 by = moves ? 3600 : 0;
        edit.times = StoreTimes{occurrence.start.addSecs(by), occurrence.end.addSecs(by),
                                switches != occurrence.isAllDay};
    }
    const StoreResult<ItemTextChange> change =
        kind == 3 ? removedItemText(text, context, occurrence, span)
                  : savedItemText(text, context, occurrence, edit, span, QStringLiteral("rest"));
    if (!change.ok()) return 0;
    const ItemTextChange& c = change.value();
    const QByteArray result = c.text.value_or(QByteArray());
    const QByteArray rest = c.splitOff ? c.splitOff->text : QByteArray();
    if (result.contains("X-VELMORAN-ORIGIN") && !text.contains("X-VELMORAN-ORIGIN")) {
        __builtin_trap();
    }
    // Lines the edit does not write: none made up, and none lost where no events leave. A
    // byte-order mark is the file's, not its first line's: a bare event gains a calendar
    // before it.
    const std::vector<QByteArray> original =
        keptLines(icsitem::withoutStrayEnds(icsitem::withoutByteOrderMark(text)));
    const std::vector<QByteArray> kept = keptLines(icsitem::withoutByteOrderMark(result));
    const bool eventsLeave = kind == 3 || c.splitOff || !c.text;
    if (!eventsLeave && !isSubsequence(original, kept)) __builtin_trap();
    if (eventsLeave && !isSubsequence(kept, original)) __builtin_trap();

    // What the store would write is read back first; it refuses what it cannot read.
    const ParsedItem again = c.text ? parseIcsItem(result, zones, {}) : ParsedItem{};
    const ParsedItem split = c.splitOff ? parseIcsItem(rest, zones, {}) : ParsedItem{};
    if ((c.text && !again.item) || (c.splitOff && !split.item) || !before.whole) return 0;
    // Nor does it write a file of several events that leaves out events it read.
    for (const QString& uid : again.uidsNotRead) {
        if (!parsed.uidsNotRead.contains(uid)) return 0;
    }
    // A removal can leave another item's events in the file.
    if (again.item && itemUidOf(result) != itemUidOf(text)) return 0;
    // The edited UID's item as the file now holds it, and the one split off from it.
    const std::vector<std::shared_ptr<const IcsItem>> edited{itemOfUid(again.item, item->uid),
                                                             split.item};
    std::multiset<Times> now;
    for (const std::shared_ptr<const IcsItem>& e : edited) {
        if (!e) continue;
        const Reading r = read(e, floating, from, to);
        if (!r.whole) return 0;
        now.insert(r.occurrences.begin(), r.occurrences.end());
    }
    std::multiset<Times> left(before.occurrences.begin(), before.occurrences.end());
    // A retitle moves nothing, of one occurrence or of a series split in two, whatever its
    // rules: a changed occurrence carried on keeps its own times.
    if (kind == 0 && now != left) __builtin_trap();
    // A series moved or switched from an occurrence on keeps the number of its occurrences:
    // none of those left out comes back, none changed alone is doubled. A switch keeps each
    // occurrence's day, so it is counted by day over twenty years but the last two (a timed
    // occurrence past the window's end can be all-day inside it); a move, which can take one
    // across the window's end, where the series ends within twenty years of its start. A
    // switch only where no two occurrences share a day, which all-day ones could not.
    if (kind >= 4) {
        const qint64 years = 20 * 366 * 86400;
        const qint64 lastDay = seoulDay(first->start + years) - 2;
        const auto countedIn = [kind, lastDay](const std::vector<Times>& occurrences) {
            return std::size_t(std::count_if(
                occurrences.begin(), occurrences.end(), [kind, lastDay](const Times& t) {
                    return kind == 4 || seoulDay(std::get<0>(t)) < lastDay;
                }));
        };
        const Reading all = read(item, floating, first->start - years, first->start + years);
        if (!all.whole || (kind == 5 && !oneADay(all.occurrences, text))) return 0;
        if (kind == 4 && !all.occurrences.empty() &&
            std::get<0>(all.occurrences.back()) > first->start + years - 30 * 86400) {
            return 0;
        }
        // The edited item and the split-off one, each read once.
        std::vector<Reading> after;
        for (const std::shared_ptr<const IcsItem>& e : edited) {
            if (!e) continue;
            after.push_back(read(e, floating, first->start - years, first->start + years));
            if (!after.back().whole) return 0;
        }
        std::size_t count = 0;
        std::set<qint64> days;
        for (const Reading& r : after) {
            count += countedIn(r.occurrences);
            for (const Times& t : r.occurrences) {
                if (seoulDay(std::get<0>(t)) < lastDay) days.insert(seoulDay(std::get<0>(t)));
            }
        }
        if (count != countedIn(all.occurrences)) __builtin_trap();
        // A move by an hour moves each occurrence by that hour or leaves it (one before the
        // picked one; an hour in a zone's change can take two), never to another day. From an
        // occurrence changed alone, the later ones take its new time of day on their own days.
        if (kind == 4) {
            const std::set<Times> was(all.occurrences.begin(), all.occurrences.end());
            for (const Reading& r : after) {
                for (const Times& t : r.occurrences) {
                    const bool known = std::any_of(was.begin(), was.end(), [&](const Times& w) {
                        if (chosen.isDetached) {
                            const qint64 by = seoulDay(std::get<0>(t)) - seoulDay(std::get<0>(w));
                            return by == 0 || by == 1;
                        }
                        const qint64 by = std::get<0>(t) - std::get<0>(w);
                        return by >= 0 && by <= 7200 && by % 3600 == 0;
                    });
                    if (!known) __builtin_trap();
                }
            }
        }
        // A switch keeps each occurrence on its day.
        if (kind == 5) {
            std::set<qint64> was;
            for (const Times& t : all.occurrences) {
                if (seoulDay(std::get<0>(t)) < lastDay) was.insert(seoulDay(std::get<0>(t)));
            }
            if (days != was) __builtin_trap();
        }
    }
    // Removing an event that does not repeat removes it whole, with any changed occurrence
    // it has.
    const bool wholeEvent = kind == 3 && !chosen.repeats && !chosen.isDetached;
    if (wholeEvent && !now.empty()) __builtin_trap();
    if (kind != 0 && kind < 4 && span == StoreSpan::thisEvent && !wholeEvent) {
        const Times was{chosen.start, chosen.end, chosen.isAllDay};
        left.erase(left.find(was));
        if (!std::includes(now.begin(), now.end(), left.begin(), left.end())) __builtin_trap();
        // A switch between all-day and timed leaves the occurrence's old times (a changed
        // occurrence that names another one would leave it there). A move by an hour may
        // not: an hour later on the wall clock can read back as the same instant in a fold.
        if (kind == 2 && now.count(was) != left.count(was)) __builtin_trap();
        if (kind == 3 && now != left) __builtin_trap();
    }
    if (kind == 3 && !std::includes(left.begin(), left.end(), now.begin(), now.end())) {
        __builtin_trap();
    }
    return 0;
}
