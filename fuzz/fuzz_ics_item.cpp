// Arbitrary bytes as one item file of a calendar folder: reading must never crash, the
// occurrences of what it reads stay within the window's cap, in order of start, and the item
// kept with its times alone gives the same ones.
#include <QByteArray>
#include <QTimeZone>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsOccurrences.h"
#include "calendarstore/IcsZone.h"
#include "calendarstore/KeptItem.h"

using namespace velmoran::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > size_t(maxItemFileBytes)) return 0;
    // Zones are kept from one file to the next, as the store keeps them.
    static SystemZones zones;
    static const SystemZone floating(QTimeZone("Asia/Seoul"));
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const ParsedItem parsed = parseIcsItem(text, zones, {});
    if (!parsed.item) return 0;
    const std::optional<IcsOccurrence> first = firstOccurrence(*parsed.item, floating);
    // The year from the item's start, and a month of 2027, each read twice: the second read
    // uses what the first learnt about where rules end.
    const qint64 start = first ? first->start : 0;
    const qint64 windows[][2] = {{start - 86400, start + 366 * 86400}, {1803859200, 1806537600}};
    TitleBlocks titles;
    KeptItem kept(parsed.item);
    kept.dropFields(titles);
    using Times = std::tuple<qint64, qint64, qint64, bool, bool, bool>;
    for (const auto& window : windows) {
        std::vector<Times> read;
        const bool whole = kept.forEachOccurrence(
            window[0] * 1000, window[1] * 1000, floating,
            [&](const IcsOccurrence& o) {
                read.emplace_back(o.start, o.end, o.occurrenceDate, o.isAllDay, o.isDetached,
                                  o.repeats);
            },
            maxOccurrencesPerWindow);
        for (int again = 0; again < 2; ++again) {
            int count = 0;
            qint64 previous = 0;
            bool seriesOver = false;
            std::vector<Times> found;
            const bool all = forEachOccurrence(
                *parsed.item, window[0] * 1000, window[1] * 1000, floating,
                [&](const IcsOccurrence& o) {
                    found.emplace_back(o.start, o.end, o.occurrenceDate, o.isAllDay, o.isDetached,
                                       o.repeats);
                    if (o.end < o.start) __builtin_trap();
                    if (o.isDetached) {
                        seriesOver = true;
                        return;
                    }
                    if (seriesOver || (count > 0 && o.start <= previous)) __builtin_trap();
                    previous = o.start;
                    if (++count > maxOccurrencesPerWindow) __builtin_trap();
                },
                maxOccurrencesPerWindow);
            if (found != read || all != whole) __builtin_trap();
        }
    }
    return 0;
}
