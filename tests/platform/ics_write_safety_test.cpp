// How writes reach the disk when the folder or the writer misbehaves: a folder swapped for a
// link while a write is on its way, temporary files a killed writer left, a move into a
// calendar that already has the file's name, and writes of two files (a split, a move) cut
// short by a kill at any point, then finished or taken back by the next store; and another
// program rewriting a file while the store saves or removes it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CalendarFolderFixture.h"
#include "TestInstants.h"
#include "calendarstore/CalendarFolders.h"
#include "calendarstore/IcsEventStore.h"
#include "calendarstore/ItemFileWrite.h"
#include "calendarstore/WriteJournal.h"

namespace velmoran::platform {
namespace {

using testsupport::CalendarFolderFixture;
using testsupport::iso;
using testsupport::utc;

const QTimeZone seoul("Asia/Seoul");
const QDateTime now = utc("2025-03-01T00:00:00Z");

QByteArray fileBytes(const QString& path) { return CalendarFolderFixture::bytes(path); }

// The hidden entries of a folder and of every folder below it, by path under `root`.
std::vector<std::string> hiddenFiles(const QString& root) {
    std::vector<std::string> out;
    QDir dir(root);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System)) {
        if (entry.fileName().startsWith(u'.')) out.push_back(entry.fileName().toStdString());
        if (entry.isDir() && !entry.isSymLink()) {
            for (const std::string& inner : hiddenFiles(entry.filePath())) {
                out.push_back(entry.fileName().toStdString() + '/' + inner);
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Ten days from 2 June 2025, 10:00-11:00 Seoul, counted.
constexpr char countedSeries[] =
    "BEGIN:VEVENT\nUID:ten\nDTSTAMP:20250101T000000Z\n"
    "DTSTART;TZID=Asia/Seoul:20250602T100000\nDTEND;TZID=Asia/Seoul:20250602T110000\n"
    "RRULE:FREQ=DAILY;COUNT=10\nSUMMARY:열 번\nEND:VEVENT\n";

void writeTwoCalendars(const CalendarFolderFixture& folder) {
    folder.source(QStringLiteral("personal"), QStringLiteral("개인"), {});
    folder.calendar(QStringLiteral("personal/home"), QStringLiteral("집"));
    folder.calendar(QStringLiteral("personal/work"), QStringLiteral("일"));
    folder.event(QStringLiteral("personal/home/ten"), countedSeries);
}

// Every occurrence of June 2025 as "<calendar> <start> <title>", sorted, read by a new store.
std::vector<std::string> juneOccurrences(const QString& root) {
    IcsEventStore store(root);
    const auto read = store.events(utc("2025-06-01T00:00:00Z"), utc("2025-07-01T00:00:00Z"), seoul);
    std::vector<std::string> out;
    if (!read.ok()) return {"unreadable"};
    for (const StoreEvent& e : *read.value()) {
        out.push_back(e.calendarID.toStdString() + ' ' + iso(e.start) + ' ' +
                      e.fields->title.value_or(QString()).toStdString());
    }
    std::sort(out.begin(), out.end());
    return out;
}

StoreEvent occurrenceAt(IcsEventStore& store, const char* start) {
    const auto read = store.events(utc(start), utc(start).addSecs(1), seoul);
    for (const StoreEvent& e : *read.value()) {
        if (e.start == utc(start)) return e;
    }
    ADD_FAILURE() << "nothing at " << start;
    return {};
}

TEST(ItemFolders, AFolderSwappedForALinkMidWriteNeverReceivesTheFile) {
    CalendarFolderFixture folder;
    writeTwoCalendars(folder);
    const QString outside = folder.scratch() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    StoreResult<ItemFolder> opened =
        ItemFolder::open(QFile::encodeName(folder.root()), "personal/home");
    ASSERT_TRUE(opened.ok());
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(folder.path(QStringLiteral("personal/home/ten.ics"))), &info),
              0);
    const ReadItemFile read{signatureOf(info),
                            fileBytes(folder.path(QStringLiteral("personal/home/ten.ics")))};

    // The folder the write resolved moves away, and a link to outside takes its name.
    const QString home = folder.path(QStringLiteral("personal/home"));
    ASSERT_TRUE(QDir().rename(home, home + QStringLiteral("-away")));
    ASSERT_TRUE(QFile::link(outside, home));
    const ItemFolder& resolved = opened.value();
    EXPECT_FALSE(createItemFile(resolved, "new.ics", "BEGIN:VCALENDAR\r\n"));
    EXPECT_FALSE(replaceItemFile(resolved, "ten.ics", read, "BEGIN:VCALENDAR\r\n"));
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(QDir(home + QStringLiteral("-away")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"displayname", "new.ics", "ten.ics"}));

    // A folder that is a link now is not opened at all.
    const StoreResult<ItemFolder> again =
        ItemFolder::open(QFile::encodeName(folder.root()), "personal/home");
    ASSERT_FALSE(again.ok());
    EXPECT_TRUE(again.error().code == ENOTDIR || again.error().code == ELOOP) << again.error().code;
}

// A thread swaps the calendar folder for a link to outside the root and back while items are
// added: every add lands in the root or fails, none outside.
TEST(ItemFolders, AddsRacingAFolderSwapStayInTheRoot) {
    CalendarFolderFixture folder;
    writeTwoCalendars(folder);
    const QString outside = folder.scratch() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    const QByteArray home = QFile::encodeName(folder.path(QStringLiteral("personal/home")));
    const QByteArray away = home + "-away";
    const QByteArray link = home + "-link";
    ASSERT_EQ(symlink(QFile::encodeName(outside).constData(), link.constData()), 0);

    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop) {
            // In turn: the folder itself, then a link in its place.
            rename(home.constData(), away.constData());
            rename(link.constData(), home.constData());
            rename(home.constData(), link.constData());
            rename(away.constData(), home.constData());
        }
    });
    IcsEventStore store(folder.root());
    StoreNewEvent event;
    event.title = QStringLiteral("경주");
    event.times = StoreTimes{utc("2025-06-02T01:00:00Z"), utc("2025-06-02T02:00:00Z"), false};
    int added = 0;
    for (int i = 0; i < 200; ++i) {
        store.checkAllOnNextRead();
        added += store.add(QStringLiteral("personal/home"), event, seoul, now).ok() ? 1 : 0;
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    struct stat info {};
    ASSERT_EQ(lstat(home.constData(), &info), 0);
    ASSERT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(QDir(QFile::decodeName(home)).entryList({"*.ics"}, QDir::Files).size(),
              qsizetype(added) + 1);
}

TEST(ItemFolders, OnlyOurOwnTemporaryFilesAreTold) {
    struct Case {
        const char* entry;
        const char* name;
        bool ours;
    };
    const Case cases[] = {
        {".ten.ics.tmp-Ab3xYz", "", true},
        {".ten.ics.tmp-Ab3xYz", "ten.ics", true},
        {".ten.ics.tmp-Ab3xYz", "other.ics", false},
        {".ten.ics.tmp-Ab3xY", "", false},
        {".ten.ics.tmp-Ab3x.z", "", false},
        {"ten.ics.tmp-Ab3xYz", "", false},
        {".ten.txt.tmp-Ab3xYz", "", false},
        {".sync-state", "", false},
        {".ics.tmp-Ab3xYz", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isTemporaryOf(c.entry, c.name), c.ours) << c.entry << " " << c.name;
    }
}

// A killed writer's temporary files are removed by the next load once they are a minute old;
// younger ones may belong to a write on its way, and files not of our naming are not ours.
TEST(ItemFolders, StaleTemporaryFilesGoAtTheNextLoad) {
    CalendarFolderFixture folder;
    writeTwoCalendars(folder);
    const QString home = folder.path(QStringLiteral("personal/home"));
    const auto make = [&](const char* name, qint64 ageSeconds) {
        const QByteArray path = QFile::encodeName(home + u'/' + QLatin1String(name));
        QFile file(QFile::decodeName(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const timespec at{time(nullptr) - ageSeconds, 0};
        const timespec times[2] = {at, at};
        ASSERT_EQ(utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    };
    make(".ten.ics.tmp-Old001", 120);
    make(".new.ics.tmp-Old002", 61);
    make(".ten.ics.tmp-Young1", 5);
    make(".sync-state", 3600);
    make(".ten.ics.XXXXXX", 3600);
    EXPECT_EQ(juneOccurrences(folder.root()).size(), 10u);
    EXPECT_EQ(hiddenFiles(home),
              (std::vector<std::string>{".sync-state", ".ten.ics.XXXXXX", ".ten.ics.tmp-Young1"}));
}

// A move keeps the file's name, unless the other calendar already has a file of that name:
// then the moved item takes a new one, and the other file stays as it was.
TEST(ItemFolders, AMoveOntoATakenNameWritesANewName) {
    CalendarFolderFixture folder;
    writeTwoCalendars(folder);
    folder.event(QStringLiteral("personal/work/ten"),
                 "BEGIN:VEVENT\nUID:someone-else\nDTSTAMP:20250101T000000Z\n"
                 "DTSTART:20250610T000000Z\nSUMMARY:다른 일정\nEND:VEVENT\n");
    const QByteArray theirs = fileBytes(folder.path(QStringLiteral("personal/work/ten.ics")));
    IcsEventStore store(folder.root());
    StoreEventEdit edit;
    edit.calendarID = QStringLiteral("personal/work");
    ASSERT_EQ(store.save(occurrenceAt(store, "2025-06-02T01:00:00Z"), edit, StoreSpan::futureEvents,
                         seoul, now),
              std::nullopt);

    EXPECT_EQ(fileBytes(folder.path(QStringLiteral("personal/work/ten.ics"))), theirs);
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("personal/home/ten.ics"))));
    const QStringList work = QDir(folder.path(QStringLiteral("personal/work")))
                                 .entryList({"*.ics"}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(work.size(), 2);
    const std::vector<std::string> june = juneOccurrences(folder.root());
    ASSERT_EQ(june.size(), 11u);
    EXPECT_EQ(june.front(), "personal/work 2025-06-02T01:00:00Z 열 번");
    EXPECT_EQ(june.back(), "personal/work 2025-06-11T01:00:00Z 열 번");
    EXPECT_EQ(hiddenFiles(folder.root()), std::vector<std::string>());
}

// A record left by a killed writer, in each state its files can be in; the next store finishes
// or takes back the write, removes the temporary files of the named files, then the record.
TEST(WriteJournals, ALeftRecordIsFinishedOrTakenBack) {
    enum class Changed { asRead, asWritten, byOthers, removed };
    struct Case {
        const char* what;
        bool made;  // the new file was made
        Changed changed;
        bool whole = true;  // the record was written whole
        bool keepsMade;     // the new file is there afterwards
        const char* changedText;
    };
    const Case cases[] = {
        {"killed before the first file", false, Changed::asRead, true, false, "old"},
        {"killed between the files", true, Changed::asRead, true, false, "old"},
        {"killed after the last file", true, Changed::asWritten, true, true, "new"},
        {"the changed file changed since", true, Changed::byOthers, true, true, "theirs"},
        {"a removal done", true, Changed::removed, true, true, nullptr},
        {"killed while recording", false, Changed::asRead, false, false, "old"},
    };
    for (const Case& c : cases) {
        CalendarFolderFixture folder;
        writeTwoCalendars(folder);
        const QString changedPath = folder.path(QStringLiteral("personal/home/ten.ics"));
        const QString madePath = folder.path(QStringLiteral("personal/work/moved.ics"));
        folder.write(QStringLiteral("personal/home/ten.ics"), "old");
        WriteIntent intent{
            "personal/home/ten.ics",
            "old",
            c.changed == Changed::removed ? std::nullopt : std::optional<QByteArray>("new"),
            {{"personal/work/moved.ics", "made"}}};
        {
            WriteJournal killed(QFile::encodeName(folder.root()));
            ASSERT_EQ(killed.begin(intent), std::nullopt) << c.what;
            // The writer dies here: the record stays, its lock goes.
        }
        const QString record = folder.path(QStringLiteral(".velmoran-write"));
        if (!c.whole) {
            QFile file(record);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.resize(file.size() - 5));
        }
        if (c.made) folder.write(QStringLiteral("personal/work/moved.ics"), "made");
        if (c.changed == Changed::asWritten)
            folder.write(QStringLiteral("personal/home/ten.ics"), "new");
        if (c.changed == Changed::byOthers)
            folder.write(QStringLiteral("personal/home/ten.ics"), "theirs");
        if (c.changed == Changed::removed) QFile::remove(changedPath);
        if (c.whole) {  // the files' temporary ones come after the record
            folder.write(QStringLiteral("personal/home/.ten.ics.tmp-Killed"), "half");
            folder.write(QStringLiteral("personal/work/.moved.ics.tmp-Killed"), "half");
        }
        folder.write(QStringLiteral("personal/work/.other.ics.tmp-Young1"), "another write's");

        WriteJournal next(QFile::encodeName(folder.root()));
        next.recover();
        EXPECT_EQ(QFile::exists(madePath), c.keepsMade) << c.what;
        EXPECT_EQ(fileBytes(changedPath), c.changedText ? QByteArray(c.changedText) : QByteArray())
            << c.what;
        EXPECT_EQ(hiddenFiles(folder.root()),
                  std::vector<std::string>{"personal/work/.other.ics.tmp-Young1"})
            << c.what;
    }
}

// A record whose writer still lives is left alone: its write is on its way.
TEST(WriteJournals, ALiveWritersRecordIsLeftAlone) {
    CalendarFolderFixture folder;
    writeTwoCalendars(folder);
    folder.write(QStringLiteral("personal/home/ten.ics"), "old");
    folder.write(QStringLiteral("personal/work/moved.ics"), "made");
    WriteJournal writing(QFile::encodeName(folder.root()));
    ASSERT_EQ(writing.begin(
                  {"personal/home/ten.ics", "old", "new", {{"personal/work/moved.ics", "made"}}}),
              std::nullopt);
    WriteJournal other(QFile::encodeName(folder.root()));
    other.recover();
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("personal/work/moved.ics"))));
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral(".velmoran-write"))));
    writing.finish();
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral(".velmoran-write"))));
}

// Runs `body` in a child as a user that permissions bind (the super-user drops to "nobody",
// owning the folders given); its exit status, or -1 when it did not end within ten seconds.
int runAsAUser(const std::vector<QString>& owned, const std::function<int()>& body) {
    const bool superUser = geteuid() == 0;
    constexpr uid_t nobody = 65534;
    for (const QString& path : owned) {
        if (!superUser) continue;
        const QByteArray name = QFile::encodeName(path);
        EXPECT_EQ(chown(name.constData(), nobody, nobody), 0) << name.constData();
        if (QFileInfo(path).isDir()) chmod(name.constData(), 0755);
    }
    const pid_t child = fork();
    if (child == 0) {
        if (superUser && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(90);
        _exit(body());
    }
    int status = 0;
    for (int waited = 0; child > 0 && waitpid(child, &status, WNOHANG) == 0; ++waited) {
        if (waited == 10000) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return child > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every folder under `root` and the root itself, for a user to own.
std::vector<QString> foldersOf(const QString& root) {
    std::vector<QString> out{root};
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out.push_back(it.next());
    return out;
}

// A root the user may not write, over calendars the user may: splits and moves still work,
// their record kept beside the user's state, and a record left there is taken back.
TEST(WriteJournals, ARootTheUserMayNotWriteKeepsTheRecordBesideTheState) {
    CalendarFolderFixture folder;
    writeTwoCalendars(folder);
    const QString state = folder.scratch() + QStringLiteral("/state");
    QDir().mkpath(state);
    std::vector<QString> owned = foldersOf(folder.root());
    owned.insert(owned.end(), {folder.scratch(), state});
    const QByteArray root = QFile::encodeName(folder.root());
    const int status = runAsAUser(owned, [&] {
        qputenv("XDG_STATE_HOME", QFile::encodeName(state));
        if (chmod(root.constData(), 0555) != 0) return 10;
        {
            // A writer killed with its record written: the next store takes the write back.
            WriteJournal killed(root);
            if (killed.begin({"personal/home/ten.ics",
                              fileBytes(folder.path(QStringLiteral("personal/home/ten.ics"))),
                              "new",
                              {{"personal/work/moved.ics", "made"}}})) {
                return 11;
            }
        }
        folder.write(QStringLiteral("personal/work/moved.ics"), "made");
        IcsEventStore store(folder.root());
        StoreEventEdit edit;
        edit.title = QStringLiteral("새 이름");
        edit.calendarID = QStringLiteral("personal/work");
        const StoreEvent occurrence = occurrenceAt(store, "2025-06-06T01:00:00Z");
        if (QFile::exists(folder.path(QStringLiteral("personal/work/moved.ics")))) return 12;
        if (store.save(occurrence, edit, StoreSpan::futureEvents, seoul, now)) return 13;
        return 0;
    });
    chmod(root.constData(), 0755);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(juneOccurrences(folder.root()).size(), 10u);
    EXPECT_EQ(hiddenFiles(folder.root()), std::vector<std::string>{});
    EXPECT_EQ(QDir(state + QStringLiteral("/velmoran/write-journals"))
                  .entryList(QDir::Files | QDir::Hidden)
                  .size(),
              0);
    EXPECT_EQ(QDir(folder.path(QStringLiteral("personal/work")))
                  .entryList({QStringLiteral("*.ics")}, QDir::Files)
                  .size(),
              1);
}

// Writers of splits and moves killed at random points, 200 of them: the next store finds the
// write done or not begun, never both halves or neither, and no temporary file.
class KilledWriters : public ::testing::Test {
protected:
    enum class Kind { split, move, splitAndMove };

    struct Ended {
        bool killed = false;  // before it finished
        std::chrono::microseconds took{};
    };

    // Runs the write in a child, killed after `delay` (or left to finish without one).
    static Ended runWriter(const QString& root, Kind kind,
                           std::optional<std::chrono::microseconds> delay) {
        IcsEventStore store(root);
        const char* at = kind == Kind::move ? "2025-06-02T01:00:00Z" : "2025-06-06T01:00:00Z";
        const StoreEvent occurrence = occurrenceAt(store, at);
        StoreEventEdit edit;
        if (kind != Kind::move) edit.title = QStringLiteral("새 이름");
        if (kind != Kind::split) edit.calendarID = QStringLiteral("personal/work");
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            const bool saved =
                !store.save(occurrence, edit, StoreSpan::futureEvents, seoul, now).has_value();
            _exit(saved ? 0 : 1);
        }
        if (child < 0) {
            ADD_FAILURE() << "no child: " << errno;
            return {};
        }
        if (delay) {
            std::this_thread::sleep_for(*delay);
            kill(child, SIGKILL);
        }
        int status = 0;
        // Bounded: a writer left to finish that does not within ten seconds fails the test.
        for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; ++waited) {
            if (waited == 10000) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                ADD_FAILURE() << "the writer did not end";
                return {true, {}};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
        if (!delay) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        return {WIFSIGNALED(status), took};
    }

    // A folder in memory where there is one: a kill loses nothing a sync would keep, and the
    // runs then wait on no disk.
    static QString scratchTemplate() {
        const QString memory = QStringLiteral("/dev/shm");
        return QFileInfo(memory).isDir() && QFileInfo(memory).isWritable()
                   ? memory + QStringLiteral("/velmoran-killed-XXXXXX")
                   : QString();
    }
    static std::unique_ptr<CalendarFolderFixture> newFolder() {
        const QString scratch = scratchTemplate();
        auto folder = scratch.isEmpty() ? std::make_unique<CalendarFolderFixture>()
                                        : std::make_unique<CalendarFolderFixture>(scratch);
        writeTwoCalendars(*folder);
        return folder;
    }
};

TEST_F(KilledWriters, LeaveTheWriteDoneOrNotBegun) {
    const Kind kinds[] = {Kind::split, Kind::move, Kind::splitAndMove};
    std::vector<std::string> before;
    std::map<Kind, std::vector<std::string>> after;
    std::map<Kind, std::chrono::microseconds> length;
    for (const Kind kind : kinds) {
        const std::unique_ptr<CalendarFolderFixture> folder = newFolder();
        ASSERT_TRUE(folder->isValid());
        before = juneOccurrences(folder->root());
        length[kind] = runWriter(folder->root(), kind, std::nullopt).took;
        after[kind] = juneOccurrences(folder->root());
        ASSERT_NE(after[kind], before);
    }
    ASSERT_EQ(before.size(), 10u);

    std::mt19937 random(20250602);
    int killed = 0;
    for (int run = 0; run < 200; ++run) {
        const Kind kind = kinds[run % 3];
        const std::unique_ptr<CalendarFolderFixture> folder = newFolder();
        ASSERT_TRUE(folder->isValid());
        std::uniform_int_distribution<qint64> delay(0, length[kind].count() * 5 / 4);
        const std::chrono::microseconds chosen(delay(random));
        killed += runWriter(folder->root(), kind, chosen).killed ? 1 : 0;
        const std::vector<std::string> found = juneOccurrences(folder->root());
        EXPECT_TRUE(found == before || found == after[kind])
            << "run " << run << " killed after " << chosen.count() << " µs: " << found.size()
            << " occurrences";
        EXPECT_EQ(hiddenFiles(folder->root()), std::vector<std::string>())
            << "run " << run << " killed after " << chosen.count() << " µs";
    }
    RecordProperty("killedBeforeTheyFinished", killed);
}

// Another program (a sync tool) rewrites the item file again and again, each time counting its
// writes in a line of its own, by rename or in place, while the store retitles the item in a
// loop. A save the store makes never replaces one of the other's writes that it did not read:
// the count the file ends with is the number of writes the other made.
enum class Rewrite { byRename, inPlace };

constexpr char countLine[] = "X-WRITES:";

int countIn(const QByteArray& text) {
    const qsizetype at = text.indexOf(countLine);
    if (at < 0) return -1;
    const qsizetype from = at + qsizetype(sizeof(countLine) - 1);
    return text.mid(from, text.indexOf('\r', from) - from).toInt();
}

bool writeFile(const QByteArray& path, const QByteArray& bytes, int flags) {
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
    if (fd < 0) return false;
    const bool whole = write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return close(fd) == 0 && whole;
}

// One write of the other writer: a new file renamed over the old one, or the old one rewritten.
bool rewrite(const QByteArray& path, const QByteArray& text, Rewrite how) {
    if (how == Rewrite::inPlace) return writeFile(path, text, O_TRUNC);
    return writeFile(path + ".sync", text, O_TRUNC) &&
           rename((path + ".sync").constData(), path.constData()) == 0;
}

// A few milliseconds between two writes of the other writer, and after every tenth a longer
// pause.
void pauseAfter(int write, std::mt19937& random) {
    std::uniform_int_distribution<int> pause(500, 4000);
    std::this_thread::sleep_for(std::chrono::microseconds(write % 10 == 9 ? 60000 : pause(random)));
}

// The calendar the other writer's item is in.
void addHomeCalendar(CalendarFolderFixture& folder) {
    folder.source(QStringLiteral("personal"), QStringLiteral("개인"), {});
    folder.calendar(QStringLiteral("personal/home"), QStringLiteral("집"));
}

// The other writer, in a child process: `writes` rewrites, each of the count it read plus one,
// a few milliseconds apart and now and then a longer pause. Exits 0 when every write was made.
[[noreturn]] void rewriteInLoop(const QByteArray& path, Rewrite how, int writes) {
    std::mt19937 random{unsigned(getpid())};
    for (int i = 0; i < writes; ++i) {
        QByteArray text = CalendarFolderFixture::bytes(QFile::decodeName(path));
        const int count = countIn(text);
        if (count < 0) _exit(2);  // a file the store wrote half of, or lost the line from
        const qsizetype at = text.indexOf(countLine) + qsizetype(sizeof(countLine) - 1);
        text.replace(at, text.indexOf('\r', at) - at, QByteArray::number(count + 1));
        if (!rewrite(path, text, how)) _exit(3);
        pauseAfter(i, random);
    }
    _exit(0);
}

TEST(ItemFilesRace, AnotherWritersRewritesAreNeverReplacedUnread) {
    for (const Rewrite how : {Rewrite::byRename, Rewrite::inPlace}) {
        SCOPED_TRACE(how == Rewrite::byRename ? "by rename" : "in place");
        CalendarFolderFixture folder;
        ASSERT_TRUE(folder.isValid());
        addHomeCalendar(folder);
        folder.event(QStringLiteral("personal/home/synced"),
                     "BEGIN:VEVENT\nUID:synced\nDTSTAMP:20250101T000000Z\n"
                     "DTSTART:20250602T010000Z\nDTEND:20250602T020000Z\nSUMMARY:동기화\n"
                     "X-WRITES:0\nEND:VEVENT\n");
        const QByteArray path =
            QFile::encodeName(folder.path(QStringLiteral("personal/home/synced.ics")));
        constexpr int writes = 150;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) rewriteInLoop(path, how, writes);

        IcsEventStore store(folder.root());
        int saved = 0;
        int refused = 0;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        pid_t ended = 0;
        for (int round = 0; (ended = waitpid(child, &status, WNOHANG)) == 0; ++round) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                FAIL() << "the other writer did not finish in two minutes";
            }
            store.checkAllOnNextRead();
            const auto read =
                store.events(utc("2025-06-02T01:00:00Z"), utc("2025-06-02T02:00:00Z"), seoul);
            if (!read.ok() || read.value()->size() != 1) continue;  // caught mid-write in place
            StoreEventEdit edit;
            edit.title = QStringLiteral("저장 %1").arg(round);
            const std::optional<StoreError> error =
                store.save(read.value()->front(), edit, StoreSpan::thisEvent, seoul, now);
            if (!error) {
                ++saved;
            } else {
                ASSERT_EQ(error->code, StoreErrorCode::changedSinceRead)
                    << error->text().toStdString();
                ++refused;
            }
        }
        ASSERT_EQ(ended, child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the other writer found a file without its count: " << status;
        const QByteArray last = fileBytes(QFile::decodeName(path));
        EXPECT_EQ(countIn(last), writes) << "writes of the other replaced unread";
        EXPECT_GT(saved, 0) << refused << " saves refused, none made";
        EXPECT_EQ(hiddenFiles(folder.root()), std::vector<std::string>());
        RecordProperty(how == Rewrite::byRename ? "savedBesideRenames" : "savedBesideInPlace",
                       saved);
    }
}

// A file another program keeps open for writing can change at any moment after a save looked
// at it: it is neither replaced nor removed until the other lets it go.
TEST(ItemFilesRace, AFileHeldOpenForWritingIsLeftAlone) {
    CalendarFolderFixture folder;
    writeTwoCalendars(folder);
    StoreResult<ItemFolder> opened =
        ItemFolder::open(QFile::encodeName(folder.root()), "personal/home");
    ASSERT_TRUE(opened.ok());
    const QString path = folder.path(QStringLiteral("personal/home/ten.ics"));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path), &info), 0);
    const QByteArray before = fileBytes(path);
    const ReadItemFile read{signatureOf(info), before};
    const QByteArray after = QByteArray(before).replace("SUMMARY:", "SUMMARY:새 ");

    const int held = open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    const std::optional<StoreError> replaced =
        replaceItemFile(opened.value(), "ten.ics", read, after);
    const std::optional<StoreError> removed = removeItemFile(opened.value(), "ten.ics", read);
    close(held);
    ASSERT_TRUE(replaced && removed);
    EXPECT_EQ(replaced->code, StoreErrorCode::changedSinceRead);
    EXPECT_EQ(removed->code, StoreErrorCode::changedSinceRead);
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(hiddenFiles(folder.root()), std::vector<std::string>());

    EXPECT_FALSE(replaceItemFile(opened.value(), "ten.ics", read, after));
    EXPECT_EQ(fileBytes(path), after);
}

// The same other writer while the store removes the item in a loop, its count in the title
// so that the store's reading names the write it removes. Where the other finds the file gone,
// the write it made last must be one the store removed having read it; it then writes the file
// anew. Any other count it finds is one of its writes replaced unread.
constexpr char titleCount[] = "SUMMARY:동기화 ";

QByteArray syncedEvent(int count) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:synced\r\n"
           "DTSTAMP:20250101T000000Z\r\nDTSTART:20250602T010000Z\r\nDTEND:20250602T020000Z\r\n" +
           QByteArray(titleCount) + QByteArray::number(count) +
           "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// In a child process: `writes` writes, each telling `report` the count it last wrote when it
// found the file gone. Exits 0 when every write was made and it never found another's count.
[[noreturn]] void rewriteBesideRemovals(const QByteArray& path, Rewrite how, int writes,
                                        int report) {
    std::mt19937 random{unsigned(getpid())};
    int last = 0;
    for (int i = 0; i < writes; ++i) {
        int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            // A removal that finds another's write where it looks puts it back at once, but
            // the name is empty meanwhile (no rename is made only if the name still holds a
            // given file); a writer that looks again a moment later, as a sync tool joining a
            // burst of notices does, finds its write.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
        }
        if (fd < 0) {
            if (errno != ENOENT || write(report, &last, sizeof last) != sizeof last) _exit(2);
        } else {
            QByteArray text(4096, Qt::Uninitialized);
            const ssize_t got = read(fd, text.data(), size_t(text.size()));
            close(fd);
            text.truncate(std::max<ssize_t>(got, 0));
            const qsizetype at = text.indexOf(titleCount);
            // Found empty or half written: a write of its own in place, caught by nobody.
            if (at >= 0) {
                const qsizetype from = at + qsizetype(sizeof(titleCount) - 1);
                if (text.mid(from, text.indexOf('\r', from) - from).toInt() != last) _exit(4);
            }
        }
        const QByteArray text = syncedEvent(++last);
        if (!rewrite(path, text, how)) _exit(3);
        pauseAfter(i, random);
    }
    _exit(0);
}

TEST(ItemFilesRace, AnotherWritersRewritesAreNeverRemovedUnread) {
    for (const Rewrite how : {Rewrite::byRename, Rewrite::inPlace}) {
        SCOPED_TRACE(how == Rewrite::byRename ? "by rename" : "in place");
        CalendarFolderFixture folder;
        ASSERT_TRUE(folder.isValid());
        addHomeCalendar(folder);
        folder.write(QStringLiteral("personal/home/synced.ics"), syncedEvent(0));
        const QByteArray path =
            QFile::encodeName(folder.path(QStringLiteral("personal/home/synced.ics")));
        int report[2];
        ASSERT_EQ(pipe2(report, O_CLOEXEC | O_NONBLOCK), 0);
        constexpr int writes = 150;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            rewriteBesideRemovals(path, how, writes, report[1]);
        }
        close(report[1]);

        IcsEventStore store(folder.root());
        std::set<int> removed;
        std::vector<int> foundGone;
        const auto drain = [&] {
            int count = 0;
            while (read(report[0], &count, sizeof count) == sizeof count) {
                foundGone.push_back(count);
            }
        };
        int refused = 0;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        pid_t ended = 0;
        while ((ended = waitpid(child, &status, WNOHANG)) == 0) {
            drain();
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                FAIL() << "the other writer did not finish in two minutes";
            }
            store.checkAllOnNextRead();
            const auto read =
                store.events(utc("2025-06-02T01:00:00Z"), utc("2025-06-02T02:00:00Z"), seoul);
            if (!read.ok() || read.value()->size() != 1) continue;  // gone, or mid-write in place
            const StoreEvent& event = read.value()->front();
            const int count = event.fields->title.value_or(QString()).section(u' ', 1).toInt();
            const std::optional<StoreError> error =
                store.remove(event, StoreSpan::thisEvent, seoul, now);
            if (!error) {
                removed.insert(count);
            } else {
                ASSERT_EQ(error->code, StoreErrorCode::changedSinceRead)
                    << error->text().toStdString();
                ++refused;
            }
        }
        drain();
        close(report[0]);
        ASSERT_EQ(ended, child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the other writer found a count not its own, or failed: " << status;
        for (const int count : foundGone) {
            EXPECT_TRUE(removed.count(count)) << "write " << count << " removed unread";
        }
        EXPECT_GT(removed.size(), 0u) << refused << " removals refused, none made";
        EXPECT_EQ(hiddenFiles(folder.root()), std::vector<std::string>());
        RecordProperty(how == Rewrite::byRename ? "removedBesideRenames" : "removedBesideInPlace",
                       int(removed.size()));
    }
}

}  // namespace
}  // namespace velmoran::platform
