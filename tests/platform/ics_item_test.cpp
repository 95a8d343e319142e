// Reading one item file and expanding its occurrences.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <string>
#include <utility>
#include <vector>

#include "CalendarFolderFixture.h"
#include "calendarstore/IcsItem.h"

namespace velmoran::platform {
namespace {

using testsupport::CalendarFolderFixture;

QByteArray calendar(const QByteArray& body) {
    return CalendarFolderFixture::crlf("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\n" + body +
                                       "END:VCALENDAR\n");
}

qint64 at(const char* isoUtc) {
    return QDateTime::fromString(QString::fromLatin1(isoUtc), Qt::ISODate).toSecsSinceEpoch();
}

QString iso(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

// "start/end", with " detached" for a changed occurrence.
std::string describe(const IcsOccurrence& o) {
    return (iso(o.start) + u'/' + iso(o.end) +
            (o.isDetached ? QStringLiteral(" detached") : QString()))
        .toStdString();
}

using Strings = std::vector<std::string>;

struct Reading {
    ParsedItem parsed;
    Strings occurrences;
};

Reading read(const QByteArray& body, const char* from, const char* to,
             const char* floatingZone = "Asia/Seoul") {
    SystemZones zones;
    Reading out;
    out.parsed = parseIcsItem(calendar(body), zones, {QStringLiteral("me@example.com")});
    if (!out.parsed.item) return out;
    const SystemZone floating{QTimeZone(floatingZone)};
    forEachOccurrence(*out.parsed.item, at(from) * 1000, at(to) * 1000, floating,
                      [&](const IcsOccurrence& o) { out.occurrences.push_back(describe(o)); });
    return out;
}

TEST(IcsItemExpansion, OccurrencesInAWindow) {
    struct Case {
        const char* name;
        QByteArray body;
        const char* from;
        const char* to;
        Strings expected;
    };
    const Case cases[] = {
        {"daily series: an excluded day, a moved day listed after the series",
         "BEGIN:VEVENT\nUID:s\nDTSTART;TZID=Asia/Seoul:20250303T090000\n"
         "DTEND;TZID=Asia/Seoul:20250303T093000\nRRULE:FREQ=DAILY;COUNT=5\n"
         "EXDATE;TZID=Asia/Seoul:20250305T090000\nEND:VEVENT\n"
         "BEGIN:VEVENT\nUID:s\nRECURRENCE-ID;TZID=Asia/Seoul:20250306T090000\n"
         "DTSTART;TZID=Asia/Seoul:20250306T140000\nDTEND;TZID=Asia/Seoul:20250306T143000\n"
         "END:VEVENT\n",
         "2025-03-01T00:00:00Z",
         "2025-04-01T00:00:00Z",
         {"2025-03-03T00:00:00Z/2025-03-03T00:30:00Z", "2025-03-04T00:00:00Z/2025-03-04T00:30:00Z",
          "2025-03-07T00:00:00Z/2025-03-07T00:30:00Z",
          "2025-03-06T05:00:00Z/2025-03-06T05:30:00Z detached"}},
        {"an occurrence moved into the window from outside it",
         "BEGIN:VEVENT\nUID:s\nDTSTART;TZID=Asia/Seoul:20250303T090000\n"
         "DTEND;TZID=Asia/Seoul:20250303T093000\nRRULE:FREQ=DAILY;COUNT=5\nEND:VEVENT\n"
         "BEGIN:VEVENT\nUID:s\nRECURRENCE-ID;TZID=Asia/Seoul:20250304T090000\n"
         "DTSTART;TZID=Asia/Seoul:20250320T090000\nDTEND;TZID=Asia/Seoul:20250320T100000\n"
         "END:VEVENT\n",
         "2025-03-19T00:00:00Z",
         "2025-03-21T00:00:00Z",
         {"2025-03-20T00:00:00Z/2025-03-20T01:00:00Z detached"}},
        {"last Friday of the month",
         "BEGIN:VEVENT\nUID:r\nDTSTART;TZID=Asia/Seoul:20250131T170000\n"
         "DTEND;TZID=Asia/Seoul:20250131T180000\nRRULE:FREQ=MONTHLY;BYDAY=-1FR\nEND:VEVENT\n",
         "2025-01-01T00:00:00Z",
         "2025-07-01T00:00:00Z",
         {"2025-01-31T08:00:00Z/2025-01-31T09:00:00Z", "2025-02-28T08:00:00Z/2025-02-28T09:00:00Z",
          "2025-03-28T08:00:00Z/2025-03-28T09:00:00Z", "2025-04-25T08:00:00Z/2025-04-25T09:00:00Z",
          "2025-05-30T08:00:00Z/2025-05-30T09:00:00Z",
          "2025-06-27T08:00:00Z/2025-06-27T09:00:00Z"}},
        {"a weekly series keeps its wall-clock time across the change to summer time",
         "BEGIN:VEVENT\nUID:b\nDTSTART;TZID=Europe/Berlin:20250324T090000\n"
         "DTEND;TZID=Europe/Berlin:20250324T100000\nRRULE:FREQ=WEEKLY;COUNT=3\nEND:VEVENT\n",
         "2025-03-01T00:00:00Z",
         "2025-05-01T00:00:00Z",
         {"2025-03-24T08:00:00Z/2025-03-24T09:00:00Z", "2025-03-31T07:00:00Z/2025-03-31T08:00:00Z",
          "2025-04-07T07:00:00Z/2025-04-07T08:00:00Z"}},
        {"all-day days lie in the floating zone and end at the start of the day after",
         "BEGIN:VEVENT\nUID:t\nDTSTART;VALUE=DATE:20250310\nDTEND;VALUE=DATE:20250313\nEND:"
         "VEVENT\n",
         "2025-03-01T00:00:00Z",
         "2025-04-01T00:00:00Z",
         {"2025-03-09T15:00:00Z/2025-03-12T15:00:00Z"}},
        {"an all-day series up to its UNTIL date, and an extra RDATE",
         "BEGIN:VEVENT\nUID:w\nDTSTART;VALUE=DATE:20250101\nRRULE:FREQ=WEEKLY;UNTIL=20250115\n"
         "RDATE;VALUE=DATE:20250120\nEND:VEVENT\n",
         "2024-12-01T00:00:00Z",
         "2025-03-01T00:00:00Z",
         {"2024-12-31T15:00:00Z/2025-01-01T15:00:00Z", "2025-01-07T15:00:00Z/2025-01-08T15:00:00Z",
          "2025-01-14T15:00:00Z/2025-01-15T15:00:00Z",
          "2025-01-19T15:00:00Z/2025-01-20T15:00:00Z"}},
        {"a UTC UNTIL is inclusive",
         "BEGIN:VEVENT\nUID:u\nDTSTART;TZID=Asia/Seoul:20250301T090000\n"
         "RRULE:FREQ=DAILY;UNTIL=20250303T000000Z\nEND:VEVENT\n",
         "2025-02-01T00:00:00Z",
         "2025-04-01T00:00:00Z",
         {"2025-03-01T00:00:00Z/2025-03-01T00:00:00Z", "2025-03-02T00:00:00Z/2025-03-02T00:00:00Z",
          "2025-03-03T00:00:00Z/2025-03-03T00:00:00Z"}},
        {"a DTSTART off the rule is the first occurrence and counts towards COUNT",
         "BEGIN:VEVENT\nUID:c\nDTSTART;TZID=Asia/Seoul:20250105T090000\n"
         "RRULE:FREQ=MONTHLY;BYDAY=-1FR;COUNT=3\nEND:VEVENT\n",
         "2025-01-01T00:00:00Z",
         "2026-01-01T00:00:00Z",
         {"2025-01-05T00:00:00Z/2025-01-05T00:00:00Z", "2025-01-31T00:00:00Z/2025-01-31T00:00:00Z",
          "2025-02-28T00:00:00Z/2025-02-28T00:00:00Z"}},
        {"a zone only the file defines",
         "BEGIN:VTIMEZONE\nTZID:Office Time\nBEGIN:STANDARD\nDTSTART:19701025T030000\n"
         "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\nTZOFFSETFROM:+0200\nTZOFFSETTO:+0100\n"
         "END:STANDARD\nBEGIN:DAYLIGHT\nDTSTART:19700329T020000\n"
         "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\nTZOFFSETFROM:+0100\nTZOFFSETTO:+0200\n"
         "END:DAYLIGHT\nEND:VTIMEZONE\n"
         "BEGIN:VEVENT\nUID:o\nDTSTART;TZID=Office Time:20250324T090000\n"
         "DTEND;TZID=Office Time:20250324T100000\nRRULE:FREQ=WEEKLY;COUNT=2\nEND:VEVENT\n",
         "2025-03-01T00:00:00Z",
         "2025-05-01T00:00:00Z",
         {"2025-03-24T08:00:00Z/2025-03-24T09:00:00Z",
          "2025-03-31T07:00:00Z/2025-03-31T08:00:00Z"}},
        {"Windows and prefixed zone names are the system's zones",
         "BEGIN:VEVENT\nUID:w\nDTSTART;TZID=W. Europe Standard Time:20250324T090000\n"
         "DTEND;TZID=/freeassociation.sourceforge.net/Tzfile/Europe/Berlin:20250324T100000\n"
         "END:VEVENT\n",
         "2025-03-01T00:00:00Z",
         "2025-05-01T00:00:00Z",
         {"2025-03-24T08:00:00Z/2025-03-24T09:00:00Z"}},
        {"an unknown zone reads as floating",
         "BEGIN:VEVENT\nUID:x\nDTSTART;TZID=Nowhere/Special:20250324T090000\nEND:VEVENT\n",
         "2025-03-01T00:00:00Z",
         "2025-05-01T00:00:00Z",
         {"2025-03-24T00:00:00Z/2025-03-24T00:00:00Z"}},
        {"a time in the spring gap moves on by the gap; one in the autumn fold takes the first",
         "BEGIN:VEVENT\nUID:g\nDTSTART;TZID=Europe/Berlin:20250330T023000\nEND:VEVENT\n"
         "BEGIN:VEVENT\nUID:g\nRECURRENCE-ID;TZID=Europe/Berlin:20250330T023000\n"
         "DTSTART;TZID=Europe/Berlin:20251026T023000\nEND:VEVENT\n",
         "2025-01-01T00:00:00Z",
         "2026-01-01T00:00:00Z",
         {"2025-03-30T01:30:00Z/2025-03-30T01:30:00Z",
          "2025-10-26T00:30:00Z/2025-10-26T00:30:00Z detached"}},
        {"summer time far ahead",
         "BEGIN:VEVENT\nUID:f\nDTSTART;TZID=Europe/Berlin:20700704T090000\nEND:VEVENT\n",
         "2070-01-01T00:00:00Z",
         "2071-01-01T00:00:00Z",
         {"2070-07-04T07:00:00Z/2070-07-04T07:00:00Z"}},
        {"DURATION counts whole days on the calendar",
         "BEGIN:VEVENT\nUID:d\nDTSTART;TZID=Europe/Berlin:20250329T120000\nDURATION:P1DT1H\n"
         "END:VEVENT\n",
         "2025-03-01T00:00:00Z",
         "2025-05-01T00:00:00Z",
         {"2025-03-29T11:00:00Z/2025-03-30T11:00:00Z"}},
        {"an instant event at the window's start is in it; one ending there is not",
         "BEGIN:VEVENT\nUID:i\nDTSTART:20250301T000000Z\nRRULE:FREQ=DAILY;COUNT=2\nEND:VEVENT\n",
         "2025-03-02T00:00:00Z",
         "2025-03-03T00:00:00Z",
         {"2025-03-02T00:00:00Z/2025-03-02T00:00:00Z"}},
        {"of two changes of one occurrence the later SEQUENCE wins",
         "BEGIN:VEVENT\nUID:s\nDTSTART:20250301T000000Z\nRRULE:FREQ=DAILY;COUNT=2\nEND:VEVENT\n"
         "BEGIN:VEVENT\nUID:s\nSEQUENCE:2\nRECURRENCE-ID:20250302T000000Z\n"
         "DTSTART:20250302T050000Z\nEND:VEVENT\n"
         "BEGIN:VEVENT\nUID:s\nSEQUENCE:1\nRECURRENCE-ID:20250302T000000Z\n"
         "DTSTART:20250302T030000Z\nEND:VEVENT\n",
         "2025-03-01T00:00:00Z",
         "2025-04-01T00:00:00Z",
         {"2025-03-01T00:00:00Z/2025-03-01T00:00:00Z",
          "2025-03-02T05:00:00Z/2025-03-02T05:00:00Z detached"}},
        {"only the series of the file's first UID counts",
         "BEGIN:VEVENT\nUID:a\nDTSTART:20250301T000000Z\nEND:VEVENT\n"
         "BEGIN:VEVENT\nUID:b\nDTSTART:20250302T000000Z\nEND:VEVENT\n",
         "2025-03-01T00:00:00Z",
         "2025-04-01T00:00:00Z",
         {"2025-03-01T00:00:00Z/2025-03-01T00:00:00Z"}},
    };
    for (const Case& c : cases) {
        const Reading r = read(c.body, c.from, c.to);
        ASSERT_TRUE(r.parsed.item) << c.name << ": " << r.parsed.detail.toStdString();
        EXPECT_EQ(r.occurrences, c.expected) << c.name;
    }
}

TEST(IcsItemExpansion, FloatingTimesFollowTheGivenZone) {
    const QByteArray body = "BEGIN:VEVENT\nUID:f\nDTSTART:20250301T090000\nEND:VEVENT\n";
    EXPECT_EQ(read(body, "2025-02-01T00:00:00Z", "2025-04-01T00:00:00Z", "Asia/Seoul").occurrences,
              Strings{"2025-03-01T00:00:00Z/2025-03-01T00:00:00Z"});
    EXPECT_EQ(
        read(body, "2025-02-01T00:00:00Z", "2025-04-01T00:00:00Z", "America/New_York").occurrences,
        Strings{"2025-03-01T14:00:00Z/2025-03-01T14:00:00Z"});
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
    {
        for (const auto& [rule, start] : pairs) {
            const QByteArray body =
                "BEGIN:VEVENT\nUID:j\n" + QByteArray(start) + "\nRRULE:" + rule + "\nEND:VEVENT\n";
            const Strings late =
                read(body, "2026-02-27T12:00:00Z", "2028-04-05T00:00:00Z").occurrences;
            Strings walked;
            for (const std::string& o :
                 read(body, "2020-01-01T00:00:00Z", "2028-04-05T00:00:00Z").occurrences) {
                if (o.substr(o.find('/') + 1) > "2026-02-27T12:00:00Z") walked.push_back(o);
            }
            EXPECT_FALSE(walked.empty()) << rule << " " << start;
            EXPECT_EQ(late, walked) << rule << " " << start;
        }
    }
}

TEST(IcsItemExpansion, RuleStepsAreBounded) {
    // A rule that would give a billion occurrences stops at the step bound.
    const Reading r = read(
        "BEGIN:VEVENT\nUID:s\nDTSTART:20250301T000000Z\nRRULE:FREQ=SECONDLY;COUNT=1000000000\n"
        "END:VEVENT\n",
        "2025-03-01T00:00:00Z", "2030-01-01T00:00:00Z");
    ASSERT_TRUE(r.parsed.item);
    EXPECT_GT(r.occurrences.size(), 1000);
    EXPECT_LE(r.occurrences.size(), maxRuleSteps + 1);
}

TEST(IcsItemExpansion, ARuleThatNeverMatchesHasOnlyItsStart) {
    // No 31 April: libical searches its whole range once; later reads skip the rule.
    SystemZones zones;
    const ParsedItem parsed =
        parseIcsItem(calendar("BEGIN:VEVENT\nUID:n\nDTSTART:20250301T000000Z\n"
                              "RRULE:FREQ=MONTHLY;BYMONTH=4;BYMONTHDAY=31\nEND:VEVENT\n"),
                     zones, {});
    ASSERT_TRUE(parsed.item);
    const SystemZone seoul{QTimeZone("Asia/Seoul")};
    for (int read = 0; read < 3; ++read) {
        Strings seen;
        forEachOccurrence(*parsed.item, at("2025-01-01T00:00:00Z") * 1000,
                          at("2030-01-01T00:00:00Z") * 1000, seoul,
                          [&](const IcsOccurrence& o) { seen.push_back(describe(o)); });
        EXPECT_EQ(seen, Strings{"2025-03-01T00:00:00Z/2025-03-01T00:00:00Z"}) << read;
    }
}

TEST(IcsItemReading, FirstOccurrenceIsTheSeriesStartOrTheEarliestChange) {
    SystemZones zones;
    const SystemZone seoul{QTimeZone("Asia/Seoul")};
    const ParsedItem series = parseIcsItem(
        calendar("BEGIN:VEVENT\nUID:s\nDTSTART:20250301T000000Z\nDTEND:20250301T010000Z\n"
                 "RRULE:FREQ=DAILY\nEND:VEVENT\n"),
        zones, {});
    ASSERT_TRUE(series.item);
    const std::optional<IcsOccurrence> first = firstOccurrence(*series.item, seoul);
    ASSERT_TRUE(first);
    EXPECT_EQ(describe(*first), "2025-03-01T00:00:00Z/2025-03-01T01:00:00Z");
    EXPECT_TRUE(first->repeats);
    EXPECT_FALSE(first->isDetached);

    // An invitation to single occurrences of somebody's series.
    const ParsedItem changes = parseIcsItem(
        calendar("BEGIN:VEVENT\nUID:s\nRECURRENCE-ID:20250310T000000Z\nDTSTART:20250311T000000Z\n"
                 "END:VEVENT\nBEGIN:VEVENT\nUID:s\nRECURRENCE-ID:20250303T000000Z\n"
                 "DTSTART:20250304T000000Z\nEND:VEVENT\n"),
        zones, {});
    ASSERT_TRUE(changes.item);
    const std::optional<IcsOccurrence> earliest = firstOccurrence(*changes.item, seoul);
    ASSERT_TRUE(earliest);
    EXPECT_EQ(iso(earliest->occurrenceDate).toStdString(), "2025-03-03T00:00:00Z");
    EXPECT_TRUE(earliest->isDetached);
}

TEST(IcsItemReading, FieldsParticipantsAndAlarms) {
    SystemZones zones;
    const ParsedItem parsed = parseIcsItem(
        calendar("BEGIN:VEVENT\nUID:f\nDTSTART:20250301T000000Z\nDTEND:20250301T010000Z\n"
                 "SUMMARY:제목\nLOCATION:회의실\nGEO:1.5;2.5\nURL:https://example.com/a\n"
                 "DESCRIPTION:\nTRANSP:TRANSPARENT\n"
                 "ORGANIZER;CN=Boss:mailto:boss@example.com\n"
                 "ATTENDEE;PARTSTAT=DECLINED:MAILTO:Me@Example.com\n"
                 "ATTENDEE:mailto:other@example.com\n"
                 "ATTENDEE;PARTSTAT=X-UNHEARD-OF:mailto:x@example.com\n"
                 "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER;RELATED=END:-PT5M\nEND:VALARM\n"
                 "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER;VALUE=DATE-TIME:20250228T120000Z\n"
                 "END:VALARM\nEND:VEVENT\n"),
        zones, {QStringLiteral("me@example.com")});
    ASSERT_TRUE(parsed.item);
    const SystemZone seoul{QTimeZone("Asia/Seoul")};
    const std::optional<IcsOccurrence> o = firstOccurrence(*parsed.item, seoul);
    ASSERT_TRUE(o);
    const StoreEventFields& f = *o->fields;
    EXPECT_EQ(f.title, QStringLiteral("제목"));
    EXPECT_EQ(f.location, QStringLiteral("회의실"));
    EXPECT_TRUE(f.hasGeoLocation);
    EXPECT_EQ(f.url, QStringLiteral("https://example.com/a"));
    EXPECT_FALSE(f.notes);  // an empty description is no notes
    EXPECT_EQ(f.availability, 1);
    ASSERT_TRUE(f.organizer);
    EXPECT_FALSE(f.organizer->isCurrentUser);
    ASSERT_EQ(f.attendees.size(), 3u);
    EXPECT_TRUE(f.attendees[0].isCurrentUser);  // address compared without case or mailto:
    EXPECT_EQ(f.attendees[0].status, 3);
    EXPECT_EQ(f.attendees[1].status, 1);  // no PARTSTAT: needs action
    EXPECT_EQ(f.attendees[2].status, 0);  // an unknown answer
    ASSERT_EQ(f.alarms.size(), 2u);
    EXPECT_EQ(f.alarms[0].relativeSeconds, 3600 - 300);  // five minutes before the end
    EXPECT_EQ(f.alarms[1].absolute, QDateTime::fromString("2025-02-28T12:00:00Z", Qt::ISODate));
}

// Nothing a file holds may crash the reader or make it take long; such files are refused.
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
        {"no start", calendar("BEGIN:VEVENT\nUID:a\nSUMMARY:x\nEND:VEVENT\n"),
         ItemProblem::malformed},
        {"bad start", calendar("BEGIN:VEVENT\nUID:a\nDTSTART:tomorrow\nEND:VEVENT\n"),
         ItemProblem::malformed},
        {"bad date", calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20250231T000000Z\nEND:VEVENT\n"),
         ItemProblem::malformed},
        {"bad rule",
         calendar(
             "BEGIN:VEVENT\nUID:a\nDTSTART:20250301T000000Z\nRRULE:FREQ=SOMETIMES\nEND:VEVENT\n"),
         ItemProblem::malformed},
        {"a rule below a day that picks days",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20250301T000000Z\n"
                  "RRULE:FREQ=SECONDLY;BYMONTH=4;BYMONTHDAY=31\nEND:VEVENT\n"),
         ItemProblem::malformed},
        {"eleven rules",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20250301T000000Z\n" +
                  QByteArray("RRULE:FREQ=DAILY\n").repeated(11) + "END:VEVENT\n"),
         ItemProblem::malformed},
        {"ten thousand and one dates",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20250301T000000Z\nRRULE:FREQ=DAILY\n" +
                  QByteArray("EXDATE:20250302T000000Z\n").repeated(10001) + "END:VEVENT\n"),
         ItemProblem::malformed},
        {"a task, not an event", calendar("BEGIN:VTODO\nUID:t\nSUMMARY:x\nEND:VTODO\n"),
         ItemProblem::notAnEvent},
    };
    for (const Case& c : cases) {
        SystemZones zones;
        const ParsedItem parsed = parseIcsItem(c.text, zones, {});
        EXPECT_EQ(parsed.problem, c.problem) << c.name;
        EXPECT_FALSE(parsed.item) << c.name;
    }
}

TEST(IcsItemReading, AFileZoneWithUnboundedRulesIsNotUsed) {
    // libical would expand this zone second by second; the time reads as floating instead.
    const Reading r = read(
        "BEGIN:VTIMEZONE\nTZID:Busy\nBEGIN:STANDARD\nDTSTART:19700101T000000\n"
        "RRULE:FREQ=SECONDLY\nTZOFFSETFROM:+0000\nTZOFFSETTO:+0100\nEND:STANDARD\n"
        "END:VTIMEZONE\nBEGIN:VEVENT\nUID:b\nDTSTART;TZID=Busy:20250301T090000\nEND:VEVENT\n",
        "2025-02-01T00:00:00Z", "2025-04-01T00:00:00Z");
    EXPECT_EQ(r.occurrences, Strings{"2025-03-01T00:00:00Z/2025-03-01T00:00:00Z"});
}

TEST(IcsItemReading, RecurrenceRulesAsWritten) {
    SystemZones zones;
    const ParsedItem parsed =
        parseIcsItem(calendar("BEGIN:VEVENT\nUID:r\nDTSTART;TZID=Asia/Seoul:20250303T090000\n"
                              "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,-1FR;WKST=SU;COUNT=10\n"
                              "RRULE:FREQ=MONTHLY;BYMONTHDAY=1,-1;BYSETPOS=1;UNTIL=20250630\n"
                              "RRULE:FREQ=DAILY;BYHOUR=9,17;WKST=MO\nEND:VEVENT\n"),
                     zones, {});
    ASSERT_TRUE(parsed.item);
    StoreEvent event;
    event.item = parsed.item;
    const std::vector<StoreRecurrenceRule> rules = recurrenceRules(event, QTimeZone("Asia/Seoul"));
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].frequency, StoreFrequency::weekly);
    EXPECT_EQ(rules[0].interval, 2);
    EXPECT_EQ(rules[0].firstDayOfWeek, 1);
    EXPECT_EQ(rules[0].daysOfWeek, (std::vector<StoreRuleDay>{{0, 2}, {-1, 6}}));
    EXPECT_EQ(rules[0].occurrenceCount, 10);
    EXPECT_FALSE(rules[0].endDate);
    EXPECT_EQ(rules[1].daysOfMonth, (std::vector<int>{1, -1}));
    EXPECT_EQ(rules[1].setPositions, std::vector<int>{1});
    // A date UNTIL is that day's start in the series' zone.
    EXPECT_EQ(rules[1].endDate, QDateTime::fromString("2025-06-29T15:00:00Z", Qt::ISODate));
    EXPECT_EQ(rules[2].hours, (std::vector<int>{9, 17}));
    EXPECT_EQ(rules[2].firstDayOfWeek, 0);  // Monday is iCalendar's own default
}

}  // namespace
}  // namespace velmoran::platform
