// Calendar folders written by others: FIFOs, links, rules and files made to stall, flood or
// mislead the store. Every load finishes, the good events beside the bad file are read, and
// the bad file is reported once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTemporaryFile>
#include <QTimeZone>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <limits>
#include <string>
#include <vector>

#include "CalendarFolderFixture.h"
#include "calendarstore/IcsEventStore.h"
#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsItemData.h"
#include "calendarstore/IcsOccurrences.h"

namespace velmoran::platform {
namespace {

using testsupport::CalendarFolderFixture;
using Strings = std::vector<std::string>;

Strings strings(const QStringList& list) {
    Strings out;
    for (const QString& s : list) out.push_back(s.toStdString());
    return out;
}

QDateTime utc(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

const QTimeZone seoul("Asia/Seoul");

// Two plain events in the calendar beside each hostile file.
void writeGoodEvents(const CalendarFolderFixture& folder) {
    folder.event(QStringLiteral("personal/home/good-a"),
                 "BEGIN:VEVENT\nUID:good-a\nDTSTAMP:20250101T000000Z\n"
                 "DTSTART:20270310T010000Z\nDTEND:20270310T020000Z\nSUMMARY:a\nEND:VEVENT\n");
    folder.event(QStringLiteral("personal/home/good-b"),
                 "BEGIN:VEVENT\nUID:good-b\nDTSTAMP:20250101T000000Z\n"
                 "DTSTART:20270320T010000Z\nDTEND:20270320T020000Z\nSUMMARY:b\nEND:VEVENT\n");
}

class HostileFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        folder.source(QStringLiteral("personal"), QStringLiteral("개인"), {});
        folder.calendar(QStringLiteral("personal/home"), QStringLiteral("집"));
        writeGoodEvents(folder);
    }

    IcsEventStore store() {
        return IcsEventStore(folder.root(), std::nullopt,
                             [this](const QString& item, const QString& why) {
                                 skipped.append(item + QStringLiteral(": ") + why);
                             });
    }

    // The item identifiers of March 2027, each once.
    Strings marchItems(IcsEventStore& s) {
        Strings out;
        for (const std::string& start : marchStarts(s)) {
            const std::string id = start.substr(0, start.find('@'));
            if (out.empty() || out.back() != id) out.push_back(id);
        }
        return out;
    }

    // "<item>@<start>" of every occurrence in March 2027.
    Strings marchStarts(IcsEventStore& s) {
        Strings out;
        const auto read = s.events(utc("2027-03-01T00:00:00Z"), utc("2027-04-01T00:00:00Z"), seoul);
        EXPECT_TRUE(read.ok());
        if (!read.ok()) return out;
        for (const StoreEvent& e : *read.value()) {
            out.push_back((e.itemID + u'@' + e.start.toString(Qt::ISODate)).toStdString());
        }
        return out;
    }

    void makeFifo(const QString& relative) {
        const QByteArray path = QFile::encodeName(folder.path(relative));
        unlink(path.constData());
        ASSERT_EQ(mkfifo(path.constData(), 0600), 0) << path.constData();
        fifos.push_back(path);
    }

    // Runs `work` on a thread of its own. Should it still block on a FIFO after a few
    // seconds, each FIFO gets a writer that leaves at once, so that the test fails rather
    // than hangs.
    template <typename Work>
    bool finishes(Work work) {
        std::future<void> done = std::async(std::launch::async, work);
        if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
        while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            for (const QByteArray& fifo : fifos) {
                const int fd = open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) close(fd);
            }
        }
        return false;
    }

    CalendarFolderFixture folder;
    QStringList skipped;
    std::vector<QByteArray> fifos;
};

TEST_F(HostileFolder, FifosInPlaceOfFilesNeverBlock) {
    for (const char* name :
         {"default-calendar", "personal/displayname", "personal/addresses",
          "personal/home/displayname", "personal/home/color", "personal/home/fifo.ics"}) {
        makeFifo(QString::fromLatin1(name));
    }
    Strings items;
    std::optional<QString> defaultCalendar;
    std::vector<StoreCalendar> calendars;
    ASSERT_TRUE(finishes([&] {
        IcsEventStore s = store();
        items = marchItems(s);
        defaultCalendar = s.defaultCalendarID();
        calendars = s.calendars().value();
    }));
    EXPECT_EQ(items, (Strings{"personal/home/good-a", "personal/home/good-b"}));
    EXPECT_EQ(defaultCalendar, QStringLiteral("personal/home"));
    ASSERT_EQ(calendars.size(), 1u);
    // What the FIFOs stand in for is missing: names fall back to the folders'.
    EXPECT_EQ(calendars[0].title, QStringLiteral("home"));
    EXPECT_EQ(calendars[0].sourceTitle, QStringLiteral("personal"));
    EXPECT_FALSE(calendars[0].color);
    // Each is told once, though the folders were listed four times; a missing file is not.
    std::sort(skipped.begin(), skipped.end());
    EXPECT_EQ(strings(skipped),
              (Strings{"default-calendar: unreadable", "personal/addresses: unreadable",
                       "personal/displayname: unreadable", "personal/home/color: unreadable",
                       "personal/home/displayname: unreadable"}));
}

// A file swapped for something else between listing and reading is opened without blocking
// and read only when it is a regular file.
TEST_F(HostileFolder, OnlyRegularFilesAreRead) {
    const QString target = QStringLiteral("personal/home/good-a.ics");
    makeFifo(QStringLiteral("fifo"));
    const QByteArray fifoLink = QFile::encodeName(folder.path(QStringLiteral("fifo-link")));
    const QByteArray fileLink = QFile::encodeName(folder.path(QStringLiteral("file-link")));
    ASSERT_EQ(symlink(fifos[0].constData(), fifoLink.constData()), 0);
    ASSERT_EQ(symlink(QFile::encodeName(folder.path(target)).constData(), fileLink.constData()), 0);
    struct Case {
        QByteArray path;
        SmallFile::Problem expected;
    };
    const Case cases[] = {
        {fifos[0], SmallFile::Problem::unreadable},
        {fifoLink, SmallFile::Problem::unreadable},
        {fileLink, SmallFile::Problem::unreadable},
        {QFile::encodeName(folder.path(QStringLiteral("personal"))),
         SmallFile::Problem::unreadable},
        {"/dev/zero", SmallFile::Problem::unreadable},
        {QFile::encodeName(folder.path(target)), SmallFile::Problem::none},
    };
    for (const Case& c : cases) {
        SmallFile read;
        ASSERT_TRUE(finishes([&] { read = readSmallFile(c.path, 1024); })) << c.path.data();
        EXPECT_EQ(read.problem, c.expected) << c.path.data();
    }
    EXPECT_EQ(readSmallFile(QFile::encodeName(folder.path(target)), 10).problem,
              SmallFile::Problem::tooLarge);
}

// An event at 09:00 on 10 March 2027 in a zone its file defines (an hour ahead of UTC) by the
// given STANDARD parts.
QByteArray eventInFileZone(const QByteArray& zoneParts) {
    return "BEGIN:VTIMEZONE\nTZID:Own\n" + zoneParts +
           "END:VTIMEZONE\nBEGIN:VEVENT\nUID:zoned\nDTSTAMP:20250101T000000Z\n"
           "DTSTART;TZID=Own:20270310T090000\nDTEND;TZID=Own:20270310T093000\n"
           "SUMMARY:z\nEND:VEVENT\n";
}

QByteArray standardPart(const QByteArray& start, const QByteArray& rule,
                        const QByteArray& offset = "+0100") {
    return "BEGIN:STANDARD\nDTSTART:" + start + "\nRRULE:" + rule + "\nTZOFFSETFROM:+0100\n" +
           "TZOFFSETTO:" + offset + "\nEND:STANDARD\n";
}

// Zone rules that pick every day, or that run from far back many times over, would have
// libical expand and keep millions of transitions: the zone is not used and the time reads as
// floating (in Seoul here), as for any zone the layer does not take. So is a zone with an
// offset of a day or more, which the format cannot write: the times of a series in one went
// missing from windows after its start.
TEST_F(HostileFolder, ZoneRulesThatPickManyDaysAreNotExpanded) {
    const QByteArray everyDay =
        "FREQ=YEARLY;BYMONTH=1,2,3,4,5,6,7,8,9,10,11,12;"
        "BYDAY=MO,TU,WE,TH,FR,SA,SU";
    QByteArray everyMonthDay = "FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=1";
    for (int day = 2; day <= 31; ++day) everyMonthDay += ',' + QByteArray::number(day);
    QByteArray manyRules;
    for (int i = 0; i < 25; ++i)
        manyRules += standardPart("16010101T000000", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU");
    struct Case {
        const char* name;
        QByteArray parts;
        const char* start;  // as read
    };
    const Case cases[] = {
        {"last Sunday", standardPart("16010101T000000", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU"),
         "2027-03-10T08:00:00Z"},
        {"second Sunday by month days",
         standardPart("19700101T000000",
                      "FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=8,9,10,11,12,13,14;BYDAY=SU"),
         "2027-03-10T08:00:00Z"},
        {"every day from year 1", standardPart("00010101T000000", everyDay),
         "2027-03-10T00:00:00Z"},
        {"every month day", standardPart("00010101T000000", everyMonthDay), "2027-03-10T00:00:00Z"},
        {"every Sunday of a month",
         standardPart("19700101T000000", "FREQ=YEARLY;BYMONTH=3;BYDAY=SU"), "2027-03-10T00:00:00Z"},
        {"a set position",
         standardPart("19700101T000000", "FREQ=YEARLY;BYMONTH=3;BYDAY=SU;BYSETPOS=1,2,3"),
         "2027-03-10T00:00:00Z"},
        {"many rules from 1601", manyRules, "2027-03-10T00:00:00Z"},
        {"an offset of 81 hours",
         standardPart("19700101T000000", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU", "+8100"),
         "2027-03-10T00:00:00Z"},
        {"an offset of minus a day",
         standardPart("19700101T000000", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU", "-2400"),
         "2027-03-10T00:00:00Z"},
        {"an offset of a minute under a day",
         standardPart("19700101T000000", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU", "+2359"),
         "2027-03-09T09:01:00Z"},
    };
    for (const Case& c : cases) {
        skipped.clear();
        folder.event(QStringLiteral("personal/home/zoned"), eventInFileZone(c.parts));
        IcsEventStore s = store();
        Strings starts = marchStarts(s);
        EXPECT_EQ(starts, (Strings{"personal/home/good-a@2027-03-10T01:00:00Z",
                                   "personal/home/good-b@2027-03-20T01:00:00Z",
                                   std::string("personal/home/zoned@") + c.start}))
            << c.name;
        // A zone not taken is told, once, though the month is read twice.
        marchStarts(s);
        const bool taken = std::string(c.start) != "2027-03-10T00:00:00Z";
        EXPECT_EQ(strings(skipped),
                  taken ? Strings{}
                        : Strings{"personal/home/zoned: zone not used, times read as floating"})
            << c.name;
    }
}

QByteArray valueList(int from, int to) {
    QByteArray out = QByteArray::number(from);
    for (int i = from + 1; i <= to; ++i) out += ',' + QByteArray::number(i);
    return out;
}

QByteArray seriesFrom(const QByteArray& uid, const QByteArray& start, const QByteArray& rule) {
    return "BEGIN:VEVENT\nUID:" + uid + "\nDTSTAMP:20250101T000000Z\nDTSTART:" + start +
           "\nRRULE:" + rule + "\nSUMMARY:flood\nEND:VEVENT\n";
}

// Daily rules whose hour, minute and second lists make them sub-daily, and rules below a day:
// what one item gives one window is capped, the cap is told once, and what it leaves is kept.
TEST_F(HostileFolder, OccurrencesOfOneItemInOneWindowAreCapped) {
    const QByteArray rules[] = {
        "FREQ=DAILY;BYHOUR=" + valueList(0, 23) + ";BYMINUTE=" + valueList(0, 59) +
            ";BYSECOND=" + valueList(0, 59),
        "FREQ=DAILY;BYMINUTE=" + valueList(0, 59) + ";BYHOUR=" + valueList(0, 23),
        "FREQ=MINUTELY",
    };
    for (const QByteArray& rule : rules) {
        skipped.clear();
        // Twenty such files: at most the cap each, never millions.
        for (int i = 0; i < 20; ++i) {
            folder.event(QStringLiteral("personal/home/flood%1").arg(i, 2, 10, QLatin1Char('0')),
                         seriesFrom("flood" + QByteArray::number(i), "20270301T000000Z", rule));
        }
        IcsEventStore s = store();
        for (int read = 0; read < 2; ++read) {
            const auto events =
                s.events(utc("2027-03-01T00:00:00Z"), utc("2027-04-01T00:00:00Z"), seoul);
            ASSERT_TRUE(events.ok());
            std::vector<int> perItem(20);
            Strings good;
            for (const StoreEvent& e : *events.value()) {
                if (e.itemID.contains(QStringLiteral("flood"))) {
                    ++perItem[std::size_t(e.itemID.right(2).toInt())];
                } else {
                    good.push_back(e.itemID.toStdString());
                }
            }
            EXPECT_EQ(perItem, std::vector<int>(20, maxOccurrencesPerWindow)) << rule.data();
            EXPECT_EQ(good, (Strings{"personal/home/good-a", "personal/home/good-b"}));
        }
        ASSERT_EQ(skipped.size(), 20) << rule.data();
        EXPECT_EQ(skipped[0], QStringLiteral("personal/home/flood00: too many occurrences"));
    }
}

// Rules below a day from years back reach the window at once and give all of it; what a cap
// still cuts is told, never dropped without a word.
TEST_F(HostileFolder, RulesBelowADayFromYearsBackReachTheWindow) {
    struct Case {
        QByteArray start;
        QByteArray rule;
        const char* from;
        const char* to;
        int expected;
        bool reported;
    };
    const Case cases[] = {
        {"20200101T000000Z", "FREQ=HOURLY", "2027-03-01T00:00:00Z", "2027-04-01T00:00:00Z", 744,
         false},
        {"20200101T003000Z", "FREQ=HOURLY;INTERVAL=7", "2027-03-01T00:00:00Z",
         "2027-03-08T00:00:00Z", 24, false},
        {"20000101T000000Z", "FREQ=SECONDLY", "2027-03-01T00:00:00Z", "2027-03-01T01:00:00Z", 3600,
         false},
        {"20100101T000000Z", "FREQ=MINUTELY;INTERVAL=15", "2027-03-01T00:00:00Z",
         "2027-03-02T00:00:00Z", 96, false},
        // Counted from 2020: 70,000 hours end in December 2027.
        {"20200101T000000Z", "FREQ=HOURLY;COUNT=70000", "2027-03-01T00:00:00Z",
         "2027-04-01T00:00:00Z", 744, false},
        {"20200101T000000Z", "FREQ=HOURLY;COUNT=60000", "2027-03-01T00:00:00Z",
         "2027-04-01T00:00:00Z", 0, false},
        // Daily, but one every minute: it starts at the window, and gives all of a day.
        {"20200101T000000Z",
         "FREQ=DAILY;BYHOUR=" + valueList(0, 23) + ";BYMINUTE=" + valueList(0, 59),
         "2027-03-01T00:00:00Z", "2027-03-02T00:00:00Z", 1440, false},
        {"20200101T000000Z",
         "FREQ=DAILY;BYHOUR=" + valueList(0, 23) + ";BYMINUTE=" + valueList(0, 59) +
             ";BYSECOND=" + valueList(0, 59),
         "2027-03-01T00:00:00Z", "2027-03-01T01:00:00Z", 3600, false},
        // With BY parts the rule walks from its start, and the step cap ends it before March.
        {"20200101T000000Z", "FREQ=HOURLY;BYMINUTE=0,30", "2027-03-01T00:00:00Z",
         "2027-04-01T00:00:00Z", 0, true},
    };
    for (const Case& c : cases) {
        skipped.clear();
        folder.event(QStringLiteral("personal/home/often"), seriesFrom("often", c.start, c.rule));
        IcsEventStore s = store();
        const auto events = s.events(utc(c.from), utc(c.to), seoul);
        ASSERT_TRUE(events.ok());
        int often = 0;
        qint64 previous = 0;
        for (const StoreEvent& e : *events.value()) {
            if (e.itemID != QStringLiteral("personal/home/often")) continue;
            // Each on the rule's own step from its start.
            EXPECT_GT(e.start.toSecsSinceEpoch(), previous) << c.rule.data();
            previous = e.start.toSecsSinceEpoch();
            ++often;
        }
        EXPECT_EQ(often, c.expected) << c.rule.data();
        EXPECT_EQ(skipped.size(), c.reported ? 1 : 0) << c.rule.data();
    }
}

// `count` dates of March 2027 at 10:00 UTC, from the 1st on, one every 10 minutes.
QByteArray dateList(int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        const QDateTime at = utc("2027-03-01T10:00:00Z").addSecs(qint64(i) * 600);
        if (i) out += ',';
        out += at.toString(QStringLiteral("yyyyMMdd'T'hhmmss'Z'")).toLatin1();
    }
    return out;
}

// Folded as writers fold: 75 bytes a line, each further part after a space.
QByteArray folded(const QByteArray& line) {
    QByteArray out = line.left(75);
    for (qsizetype at = 75; at < line.size(); at += 74) out += "\n " + line.mid(at, 74);
    return out;
}

// libical reads 500 values of an RDATE or EXDATE line and drops the rest without a word, so
// that deleted occurrences would come back: a file with more on one line is skipped.
TEST_F(HostileFolder, DateListsLongerThanLibicalReadsAreRefused) {
    struct Case {
        QByteArray line;
        const char* expected;  // the report, or none
    };
    const Case cases[] = {
        {folded("EXDATE:" + dateList(500)), nullptr},
        {folded("EXDATE:" + dateList(501)), "malformed: too many dates on one line"},
        {folded("exdate;VALUE=DATE-TIME:" + dateList(600)),
         "malformed: too many dates on one line"},
        {folded("RDATE;X-NOTE=\"a:b,c\":" + dateList(501)),
         "malformed: too many dates on one line"},
        {folded("RDATE;X-NOTE=\"a:b,c\":" + dateList(500)), nullptr},
    };
    for (const Case& c : cases) {
        skipped.clear();
        folder.event(QStringLiteral("personal/home/dates"),
                     seriesFrom("dates", "20270301T100000Z", "FREQ=MINUTELY;INTERVAL=10")
                         .replace("RRULE:", c.line + "\nRRULE:"));
        IcsEventStore s = store();
        const Strings items = marchItems(s);
        EXPECT_NE(std::find(items.begin(), items.end(), "personal/home/good-a"), items.end());
        EXPECT_NE(std::find(items.begin(), items.end(), "personal/home/good-b"), items.end());
        if (c.expected) {
            EXPECT_EQ(std::find(items.begin(), items.end(), "personal/home/dates"), items.end());
            EXPECT_EQ(strings(skipped), Strings{std::string("personal/home/dates: ") + c.expected});
        } else {
            EXPECT_NE(std::find(items.begin(), items.end(), "personal/home/dates"), items.end());
            EXPECT_TRUE(skipped.isEmpty()) << c.line.left(40).data();
        }
    }
}

// The nesting check counts a BEGIN line that is folded as well.
TEST_F(HostileFolder, FoldedBeginLinesCountForTheNesting) {
    folder.event(QStringLiteral("personal/home/deep"),
                 "BEGIN:VEVENT\nUID:deep\nDTSTART:20270315T000000Z\nB\n EGIN:VALARM\nBE\n "
                 "GIN:X-A\nBEGIN\n\t:X-B\nEND:X-B\nEND:X-A\nEND:VALARM\nEND:VEVENT\n");
    IcsEventStore s = store();
    EXPECT_EQ(marchItems(s), (Strings{"personal/home/good-a", "personal/home/good-b"}));
    EXPECT_EQ(strings(skipped),
              Strings{"personal/home/deep: malformed: components nested too deep"});
}

// Everything libical would say about a file is said through the skip report: it never writes
// to stderr. An END that closes nothing is left out before libical sees it, as libical itself
// would skip it; a BEGIN or END line with parameters counts as one.
TEST_F(HostileFolder, LibicalSaysNothingOnStderr) {
    const QByteArray event =
        "BEGIN:VEVENT\nUID:odd\nDTSTAMP:20250101T000000Z\nDTSTART:20270315T000000Z\n"
        "SUMMARY:odd\nEND:VEVENT\n";
    const QByteArray calendar = "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\n" + event;
    QByteArray deep = "BEGIN:VEVENT\nUID:odd\nDTSTART:20270315T000000Z\n";
    for (int i = 0; i < 4; ++i) deep += "BEGIN;X-A=1:X-PART\n";
    for (int i = 0; i < 4; ++i) deep += "END:X-PART\n";
    deep += "END:VEVENT\n";
    struct Case {
        QByteArray text;
        bool read;
        const char* told;
    };
    const Case cases[] = {
        {"END:VEVENT\n" + calendar + "END:VCALENDAR\n", true, "END without BEGIN ignored"},
        {calendar + "END;X-A=1:VCALENDAR\nEND:VCALENDAR\nE\n ND:VTODO\n", true,
         "END without BEGIN ignored"},
        {calendar + "END \t:VCALENDAR\nEND\v:VCALENDAR\n", true, "END without BEGIN ignored"},
        {"BEGIN:VCALENDAR\n" + deep + "END:VCALENDAR\n", false,
         "malformed: components nested too deep"},
        // A line without a name begins nothing, so the END after it closes nothing.
        {"BEGIN\n" + calendar + "END:VCALENDAR\nBEGIN\nEND:VEVENT\n", true,
         "END without BEGIN ignored"},
    };
    QTemporaryFile err;
    ASSERT_TRUE(err.open());
    for (const Case& c : cases) {
        skipped.clear();
        folder.item(QStringLiteral("personal/home/odd"), c.text);
        std::fflush(stderr);
        const int saved = dup(STDERR_FILENO);
        ASSERT_GE(saved, 0);
        dup2(err.handle(), STDERR_FILENO);
        IcsEventStore s = store();
        const Strings items = marchItems(s);
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        const bool read = std::find(items.begin(), items.end(), "personal/home/odd") != items.end();
        EXPECT_EQ(read, c.read) << c.text.data();
        EXPECT_EQ(strings(skipped), Strings{std::string("personal/home/odd: ") + c.told});
    }
    EXPECT_EQ(err.readAll(), QByteArray());
}

// A rule no date fits costs libical a long search before it gives up; the item remembers that
// the rule has no occurrences, so that later reads do not search again.
TEST(ImpossibleRule, IsRememberedToHaveNoOccurrences) {
    const char* const rules[] = {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30",
                                 "FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=31",
                                 "FREQ=MONTHLY;BYMONTH=11;BYMONTHDAY=31"};
    for (const char* rule : rules) {
        SystemZones zones;
        const ParsedItem parsed = parseIcsItem(
            CalendarFolderFixture::crlf("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\n" +
                                        seriesFrom("x", "20270101T000000Z", rule) +
                                        "END:VCALENDAR\n"),
            zones, {});
        ASSERT_TRUE(parsed.item) << rule;
        const SystemZone floating(seoul);
        int found = 0;
        forEachOccurrence(*parsed.item, utc("2027-03-01T00:00:00Z").toMSecsSinceEpoch(),
                          utc("2027-04-01T00:00:00Z").toMSecsSinceEpoch(), floating,
                          [&](const IcsOccurrence&) { ++found; });
        EXPECT_EQ(found, 0) << rule;  // DTSTART itself is in January
        ASSERT_EQ(parsed.item->master->rules.size(), 1u);
        EXPECT_EQ(parsed.item->master->rules[0].noneFrom, std::numeric_limits<qint64>::min())
            << rule;
    }
}

// Which rules are known at once to have no date: only those whose month, month-day and
// year-day lists never meet, whose weekdays all have a place no month, year or day has, or whose
// set places lie beyond the dates a period holds. One that meets only in leap years has dates.
TEST(ImpossibleRule, OnlyListsThatNeverMeetHaveNoDates) {
    struct Case {
        const char* rule;
        const char* from;
        const char* to;
        int found;
    };
    const Case cases[] = {
        {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30,31", "2027-01-01T00:00:00Z", "2040-01-01T00:00:00Z",
         1},
        {"FREQ=YEARLY;BYMONTH=2,4;BYMONTHDAY=-31", "2027-01-01T00:00:00Z", "2040-01-01T00:00:00Z",
         1},
        {"FREQ=DAILY;BYMONTH=6;BYYEARDAY=1", "2027-01-01T00:00:00Z", "2040-01-01T00:00:00Z", 1},
        {"FREQ=YEARLY;BYYEARDAY=60;BYMONTHDAY=2", "2027-01-01T00:00:00Z", "2040-01-01T00:00:00Z",
         1},
        {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", "2027-01-01T00:00:00Z", "2030-01-01T00:00:00Z", 2},
        {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-29", "2027-01-01T00:00:00Z", "2030-01-01T00:00:00Z", 2},
        {"FREQ=YEARLY;BYYEARDAY=366", "2027-01-01T00:00:00Z", "2030-01-01T00:00:00Z", 2},
        // No month has a sixth Friday, no year a 54th Monday; a year may have a 53rd.
        {"FREQ=MONTHLY;BYDAY=6FR", "2027-01-01T00:00:00Z", "2040-01-01T00:00:00Z", 1},
        {"FREQ=MONTHLY;BYDAY=31FR,-7MO", "2027-01-01T00:00:00Z", "2040-01-01T00:00:00Z", 1},
        {"FREQ=YEARLY;BYMONTH=3;BYDAY=-6SU", "2027-01-01T00:00:00Z", "2040-01-01T00:00:00Z", 1},
        {"FREQ=YEARLY;BYDAY=54MO", "2027-01-01T00:00:00Z", "2040-01-01T00:00:00Z", 1},
        {"FREQ=MONTHLY;BYDAY=6FR,5FR", "2027-01-01T00:00:00Z", "2028-01-01T00:00:00Z", 6},
        {"FREQ=YEARLY;BYDAY=53MO", "2027-01-01T00:00:00Z", "2030-01-01T00:00:00Z", 2},
        // A day has no numbered weekday; a plain one beside it still has its days (the
        // Fridays of January 2027).
        {"FREQ=DAILY;BYDAY=1FR", "2027-01-01T00:00:00Z", "2040-01-01T00:00:00Z", 1},
        {"FREQ=DAILY;BYMONTH=3;BYDAY=-2FR,+1MO", "2027-01-01T00:00:00Z", "2040-01-01T00:00:00Z", 1},
        {"FREQ=DAILY;BYDAY=FR,-2FR", "2027-01-01T00:00:00Z", "2027-02-01T00:00:00Z", 5},
        // Two days a month have no third, but a second.
        {"FREQ=MONTHLY;BYMONTHDAY=1,-1;BYSETPOS=3", "2027-01-01T00:00:00Z", "2040-01-01T00:00:00Z",
         1},
        {"FREQ=MONTHLY;BYMONTHDAY=1,-1;BYSETPOS=-3,5", "2027-01-01T00:00:00Z",
         "2040-01-01T00:00:00Z", 1},
        {"FREQ=MONTHLY;BYMONTHDAY=1,-1;BYSETPOS=2", "2027-01-01T00:00:00Z", "2027-03-01T00:00:00Z",
         3},
        // A year without months or days has one date, DTSTART's; in another scale too, whose
        // years libical would search for most of a minute.
        {"FREQ=YEARLY;BYSETPOS=2", "2027-01-01T00:00:00Z", "2040-01-01T00:00:00Z", 1},
        {"FREQ=YEARLY;BYSETPOS=-1", "2027-01-01T00:00:00Z", "2030-01-01T00:00:00Z", 3},
        {"RSCALE=CHINESE;FREQ=YEARLY;BYSETPOS=2;UNTIL=20300630T000000Z", "2027-01-01T00:00:00Z",
         "2031-01-01T00:00:00Z", 1},
        {"RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=1,-1;BYSETPOS=3", "2027-01-01T00:00:00Z",
         "2040-01-01T00:00:00Z", 1},
        {"RSCALE=CHINESE;FREQ=YEARLY;BYSETPOS=1", "2027-01-01T00:00:00Z", "2030-01-01T00:00:00Z",
         4},
        {"RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=1,-1;BYSETPOS=2", "2027-01-01T00:00:00Z",
         "2027-03-01T00:00:00Z", 3},
    };
    for (const Case& c : cases) {
        SystemZones zones;
        const ParsedItem parsed = parseIcsItem(
            CalendarFolderFixture::crlf("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\n" +
                                        seriesFrom("x", "20270101T000000Z", c.rule) +
                                        "END:VCALENDAR\n"),
            zones, {});
        ASSERT_TRUE(parsed.item) << c.rule;
        const SystemZone floating(seoul);
        int found = 0;
        forEachOccurrence(*parsed.item, utc(c.from).toMSecsSinceEpoch(),
                          utc(c.to).toMSecsSinceEpoch(), floating,
                          [&](const IcsOccurrence&) { ++found; });
        // DTSTART is always one, the rule's own dates come on top.
        EXPECT_EQ(found, c.found) << c.rule;
    }
}

// A series of `rule` from `start`, parsed alone; its zones come from `zones`.
ParsedItem parsedSeries(SystemZones& zones, const char* start, const char* rule) {
    return parseIcsItem(
        CalendarFolderFixture::crlf("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\n" +
                                    seriesFrom("x", start, rule) + "END:VCALENDAR\n"),
        zones, {});
}

// How many occurrences of `item` reach into [from, to), read in Seoul, and whether no cap cut
// them short.
struct Walked {
    int found = 0;
    bool whole = false;
};
Walked walked(const IcsItem& item, const char* from, const char* to) {
    const SystemZone floating(seoul);
    Walked out;
    out.whole = forEachOccurrence(item, utc(from).toMSecsSinceEpoch(), utc(to).toMSecsSinceEpoch(),
                                  floating, [&](const IcsOccurrence&) { ++out.found; });
    return out;
}

// A rule in another calendar scale walks from its start, each step a date converted through
// that calendar: one that starts centuries back is cut, not walked for seconds on every read,
// while a lunar birthday or a monthly rule of a century reaches today whole.
TEST(ScaleRule, AWalkFromCenturiesBackIsCut) {
    struct Case {
        const char* start;
        const char* rule;
        const char* from;
        const char* to;
        int found;
        bool whole;
    };
    const Case cases[] = {
        {"19600127T090000Z", "RSCALE=CHINESE;FREQ=YEARLY", "2026-01-01T00:00:00Z",
         "2027-01-01T00:00:00Z", 1, true},
        {"19000101T090000Z", "RSCALE=CHINESE;FREQ=MONTHLY", "2026-12-01T00:00:00Z",
         "2027-01-01T00:00:00Z", 1, true},
        {"02250203T090000Z", "RSCALE=CHINESE;FREQ=YEARLY", "2026-01-01T00:00:00Z",
         "2027-01-01T00:00:00Z", 0, false},
        // 6,500 steps from 1900 to the window: cut.
        {"19000101T090000Z", "RSCALE=CHINESE;FREQ=WEEKLY", "2026-12-01T00:00:00Z",
         "2027-01-01T00:00:00Z", 0, false},
        {"02250101T090000Z", "RSCALE=CHINESE;FREQ=WEEKLY", "2026-12-01T00:00:00Z",
         "2027-01-01T00:00:00Z", 0, false},
        {"02250101T090000Z", "RSCALE=CHINESE;FREQ=DAILY", "2026-12-01T00:00:00Z",
         "2027-01-01T00:00:00Z", 0, false},
        // The same start in the Gregorian calendar jumps to the window.
        {"02250101T090000Z", "FREQ=WEEKLY", "2026-12-01T00:00:00Z", "2027-01-01T00:00:00Z", 4,
         true},
    };
    for (const Case& c : cases) {
        SystemZones zones;
        const ParsedItem parsed = parsedSeries(zones, c.start, c.rule);
        ASSERT_TRUE(parsed.item) << c.rule;
        const Walked w = walked(*parsed.item, c.from, c.to);
        EXPECT_EQ(w.found, c.found) << c.start << " " << c.rule;
        EXPECT_EQ(w.whole, c.whole) << c.start << " " << c.rule;
    }
}

// A rule in another scale keeps its walk for the next window: read in any order, forwards,
// back, twice, past where a walk is cut, each window gives the dates of a fresh walk.
TEST(ScaleRule, AKeptWalkGivesTheDatesOfAWalkFromTheStart) {
    const char* const rules[][2] = {
        {"19600127T090000Z", "RSCALE=CHINESE;FREQ=YEARLY"},
        {"20100615T090000Z", "RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=1,15"},
        {"20240101T090000Z", "RSCALE=CHINESE;FREQ=MONTHLY;COUNT=30"},
        {"20250101T090000Z", "RSCALE=CHINESE;FREQ=WEEKLY;UNTIL=20270101T000000Z"},
        {"19000101T090000Z", "RSCALE=CHINESE;FREQ=WEEKLY"},
    };
    const char* const windows[][2] = {
        {"2026-03-01T00:00:00Z", "2026-04-01T00:00:00Z"},
        {"2026-01-01T00:00:00Z", "2026-02-01T00:00:00Z"},
        {"2030-01-01T00:00:00Z", "2031-01-01T00:00:00Z"},
        {"2026-03-01T00:00:00Z", "2026-04-01T00:00:00Z"},
        {"2025-06-01T00:00:00Z", "2026-06-01T00:00:00Z"},
        {"1990-01-01T00:00:00Z", "1991-01-01T00:00:00Z"},
    };
    for (const auto& rule : rules) {
        SystemZones zones;
        const ParsedItem kept = parsedSeries(zones, rule[0], rule[1]);
        ASSERT_TRUE(kept.item) << rule[1];
        for (const auto& window : windows) {
            const ParsedItem fresh = parsedSeries(zones, rule[0], rule[1]);
            const SystemZone floating(seoul);
            const auto starts = [&](const IcsItem& item) {
                std::vector<qint64> out;
                const bool whole = forEachOccurrence(
                    item, utc(window[0]).toMSecsSinceEpoch(), utc(window[1]).toMSecsSinceEpoch(),
                    floating, [&](const IcsOccurrence& o) { out.push_back(o.start); });
                out.push_back(whole);
                return out;
            };
            EXPECT_EQ(starts(*kept.item), starts(*fresh.item)) << rule[1] << " " << window[0];
        }
    }
}

// A monthly or yearly rule of months alone falls on DTSTART's day: where none of its months
// has that day, it has no date, known at once; where one has, it has its dates.
TEST(ImpossibleRule, DayOfTheStartInMonthsWithoutIt) {
    struct Case {
        const char* rule;
        const char* start;
        int found;  // DTSTART's and the rule's, April 2027 to 2040
        bool none;  // the rule is known to have no date at all
    };
    const Case cases[] = {
        {"FREQ=MONTHLY;BYMONTH=4", "20270331T000000Z", 0, true},
        {"FREQ=YEARLY;BYMONTH=2,4", "20270131T000000Z", 0, true},
        {"FREQ=MONTHLY;BYMONTH=5", "20270331T000000Z", 13, false},
    };
    for (const Case& c : cases) {
        SystemZones zones;
        const ParsedItem parsed = parsedSeries(zones, c.start, c.rule);
        ASSERT_TRUE(parsed.item) << c.rule;
        EXPECT_EQ(walked(*parsed.item, "2027-04-01T00:00:00Z", "2040-01-01T00:00:00Z").found,
                  c.found)
            << c.rule;
        const std::optional<qint64> noneFrom = parsed.item->master->rules.at(0).noneFrom;
        EXPECT_EQ(noneFrom == std::numeric_limits<qint64>::min(), c.none) << c.rule;
    }
}

// A TZID of thousands of "/" parts would be looked up tail by tail, each tail joined anew; such
// a name is no zone's, and the time it is given to cannot be read.
TEST_F(HostileFolder, AbsurdTzidsAreRefused) {
    QByteArray longest = "/example.org/zones/";
    while (longest.size() + 14 < maxTzidLength) longest += 'x';
    longest += "/Europe/Berlin";
    struct Case {
        QByteArray tzid;
        const char* expected;  // start as read, or none
    };
    const Case cases[] = {
        {QByteArray(80 * 1024 / 2, 'x').replace("x", "/a"), nullptr},
        {QByteArray(40000, 'z'), nullptr},
        {"/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/Europe/Berlin", nullptr},
        {longest.left(maxTzidLength), "2027-03-10T08:00:00Z"},
        {"/a/b/c/d/e/f/g/h/i/j/k/l/m/Europe/Berlin", "2027-03-10T08:00:00Z"},
    };
    for (const Case& c : cases) {
        skipped.clear();
        folder.event(QStringLiteral("personal/home/tz"),
                     "BEGIN:VEVENT\nUID:tz\nDTSTAMP:20250101T000000Z\nDTSTART;TZID=" +
                         folded(c.tzid + ":20270310T090000") + "\nSUMMARY:tz\nEND:VEVENT\n");
        IcsEventStore s = store();
        Strings starts = marchStarts(s);
        Strings expected{"personal/home/good-a@2027-03-10T01:00:00Z",
                         "personal/home/good-b@2027-03-20T01:00:00Z"};
        if (c.expected) {
            expected.push_back(std::string("personal/home/tz@") + c.expected);
            EXPECT_TRUE(skipped.isEmpty()) << c.tzid.left(60).data();
        } else {
            EXPECT_EQ(strings(skipped), Strings{"personal/home/tz: malformed: unreadable DTSTART"})
                << c.tzid.left(60).data();
        }
        std::sort(starts.begin(), starts.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(starts, expected) << c.tzid.left(60).data();
    }
}

// TZIDs come from files, any number of them; the zones kept for them stay bounded.
TEST(SystemZoneCache, KeepsABoundedNumberOfTzids) {
    SystemZones zones;
    for (int i = 0; i < 3 * SystemZones::maxCachedZones; ++i) {
        if (i % 16 == 0) zones.find(QStringLiteral("/vendor-%1/Europe/Berlin").arg(i));
        zones.find(QStringLiteral("Nowhere/%1").arg(i));
        ASSERT_LE(zones.cached(), SystemZones::maxCachedZones);
    }
    EXPECT_TRUE(zones.find(QStringLiteral("Asia/Seoul")));
    EXPECT_TRUE(zones.find(QStringLiteral("/vendor-1/Europe/Berlin")));
}

// A line of megabytes costs libical seconds: a file with a line over the cap is skipped, also
// when the line is folded; long notes below it are read.
// A line too long to hand libical (past the cap, folded or not, of any name) is left out of
// what is read, and the event shows without it; only a component's BEGIN or END, without
// which the file cannot be read, refuses the file.
TEST_F(HostileFolder, OverlongLinesAreLeftOut) {
    struct Case {
        QByteArray line;
        const char* skip;  // the line told, none when nothing is
    };
    const QByteArray longName = "X-" + QByteArray(300 * 1024, 'x');
    const Case cases[] = {
        {"DESCRIPTION:" + QByteArray(200 * 1024, 'n'), nullptr},
        {"DESCRIPTION:" + QByteArray(4 * 1024 * 1024 - 1024, 'n'), "line too long left out"},
        {folded("DESCRIPTION:" + QByteArray(300 * 1024, 'n')), "line too long left out"},
        {"X-LONG:" + QByteArray(300 * 1024, 'x'), "line too long left out"},
        {"BEGIN:" + longName + "\nEND:" + longName, "malformed: line too long"},
    };
    for (const Case& c : cases) {
        skipped.clear();
        folder.event(
            QStringLiteral("personal/home/long"),
            "BEGIN:VEVENT\nUID:long\nDTSTART:20270315T000000Z\n" + c.line + "\nEND:VEVENT\n");
        IcsEventStore s = store();
        const Strings items = marchItems(s);
        const bool shown = !c.skip || QByteArray(c.skip) == "line too long left out";
        Strings expected{"personal/home/good-a", "personal/home/good-b"};
        if (shown) expected.push_back("personal/home/long");
        EXPECT_EQ(items, expected);
        const Strings told =
            c.skip ? Strings{std::string("personal/home/long: ") + c.skip} : Strings{};
        EXPECT_EQ(strings(skipped), told);
    }
}

// Control characters in a title would garble it wherever it is shown; tabs stay, line breaks
// become spaces.
TEST_F(HostileFolder, TitlesLoseControlCharacters) {
    folder.event(QStringLiteral("personal/home/ctl"),
                 "BEGIN:VEVENT\nUID:ctl\nDTSTART:20270315T000000Z\n"
                 "SUMMARY:\x01회\x1b[31m의\t자료\\n검토\x7f\nEND:VEVENT\n");
    IcsEventStore s = store();
    const std::optional<StoreEvent> read = s.item(QStringLiteral("personal/home/ctl"), seoul);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->fields->title, QStringLiteral("회[31m의\t자료 검토\x7f"));
}

// Source and calendar folders that are links could lead out of the root: they are not part of
// the layout, like item files that are links.
TEST_F(HostileFolder, FolderLinksAreNotFollowed) {
    CalendarFolderFixture outside;
    outside.source(QStringLiteral("elsewhere"), QStringLiteral("밖"), {});
    outside.calendar(QStringLiteral("elsewhere/cal"), QStringLiteral("밖"));
    outside.event(QStringLiteral("elsewhere/cal/secret"),
                  "BEGIN:VEVENT\nUID:secret\nDTSTART:20270315T000000Z\nEND:VEVENT\n");
    const auto link = [&](const QString& target, const QString& name) {
        ASSERT_EQ(symlink(QFile::encodeName(target).constData(),
                          QFile::encodeName(folder.path(name)).constData()),
                  0);
    };
    link(outside.path(QStringLiteral("elsewhere")), QStringLiteral("linked-source"));
    link(outside.path(QStringLiteral("elsewhere/cal")), QStringLiteral("personal/linked-cal"));

    IcsEventStore s = store();
    EXPECT_EQ(marchItems(s), (Strings{"personal/home/good-a", "personal/home/good-b"}));
    const std::vector<StoreCalendar> calendars = s.calendars().value();
    ASSERT_EQ(calendars.size(), 1u);
    EXPECT_EQ(calendars[0].id, QStringLiteral("personal/home"));
    EXPECT_EQ(s.folders().folders().size(), 3);  // the root, one source, one calendar
    EXPECT_FALSE(s.item(QStringLiteral("linked-source/cal/secret"), seoul));
    EXPECT_FALSE(s.item(QStringLiteral("personal/linked-cal/secret"), seoul));
    EXPECT_FALSE(s.folders().calendarFolder(QStringLiteral("personal/linked-cal")));
    EXPECT_FALSE(s.folders().calendarFolder(QStringLiteral("linked-source/cal")));
    EXPECT_TRUE(s.folders().calendarFolder(QStringLiteral("personal/home")));
    EXPECT_TRUE(s.item(QStringLiteral("personal/home/good-a"), seoul));
}

// A colour is exactly "#RRGGBB" of hex digits; anything else is no colour.
TEST_F(HostileFolder, ColoursAreHexDigitsOnly) {
    struct Case {
        QByteArray text;
        std::optional<StoreColor> expected;
    };
    const Case cases[] = {
        {"#12ab3C\n", StoreColor{0x12, 0xAB, 0x3C}},
        {"#FF8800CC", std::nullopt},
        {"  #a0B1c2  ", StoreColor{0xA0, 0xB1, 0xC2}},
        {"#-1-1-1", std::nullopt},
        {"#12 34 56", std::nullopt},
        {"#+1+2+3", std::nullopt},
        {"#0x1234", std::nullopt},
        {"#12345g", std::nullopt},
        {"#1234567", std::nullopt},
        {"12345678", std::nullopt},
        {"#FF8800-1", std::nullopt},
    };
    for (const Case& c : cases) {
        folder.write(QStringLiteral("personal/home/color"), c.text);
        IcsEventStore s = store();
        const std::vector<StoreCalendar> calendars = s.calendars().value();
        ASSERT_EQ(calendars.size(), 1u);
        EXPECT_EQ(calendars[0].color, c.expected) << c.text.data();
    }
}

}  // namespace
}  // namespace velmoran::platform
