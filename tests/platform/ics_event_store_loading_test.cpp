// How the store loads a folder: on several workers with the same results as on one, only the
// folders a change was told of between full checks, and every file at a full check.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "CalendarFolderFixture.h"
#include "IcsFixtures.h"
#include "calendarstore/FolderChanges.h"
#include "calendarstore/IcsEventStore.h"

namespace velmoran::platform {
namespace {

using testsupport::CalendarFolderFixture;
using testsupport::icsFixture;
using Strings = std::vector<std::string>;

QDateTime utc(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

const QTimeZone seoul("Asia/Seoul");

// Where copy `copy` of fixture `name` goes: the even copies in one calendar, the odd in another.
QString fixtureCopy(int copy, const QString& name) {
    return (copy % 2 ? QStringLiteral("work/team/") : QStringLiteral("personal/home/")) +
           QString::number(copy) + u'-' + name;
}

// Everything a read gives, one line an occurrence, and the skipped files as told.
struct Reading {
    Strings events;
    Strings skipped;
    bool operator==(const Reading&) const = default;
};

// Adds what a read gave to `reading`, one line an occurrence.
void record(Reading& reading, const StoreResult<StoreEvents>& read) {
    EXPECT_TRUE(read.ok());
    if (!read.ok()) return;
    for (const StoreEvent& e : *read.value()) {
        reading.events.push_back(QStringLiteral("%1 %2 %3 %4 %5%6%7 %8")
                                     .arg(e.itemID, e.calendarID, e.start.toString(Qt::ISODate),
                                          e.end.toString(Qt::ISODate), QString::number(e.isAllDay),
                                          QString::number(e.isDetached), QString::number(e.repeats),
                                          e.fields->title.value_or(QString()))
                                     .toStdString());
    }
}

IcsEventStore::SkipReport skipsInto(Reading& reading) {
    return [&reading](const QString& item, const QString& why) {
        reading.skipped.push_back((item + QStringLiteral(": ") + why).toStdString());
    };
}

Reading readAll(const QString& root, int workers, const char* from, const char* to) {
    Reading reading;
    IcsEventStore store(root, std::nullopt, skipsInto(reading), workers);
    record(reading, store.events(utc(from), utc(to), seoul));
    return reading;
}

// Every fixture, good and bad, a few times over in two calendars: enough files that each
// worker gets some, and skipped files between read ones. The fixtures' names.
QStringList writeEveryFixture(const CalendarFolderFixture& folder) {
    folder.writeStandard();
    const QStringList fixtures =
        QDir(QStringLiteral(VELMORAN_ICS_FIXTURES)).entryList({QStringLiteral("*.ics")});
    for (int copy = 0; copy < 4; ++copy) {
        for (const QString& name : fixtures) {
            folder.write(fixtureCopy(copy, name), icsFixture(name.chopped(4)));
        }
    }
    return fixtures;
}

TEST(ParallelLoading, OneWorkerAndEightReadTheSame) {
    CalendarFolderFixture folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_GT(writeEveryFixture(folder).size(), 20);

    for (const auto& [from, to] : {std::pair{"2025-03-01T00:00:00Z", "2025-04-01T00:00:00Z"},
                                   std::pair{"2020-01-01T00:00:00Z", "2030-01-01T00:00:00Z"}}) {
        const Reading one = readAll(folder.root(), 1, from, to);
        EXPECT_GT(one.events.size(), 100u) << from;
        EXPECT_GT(one.skipped.size(), 4u) << from;
        EXPECT_EQ(readAll(folder.root(), 8, from, to), one) << from;
    }
}

// The workers are kept from one read to the next: reads of changed files on them, and the
// reads between without a file to read on the calling thread, give what a new store on one
// worker gives.
TEST(ParallelLoading, KeptWorkersReadChangedFilesAsANewStoreOnOneDoes) {
    CalendarFolderFixture folder;
    ASSERT_TRUE(folder.isValid());
    const QStringList fixtures = writeEveryFixture(folder);
    ASSERT_GT(fixtures.size(), 20);
    Reading kept;
    IcsEventStore store(folder.root(), std::nullopt, skipsInto(kept), 8);
    for (int round = 0; round < 3; ++round) {
        // A third of the files take another fixture's text.
        for (qsizetype i = 0; i < fixtures.size(); ++i) {
            if ((i + round) % 3 != 0) continue;
            const QString other = fixtures[(i + round + 1) % fixtures.size()];
            folder.write(fixtureCopy(int(i % 4), fixtures[i]), icsFixture(other.chopped(4)));
        }
        store.checkAllOnNextRead();
        // The changed files read for a year, then a month of what was read.
        for (const auto& [from, to] : {std::pair{"2025-01-01T00:00:00Z", "2026-01-01T00:00:00Z"},
                                       std::pair{"2025-03-01T00:00:00Z", "2025-04-01T00:00:00Z"}}) {
            kept = {};
            record(kept, store.events(utc(from), utc(to), seoul));
            EXPECT_EQ(kept.events, readAll(folder.root(), 1, from, to).events)
                << "round " << round << " from " << from;
        }
    }
}

// An occurrence with what it says besides its times.
std::string described(const StoreEvent& e) {
    const StoreEventFields& f = *e.fields;
    return QStringLiteral("%1 %2 %3 %4 %5 alarms %6 attendees %7")
        .arg(e.itemID, e.start.toString(Qt::ISODate), f.title.value_or(QString()),
             f.location.value_or(QString()), f.notes.value_or(QString()))
        .arg(f.alarms.size())
        .arg(f.attendees.size())
        .toStdString();
}

Strings described(IcsEventStore& s, const char* from, const char* to) {
    Strings out;
    const auto read = s.events(utc(from), utc(to), seoul);
    EXPECT_TRUE(read.ok());
    if (!read.ok()) return out;
    for (const StoreEvent& e : *read.value()) out.push_back(described(e));
    return out;
}

TEST(WindowFields, AnItemOutOfSightAndBackSaysAllItSaidBefore) {
    CalendarFolderFixture folder;
    ASSERT_TRUE(folder.isValid());
    folder.writeStandard();
    IcsEventStore s(folder.root());
    const Strings march = described(s, "2025-03-01T00:00:00Z", "2025-04-01T00:00:00Z");
    ASSERT_GT(march.size(), 10u);
    // June shows the retro alone: the rest keep their times only, until March again.
    EXPECT_EQ(described(s, "2025-06-01T00:00:00Z", "2025-07-01T00:00:00Z").size(), 1u);
    EXPECT_EQ(described(s, "2025-03-01T00:00:00Z", "2025-04-01T00:00:00Z"), march);
    EXPECT_EQ(described(s, "2025-06-01T00:00:00Z", "2025-07-01T00:00:00Z").size(), 1u);
    const std::optional<StoreEvent> invite = s.item(QStringLiteral("personal/home/invite"), seoul);
    ASSERT_TRUE(invite);
    EXPECT_EQ(described(*invite),
              "personal/home/invite 2025-03-20T01:00:00Z 분기 리뷰 본사 3층 자료 준비\n두 장 "
              "alarms 2 attendees 3");
}

// An occurrence as a schedule shows it: its times and summary.
std::string summarised(const StoreEvent& e) {
    const StoreEventSummary m = summaryOf(e);
    const auto number = [](int n) { return std::to_string(n) + ' '; };
    return (e.itemID + u' ' + e.start.toString(Qt::ISODate) + u' ' + e.end.toString(Qt::ISODate) +
            u' ' + m.title.value_or(QStringLiteral("-")))
               .toStdString() +
           ' ' + number(e.isAllDay) + number(e.isDetached) + number(e.repeats) +
           number(m.hasAlarms) + number(m.hasAttendees) +
           number(m.organizerIsCurrentUser ? int(*m.organizerIsCurrentUser) : -1) +
           number(m.currentUserStatus ? rawValue(*m.currentUserStatus) : -1) +
           number(rawValue(m.availability));
}

Strings summarised(IcsEventStore& s, const QDate& month, StoreReadDepth depth) {
    Strings out;
    const auto read =
        s.events(month.startOfDay(seoul), month.addMonths(1).startOfDay(seoul), seoul, depth);
    EXPECT_TRUE(read.ok());
    if (!read.ok()) return out;
    for (const StoreEvent& e : *read.value()) {
        EXPECT_EQ(e.fields == nullptr, depth == StoreReadDepth::summaries);
        EXPECT_EQ(e.item == nullptr, depth == StoreReadDepth::summaries);
        out.push_back(summarised(e));
    }
    return out;
}

// Paging keeps only the summaries of events out of sight: what a month shows, in either kind
// of read and after any path through the year, is what a new store reads whole.
TEST(WindowFields, PagedSummariesAndWholeReadsAreThoseOfANewStore) {
    CalendarFolderFixture folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_GT(writeEveryFixture(folder).size(), 20);
    std::map<QDate, Strings> fresh;
    for (int m = 1; m <= 12; ++m) {
        const QDate month(2025, m, 1);
        IcsEventStore once(folder.root(), std::nullopt, {}, 1);
        fresh[month] = summarised(once, month, StoreReadDepth::whole);
    }
    EXPECT_GT(fresh[QDate(2025, 3, 1)].size(), 100u);

    IcsEventStore s(folder.root(), std::nullopt, {}, 4);
    // Forward and back in summaries, with whole reads of months both near and far between.
    const int path[] = {3, 4, 5, 12, 11, 1, 6, 3};
    for (int step = 0; step < int(std::size(path)); ++step) {
        const QDate month(2025, path[step], 1);
        EXPECT_EQ(summarised(s, month, StoreReadDepth::summaries), fresh[month])
            << "summaries of month " << path[step];
        if (step % 3 == 2) {
            const QDate far = QDate(2025, 1, 1).addMonths((path[step] + 5) % 12);
            EXPECT_EQ(summarised(s, far, StoreReadDepth::whole), fresh[far])
                << "whole read of month " << far.month() << " after " << path[step];
        }
    }
}

class QuietReads : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        folder.writeStandard();
        if (!FolderChanges().isActive()) GTEST_SKIP() << "no change queue on this system";
    }

    Strings titles(IcsEventStore& s) {
        Strings out;
        const auto read = s.events(utc("2025-03-21T00:00:00Z"), utc("2025-03-22T00:00:00Z"), seoul);
        EXPECT_TRUE(read.ok());
        if (!read.ok()) return out;
        for (const StoreEvent& e : *read.value())
            out.push_back(e.fields->title.value_or(QString()).toStdString());
        return out;
    }

    // An event on 21 March 2025 titled with six letters, so that any title of six letters
    // gives a file of the same size.
    static QByteArray instant(const char* title) {
        return CalendarFolderFixture::crlf(
            QByteArray("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\nBEGIN:VEVENT\n"
                       "UID:quiet\nDTSTART:20250321T000000Z\nSUMMARY:") +
            title + "\nEND:VEVENT\nEND:VCALENDAR\n");
    }

    // Rewrites the file in place through `path`, same size, its modification time set within
    // the same second as before (`nanoseconds` into it).
    static void rewriteInPlace(const QString& path, const char* title, long nanoseconds) {
        const QByteArray bytes = instant(title);
        const int fd = open(QFile::encodeName(path).constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(pwrite(fd, bytes.constData(), size_t(bytes.size()), 0), bytes.size());
        const timespec times[2] = {{1742515200, nanoseconds}, {1742515200, nanoseconds}};
        ASSERT_EQ(futimens(fd, times), 0);
        close(fd);
    }

    CalendarFolderFixture folder;
};

TEST_F(QuietReads, AnInPlaceRewriteWithoutANoticeIsSeenByTheNextFullCheckOnly) {
    const QString file = folder.path(QStringLiteral("work/team/quiet.ics"));
    folder.write(QStringLiteral("work/team/quiet.ics"), instant("before"));
    // A second name outside the watched folders: changes made through it are told to no one.
    const QString elsewhere = folder.scratch() + QStringLiteral("/quiet-link.ics");
    ASSERT_EQ(link(QFile::encodeName(file).constData(), QFile::encodeName(elsewhere).constData()),
              0);
    rewriteInPlace(elsewhere, "before", 0);

    IcsEventStore s(folder.root());
    EXPECT_EQ(titles(s), Strings{"before"});
    rewriteInPlace(elsewhere, "after!", 500000000);
    EXPECT_EQ(titles(s), Strings{"before"});  // no notice, no full check asked for
    s.checkAllOnNextRead();
    EXPECT_EQ(titles(s), Strings{"after!"});
    // One full check per request: the next quiet change waits for the next.
    rewriteInPlace(elsewhere, "again!", 700000000);
    EXPECT_EQ(titles(s), Strings{"after!"});
    s.checkAllOnNextRead();
    EXPECT_EQ(titles(s), Strings{"again!"});
}

TEST_F(QuietReads, ChangesToldOfAreSeenAtOnce) {
    IcsEventStore s(folder.root());
    EXPECT_EQ(titles(s), Strings{});
    folder.write(QStringLiteral("work/team/added.ics"), instant("added!"));
    EXPECT_EQ(titles(s), Strings{"added!"});
    QFile::remove(folder.path(QStringLiteral("work/team/added.ics")));
    EXPECT_EQ(titles(s), Strings{});
    // A calendar made after the first read is watched and read too.
    folder.calendar(QStringLiteral("work/later"), QStringLiteral("나중"));
    folder.write(QStringLiteral("work/later/late.ics"), instant("late!!"));
    EXPECT_EQ(titles(s), Strings{"late!!"});
    folder.write(QStringLiteral("work/later/late.ics"), instant("later!"));
    EXPECT_EQ(titles(s), Strings{"later!"});
}

// The file of an event in June changes while March is shown, which keeps June's events as
// their summaries alone: the change shows when June does, in summaries and whole.
TEST_F(QuietReads, AChangeToAFileFarFromTheShownMonthShowsWithItsMonth) {
    const auto june = [](const char* title) {
        return CalendarFolderFixture::crlf(
            QByteArray("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\nBEGIN:VEVENT\n"
                       "UID:far\nDTSTART:20250610T010000Z\nDTEND:20250610T020000Z\nSUMMARY:") +
            title + "\nLOCATION:회의실\nEND:VEVENT\nEND:VCALENDAR\n");
    };
    folder.write(QStringLiteral("work/team/far.ics"), june("before"));
    IcsEventStore s(folder.root());
    const auto titleInJune = [&s](StoreReadDepth depth) -> std::string {
        const auto read =
            s.events(utc("2025-06-10T00:00:00Z"), utc("2025-06-11T00:00:00Z"), seoul, depth);
        if (!read.ok() || read.value()->size() != 1) return "not one event";
        const StoreEvent& e = read.value()->front();
        if (depth == StoreReadDepth::whole && e.fields->location != QStringLiteral("회의실"))
            return "no location";
        return summaryOf(e).title.value_or(QString()).toStdString();
    };
    const auto showMarch = [&s] {
        ASSERT_TRUE(s.events(utc("2025-03-01T00:00:00Z"), utc("2025-04-01T00:00:00Z"), seoul,
                             StoreReadDepth::summaries)
                        .ok());
    };
    showMarch();
    EXPECT_EQ(titleInJune(StoreReadDepth::summaries), "before");
    showMarch();
    folder.write(QStringLiteral("work/team/far.ics"), june("after"));
    showMarch();
    EXPECT_EQ(titleInJune(StoreReadDepth::summaries), "after");
    showMarch();
    EXPECT_EQ(titleInJune(StoreReadDepth::whole), "after");
    folder.write(QStringLiteral("work/team/far.ics"), june("again"));
    showMarch();
    EXPECT_EQ(titleInJune(StoreReadDepth::whole), "again");
    EXPECT_EQ(titleInJune(StoreReadDepth::summaries), "again");
}

// Files read again and again (a sync tool rewriting them) add their titles anew each time;
// the titles kept for paging stay those of the files, however often the old ones are let go.
TEST_F(QuietReads, TitlesKeptForPagingSurviveManyRereads) {
    const auto day = [](int file, const QString& title) {
        return CalendarFolderFixture::crlf(
            QStringLiteral("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\nBEGIN:VEVENT\n"
                           "UID:day-%1\nDTSTART:202505%2T010000Z\nDTEND:202505%2T020000Z\n"
                           "SUMMARY:%3\nEND:VEVENT\nEND:VCALENDAR\n")
                .arg(file)
                .arg(file + 1, 2, 10, QChar(u'0'))
                .arg(title)
                .toUtf8());
    };
    const auto name = [](int file) { return QStringLiteral("work/team/day-%1.ics").arg(file); };
    constexpr int files = 20;
    for (int f = 0; f < files; ++f) folder.write(name(f), day(f, QStringLiteral("일정 %1").arg(f)));
    IcsEventStore s(folder.root());
    const auto may = [&s] {
        Strings out;
        const auto read = s.events(utc("2025-05-01T00:00:00Z"), utc("2025-06-01T00:00:00Z"), seoul,
                                   StoreReadDepth::summaries);
        EXPECT_TRUE(read.ok());
        if (!read.ok()) return out;
        for (const StoreEvent& e : *read.value()) {
            if (e.itemID.contains(QStringLiteral("/day-")))  // not the standard folder's
                out.push_back(summaryOf(e).title.value_or(QString()).toStdString());
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    Strings expected;
    for (int f = 0; f < files; ++f)
        expected.push_back(QStringLiteral("일정 %1").arg(f).toStdString());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(may(), expected);
    // Long titles, written over one file many times: their letters far outnumber the kept ones.
    const QString long_ = QString(400, u'긴');
    for (int round = 0; round < 300; ++round) {
        const int f = round % 3;
        folder.write(name(f), day(f, long_ + QString::number(round)));
        s.checkAllOnNextRead();
        ASSERT_EQ(may().size(), std::size_t(files)) << "round " << round;
    }
    for (int f = 0; f < 3; ++f) folder.write(name(f), day(f, QStringLiteral("일정 %1").arg(f)));
    s.checkAllOnNextRead();
    EXPECT_EQ(may(), expected);
}

TEST_F(QuietReads, AWriteIsSeenByTheNextRead) {
    IcsEventStore s(folder.root());
    EXPECT_EQ(titles(s), Strings{});
    StoreNewEvent event;
    event.title = QStringLiteral("saved!");
    event.times = {utc("2025-03-21T01:00:00Z"), utc("2025-03-21T02:00:00Z"), false};
    const StoreResult<QString> added =
        s.add(QStringLiteral("personal/home"), event, seoul, utc("2025-03-01T00:00:00Z"));
    ASSERT_TRUE(added.ok());
    EXPECT_EQ(titles(s), Strings{"saved!"});
}

// A folder of many files, one of them (quiet.ics) rewritten in place through a name outside
// the root: only a full check sees that. Each change told of shows at the next read, which
// looks at the files the kernel named and leaves the others, the quiet one too, unlooked.
TEST(ToldChanges, EachShowsAtOnceAndLeavesTheOtherFilesUnlooked) {
    const auto on21March = [](const QByteArray& uid, const QByteArray& title) {
        return CalendarFolderFixture::crlf(
            "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\nBEGIN:VEVENT\nUID:" + uid +
            "\nDTSTART:20250321T010000Z\nDTEND:20250321T020000Z\nSUMMARY:" + title +
            "\nEND:VEVENT\nEND:VCALENDAR\n");
    };
    const QString seven = QStringLiteral("work/team/many-7.ics");
    struct Case {
        const char* name;
        std::function<void(const CalendarFolderFixture&)> change;
        Strings shown;  // 21 March's titles after it, sorted
    };
    const std::vector<Case> cases = {
        {"written by rename",
         [&](const CalendarFolderFixture& f) { f.write(seven, on21March("seven", "renamed")); },
         {"before", "renamed"}},
        {"rewritten in place",
         [&](const CalendarFolderFixture& f) {
             QFile file(f.path(seven));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(on21March("seven", "in place"));
         },
         {"before", "in place"}},
        {"deleted",
         [&](const CalendarFolderFixture& f) { ASSERT_TRUE(QFile::remove(f.path(seven))); },
         {"before"}},
        {"new",
         [&](const CalendarFolderFixture& f) {
             f.write(QStringLiteral("work/team/new.ics"), on21March("new", "new"));
         },
         {"before", "new", "seven"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarFolderFixture folder;
        ASSERT_TRUE(folder.isValid());
        folder.writeStandard();
        if (!FolderChanges().isActive()) GTEST_SKIP() << "no change queue on this system";
        // The others on 22 March, out of the day read.
        for (int i = 0; i < 300; ++i) {
            const QByteArray n = QByteArray::number(i);
            QByteArray text = on21March("many-" + n, "일정 " + n);
            if (i != 7)
                text.replace("20250321T", "20250322T");
            else
                text.replace("일정 7", "seven");
            folder.write(QStringLiteral("work/team/many-%1.ics").arg(i), text);
        }
        folder.write(QStringLiteral("work/team/quiet.ics"), on21March("quiet", "before"));
        IcsEventStore s(folder.root());
        const auto shown = [&s] {
            Strings out;
            const auto read =
                s.events(utc("2025-03-21T00:00:00Z"), utc("2025-03-22T00:00:00Z"), seoul);
            EXPECT_TRUE(read.ok());
            if (!read.ok()) return out;
            for (const StoreEvent& e : *read.value())
                out.push_back(e.fields->title.value_or(QString()).toStdString());
            std::sort(out.begin(), out.end());
            return out;
        };
        ASSERT_EQ(shown(), (Strings{"before", "seven"}));
        ASSERT_TRUE(folder.rewriteUnannounced(QStringLiteral("work/team/quiet.ics"),
                                              on21March("quiet", "after")));
        c.change(folder);
        EXPECT_EQ(shown(), c.shown);
        s.checkAllOnNextRead();
        Strings checked = c.shown;
        std::replace(checked.begin(), checked.end(), std::string("before"), std::string("after"));
        std::sort(checked.begin(), checked.end());
        EXPECT_EQ(shown(), checked) << "the full check finds the quiet rewrite";
    }
}

// A calendar's folder swapped for another (a sync tool that rebuilds it and renames it in
// place) is read whole, and changes in the new folder are told from then on.
TEST_F(QuietReads, AFolderSwappedForAnotherIsReadWholeAndWatchedAnew) {
    folder.write(QStringLiteral("work/team/quiet.ics"), instant("before"));
    IcsEventStore s(folder.root());
    ASSERT_EQ(titles(s), Strings{"before"});
    QDir().mkpath(folder.path(QStringLiteral("work/.rebuilt")));
    folder.write(QStringLiteral("work/.rebuilt/quiet.ics"), instant("after!"));
    folder.write(QStringLiteral("work/.rebuilt/displayname"), "팀");
    ASSERT_EQ(rename(QFile::encodeName(folder.path(QStringLiteral("work/team"))).constData(),
                     QFile::encodeName(folder.scratch() + QStringLiteral("/old-team")).constData()),
              0);
    ASSERT_EQ(rename(QFile::encodeName(folder.path(QStringLiteral("work/.rebuilt"))).constData(),
                     QFile::encodeName(folder.path(QStringLiteral("work/team"))).constData()),
              0);
    EXPECT_EQ(titles(s), Strings{"after!"});
    folder.write(QStringLiteral("work/team/quiet.ics"), instant("again!"));
    EXPECT_EQ(titles(s), Strings{"again!"});
    // The old folder, moved away, tells nothing any more.
    QFile::remove(folder.scratch() + QStringLiteral("/old-team/quiet.ics"));
    EXPECT_EQ(titles(s), Strings{"again!"});
}

// The kernel drops changes when its queue overflows: any file may have changed unannounced,
// and the next read looks at every one, also in folders with no change left to tell.
TEST_F(QuietReads, AnOverflowedQueueMakesTheNextReadLookAtEveryFile) {
    folder.write(QStringLiteral("work/team/quiet.ics"), instant("before"));
    IcsEventStore s(folder.root());
    ASSERT_EQ(titles(s), Strings{"before"});
    ASSERT_TRUE(
        folder.rewriteUnannounced(QStringLiteral("work/team/quiet.ics"), instant("after!")));
    EXPECT_EQ(titles(s), Strings{"before"}) << "nothing told of it";
    // The flood goes to another calendar; a watch of its own shows the queue overflowed.
    FolderChanges probe;
    ASSERT_TRUE(probe.watch(QFile::encodeName(folder.path(QStringLiteral("personal/home")))));
    if (!folder.overflowChangeQueue(QStringLiteral("personal/home")))
        GTEST_SKIP() << "the change queue's size is not known";
    ASSERT_TRUE(probe.take().overflowed);
    EXPECT_EQ(titles(s), Strings{"after!"});
}

TEST(FolderChangesQueue, NamesEachChangedWatchedFolderOnce) {
    CalendarFolderFixture folder;
    QDir().mkpath(folder.path(QStringLiteral("a")));
    QDir().mkpath(folder.path(QStringLiteral("b")));
    FolderChanges changes;
    if (!changes.isActive()) GTEST_SKIP() << "no change queue on this system";
    const QByteArray a = QFile::encodeName(folder.path(QStringLiteral("a")));
    EXPECT_TRUE(changes.watch(a));
    EXPECT_FALSE(changes.watch(a));  // already watched
    EXPECT_TRUE(changes.take().folders.empty());

    folder.write(QStringLiteral("a/one.ics"), "1");
    folder.write(QStringLiteral("a/two.ics"), "2");
    folder.write(QStringLiteral("a/one.ics"), "1 again");
    folder.write(QStringLiteral("b/three.ics"), "3");
    FolderChanges::Taken taken = changes.take();
    ASSERT_EQ(taken.folders.size(), 1u);
    EXPECT_EQ(taken.folders[0].path, a);
    EXPECT_FALSE(taken.folders[0].whole);
    // The names as the kernel told them: the writer's temporary files too, each once.
    std::vector<QByteArray> names = taken.folders[0].names;
    std::sort(names.begin(), names.end());
    EXPECT_TRUE(std::adjacent_find(names.begin(), names.end()) == names.end());
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), QByteArray("one.ics")));
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), QByteArray("two.ics")));
    EXPECT_FALSE(taken.overflowed);
    EXPECT_TRUE(changes.take().folders.empty());

    // A change to the folder itself, or more names than are worth looking at one by one,
    // names the folder whole.
    ASSERT_EQ(utimensat(AT_FDCWD, a.constData(), nullptr, 0), 0);
    taken = changes.take();
    ASSERT_EQ(taken.folders.size(), 1u);
    EXPECT_TRUE(taken.folders[0].whole);
    EXPECT_TRUE(taken.folders[0].names.empty());
    for (std::size_t i = 0; i <= FolderChanges::maxNamesPerFolder; ++i)
        folder.write(QStringLiteral("a/many-%1.ics").arg(i), "x");
    taken = changes.take();
    ASSERT_EQ(taken.folders.size(), 1u);
    EXPECT_TRUE(taken.folders[0].whole);

    // A folder no longer wanted tells nothing more; one removed is named, and then forgotten.
    changes.keepOnly({});
    folder.write(QStringLiteral("a/four.ics"), "4");
    EXPECT_TRUE(changes.take().folders.empty());
    EXPECT_TRUE(changes.watch(a));
    ASSERT_TRUE(QDir(folder.path(QStringLiteral("a"))).removeRecursively());
    taken = changes.take();
    ASSERT_EQ(taken.folders.size(), 1u);
    EXPECT_EQ(taken.folders[0].path, a);
    EXPECT_TRUE(taken.folders[0].whole);
    QDir().mkpath(folder.path(QStringLiteral("a")));
    EXPECT_TRUE(changes.watch(a));
    // One moved away is forgotten too, so that the folder then at its path is watched.
    const QByteArray away = QFile::encodeName(folder.path(QStringLiteral("away")));
    ASSERT_EQ(rename(a.constData(), away.constData()), 0);
    taken = changes.take();
    ASSERT_EQ(taken.folders.size(), 1u);
    EXPECT_TRUE(taken.folders[0].whole);
    EXPECT_FALSE(changes.watching(a));
    folder.write(QStringLiteral("away/five.ics"), "5");
    EXPECT_TRUE(changes.take().folders.empty());
}

}  // namespace
}  // namespace velmoran::platform
