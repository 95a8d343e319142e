// Reading item files: every fixture file against the reading expected of it, and the inputs
// too large or too odd to keep as files.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "CalendarFolderFixture.h"
#include "IcsFixtures.h"
#include "IcsReadingDump.h"
#include "calendarstore/IcsItem.h"

namespace velmoran::platform {
namespace {

using testsupport::CalendarFolderFixture;

// The source's own address every fixture is read with.
const QStringList myAddresses{QStringLiteral("me@example.com")};

// The fixtures' names, from the folder: `<name>.ics` beside `<name>.expected`.
std::vector<std::string> fixtureNames(const char* extension) {
    std::vector<std::string> names;
    std::error_code error;  // a missing folder lists nothing, which the test below reports
    for (const auto& entry : std::filesystem::directory_iterator(VELMORAN_ICS_FIXTURES, error)) {
        if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

QString expectedReading(const QString& name) {
    QFile file(QStringLiteral(VELMORAN_ICS_FIXTURES "/") + name + QStringLiteral(".expected"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every fixture in the folder as it is when the test runs, so that a new one needs no other
// change to be read.
TEST(IcsFixtures, EachReadsAsExpected) {
    const std::vector<std::string> names = fixtureNames(".ics");
    ASSERT_FALSE(names.empty()) << "no fixtures in " VELMORAN_ICS_FIXTURES;
    EXPECT_EQ(names, fixtureNames(".expected"));
    for (const std::string& fixture : names) {
        SCOPED_TRACE(fixture);
        const QString name = QString::fromStdString(fixture);
        const QString expected = expectedReading(name);
        SystemZones zones;
        const ParsedItem parsed = parseIcsItem(testsupport::icsFixture(name), zones, myAddresses);
        // An item exactly when nothing was wrong.
        EXPECT_EQ(parsed.item != nullptr, parsed.problem == ItemProblem::none);
        EXPECT_EQ(testsupport::readingDump(parsed, testsupport::queriesOf(expected)).toStdString(),
                  testsupport::withoutNotes(expected).toStdString());
    }
}

// What a file read all the same was read without is told, for the log: the reading itself is
// the fixture's.
TEST(IcsFixtures, WhatAReadingLeftOutIsTold) {
    const std::pair<const char*, const char*> cases[] = {
        {"reminder-offsets-out-of-range", "reminder offset out of range ignored"},
        {"reminder-offsets-of-ten-digits", "reminder offset out of range ignored"},
        {"an-event-of-another-uid-unreadable", "UID broken not read: no DTSTART"},
        {"byte-order-mark", ""},
    };
    for (const auto& [name, detail] : cases) {
        SystemZones zones;
        const ParsedItem parsed =
            parseIcsItem(testsupport::icsFixture(QString::fromLatin1(name)), zones, myAddresses);
        ASSERT_TRUE(parsed.item) << name;
        EXPECT_EQ(parsed.detail.toStdString(), detail) << name;
    }
}

QByteArray calendar(const QByteArray& body) {
    return CalendarFolderFixture::crlf("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\n" + body +
                                       "END:VCALENDAR\n");
}

// Nothing a file holds may crash the reader or make it take long; such files are refused.
// These are made at their bounds or hold bytes no text file should; the others are fixtures.
TEST(IcsItemReading, RefusesWhatItCannotReadSafely) {
    struct Case {
        const char* name;
        QByteArray text;
        ItemProblem problem;
    };
    QByteArray nested = "BEGIN:VCALENDAR\r\n";
    for (int i = 0; i < 10; ++i) nested += "BEGIN:X-DEEP\r\n";
    QByteArray many;
    for (int i = 0; i < maxComponents + 1; ++i) many += "BEGIN:VEVENT\r\nEND:VEVENT\r\n";
    QByteArray huge = calendar("BEGIN:VEVENT\nUID:h\nDTSTART:20250301T000000Z\nDESCRIPTION:");
    huge += QByteArray(maxItemFileBytes, 'a') + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const Case cases[] = {
        {"empty", QByteArray(), ItemProblem::malformed},
        {"not iCalendar", "\x89PNG\r\n\x1a\n garbage", ItemProblem::malformed},
        {"NUL byte",
         calendar("BEGIN:VEVENT\nUID:n\nDTSTART:20250301T000000Z\nSUMMARY:a") +
             QByteArray(1, '\0') + "b\r\nEND:VEVENT\r\n",
         ItemProblem::malformed},
        {"nested too deep", nested, ItemProblem::malformed},
        {"too many components", many, ItemProblem::malformed},
        {"too large", huge, ItemProblem::tooLarge},
        {"ten thousand and one dates",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20250301T000000Z\nRRULE:FREQ=DAILY\n" +
                  QByteArray("EXDATE:20250302T000000Z\n").repeated(10001) + "END:VEVENT\n"),
         ItemProblem::malformed},
    };
    for (const Case& c : cases) {
        SystemZones zones;
        const ParsedItem parsed = parseIcsItem(c.text, zones, {});
        EXPECT_EQ(parsed.problem, c.problem) << c.name;
        EXPECT_FALSE(parsed.item) << c.name;
    }
}

}  // namespace
}  // namespace velmoran::platform
