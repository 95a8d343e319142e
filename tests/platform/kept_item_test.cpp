// An item kept from one read to the next with its times alone: the occurrences it had whole.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QTimeZone>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CalendarFolderFixture.h"
#include "IcsFixtures.h"
#include "TestInstants.h"
#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsOccurrences.h"
#include "calendarstore/KeptItem.h"

namespace velmoran::platform {
namespace {

using Strings = std::vector<std::string>;

qint64 ms(const char* isoUtc) { return testsupport::utc(isoUtc).toMSecsSinceEpoch(); }

std::string at(qint64 seconds) {
    return testsupport::iso(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
}

// Each occurrence in the window with all it says besides its fields, and whether no cap cut
// the expansion short.
Strings expanded(const std::function<bool(const std::function<void(const IcsOccurrence&)>&)>& run,
                 bool withFields) {
    Strings out;
    const bool whole = run([&](const IcsOccurrence& o) {
        EXPECT_EQ(o.fields != nullptr, withFields);
        out.push_back(at(o.start) + '/' + at(o.end) + '/' + at(o.occurrenceDate) +
                      QStringLiteral(" %1%2%3")
                          .arg(o.isAllDay)
                          .arg(o.isDetached)
                          .arg(o.repeats)
                          .toStdString());
    });
    out.push_back(whole ? "whole" : "cut");
    return out;
}

// An item kept with its times alone, in place or as a copy, has the occurrences it had.
TEST(KeptItems, TimesAloneGiveTheOccurrencesOfTheWholeItem) {
    std::vector<std::pair<std::string, QByteArray>> files;
    for (const QString& name :
         QDir(QStringLiteral(VELMORAN_ICS_FIXTURES)).entryList({QStringLiteral("*.ics")})) {
        files.emplace_back(name.toStdString(), testsupport::icsFixture(name.chopped(4)));
    }
    // Single events of every shape of times, some kept in place and some not.
    const char* const singles[] = {
        "DTSTART;TZID=Asia/Seoul:20250310T090000\nDTEND;TZID=Europe/Berlin:20250310T030000",
        "DTSTART:20250310T000000Z\nDTEND;TZID=Asia/Seoul:20250310T100000",
        "DTSTART;TZID=Europe/Berlin:20250329T120000\nDURATION:P2DT3H",
        "DTSTART;TZID=America/New_York:20250309T013000\nDTEND;TZID=America/New_York:"
        "20250309T033000",
        "DTSTART;VALUE=DATE:20250310",
        "DTSTART;VALUE=DATE:20250310\nDTEND;VALUE=DATE:20250313",
        "DTSTART;VALUE=DATE:20250310\nDURATION:P1W",
        "DTSTART:20250310T090000\nDURATION:PT0S",
        "DTSTART:20250310T090000\nEXDATE:20250310T090000",
        "DTSTART;TZID=Nowhere/Atlantis:20250310T090000\nDTEND;TZID=Asia/Seoul:20250310T100000",
    };
    for (const char* times : singles) {
        files.emplace_back(times, testsupport::CalendarFolderFixture::crlf(
                                      "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\n"
                                      "BEGIN:VEVENT\nUID:s\nSUMMARY:s\n" +
                                      QByteArray(times) + "\nEND:VEVENT\nEND:VCALENDAR\n"));
    }

    const SystemZone seoul{QTimeZone("Asia/Seoul")};
    const std::pair<const char*, const char*> windows[] = {
        {"2025-03-01T00:00:00Z", "2025-04-01T00:00:00Z"},
        {"2025-03-10T00:30:00Z", "2025-03-10T00:30:00Z"},
        {"2020-01-01T00:00:00Z", "2030-01-01T00:00:00Z"},
        // Beside the events: just before Seoul's 10 March, the days after, the last half hour
        // of the Berlin event's two days and three hours, a year before.
        {"2025-03-09T14:00:00Z", "2025-03-09T15:00:00Z"},
        {"2025-03-15T00:00:00Z", "2025-03-20T00:00:00Z"},
        {"2025-03-31T12:30:00Z", "2025-04-01T00:00:00Z"},
        {"2024-01-01T00:00:00Z", "2024-02-01T00:00:00Z"},
    };
    int items = 0;
    for (const auto& [name, text] : files) {
        SystemZones zones;
        const ParsedItem parsed = parseIcsItem(text, zones, {});
        if (!parsed.item) continue;
        ++items;
        TitleBlocks titles;
        KeptItem kept(parsed.item);
        EXPECT_EQ(kept.whole(), parsed.item) << name;
        kept.dropFields(titles);
        EXPECT_FALSE(kept.isNull()) << name;
        EXPECT_EQ(kept.whole(), nullptr) << name;
        for (const auto& [from, to] : windows) {
            const auto whole = [&](const std::function<void(const IcsOccurrence&)>& visit) {
                return forEachOccurrence(*parsed.item, ms(from), ms(to), seoul, visit,
                                         maxOccurrencesPerWindow);
            };
            const auto times = [&](const std::function<void(const IcsOccurrence&)>& visit) {
                return kept.forEachOccurrence(ms(from), ms(to), seoul, visit,
                                              maxOccurrencesPerWindow);
            };
            EXPECT_EQ(expanded(times, false), expanded(whole, true)) << name << " " << from;
        }
    }
    EXPECT_GT(items, 30);
    EXPECT_TRUE(KeptItem().isNull());
    EXPECT_TRUE(KeptItem().forEachOccurrence(0, ms("2030-01-01T00:00:00Z"), seoul,
                                             [](const IcsOccurrence&) { FAIL(); }));
}

}  // namespace
}  // namespace velmoran::platform
