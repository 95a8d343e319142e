// The journal line of a shown search answer: its range, keywords and calendar, and its events
// or free slots.
#include "input/SearchRun.h"

namespace velmoran {

QString SearchRun::wallTimeText(const WallTime& time) {
    // The casts match %lld, since std::int64_t need not be long long on each platform. The width
    // of four includes a minus sign: year 0 is written 0000 and year -1 is written -001.
    return QString::asprintf("%04lld-%02lld-%02lldT%02lld:%02lld",
                             static_cast<long long>(time.year), static_cast<long long>(time.month),
                             static_cast<long long>(time.day), static_cast<long long>(time.hour),
                             static_cast<long long>(time.minute));
}

QString SearchRun::freeSlotText(const SearchAnswer::FreeSlot& slot) {
    const WallTime& start = slot.startWall;
    const WallTime& end = slot.endWall;
    // A slot from 18:00 on 9 May to 00:00 on 10 May ends in 24:00, so the one date written in
    // front holds for both ends. Written as 00:00, the end would seem to lie before the start.
    const QString endText =
        isLaterMidnight(start, end)
            ? QStringLiteral("24:00")
            : QString::asprintf("%02lld:%02lld", static_cast<long long>(end.hour),
                                static_cast<long long>(end.minute));
    return QString::asprintf(
               "%04lld-%02lld-%02lld %02lld:%02lld-", static_cast<long long>(start.year),
               static_cast<long long>(start.month), static_cast<long long>(start.day),
               static_cast<long long>(start.hour), static_cast<long long>(start.minute)) +
           endText;
}

JournalLine SearchRun::journalRecord(const SearchAnswer& answer, const QString& surface) {
    const SearchQuery& query = answer.query;
    // These fields are common to all kinds of answer. A search that names no calendar still gets
    // the field, with an empty value.
    JournalLine line{{QStringLiteral("t"), QStringLiteral("search.result")},
                     {QStringLiteral("surface"), surface},
                     {QStringLiteral("rangeStart"), wallTimeText(query.rangeStart)},
                     {QStringLiteral("rangeEnd"), wallTimeText(query.rangeEnd)},
                     {QStringLiteral("keywords"), query.keywords.join(u',')},
                     {QStringLiteral("calendar"), query.calendar ? query.calendar->id : QString()}};
    if (const auto* free = std::get_if<SearchAnswer::FreeTime>(&answer.body)) {
        QStringList ids;
        QStringList slotTexts;
        // Events go in day by day, the shown before the overlapping. Nothing removes duplicates,
        // so an event held by two days is listed twice.
        for (const SearchAnswer::FreeDay& day : free->days) {
            for (const CalendarEvent& event : day.shown) ids.append(event.id);
            for (const CalendarEvent& event : day.overlapping) ids.append(event.id);
            for (const SearchAnswer::FreeSlot& slot : day.freeSlots)
                slotTexts.append(freeSlotText(slot));
        }
        line.insert(QStringLiteral("kind"), QStringLiteral("freeTime"));
        line.insert(QStringLiteral("ids"), ids.join(u','));
        // For free time this counts the slots, not the events listed under `ids`.
        line.insert(QStringLiteral("count"), QString::number(slotTexts.size()));
        line.insert(QStringLiteral("free"), slotTexts.join(u';'));
        line.insert(QStringLiteral("truncated"),
                    free->truncated ? QStringLiteral("true") : QStringLiteral("false"));
        return line;
    }
    const auto* counted = std::get_if<SearchAnswer::Count>(&answer.body);
    // Binds to the hits inside `answer` without a copy. std::get throws if the body is neither of
    // these two kinds, so a new kind of answer needs its own branch before this.
    const std::vector<SearchAnswer::Hit>& hits =
        counted ? counted->hits : std::get<SearchAnswer::Events>(answer.body).hits;
    QStringList ids;
    for (const SearchAnswer::Hit& hit : hits) ids.append(hit.event.id);
    line.insert(QStringLiteral("kind"),
                counted ? QStringLiteral("count") : QStringLiteral("events"));
    line.insert(QStringLiteral("ids"), ids.join(u','));
    // Each hit adds one id, so here the count matches the list.
    line.insert(QStringLiteral("count"), QString::number(hits.size()));
    return line;
}

}  // namespace velmoran
