/*
 * Keeps the calendar folders' files parsed in memory and answers event queries for a time window
 * from them. A query runs in a fixed order: layout() takes in the folder changes and lists the
 * calendars, refreshFiles() marks new or changed files as due, and expandRuns() reads the due
 * files and expands all files into runs, which joined() puts together in file order. version_
 * rises when cached content or the set of calendars changes, and lastRead_ compares it to tell
 * whether an earlier answer still stands. item() takes a shorter way, checking and reading one
 * file into the same cache.
 */
#include "calendarstore/IcsEventStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <iterator>
#include <utility>

#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsItemData.h"
#include "calendarstore/IcsOccurrences.h"
#include "calendarstore/ItemFileWrite.h"

namespace velmoran::platform {
namespace {

// Any other value gives nothing, which FileRead::of takes as leave to parse the bytes.
std::optional<QString> problemOf(SmallFile::Problem problem) {
    if (problem == SmallFile::Problem::unreadable) return QStringLiteral("unreadable");
    if (problem == SmallFile::Problem::tooLarge) return QStringLiteral("too large");
    return std::nullopt;
}

// Room a reading thread keeps for the next file; a larger file's is given back.
constexpr qsizetype keptReadRoom = 64 * 1024;

// The most occurrences an answer is given room for ahead.
constexpr std::size_t maxAnswerRoom = 1 << 16;

// An item's ID starts with its source and calendar: "home/work/a.ics" gives "home/work".
QString calendarOfItem(const QString& itemID) { return itemID.section(u'/', 0, 1); }

// lstat takes the status of a link itself, not of the file it points to. Nothing comes back when
// the path has no status to give.
std::optional<FileSignature> statusOf(const QByteArray& path) {
    struct stat info {};
    if (lstat(path.constData(), &info) != 0) return std::nullopt;
    return signatureOf(info);
}

// For "/r/home/work/a.ics" this is "/r/home/work", the form of key calendars_ uses.
QByteArray folderOf(const QByteArray& path) { return path.left(path.lastIndexOf('/')); }

QByteArray nameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

}  // namespace

// What one reading of a file gave. A problem and a notice are not set together: load() reports one
// of them at most.
struct IcsEventStore::FileRead {
    FileSignature signature;
    std::shared_ptr<const IcsItem> item;
    std::optional<QString> problem;  // why it was skipped, for the report
    // What a file read all the same was read without (a zone it defines), for the report.
    std::optional<QString> notice;

    // Reads and parses one file; any thread. `listed` is its status from the folder's listing,
    // when it was looked at. With its folder open (`folderFd`), the file is opened there, and
    // read into room the thread keeps: no walk of the path and no new block for each file.
    static FileRead of(const QByteArray& path, const std::optional<FileSignature>& listed,
                       const QStringList& addresses, SystemZones& zones, int folderFd = -1) {
        // One block per thread, written anew by each call, so nothing may count on its bytes once
        // the next file is read on that thread.
        thread_local QByteArray room;
        FileRead out;
        SmallFile file;
        if (folderFd >= 0) {
            file = readSmallFileAt(folderFd, path.constData() + path.lastIndexOf('/') + 1,
                                   maxItemFileBytes, room);
        } else {
            file = readSmallFile(path, maxItemFileBytes);
            // Both ways of reading end with the bytes in `room`, so the checks and the parse below
            // need not know which was taken.
            room = std::move(file.bytes);
        }
        // Runs at each return below, so one large file does not leave its block with the thread
        // for good. A block of 64 KiB or less stays for the next file.
        const auto giveBackLargeRoom = qScopeGuard([] {
            if (room.capacity() > keptReadRoom) room = QByteArray();
        });
        out.signature = file.signature;
        out.problem = problemOf(file.problem);
        // An empty `room` beside a problem means no bytes came in. The listing's status is
        // preferred, then a fresh lstat, then an empty signature if that fails too.
        if (out.problem && room.isEmpty()) {
            // Never opened: known by its status, so that it is reported once per version.
            out.signature = listed ? *listed : statusOf(path).value_or(FileSignature());
        }
        if (out.problem) return out;
        // The addresses go into the parse, which is why a change of a source's addresses makes all
        // its files due again (listAgain).
        ParsedItem parsed = parseIcsItem(room, zones, addresses);
        out.item = std::move(parsed.item);
        switch (parsed.problem) {
            case ItemProblem::none:
                if (!parsed.detail.isEmpty()) out.notice = parsed.detail;
                break;
            // A file without an event is no problem to report; it stays cached under its signature
            // and is not parsed again while that holds.
            case ItemProblem::notAnEvent:
                break;
            case ItemProblem::tooLarge:
                out.problem = QStringLiteral("too large");
                break;
            case ItemProblem::malformed:
                out.problem = QStringLiteral("malformed: ") + parsed.detail;
                break;
        }
        return out;
    }
};

// Adds the name to the calendar's one block of names and returns an entry holding its offset and
// length. Offsets given earlier stay right because the block only grows here. The caller puts the
// entry into `files` at its sorted place.
IcsEventStore::CachedFile IcsEventStore::CachedCalendar::named(const QByteArray& name) {
    CachedFile file;
    file.nameAt = quint32(names.size());
    file.nameSize = quint8(name.size());  // a file name has at most 255 bytes
    names += name;
    return file;
}

// Searches by halves, so `files` must stay sorted by the bytes of the names. The result is the
// first entry not less than `name`: the file itself if it is there, else the place to insert it.
// Callers must therefore compare the name before they use the entry.
std::vector<IcsEventStore::CachedFile>::iterator IcsEventStore::CachedCalendar::find(
    const QByteArray& name) {
    return std::lower_bound(
        files.begin(), files.end(), name,
        [this](const CachedFile& f, const QByteArray& n) { return this->name(f) < n; });
}

// Between 1 and 8: a machine with 16 threads gives 8.
int IcsEventStore::defaultWorkers() { return std::clamp(QThread::idealThreadCount(), 1, 8); }

// A count of zero or less is taken as 1. The pool is given one thread fewer than workers_, so a
// single worker means a pool of none.
IcsEventStore::IcsEventStore(QString root, std::optional<int> forcedStatus, SkipReport onSkip,
                             int workers)
    : folders_(std::move(root)),
      forcedStatus_(forcedStatus),
      onSkip_(std::move(onSkip)),
      workers_(std::max(1, workers)),
      pool_(workers_ - 1),
      journal_(QFile::encodeName(folders_.root())) {}

IcsEventStore::~IcsEventStore() = default;

// A forced status hides that of the folders from every check made through this method.
int IcsEventStore::authorizationStatus() const {
    return forcedStatus_ ? *forcedStatus_ : folders_.status();
}

// Restricted access still reads; write-only access does not.
bool IcsEventStore::canRead() const {
    const int status = authorizationStatus();
    return status == StoreStatus::fullAccess || status == StoreStatus::restricted;
}

// Asks the folders themselves, not the forced status. Folders are created only while nothing is
// determined; in any other state nothing is done and no error comes back, so the caller must look
// at the status for the outcome.
std::optional<StoreError> IcsEventStore::requestFullAccess() {
    if (folders_.status() != StoreStatus::notDetermined) return std::nullopt;
    return folders_.create();
}

// The cached files go before the title blocks, since kept items have their titles put there.
// version_ and answers_ are not set back, so a number handed out before the reset is not given to
// a different answer after it.
void IcsEventStore::reset() {
    calendars_.clear();
    titles_ = std::make_unique<TitleBlocks>();
    titlesKept_ = 0;
    lastRead_.reset();
    layout_.reset();
    changedFolders_.clear();
    reportedFolderProblems_.clear();
    checkAllOnNextRead();
}

// The two marks are cleared in different places: layoutDue_ by a successful layout(),
// everyFileDue_ by refreshFiles(). A call that only lists calendars thus leaves the files still to
// be checked.
void IcsEventStore::checkAllOnNextRead() {
    layoutDue_ = true;
    everyFileDue_ = true;
}

// Moves what the watcher has told into layoutDue_, everyFileDue_ and changedFolders_. The changes
// add up there over several calls, because calendars() and item() come through here without
// refreshing the files.
void IcsEventStore::takeChanges() {
    if (!changes_) changes_ = std::make_unique<FolderChanges>();
    if (!changes_->isActive()) {
        checkAllOnNextRead();  // nothing tells of changes: every read looks
        return;
    }
    const FolderChanges::Taken taken = changes_->take();
    // A folder the kernel would not watch (too many watches) tells of nothing.
    if (taken.overflowed || !watchingAll_) checkAllOnNextRead();
    for (const FolderChanges::Folder& folder : taken.folders) {
        // Metadata lives beside the files, and listing the layout costs little.
        layoutDue_ = true;
        // Joins what earlier calls left for the folder. Once the whole folder is marked, single
        // names add nothing and are not collected.
        ToldChange& told = changedFolders_[folder.path];
        if (told.whole) continue;
        for (const QByteArray& name : folder.names) {
            if (std::find(told.names.begin(), told.names.end(), name) == told.names.end())
                told.names.push_back(name);
        }
        // Past the limit a full listing takes the place of the names, which are dropped.
        told.whole = folder.whole || told.names.size() > FolderChanges::maxNamesPerFolder;
        if (told.whole) told.names = {};
    }
}

// Marks the whole folder, replacing single names told before, so that the next refreshFiles()
// lists it again without waiting for the watcher.
void IcsEventStore::changed(const QByteArray& folder) {
    layoutDue_ = true;
    changedFolders_[folder] = ToldChange{true, {}};
}

// Gives the current listing, made again only when something told of a change or none is held. The
// pointer leads into layout_, so it holds only until a later call replaces or resets the layout.
StoreResult<const FolderListing*> IcsEventStore::layout() {
    recoverOnce();
    takeChanges();
    if (layout_ && !layoutDue_) return &*layout_;
    const QByteArray root = QFile::encodeName(folders_.root());
    // Watched before it is listed: a change that falls between the two is then told and not lost.
    changes_->watch(root);
    StoreResult<FolderListing> listing = folders_.list();
    std::vector<QByteArray> watched;
    // A source watched only now may have had a calendar added after it was listed.
    for (int pass = 0; pass < 2 && listing.ok(); ++pass) {
        // Begun afresh in each pass, since the second listing may hold other sources than the
        // first.
        watched = {root};
        bool added = false;
        for (const StoreSource& source : listing.value().sources) {
            watched.push_back(root + '/' + QFile::encodeName(source.id));
            // The call stands before the `||` so that every source is watched, even after one was
            // found to be new.
            added = changes_->watch(watched.back()) || added;
        }
        if (!added) break;
        listing = folders_.list();
    }
    if (!listing.ok()) {
        // Without a layout the next call lists again, whatever layoutDue_ says.
        layout_.reset();
        return listing.error();
    }
    // A calendar's folder is watched before its files are listed (refreshFiles).
    for (const QByteArray& path : listing.value().calendarPaths) {
        changes_->watch(path);
        watched.push_back(path);
    }
    changes_->keepOnly(watched);
    // If even one folder is not watched, takeChanges() has the next read check everything.
    watchingAll_ = std::all_of(watched.begin(), watched.end(),
                               [this](const QByteArray& f) { return changes_->watching(f); });
    // A difference in the calendar folders or their order makes earlier answers stale. Other
    // differences in the listing leave the version alone.
    if (!layout_ || layout_->calendarPaths != listing.value().calendarPaths) ++version_;
    layout_ = std::move(listing).value();
    layoutDue_ = false;
    report(layout_->problems);
    // Forgets the files of calendars that are gone. erase() gives the next entry, so the loop
    // steps on only for those kept.
    for (auto it = calendars_.begin(); it != calendars_.end();) {
        const std::vector<QByteArray>& paths = layout_->calendarPaths;
        const bool kept = std::find(paths.begin(), paths.end(), it.key()) != paths.end();
        it = kept ? std::next(it) : calendars_.erase(it);
    }
    return &*layout_;
}

// Brings the cached file lists up to date and returns whether any file must be read. It uses
// layout_ unchecked, so a successful layout() must come first. No file is read here; due files are
// read later, in expand().
bool IcsEventStore::refreshFiles() {
    bool anyDue = false;
    const FolderListing& listing = *layout_;
    // Both are taken and cleared at once, so each change is acted on by one refresh.
    const bool all = std::exchange(everyFileDue_, false);
    const QHash<QByteArray, ToldChange> changes = std::exchange(changedFolders_, {});
    QHash<QString, QStringList> addresses;
    for (const StoreSource& source : listing.sources) addresses.insert(source.id, source.addresses);

    for (std::size_t i = 0; i < listing.calendars.size(); ++i) {
        const QByteArray& path = listing.calendarPaths[i];
        CachedCalendar& calendar = calendars_[path];
        const QStringList& mine = addresses[listing.calendars[i].sourceID];
        const bool sameAddresses = calendar.addresses == mine;
        const auto told = changes.constFind(path);
        // The whole folder is listed when everything is to be checked, when it was not listed
        // before, when the source's addresses differ, when the change named no files, or when a
        // folder above it was replaced.
        const bool whole = all || !calendar.listed || !sameAddresses ||
                           (told != changes.constEnd() && told->whole) ||
                           folderReplaced(path, changes);
        if (!whole) {
            // Nothing was told of this folder, so its cached files stand without a look at the
            // disk.
            if (told == changes.constEnd()) continue;
            bool due = false;
            // If the names cannot be looked up singly, control falls through to the full listing
            // below.
            if (refreshNamed(calendar, listing.calendars[i].id, path, told->names, due)) {
                anyDue = anyDue || due;
                continue;
            }
        }
        // Called before the `||`, or a calendar after the first one with due files would not be
        // listed.
        anyDue = listAgain(calendar, listing.calendars[i].id, path, mine) || anyDue;
    }
    return anyDue;
}

// Builds the calendar's file list anew from its folder and carries over what was parsed from files
// whose signature and addresses are the same. All others become due. Returns whether there are
// any.
bool IcsEventStore::listAgain(CachedCalendar& calendar, const QString& calendarID,
                              const QByteArray& path, const QStringList& addresses) {
    const bool sameAddresses = calendar.addresses == addresses;
    // The old names move out together with the old files, whose offsets point into them. The new
    // block starts empty, which also sheds the names of files long gone.
    CachedCalendar old{{}, std::exchange(calendar.names, {}), std::move(calendar.files), {}};
    const auto findOld = [&old](const QByteArray& name) {
        const auto it = old.find(name);
        return it != old.files.end() && old.name(*it) == name ? it : old.files.end();
    };
    std::vector<QByteArray> unnamed;
    std::vector<FolderItem> items = folders_.folderItems(
        path, [&](const QByteArray& name) { return findOld(name) != old.files.end(); }, &unnamed);
    reportUnnamed(calendarID, unnamed);
    calendar.files.clear();
    calendar.files.reserve(items.size());
    qsizetype names = 0;
    for (const FolderItem& item : items) names += item.name.size();
    calendar.names.reserve(names);
    bool due = false;
    // Entries are appended in the order of the listing, which must be by the bytes of the names,
    // since find() relies on it.
    for (FolderItem& item : items) {
        const auto known = findOld(item.name);
        CachedFile& file = calendar.files.emplace_back(calendar.named(item.name));
        // cutReported goes along with the parsed item, so that an unchanged file is not reported
        // again for the same cut.
        if (known != old.files.end() && sameAddresses && item.signature == known->signature) {
            file.cutReported = known->cutReported;
            file.signature = known->signature;
            file.item = std::move(known->item);
            continue;
        }
        file.due = true;
        due = true;
        // An empty signature tells load() that the listing had no status for the file.
        file.signature = item.signature.value_or(FileSignature());
    }
    calendar.addresses = addresses;
    calendar.listed = true;
    // A new or changed file shows in `due`. A file that only went away shows in the count: 5
    // before, 4 now.
    if (due || calendar.files.size() != old.files.size()) ++version_;
    return due;
}

// Tells whether something told about a folder above the calendar's means its files can no longer
// be taken as the ones cached.
bool IcsEventStore::folderReplaced(const QByteArray& calendarPath,
                                   const QHash<QByteArray, ToldChange>& changes) const {
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        const QByteArray& folder = it.key();
        // The slash keeps "/r/ab/work" from counting as below "/r/a". The calendar's own folder
        // does not match either; refreshFiles() looks that one up itself.
        if (!calendarPath.startsWith(folder + '/')) continue;
        if (it->whole) return true;
        // The next step down from the folder that changed, towards the calendar's.
        const QByteArray below = calendarPath.mid(folder.size() + 1);
        const QByteArray step = below.left(below.indexOf('/'));
        if (std::find(it->names.begin(), it->names.end(), step) != it->names.end()) return true;
    }
    return false;
}

// Checks only the named files and changes the cached list in place. False means the names could
// not be checked and nothing was changed, so the caller must list the folder. `due` is set when a
// file must be read and is otherwise left as it was.
bool IcsEventStore::refreshNamed(CachedCalendar& calendar, const QString& calendarID,
                                 const QByteArray& path, const std::vector<QByteArray>& names,
                                 bool& due) {
    std::vector<QByteArray> unnamed;
    const std::optional<std::vector<FolderItem>> items = folders_.namedItems(path, names, &unnamed);
    if (!items) return false;
    reportUnnamed(calendarID, unnamed);
    bool changed = false;
    for (const FolderItem& item : *items) {
        auto file = calendar.find(item.name);
        const bool known = file != calendar.files.end() && calendar.name(*file) == item.name;
        // The entry goes, while its name stays as unused bytes in `names` until the next full
        // listing.
        if (!item.signature) {  // gone
            if (known) {
                calendar.files.erase(file);
                changed = true;
            }
            continue;
        }
        // A change may be told for a file that is already cached in that very state; it need not
        // be read again.
        if (known && file->signature == *item.signature) continue;
        // Its name goes at the end of `names`, which leaves the others' places as they are.
        if (!known) file = calendar.files.insert(file, calendar.named(item.name));
        // As a file the listing found new or changed: nothing kept of what it held.
        const quint32 nameAt = file->nameAt;
        const quint8 nameSize = file->nameSize;
        *file = CachedFile();
        // The reset above cleared the name's place too; without it find() would compare the wrong
        // bytes and the order of `files` would break.
        file->nameAt = nameAt;
        file->nameSize = nameSize;
        file->due = true;
        file->signature = *item.signature;
        changed = true;
        due = true;
    }
    if (changed) ++version_;
    return true;
}

// The pointer leads into the calendar's vector of files, so any insertion or removal there ends
// its use.
IcsEventStore::CachedFile* IcsEventStore::cached(const QByteArray& path) {
    const auto calendar = calendars_.find(folderOf(path));
    if (calendar == calendars_.end()) return nullptr;
    const QByteArray name = nameOf(path);
    const auto it = calendar->find(name);
    return it != calendar->files.end() && calendar->name(*it) == name ? &*it : nullptr;
}

// Kept from call to call and made again only for another zone. The reference holds until a
// different zone is asked for.
const IcsZone& IcsEventStore::floating(const QTimeZone& zone) {
    if (!floating_ || zone != floatingZone_) {
        floatingZone_ = zone;
        floating_ = std::make_shared<SystemZone>(zone);
    }
    return *floating_;
}

// Each pair of name and reason is told once until reset(), even if the problem went away and came
// back in between. It is noted as told even when there is no one to tell.
void IcsEventStore::report(const std::vector<FolderProblem>& problems) {
    for (const FolderProblem& problem : problems) {
        const QString told = problem.name + u'\n' + problem.reason;
        if (reportedFolderProblems_.contains(told)) continue;
        reportedFolderProblems_.insert(told);
        if (onSkip_) onSkip_(problem.name, problem.reason);
    }
}

// Such a name cannot be shown as text, so a byte E9 appears as "%E9". A percent sign in the name
// becomes "%25", which keeps the two apart.
void IcsEventStore::reportUnnamed(const QString& calendarID, const std::vector<QByteArray>& names) {
    if (names.empty()) return;
    std::vector<FolderProblem> problems;
    for (const QByteArray& name : names) {
        // Its bytes as they are where they are printable ASCII, the others as %XX.
        problems.push_back(
            {calendarID + u'/' +
                 QString::fromLatin1(name.toPercentEncoding(" !\"#$&'()*+,;<=>?@[\\]^`{|}")),
             QStringLiteral("file name not UTF-8")});
    }
    report(problems);
}

// Without the right to read, the answer is an empty list and not an error.
StoreResult<std::vector<StoreCalendar>> IcsEventStore::calendars() {
    if (!canRead()) return std::vector<StoreCalendar>();
    const StoreResult<const FolderListing*> listing = layout();
    if (!listing.ok()) return listing.error();
    return listing.value()->calendars;
}

// Write-only access is enough here, unlike for calendars() and events().
std::optional<QString> IcsEventStore::defaultCalendarID() {
    const int status = authorizationStatus();
    if (!canRead() && status != StoreStatus::writeOnly) return std::nullopt;
    const StoreResult<const FolderListing*> listing = layout();
    if (!listing.ok()) return std::nullopt;
    std::vector<FolderProblem> problems;
    std::optional<QString> id = folders_.defaultCalendarID(*listing.value(), &problems);
    report(problems);
    return id;
}

// `known` is the number of the answer the caller still holds. A null result means that this answer
// stands; an empty list means there are no events. The window, the floating zone and the depth
// must all match the last read for its answer to count.
StoreResult<StoreEvents> IcsEventStore::events(const QDateTime& start, const QDateTime& end,
                                               const QTimeZone& floatingZone, StoreReadDepth depth,
                                               quint64 known) {
    if (!canRead()) {
        // An empty answer is no answer of the files: whoever kept one is told nothing stands.
        lastRead_.reset();
        return std::make_shared<const std::vector<StoreEvent>>();
    }
    const StoreResult<const FolderListing*> listing = layout();
    if (!listing.ok()) return listing.error();
    const bool anyDue = refreshFiles();

    const qint64 fromMs = start.toMSecsSinceEpoch();
    const qint64 toMs = end.toMSecsSinceEpoch();
    // Nothing changed since the same read: its answer stands, and there is nothing to tell. It
    // is made again, under its number, only when neither the caller nor anyone else kept it.
    const bool same = !anyDue && lastRead_ && lastRead_->version == version_ &&
                      lastRead_->fromMs == fromMs && lastRead_->toMs == toMs &&
                      lastRead_->zone == floatingZone && lastRead_->depth == depth;
    if (same && known == lastRead_->number) return StoreEvents();
    if (same) {
        // lastRead_ does not keep the events alive; this works only while someone else still holds
        // them.
        if (StoreEvents kept = lastRead_->events.lock()) return kept;
    }
    // An answer made again with nothing changed keeps its number, so callers who know that number
    // are still told that nothing changed.
    const quint64 number = same ? lastRead_->number : ++answers_;
    lastRead_.reset();

    // Every file in the order of the calendars and their names, read when new or changed and
    // expanded in runs on the workers; one file is only ever in the hands of one of them.
    std::size_t files = 0;
    const std::vector<CalendarRef> calendars =
        calendarRefs(*listing.value(), anyDue || depth == StoreReadDepth::whole, files);
    // The folders stay open until the workers are done with them and are closed on any way out of
    // this method. A calendar that was not opened has -1.
    const auto closeFolders = qScopeGuard([&calendars] {
        for (const CalendarRef& calendar : calendars) {
            if (calendar.folderFd >= 0) close(calendar.folderFd);
        }
    });
    // Runs short enough that a few costly files spread over the workers, long enough that
    // handing them out costs nothing next to reading them. Without a file to read, one run on
    // this thread, its events the answer as they are.
    const std::size_t runLength =
        anyDue ? std::clamp<std::size_t>(files / (std::size_t(workers_) * 8), 1, 256)
               : std::max<std::size_t>(files, 1);
    // Rounded up so that the last, shorter run is counted: with 1000 files to check and 4 workers,
    // runs are 1000 / 32 = 31 files long and (1000 + 30) / 31 = 33 of them cover all. Without
    // files there are no runs, and joined() gives an empty list.
    std::vector<Run> runs((files + runLength - 1) / runLength);
    const double days = double(std::max<qint64>(toMs - fromMs, 0)) / (24 * 3600 * 1000.0);
    // The next page is most likely about as full as the last window was, day for day.
    if (!anyDue && !runs.empty()) {
        // At 10 events a day last time, a window of 30 days gets room for 10 * 30 * 1.25 = 375.
        // The cap of 65536 holds for very long windows.
        runs.front().events.reserve(
            std::size_t(std::min(lastAnswerPerDay_ * days * 1.25, double(maxAnswerRoom))));
    }
    const Window window{fromMs, toMs, &floating(floatingZone), depth};
    expandRuns(calendars, files, runLength, window, anyDue, runs);

    // Takes the events out of the runs but leaves their reports, which tellSkipped() reads next.
    std::shared_ptr<std::vector<StoreEvent>> out = joined(runs);
    if (days > 0) lastAnswerPerDay_ = double(out->size()) / days;
    tellSkipped(runs, runLength, calendars);
    // Done after the runs have ended, since expand() puts titles into the blocks this replaces.
    compactTitles();
    StoreEvents answer = std::move(out);
    lastRead_ = LastRead{version_, fromMs, toMs, floatingZone, depth, answer, number};
    return answer;
}

// Lays all files of all calendars out under one running number: calendars of 3, 0 and 5 files
// begin at 0, 3 and 3, and `files` ends at 8. The caller starts `files` at 0.
std::vector<IcsEventStore::CalendarRef> IcsEventStore::calendarRefs(const FolderListing& folders,
                                                                    bool mayRead,
                                                                    std::size_t& files) {
    std::vector<CalendarRef> calendars;
    for (std::size_t i = 0; i < folders.calendars.size(); ++i) {
        // The entry exists already, as refreshFiles() made one for each path. That matters because
        // the references keep its address, and adding entries to the hash could move the others.
        CachedCalendar& calendar = calendars_[folders.calendarPaths[i]];
        // The descriptor serves only to open files below it. If the folder cannot be opened, or is
        // a link, the result is -1 and its files are read by their full path.
        const int folderFd = mayRead ? open(folders.calendarPaths[i].constData(),
                                            O_PATH | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW)
                                     : -1;
        calendars.push_back(
            {&folders.calendars[i].id, &folders.calendarPaths[i], &calendar, files, folderFd});
        files += calendar.files.size();
    }
    return calendars;
}

// Run r covers the files from r * runLength up to the next run's first. The ranges do not overlap
// and each run writes to its own element of `runs`, so workers share neither a file entry nor a
// result.
void IcsEventStore::expandRuns(const std::vector<CalendarRef>& calendars, std::size_t files,
                               std::size_t runLength, const Window& window, bool onWorkers,
                               std::vector<Run>& runs) {
    const auto expandRun = [&](std::size_t r) {
        forFiles(calendars, r * runLength, std::min(files, (r + 1) * runLength),
                 [&](CachedFile& file, const CalendarRef& calendar, std::size_t i) {
                     expand(file, calendar, i, window, runs[r]);
                 });
    };
    if (onWorkers) {
        pool_.run(runs.size(), expandRun);
    } else {
        for (std::size_t r = 0; r < runs.size(); ++r) expandRun(r);
    }
}

// Keeps the order of the runs, and with it that of the calendars and their files, whichever worker
// finished first.
std::shared_ptr<std::vector<StoreEvent>> IcsEventStore::joined(std::vector<Run>& runs) {
    std::shared_ptr<std::vector<StoreEvent>> out;
    if (runs.size() == 1) {
        // A single run's events become the answer without being copied. With 100 events, room for
        // more than 264 is given back.
        out = std::make_shared<std::vector<StoreEvent>>(std::move(runs.front().events));
        // Room kept for a fuller window (a year before a month) is not held with the answer.
        if (out->capacity() > 2 * out->size() + 64) out->shrink_to_fit();
        return out;
    }
    out = std::make_shared<std::vector<StoreEvent>>();
    std::size_t total = 0;
    for (const Run& run : runs) total += run.events.size();
    out->reserve(total);
    for (Run& run : runs) {
        std::move(run.events.begin(), run.events.end(), std::back_inserter(*out));
        run.events = {};  // gone at once: a large window holds many
    }
    return out;
}

// Titles of files replaced or removed stay in the blocks until the letters exceed twice what the
// last compaction kept, plus one block. Then the titles still in use are copied to new blocks, so
// the cost is spread over many reads.
void IcsEventStore::compactTitles() {
    if (titles_->letters() <= 2 * titlesKept_ + TitleBlocks::blockSize) return;
    auto kept = std::make_unique<TitleBlocks>();
    for (CachedCalendar& calendar : calendars_) {
        for (CachedFile& file : calendar.files) file.item.keepTitleIn(*kept);
    }
    // The old blocks go only now, after every cached item has had its title put in the new ones.
    titles_ = std::move(kept);
    titlesKept_ = titles_->letters();
}

// Reads one file into its cache entry. `index` is the file's running number, by which
// tellSkipped() finds the report again.
void IcsEventStore::load(CachedFile& file, const CalendarRef& calendar, std::size_t index,
                         Run& run) {
    // No inode is 0: a file without a status from the listing has none yet.
    const bool listed = file.signature != FileSignature();
    // The path is made in room the thread keeps: a cold read makes one for every file.
    thread_local QByteArray path;
    // Empties the path but keeps its room for the next file on this thread.
    path.resize(0);
    path.append(*calendar.folder).append('/').append(calendar.cached->name(file));
    FileRead read =
        FileRead::of(path, listed ? std::optional<FileSignature>(file.signature) : std::nullopt,
                     calendar.cached->addresses, zones_, calendar.folderFd);
    // A new version of the file may be reported for a cut again.
    if (read.signature != file.signature) file.cutReported = false;
    // The signature from the reading replaces the listing's, so that later checks compare with the
    // version that was parsed.
    file.signature = read.signature;
    file.item = KeptItem(std::move(read.item));
    if (read.problem) {
        run.reports.emplace_back(index, std::move(*read.problem));
    } else if (read.notice) {
        run.reports.emplace_back(index, std::move(*read.notice));
    }
}

// Puts the events of one file within the window into the run, reading the file first if it is due.
// It loads a file at most twice only in name: the second load is barred when the first took place,
// so a file has one report at most in a read.
void IcsEventStore::expand(CachedFile& file, const CalendarRef& calendar, std::size_t index,
                           const Window& window, Run& run) {
    // Whether occurrences were left out depends on the window, so it is found anew each time.
    file.cut = false;
    // What the file gave stays while its signature holds: it is read only when new or
    // changed, never again for the next window that shows it.
    const bool loaded = std::exchange(file.due, false);
    if (loaded) load(file, calendar, index, run);
    std::vector<IcsOccurrence> found;
    const auto expandKept = [&] {
        // The lambda may run twice; without this the first pass's occurrences would appear again.
        found.clear();
        if (file.item.isNull()) return;
        file.cut = !file.item.forEachOccurrence(
            window.fromMs, window.toMs, *window.floating,
            [&](const IcsOccurrence& o) { found.push_back(o); }, maxOccurrencesPerWindow);
    };
    expandKept();
    // Whole events of a file kept with its summary alone: the file is read again, once.
    if (!found.empty() && window.depth == StoreReadDepth::whole && !file.item.whole() && !loaded) {
        // The item kept too little for whole events. What the new reading gives is expanded
        // afresh, as the file may differ by now.
        load(file, calendar, index, run);
        expandKept();
    }
    // A reference into file.item, so it must be used before the item's fields are dropped at the
    // end.
    const std::shared_ptr<const IcsItem>& whole = file.item.whole();
    const bool others = whole && !whole->others.empty();
    if (!found.empty() || others) {
        const QString itemID = CalendarFolders::itemID(*calendar.id, calendar.cached->name(file));
        for (const IcsOccurrence& o : found) {
            run.events.push_back(storeEvent(itemID, *calendar.id, o, whole, window.depth));
        }
        // expandOthers() stands first so that it runs even when the file's own events were already
        // cut.
        if (others) file.cut = !expandOthers(*whole, itemID, *calendar.id, window, run) || file.cut;
    }
    // A single event keeps only what paging needs, but while a read of whole events shows it
    // (a detail, a write).
    if (found.empty() || window.depth == StoreReadDepth::summaries) {
        file.item.dropSingleFields(*titles_);
    }
}

// A reference without a UID means the file's own item; one with a UID is looked for among the
// others in the file. Nothing is returned if the file no longer has it.
std::shared_ptr<const IcsItem> IcsEventStore::itemOf(const std::shared_ptr<const IcsItem>& fileItem,
                                                     const ItemRef& ref) {
    if (!fileItem || !ref.uid) return fileItem;
    for (const std::shared_ptr<const IcsItem>& other : fileItem->others) {
        if (other->uid == *ref.uid) return other;
    }
    return nullptr;
}

// Adds the file's further items, each under an ID made from the file's and its own UID. The limit
// on occurrences applies to each item by itself. False means at least one of them was cut.
bool IcsEventStore::expandOthers(const IcsItem& item, const QString& itemID,
                                 const QString& calendarID, const Window& window, Run& run) {
    bool whole = true;
    std::vector<IcsOccurrence> found;
    for (const std::shared_ptr<const IcsItem>& other : item.others) {
        found.clear();
        // The call comes before `&& whole`, so that a cut in one item does not keep the next from
        // being expanded.
        whole = forEachOccurrence(
                    *other, window.fromMs, window.toMs, *window.floating,
                    [&](const IcsOccurrence& o) { found.push_back(o); }, maxOccurrencesPerWindow) &&
                whole;
        const QString otherID = CalendarFolders::otherItemID(itemID, other->uid);
        for (const IcsOccurrence& o : found) {
            run.events.push_back(storeEvent(otherID, calendarID, o, other, window.depth));
        }
    }
    return whole;
}

// Goes through the files again in order once all runs are done, so reports come out in the same
// order however the workers shared the files. Without a listener it returns at once and
// cutReported stays unset.
void IcsEventStore::tellSkipped(const std::vector<Run>& runs, std::size_t runLength,
                                const std::vector<CalendarRef>& calendars) {
    if (!onSkip_) return;
    const std::size_t files =
        calendars.empty() ? 0 : calendars.back().first + calendars.back().cached->files.size();
    for (std::size_t r = 0; r < runs.size(); ++r) {
        // A run visits its files by rising number, so its reports are sorted already and one step
        // forward through them is enough.
        auto report = runs[r].reports.begin();
        forFiles(calendars, r * runLength, std::min(files, (r + 1) * runLength),
                 [&](CachedFile& file, const CalendarRef& calendar, std::size_t i) {
                     const bool skipped = report != runs[r].reports.end() && report->first == i;
                     // What it shows is kept; that some is missing is told once per version.
                     const bool cut = file.cut && !file.cutReported;
                     if (!skipped && !cut) return;
                     const QString itemID =
                         CalendarFolders::itemID(*calendar.id, calendar.cached->name(file));
                     // Moves on to the run's next report. The same file may also be reported as
                     // cut below.
                     if (skipped) onSkip_(itemID, (report++)->second);
                     if (cut) {
                         file.cutReported = true;
                         onSkip_(itemID, QStringLiteral("too many occurrences"));
                     }
                 });
    }
}

// Visits the files numbered from `from` up to but not including `to`, across calendars. With
// calendars beginning at 0, 3 and 3, and the second empty, number 2 is the first one's last file
// and number 3 the third one's first. `to` must not exceed the count of all files, or the search
// would run past the last calendar.
void IcsEventStore::forFiles(
    const std::vector<CalendarRef>& calendars, std::size_t from, std::size_t to,
    const std::function<void(CachedFile&, const CalendarRef&, std::size_t)>& visit) {
    // Also covers the case without calendars, where the step back below would have nothing to step
    // to.
    if (from >= to) return;
    // The last calendar that begins at or before `from`; empty ones are stepped over.
    auto calendar = std::prev(
        std::upper_bound(calendars.begin(), calendars.end(), from,
                         [](std::size_t place, const CalendarRef& c) { return place < c.first; }));
    for (std::size_t i = from; i < to; ++i) {
        while (i - calendar->first >= calendar->cached->files.size()) ++calendar;
        visit(calendar->cached->files[i - calendar->first], *calendar, i);
    }
}

// Finds one item by its ID without refreshing the other files. The file's present signature
// decides whether the cached parse still serves. The event returned is the item's first
// occurrence, not one within a window.
std::optional<StoreEvent> IcsEventStore::item(const QString& itemID,
                                              const QTimeZone& floatingZone) {
    if (!canRead()) return std::nullopt;
    const ItemRef ref = CalendarFolders::itemRef(itemID);
    const std::optional<ItemFile> file = folders_.itemFile(ref.file);
    if (!file) return std::nullopt;
    // Stays empty when the layout cannot be had or the source is not in it.
    QStringList mine;
    const StoreResult<const FolderListing*> listing = layout();
    if (listing.ok()) {
        const QString sourceID = itemID.section(u'/', 0, 0);
        for (const StoreSource& source : listing.value()->sources) {
            if (source.id == sourceID) mine = source.addresses;
        }
    }
    CachedCalendar& calendar = calendars_[folderOf(file->path)];
    // Its files were parsed with other addresses, so none of them can stay. As it is then not
    // marked as listed, the next refreshFiles() lists the folder in full.
    if (calendar.addresses != mine) calendar = CachedCalendar{mine, {}, {}, false};
    CachedFile* known = cached(file->path);
    if (!known || known->signature != file->signature ||
        (!known->item.isNull() && !known->item.whole())) {
        FileRead read = FileRead::of(file->path, file->signature, mine, zones_);
        if (read.problem && onSkip_) onSkip_(ref.file, *read.problem);
        if (!known) {
            const QByteArray name = nameOf(file->path);
            // find() gives the sorted place for a name not yet there, which keeps the order the
            // searches need.
            known = &*calendar.files.insert(calendar.find(name), calendar.named(name));
        }
        known->signature = read.signature;
        known->item = KeptItem(std::move(read.item));
        known->cutReported = false;
        // The cache now holds something a previous answer did not see, so events() must not let
        // that answer stand.
        ++version_;
    }
    const std::shared_ptr<const IcsItem> item = itemOf(known->item.whole(), ref);
    if (!item) return std::nullopt;
    const std::optional<IcsOccurrence> first = firstOccurrence(*item, floating(floatingZone));
    if (!first) return std::nullopt;
    // The event carries the ID that was asked for, so an item found by its UID keeps that longer
    // ID.
    return storeEvent(itemID, calendarOfItem(itemID), *first, item);
}

}  // namespace velmoran::platform
