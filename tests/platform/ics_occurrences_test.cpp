// Expanding an item's occurrences: what no single fixture file shows.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CalendarFolderFixture.h"
#include "IcsFixtures.h"
#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsOccurrences.h"

namespace velmoran::platform {
namespace {

using Strings = std::vector<std::string>;

qint64 ms(const char* isoUtc) {
    return QDateTime::fromString(QString::fromLatin1(isoUtc), Qt::ISODate).toMSecsSinceEpoch();
}

QString iso(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

// Each occurrence in the window as "start/end".
Strings occurrences(const QByteArray& file, const char* from, const char* to) {
    SystemZones zones;
    const ParsedItem parsed = parseIcsItem(file, zones, {});
    EXPECT_TRUE(parsed.item) << parsed.detail.toStdString();
    Strings out;
    if (!parsed.item) return out;
    const SystemZone seoul{QTimeZone("Asia/Seoul")};
    forEachOccurrence(*parsed.item, ms(from), ms(to), seoul, [&](const IcsOccurrence& o) {
        out.push_back((iso(o.start) + u'/' + iso(o.end)).toStdString());
    });
    return out;
}

// A window far from the start lets libical jump ahead; the occurrences must be those a walk
// from the start finds.
TEST(IcsItemExpansion, LateWindowsMatchAWalkFromTheStart) {
    const char* const rules[] = {
        "FREQ=DAILY",
        "FREQ=DAILY;INTERVAL=3",
        "FREQ=WEEKLY;BYDAY=MO,WE,FR",
        "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH",
        "FREQ=WEEKLY;INTERVAL=3;WKST=SU;BYDAY=SU,SA",
        "FREQ=MONTHLY;BYDAY=-1FR",
        "FREQ=MONTHLY;BYDAY=FR;BYSETPOS=-1",
        "FREQ=MONTHLY;INTERVAL=2;BYDAY=2TU",
        "FREQ=MONTHLY;BYMONTHDAY=31",
        "FREQ=MONTHLY;INTERVAL=5",
        "FREQ=YEARLY",
        "FREQ=YEARLY;INTERVAL=2;BYMONTH=5;BYDAY=1MO",
        "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29",
        "FREQ=HOURLY;INTERVAL=5",
        "FREQ=DAILY;UNTIL=20260315T000000Z",
    };
    const char* const starts[] = {"DTSTART;TZID=Europe/Berlin:20200131T093000",
                                  "DTSTART;VALUE=DATE:20200229"};
    std::vector<std::pair<const char*, const char*>> pairs;
    for (const char* rule : rules) {
        for (const char* start : starts) pairs.emplace_back(rule, start);
    }
    // Counted rules without BY parts are passed over when they cannot reach the window; the
    // bound must hold where months lack the day and for 29 February.
    for (const char* start : starts) {
        pairs.emplace_back("FREQ=MONTHLY;COUNT=90", start);
        pairs.emplace_back("FREQ=WEEKLY;COUNT=330", start);
    }
    pairs.emplace_back("FREQ=YEARLY;COUNT=3", starts[1]);
    for (const auto& [rule, start] : pairs) {
        // A template of one event, filled in with each rule and start.
        const QByteArray file = testsupport::CalendarFolderFixture::crlf(
            "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\nBEGIN:VEVENT\nUID:j\n" +
            QByteArray(start) + "\nRRULE:" + rule + "\nEND:VEVENT\nEND:VCALENDAR\n");
        const Strings late = occurrences(file, "2026-02-27T12:00:00Z", "2028-04-05T00:00:00Z");
        Strings walked;
        for (const std::string& o :
             occurrences(file, "2020-01-01T00:00:00Z", "2028-04-05T00:00:00Z")) {
            if (o.substr(o.find('/') + 1) > "2026-02-27T12:00:00Z") walked.push_back(o);
        }
        EXPECT_FALSE(walked.empty()) << rule << " " << start;
        EXPECT_EQ(late, walked) << rule << " " << start;
    }
}

TEST(IcsItemExpansion, RuleStepsAreBounded) {
    // A rule that would give a billion occurrences stops at the step bound.
    const Strings found = occurrences(testsupport::icsFixture(QStringLiteral("a-billion-seconds")),
                                      "2025-03-01T00:00:00Z", "2030-01-01T00:00:00Z");
    EXPECT_GT(found.size(), 1000);
    EXPECT_LE(found.size(), maxRuleSteps + 1);
}

}  // namespace
}  // namespace velmoran::platform
