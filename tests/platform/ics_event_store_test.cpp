// The calendar root folder: layout, identifiers, authorization, reading and change notices.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <string>
#include <vector>

#include "CalendarFolderFixture.h"
#include "IcsFixtures.h"
#include "StandardFolderTest.h"
#include "calendarstore/FolderWatcher.h"
#include "calendarstore/IcsEventStore.h"

namespace velmoran::platform {
namespace {

using testsupport::CalendarFolderFixture;
using testsupport::icsFixture;

// One event on 21 March 2025 at 00:00 UTC.
const QString singleInstant = QStringLiteral("single-instant");

using testsupport::utc;

// Seoul keeps UTC+9 with no summer time in 2025, so a Seoul midnight is written as 15:00Z of the
// day before: 2025-03-09T15:00:00Z, the start of the trip item, is 10 March there.
const QTimeZone seoul("Asia/Seoul");

using Strings = std::vector<std::string>;

// Converts to UTF-8 std::string, so that a whole list compares with plain literals in one
// EXPECT_EQ and gtest prints its text when the check fails.
Strings strings(const QStringList& list) {
    Strings out;
    for (const QString& s : list) out.push_back(s.toStdString());
    return out;
}

// The base class supplies the folder with its standard items and eventsIn(). This class adds a
// store over that folder whose reports of skipped files are gathered in `skipped`, so a test can
// check both what was shown and what was told.
class CalendarRoot : public testsupport::StandardFolderTest {
protected:
    // The handler captures `this`, so the store must not outlive the fixture. Without a forced
    // status the store answers by the state of the root folder; with one, the given number
    // decides.
    IcsEventStore store(std::optional<int> forced = std::nullopt) {
        return IcsEventStore(folder.root(), forced,
                             [this](const QString& item, const QString& why) {
                                 skipped.append(item + QStringLiteral(": ") + why);
                             });
    }

    // Gives one "itemID@start" per event, in the order eventsIn() returns them. Tests compare that
    // order too, and it is not by start: work/team/export/b on 9 March is expected before
    // work/team/export/c on 3 March.
    Strings eventIDs(IcsEventStore& s, const char* from, const char* to) {
        Strings out;
        for (const StoreEvent& e : eventsIn(s, utc(from), utc(to))) {
            out.push_back((e.itemID + u'@' + e.start.toString(Qt::ISODate)).toStdString());
        }
        return out;
    }

    // One "item: reason" line per report. Nothing clears it within a test, so its size counts all
    // reports since the test began, over every read and every store made by store().
    QStringList skipped;
};

TEST_F(CalendarRoot, ListsSourcesAndCalendarsWithTheirFiles) {
    const CalendarFolders folders(folder.root());
    const StoreResult<FolderListing> listing = folders.list();
    ASSERT_TRUE(listing.ok());
    ASSERT_EQ(listing.value().sources.size(), 2u);
    EXPECT_EQ(listing.value().sources[0].title, QStringLiteral("개인"));
    // Addresses lose "mailto:" and case, so that attendees match them.
    EXPECT_EQ(strings(listing.value().sources[1].addresses), Strings{"me.work@example.com"});

    const std::vector<StoreCalendar>& calendars = listing.value().calendars;
    // The listing is expected in the order personal/holidays, personal/home, work/team. The index
    // checks below rest on that order.
    ASSERT_EQ(calendars.size(), 3u);
    EXPECT_EQ(calendars[0].id, QStringLiteral("personal/holidays"));
    EXPECT_FALSE(calendars[0].allowsModifications);  // the read-only marker
    EXPECT_FALSE(calendars[0].color);
    EXPECT_EQ(calendars[1].title, QStringLiteral("집"));
    EXPECT_EQ(calendars[1].color, (StoreColor{0xFF, 0x88, 0x00}));
    EXPECT_TRUE(calendars[1].allowsModifications);
    EXPECT_EQ(calendars[2].sourceTitle, QStringLiteral("회사"));
    // With no default-calendar file the answer would be personal/home, the first writable
    // calendar, as the next test shows. So work/team here proves that the fixture's file was
    // followed.
    EXPECT_EQ(folders.defaultCalendarID(listing.value()), QStringLiteral("work/team"));
}

TEST_F(CalendarRoot, DefaultCalendarFallsBackToTheFirstWritable) {
    const CalendarFolders folders(folder.root());
    struct Case {
        QByteArray file;  // empty: no file
        std::optional<QString> expected;
    };
    // The cases share one folder and run in order: each writes the default-calendar file anew, and
    // the last removes it. A default that names a read-only or unknown calendar gives the same
    // answer as no file at all.
    const Case cases[] = {
        {"work/team", QStringLiteral("work/team")},
        {"personal/holidays", QStringLiteral("personal/home")},  // read-only: not a default
        {"personal/nowhere", QStringLiteral("personal/home")},
        {QByteArray(), QStringLiteral("personal/home")},
    };
    for (const Case& c : cases) {
        if (c.file.isEmpty()) {
            QFile::remove(folder.path(QStringLiteral("default-calendar")));
        } else {
            folder.write(QStringLiteral("default-calendar"), c.file);
        }
        // The folder is listed again for each case. Streaming c.file.data() is sound for the empty
        // case as well, since data() of a null QByteArray points at an empty string, not at null.
        EXPECT_EQ(folders.defaultCalendarID(folders.list().value()), c.expected) << c.file.data();
    }
    // No calendar to write into: no default.
    folder.write(QStringLiteral("personal/home/readonly"), QByteArray());
    // The marker works by being there, as an empty file is enough. personal/holidays carries one
    // from the fixture, so now all three calendars are read-only.
    folder.write(QStringLiteral("work/team/readonly"), QByteArray());
    EXPECT_FALSE(folders.defaultCalendarID(folders.list().value()));
}

TEST_F(CalendarRoot, IdentifiersFromOutsideNeverLeaveTheRoot) {
    const CalendarFolders folders(folder.root());
    // Something to reach for outside the root.
    QFile outside(folder.scratch() + QStringLiteral("/secret.ics"));
    // The file must really exist, so that a refusal of "../secret" cannot be put down to nothing
    // being there. The hidden calendar below is made for the same reason.
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    QDir().mkpath(folder.path(QStringLiteral(".hidden/cal")));
    folder.write(QStringLiteral(".hidden/cal/x.ics"), "x");

    EXPECT_TRUE(folders.itemFile(QStringLiteral("personal/home/trip")));
    // The first three all resolve to ../secret. The others have too few or too many parts, a
    // hidden part, an empty part or a leading slash. itemFile() refuses the four-part form here,
    // although item() further down takes one to name a UID within a file.
    for (const char* id : {"../secret", "personal/../../secret", "personal/home/../../../secret",
                           "personal/home", "personal/home/trip/extra", ".hidden/cal/x",
                           "personal//trip", "personal/home/.trip", "/personal/home/trip", ""}) {
        EXPECT_FALSE(folders.itemFile(QString::fromLatin1(id))) << id;
    }
    EXPECT_TRUE(folders.calendarFolder(QStringLiteral("work/team")));
    // "work/.." resolves to the root itself and "../calendars" leaves it by its first part. "work"
    // is a source and not a calendar, and "work/team/x" goes one level too deep.
    for (const char* id : {"..", "../calendars", "work/..", "work", "work/team/x", ".hidden/cal"}) {
        EXPECT_FALSE(folders.calendarFolder(QString::fromLatin1(id))) << id;
    }
}

TEST(ItemFileName, OneSafeFileNamePerUid) {
    struct Case {
        const char* uid;
        const char* expected;
    };
    // A slash, a percent sign and a leading dot are percent-encoded; later dots stay. So
    // "../../etc/passwd" becomes "%2E.%2F..%2Fetc%2Fpasswd.ics", one name in one folder. Encoding
    // the percent sign too keeps "a/b" and "a%2Fb" apart. An empty UID gives an empty name,
    // without even the suffix.
    const Case cases[] = {
        {"abc-123@example.com", "abc-123@example.com.ics"},
        {"../../etc/passwd", "%2E.%2F..%2Fetc%2Fpasswd.ics"},
        {"..", "%2E%2E.ics"},
        {".hidden", "%2Ehidden.ics"},
        {"a/b", "a%2Fb.ics"},
        {"a%2Fb", "a%252Fb.ics"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(itemFileName(QString::fromLatin1(c.uid)), QString::fromLatin1(c.expected))
            << c.uid;
    }
    // Too long for a file name: a digest of the UID instead.
    const QString longName = itemFileName(QString(300, u'x'));
    // Sixty-four characters of digest and four of ".ics". Merely cutting the UID would give 300
    // and 301 times "x" the same name, so two items would claim one file; the next check rules
    // that out.
    EXPECT_EQ(longName.size(), 64 + 4);
    EXPECT_NE(longName, itemFileName(QString(301, u'x')));
}

TEST_F(CalendarRoot, EventsOfEveryCalendarAndTheBrokenFileSkippedOnce) {
    IcsEventStore s = store();
    // The window ends on 25 March so that the Berlin event of the 24th is inside it. Reading the
    // window makes the store parse the item files, and that is when the broken one is reported.
    const Strings march = eventIDs(s, "2025-03-19T00:00:00Z", "2025-03-25T00:00:00Z");
    EXPECT_EQ(march, (Strings{"personal/home/invite@2025-03-20T01:00:00Z",
                              "work/team/berlin@2025-03-24T08:00:00Z"}));
    EXPECT_EQ(strings(skipped), Strings{"personal/home/broken: malformed: unreadable DTSTART"});

    // Read again: the broken file is not reported again until it changes.
    eventIDs(s, "2025-03-19T00:00:00Z", "2025-03-25T00:00:00Z");
    EXPECT_EQ(skipped.size(), 1);
    // The same file gets readable content. The next read must notice this without
    // checkAllOnNextRead(), show the event under the identifier that was reported before, and add
    // no further report.
    folder.item(QStringLiteral("personal/home/broken"), icsFixture(singleInstant));
    const Strings fixed = eventIDs(s, "2025-03-19T00:00:00Z", "2025-03-25T00:00:00Z");
    EXPECT_NE(std::find(fixed.begin(), fixed.end(), "personal/home/broken@2025-03-21T00:00:00Z"),
              fixed.end());
    EXPECT_EQ(skipped.size(), 1);
}

TEST_F(CalendarRoot, OnlyPlainVisibleIcsFilesAreItems) {
    // The hidden file, and the link and the task below, all lie in work/team. The single-instant
    // event falls on 21 March, inside the window read below, so it would show if the hidden file
    // were taken for an item.
    folder.item(QStringLiteral("work/team/.partial"), icsFixture(singleInstant));
    folder.write(QStringLiteral("work/team/notes.txt"), "BEGIN:VCALENDAR");
    // The link points at an item that is itself shown. If links were followed, the same event
    // would appear a second time as work/team/link.
    ASSERT_EQ(
        symlink(
            QFile::encodeName(folder.path(QStringLiteral("personal/home/invite.ics"))).constData(),
            QFile::encodeName(folder.path(QStringLiteral("work/team/link.ics"))).constData()),
        0);
    folder.item(QStringLiteral("work/team/task"), icsFixture(QStringLiteral("task-not-event")));
    IcsEventStore s = store();
    // The window closes before the Berlin event of 24 March, so the invitation is all that the
    // fixture itself puts into it.
    EXPECT_EQ(eventIDs(s, "2025-03-19T00:00:00Z", "2025-03-23T00:00:00Z"),
              Strings{"personal/home/invite@2025-03-20T01:00:00Z"});
    // The task file is not an event, and that is no fault worth a report.
    EXPECT_EQ(skipped.size(), 1);
}

// Some exporters write ".ICS": such files are items too, named with their suffix, and a save
// reaches them. A file whose name is no UTF-8 cannot be named: it is passed over, and told once.
TEST_F(CalendarRoot, SuffixesInCapitalsAreReadAndNamesNotUtf8AreTold) {
    const QByteArray event = icsFixture(singleInstant);
    folder.write(QStringLiteral("work/team/export.ICS"), event);
    folder.write(QStringLiteral("work/team/other.Ics"), event);
    // The byte E9 followed by a full stop is no valid UTF-8 sequence. The path is built as bytes
    // and handed to open() directly, because a QString could not carry the name unchanged.
    const QByteArray notUtf8 =
        QFile::encodeName(folder.path(QStringLiteral("work/team"))) + "/caf\xe9.ics";
    const int fd = open(notUtf8.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // Qt cannot name it either: it goes by its bytes, so that the folder can go.
    const auto removeIt = qScopeGuard([&notUtf8] { unlink(notUtf8.constData()); });
    ASSERT_EQ(write(fd, event.constData(), std::size_t(event.size())), event.size());
    close(fd);

    IcsEventStore s = store();
    // The suffix stays in the identifier when it is not plain ".ics". Dropping it would leave no
    // way to tell from "export" which file is meant, export.ics or export.ICS.
    const Strings team = {"work/team/export.ICS@2025-03-21T00:00:00Z",
                          "work/team/other.Ics@2025-03-21T00:00:00Z"};
    EXPECT_EQ(eventIDs(s, "2025-03-20T23:00:00Z", "2025-03-21T01:00:00Z"), team);
    // The unreadable name is told with its odd byte percent-encoded, %E9, so that the report
    // itself is valid text. It is expected before the broken item, although personal/home is
    // listed ahead of work/team.
    EXPECT_EQ(strings(skipped), (Strings{"work/team/caf%E9.ics: file name not UTF-8",
                                         "personal/home/broken: malformed: unreadable DTSTART"}));
    s.checkAllOnNextRead();
    EXPECT_EQ(eventIDs(s, "2025-03-20T23:00:00Z", "2025-03-21T01:00:00Z"), team);
    EXPECT_EQ(skipped.size(), 2) << "told once";

    StoreEventEdit edit;
    edit.title = QStringLiteral("내보낸 일정");
    const std::vector<StoreEvent> read =
        eventsIn(s, utc("2025-03-20T23:00:00Z"), utc("2025-03-21T01:00:00Z"));
    ASSERT_FALSE(read.empty());
    ASSERT_EQ(read.front().itemID, QStringLiteral("work/team/export.ICS"));
    ASSERT_EQ(s.save(read.front(), edit, StoreSpan::thisEvent, seoul, utc("2025-03-01T00:00:00Z")),
              std::nullopt);
    EXPECT_TRUE(CalendarFolderFixture::bytes(folder.path(QStringLiteral("work/team/export.ICS")))
                    .contains("SUMMARY:내보낸 일정"));
    // Appending ".ics" to the identifier as for other items would have made this second file and
    // left export.ICS as it was.
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("work/team/export.ICS.ics"))));
}

TEST_F(CalendarRoot, AFileReplacedOnDiskIsReadAgain) {
    IcsEventStore s = store();
    // Three events touch 12 March: the trip and those of the two files changed below. Afterwards
    // planning lies on the 21st and standup is gone, so the trip alone is left. It began on the
    // 9th but runs until 12 March 15:00Z, as windows select by overlap and not by start.
    ASSERT_EQ(eventIDs(s, "2025-03-12T00:00:00Z", "2025-03-13T00:00:00Z").size(), 3);
    folder.item(QStringLiteral("work/team/planning"), icsFixture(singleInstant));
    QFile::remove(folder.path(QStringLiteral("personal/home/standup.ics")));
    EXPECT_EQ(eventIDs(s, "2025-03-12T00:00:00Z", "2025-03-13T00:00:00Z"),
              Strings{"personal/home/trip@2025-03-09T15:00:00Z"});
}

// The store holds no answer of its own: one given stays shared while someone holds it, a caller
// that kept what it made of one is told it stands, and a change or another window ends that.
TEST_F(CalendarRoot, TheSameReadOverUnchangedFilesIsToldByTheAnswersNumber) {
    IcsEventStore s = store();
    // `known` is the number of an answer the caller already has; 0 means it has none. A null
    // result then means that this answer stands. A failed read gives null as well, but EXPECT_TRUE
    // has marked the test as failed by then.
    const auto march = [&s](quint64 known = 0) {
        const StoreResult<StoreEvents> read =
            s.events(utc("2025-03-01T00:00:00Z"), utc("2025-04-01T00:00:00Z"), seoul,
                     StoreReadDepth::summaries, known);
        EXPECT_TRUE(read.ok());
        return read.ok() ? read.value() : StoreEvents();
    };
    StoreEvents first = march();
    ASSERT_TRUE(first && !first->empty());
    const quint64 number = s.answerNumber();
    // Shared pointers compare by address, so this asks for the very same vector and not for an
    // equal one.
    EXPECT_EQ(march(), first) << "shared while held";
    EXPECT_EQ(march(number), nullptr) << "the caller's answer stands";

    // The weak pointer watches the vector without owning it. Once `first` is reset, it expires if
    // the store holds no reference of its own. After that the number alone is enough to learn that
    // the files are unchanged.
    const std::weak_ptr<const std::vector<StoreEvent>> dropped = first;
    const std::size_t size = first->size();
    first.reset();
    EXPECT_TRUE(dropped.expired()) << "the store kept the answer";
    EXPECT_EQ(march(number), nullptr);
    const StoreEvents again = march();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), size);
    EXPECT_EQ(s.answerNumber(), number) << "made again over unchanged files";

    (void)s.events(utc("2025-04-01T00:00:00Z"), utc("2025-05-01T00:00:00Z"), seoul,
                   StoreReadDepth::summaries);
    // No file has changed since `number` was given, yet the number no longer stands, because it
    // belonged to the March window and April was read after it.
    const StoreEvents afterApril = march(number);
    ASSERT_TRUE(afterApril) << "another window was read between";
    EXPECT_NE(s.answerNumber(), number);

    // While the root is gone the store answers nothing, and no number of the files' answer.
    const QString root = folder.root();
    const QString away = root + QStringLiteral(".away");
    ASSERT_TRUE(QDir().rename(root, away));
    // Passing the latest number makes this the strict case: a missing root must give a real, empty
    // answer. Null would tell the caller to go on showing events that can no longer be read.
    const StoreEvents none = march(s.answerNumber());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    const quint64 whileGone = s.answerNumber();
    ASSERT_TRUE(QDir().rename(away, root));
    const StoreEvents back = march(whileGone);
    ASSERT_TRUE(back) << "the empty answer was taken for the files'";
    EXPECT_EQ(back->size(), size);

    const quint64 beforeChange = s.answerNumber();
    // The added event lies on 21 March, inside the window, so the new answer has exactly one event
    // more.
    folder.item(QStringLiteral("work/team/late"), icsFixture(singleInstant));
    s.checkAllOnNextRead();
    const StoreEvents changed = march(beforeChange);
    ASSERT_TRUE(changed) << "a file was added";
    EXPECT_EQ(changed->size(), size + 1);
    EXPECT_NE(s.answerNumber(), beforeChange);
}

TEST_F(CalendarRoot, ItemIsTheSeriesAsAWhole) {
    IcsEventStore s = store();
    // item() takes no window, so a series is given by its first occurrence, 3 March, and both
    // start and occurrenceDate say so. Missing and unreadable items both come back as nullopt.
    const std::optional<StoreEvent> standup =
        s.item(QStringLiteral("personal/home/standup"), seoul);
    ASSERT_TRUE(standup);
    EXPECT_EQ(standup->start, utc("2025-03-03T00:00:00Z"));
    EXPECT_EQ(standup->occurrenceDate, utc("2025-03-03T00:00:00Z"));
    EXPECT_EQ(standup->calendarID, QStringLiteral("personal/home"));
    EXPECT_TRUE(standup->repeats);
    EXPECT_FALSE(s.item(QStringLiteral("personal/home/nothing"), seoul));
    EXPECT_FALSE(s.item(QStringLiteral("personal/home/broken"), seoul));
}

// A file of several events (an export, a server's answer): each UID's events show as an item
// of their own, found again by its identifier (the file's for the first, the file's and the UID
// for the others); an event that cannot be read is left out and told by its UID.
TEST_F(CalendarRoot, EveryEventOfAFileOfSeveralShows) {
    folder.item(QStringLiteral("work/team/export"),
                icsFixture(QStringLiteral("events-of-several-uids")));
    folder.item(QStringLiteral("work/team/mixed"),
                icsFixture(QStringLiteral("an-event-of-another-uid-unreadable")));
    IcsEventStore s = store();
    Strings shown;
    for (const std::string& id : eventIDs(s, "2025-03-01T00:00:00Z", "2025-03-10T00:00:00Z")) {
        // rfind() with position 0 is a test for a prefix. It keeps "work/team/export" together
        // with "work/team/export/b" and drops the fixture's own events of those days.
        if (id.rfind("work/team/export", 0) == 0 || id.rfind("work/team/mixed", 0) == 0) {
            shown.push_back(id);
        }
    }
    // The first UID goes by the file's identifier alone, while b and c have theirs appended. Both
    // events of b, on 2 and 9 March, carry the same identifier, since they belong to one UID.
    EXPECT_EQ(
        shown,
        (Strings{"work/team/export@2025-03-01T00:00:00Z", "work/team/export/b@2025-03-02T00:00:00Z",
                 "work/team/export/b@2025-03-09T02:00:00Z",
                 "work/team/export/c@2025-03-03T00:00:00Z", "work/team/mixed@2025-03-01T00:00:00Z",
                 "work/team/mixed/c@2025-03-03T00:00:00Z"}));
    EXPECT_TRUE(
        skipped.contains(QStringLiteral("work/team/mixed: UID broken not read: no DTSTART")))
        << strings(skipped).size();

    const std::optional<StoreEvent> b = s.item(QStringLiteral("work/team/export/b"), seoul);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->itemID, QStringLiteral("work/team/export/b"));
    EXPECT_EQ(b->start, utc("2025-03-02T00:00:00Z"));
    EXPECT_TRUE(b->repeats);
    EXPECT_FALSE(s.item(QStringLiteral("work/team/export/nothing"), seoul));
}

TEST(CalendarRootAuthorization, ComesFromTheRootFolder) {
    CalendarFolderFixture folder;
    // The root does not exist yet at this point. That is told apart from a refusal: the status is
    // notDetermined, and calendars() succeeds with an empty list.
    IcsEventStore s(folder.root());
    EXPECT_EQ(s.authorizationStatus(), StoreStatus::notDetermined);
    EXPECT_TRUE(s.calendars().value().empty());

    // Asking for access makes the root, private to the user.
    EXPECT_FALSE(s.requestFullAccess());
    EXPECT_EQ(s.authorizationStatus(), StoreStatus::fullAccess);
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(folder.root()).constData(), &info), 0);
    // The umask can only take bits away, so 0700 has to come from the store: a folder made with
    // the usual 0777 under umask 022 would be 0755.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A root that is not a folder cannot be read.
    const QString file = folder.scratch() + QStringLiteral("/file");
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_EQ(IcsEventStore(file).authorizationStatus(), StoreStatus::denied);

    // The super-user passes the permission checks that the modes below rely on. Mode 0500 can be
    // listed but not written, which is restricted; mode 0000 cannot even be listed, which is
    // denied.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
    chmod(QFile::encodeName(folder.root()).constData(), 0500);
    EXPECT_EQ(s.authorizationStatus(), StoreStatus::restricted);
    chmod(QFile::encodeName(folder.root()).constData(), 0000);
    EXPECT_EQ(s.authorizationStatus(), StoreStatus::denied);
    chmod(QFile::encodeName(folder.root()).constData(), 0700);
}

TEST_F(CalendarRoot, AForcedStatusDecidesWhatIsRead) {
    struct Case {
        int forced;
        bool reads;
        bool hasDefault;
    };
    // writeOnly shows no calendars and no events but still names a default calendar, so that a new
    // event has somewhere to go. The number 7 is no known status: it is reported as given and
    // opens nothing.
    const Case cases[] = {
        {StoreStatus::fullAccess, true, true},      {StoreStatus::restricted, true, true},
        {StoreStatus::writeOnly, false, true},      {StoreStatus::denied, false, false},
        {StoreStatus::notDetermined, false, false}, {7, false, false}};
    for (const Case& c : cases) {
        IcsEventStore s = store(c.forced);
        EXPECT_EQ(s.authorizationStatus(), c.forced);
        EXPECT_EQ(!s.calendars().value().empty(), c.reads) << c.forced;
        EXPECT_EQ(!eventIDs(s, "2025-03-01T00:00:00Z", "2025-04-01T00:00:00Z").empty(), c.reads)
            << c.forced;
        EXPECT_EQ(s.defaultCalendarID().has_value(), c.hasDefault) << c.forced;
    }
}

TEST(CalendarRootLocation, DefaultsUnderTheDataHome) {
    const QByteArray previousRoot = qgetenv("VELMORAN_CALENDAR_ROOT");
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    // The variable has to be absent here, as it wins over the data home. When it is set below, its
    // path is used as it is, without the application's name, and loses its trailing slash.
    qunsetenv("VELMORAN_CALENDAR_ROOT");
    qputenv("XDG_DATA_HOME", "/tmp/velmoran-data");
    EXPECT_EQ(defaultCalendarRoot(QStringLiteral("org.velmoran.Velmoran")),
              QStringLiteral("/tmp/velmoran-data/org.velmoran.Velmoran/calendars"));
    qputenv("VELMORAN_CALENDAR_ROOT", "/srv/calendars/");
    EXPECT_EQ(defaultCalendarRoot(QStringLiteral("org.velmoran.Velmoran")),
              QStringLiteral("/srv/calendars"));
    qputenv("VELMORAN_CALENDAR_ROOT", previousRoot);
    qputenv("XDG_DATA_HOME", previousData);
}

// Counts the handler's calls as changes of an object's name, which a spy can wait for.
struct CallCounter {
    QObject object;
    int calls = 0;
    // setObjectName() signals only when the name differs, and the growing count makes each name
    // new: "1", then "2". The handler holds `this`, so the counter must be declared before the
    // watcher that calls it.
    std::function<void()> handler() {
        return [this] { object.setObjectName(QString::number(++calls)); };
    }
};

TEST_F(CalendarRoot, AChangeByAnotherProcessIsToldOnce) {
    CallCounter counter;
    const CalendarFolders folders(folder.root());
    FolderWatcher watcher([&folders] { return folders.folders(); }, counter.handler());
    QSignalSpy spy(&counter.object, &QObject::objectNameChanged);

    // The way sync tools write: a temporary file, then a rename over the item.
    QProcess writer;
    writer.setWorkingDirectory(folder.path(QStringLiteral("work/team")));
    // After -c and its script, "sh" becomes $0 and the fixture's path becomes $1. The script makes
    // several changes in one folder, and together they must lead to a single call.
    writer.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("cp \"$1\" .tmp && mv .tmp new.ics && touch retro.ics"),
                  QStringLiteral("sh"), testsupport::icsFixturePath(singleInstant)});
    ASSERT_TRUE(writer.waitForFinished(10000));
    ASSERT_TRUE(spy.wait(5000));
    // Three coalescing intervals without a signal show that no second call was still on its way
    // for the same burst.
    EXPECT_FALSE(spy.wait(3 * FolderWatcher::coalesceMilliseconds));
    EXPECT_EQ(counter.calls, 1);

    // A calendar made after the watch began is watched too.
    folder.calendar(QStringLiteral("work/later"), QStringLiteral("나중"));
    ASSERT_TRUE(spy.wait(5000));
    folder.item(QStringLiteral("work/later/x"), icsFixture(singleInstant));
    ASSERT_TRUE(spy.wait(5000));
    // One call for the burst, one for the new calendar and one for the item written inside it.
    EXPECT_EQ(counter.calls, 3);
}

// A sync that goes on for a second shows as it goes, not only once it has ended, and its end
// is told too.
TEST_F(CalendarRoot, ALongSyncIsToldWhileItGoesOn) {
    CallCounter counter;
    const CalendarFolders folders(folder.root());
    FolderWatcher watcher([&folders] { return folders.folders(); }, counter.handler());
    QSignalSpy spy(&counter.object, &QObject::objectNameChanged);

    QElapsedTimer syncing;
    syncing.start();
    int toldDuring = 0;
    int toldBeforeLastChange = 0;
    for (int i = 0; syncing.elapsed() < 1000; ++i) {
        // Noted before the write, so that the check after the loop can tell whether any call came
        // after the last change. If the count has not moved since, a call must still be due.
        toldBeforeLastChange = counter.calls;
        folder.item(QStringLiteral("work/team/sync-%1").arg(i % 5), icsFixture(singleInstant));
        // The watcher lives in this thread, so its notices and timers run only when events are
        // processed. Writes follow each other after little more than 5 ms; a watcher that waited
        // for quiet after each change would stay silent for the whole second.
        QCoreApplication::processEvents();
        QThread::msleep(5);
        toldDuring = counter.calls;
    }
    EXPECT_GE(toldDuring, 1) << "nothing was told while the sync went on";
    // The last change is told, in the loop's last turn or after it.
    if (counter.calls == toldBeforeLastChange) {
        EXPECT_TRUE(spy.wait(5000)) << "the sync's end was never told";
    }
}

}  // namespace
}  // namespace velmoran::platform
