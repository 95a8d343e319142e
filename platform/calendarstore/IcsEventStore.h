// The event store over a root folder of iCalendar files (see CalendarFolders for the layout):
// authorization from the root, sources, calendars, the default calendar, an item by its
// identifier and the occurrences of every calendar in a window; and the writes: new items,
// and saves and removals of an occurrence or of it and the following ones (IcsItemEdit).
//
// Files are parsed once and kept until they change (a file is known by its inode, size and
// times). What changed on disk is learnt from the kernel's change queue (FolderChanges): a
// read looks again only at the files it named since the last one (the whole folder when it
// named the folder itself, or when the folder or one above it was replaced), and the store's
// own writes mark their folders at once. A full check, which looks at every file again, runs when
// asked for (checkAllOnNextRead: a file rewritten in place may come without a notice) and on every
// read when the change queue is missing or overflowed. New and changed files are read, parsed and
// expanded on up to `workers` threads at once (a pool kept for the store's life), with the
// same results in the same order as on one. What a file gave is kept while its signature
// holds, so that the next window (the next month) reads no file again, and a read without a
// file to read runs on the calling thread alone: its work is too short to share. A single
// event keeps only its times and summary, a few words, but while the last read of whole events
// shows it; series, which show in most windows, are kept whole. A read of summaries, the
// schedule's, never reads a file again for that; a read of whole events (a detail, a write)
// reads again the files it shows that are not kept whole. A file that cannot
// be read as an event is skipped and reported once per version, and never fails a call. Not
// thread-safe: one thread at a time.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "calendarstore/CalendarFolders.h"
#include "calendarstore/FolderChanges.h"
#include "calendarstore/IcsOccurrences.h"
#include "calendarstore/IcsZone.h"
#include "calendarstore/ItemFileWrite.h"
#include "calendarstore/KeptItem.h"
#include "calendarstore/StoreEvent.h"
#include "calendarstore/StoreWrite.h"
#include "calendarstore/WorkerPool.h"
#include "calendarstore/WriteJournal.h"

namespace velmoran::platform {

struct ItemTextChange;

class IcsEventStore {
public:
    // Told about each skipped file: its item identifier (or, for a metadata file, its path
    // under the root) and why; also about a file read only in part.
    using SkipReport = std::function<void(const QString& itemID, const QString& reason)>;

    // At most 8 workers: reading is mostly waiting on the disk and on memory, and more would
    // gain little.
    static int defaultWorkers();

    // `forcedStatus` (a test hook) replaces the status the root gives, with any number.
    explicit IcsEventStore(QString root, std::optional<int> forcedStatus = std::nullopt,
                           SkipReport onSkip = {}, int workers = defaultWorkers());
    ~IcsEventStore();

    const CalendarFolders& folders() const { return folders_; }

    // The raw authorization status (StoreStatus). Reads are answered only with full access or
    // restricted access (a root that can be read but not written); the default calendar also
    // with write-only access.
    int authorizationStatus() const;
    // Creates the root when it does not exist yet; the error when that fails.
    std::optional<StoreError> requestFullAccess();
    // Forgets every parsed file.
    void reset();
    // The next read looks at every file again, also in folders no change was told of: a file
    // rewritten in place may come without one.
    void checkAllOnNextRead();

    StoreResult<std::vector<StoreCalendar>> calendars();
    std::optional<QString> defaultCalendarID();
    // Occurrences overlapping [start, end) of every calendar, calendar by calendar, file by
    // file, each file's in order of start, whole or their summaries alone (StoreEvent). Dates
    // and floating times are read in `floatingZone`. Fails only when the root cannot be listed.
    // The store keeps no answer: a caller that keeps what it made of one passes its number
    // (answerNumber) as `known`, and gets none (a null answer) while nothing has changed since
    // the same read gave it.
    StoreResult<StoreEvents> events(const QDateTime& start, const QDateTime& end,
                                    const QTimeZone& floatingZone,
                                    StoreReadDepth depth = StoreReadDepth::whole,
                                    quint64 known = 0);
    // The number of the last answer events() gave; an answer made again over unchanged files
    // has the number it had.
    quint64 answerNumber() const { return lastRead_ ? lastRead_->number : 0; }
    // The item as a whole: the first occurrence of its series.
    std::optional<StoreEvent> item(const QString& itemID, const QTimeZone& floatingZone);

    // Writes. Each goes to disk before it returns, atomically (ItemFileWrite), into a
    // calendar that allows modifications (else calendarReadOnly); times without a zone of
    // their own are written in `floatingZone`, and `now` stamps what is written. A save or
    // removal is refused with changedSinceRead when the occurrence's file is no longer the
    // one it was read from (StoreEvent::item).
    //
    // A new item in the calendar; its item identifier.
    StoreResult<QString> add(const QString& calendarID, const StoreNewEvent& event,
                             const QTimeZone& floatingZone, const QDateTime& now);
    // Saves `edit` onto the occurrence and, for `futureEvents`, the ones after it (see
    // IcsItemEdit). With a calendarID the item moves into that calendar.
    std::optional<StoreError> save(const StoreEvent& occurrence, const StoreEventEdit& edit,
                                   StoreSpan span, const QTimeZone& floatingZone,
                                   const QDateTime& now);
    std::optional<StoreError> remove(const StoreEvent& occurrence, StoreSpan span,
                                     const QTimeZone& floatingZone, const QDateTime& now);

private:
    struct CachedFile {
        quint32 nameAt = 0;        // its name in its calendar's folder, in the calendar's `names`
        quint8 nameSize = 0;       // a file name has at most 255 bytes
        bool cutReported = false;  // a cap cut its occurrences short, and that was told
        bool due = false;          // new or changed: the next read reads it first
        bool cut = false;          // a cap cut its occurrences in the last read short
        FileSignature signature;
        KeptItem item;  // none: skipped
    };
    struct CachedCalendar {
        QStringList addresses;  // of its source, as its items were read with them
        // The names of its files one after the other: one block, not one for each of many.
        QByteArray names;
        std::vector<CachedFile> files;  // by name
        bool listed = false;            // the files are all of the folder, not just some

        // The file's name, good while no name is added.
        QByteArray name(const CachedFile& file) const {
            return QByteArray::fromRawData(names.constData() + file.nameAt, file.nameSize);
        }
        // A file of that name, its name added to `names`.
        CachedFile named(const QByteArray& name);
        // The file of that name, or where it would go.
        std::vector<CachedFile>::iterator find(const QByteArray& name);
    };
    // A file read now: what it holds, or why it was skipped.
    struct FileRead;

    bool canRead() const;
    // The sources and calendars, listed again when a change or a full check asks for it.
    StoreResult<const FolderListing*> layout();
    // Lists again the calendars that changed (all of them at a full check), or looks at the
    // files named in them alone, keeping what is known of unchanged files; the new and changed
    // ones are marked due. Whether there are any.
    bool refreshFiles();
    // Lists the calendar's folder again, keeping what is known of files that did not change
    // (nothing, when its source's `addresses` did); the new and changed ones are marked due.
    // Whether there are any.
    bool listAgain(CachedCalendar& calendar, const QString& calendarID, const QByteArray& path,
                   const QStringList& addresses);
    // What changed in a folder since the last read, as the change queue and our writes told.
    struct ToldChange {
        bool whole = false;             // list it all again
        std::vector<QByteArray> names;  // else the files to look at, each once
    };
    // Whether a change in a folder above the calendar's may have replaced its folder.
    bool folderReplaced(const QByteArray& calendarPath,
                        const QHash<QByteArray, ToldChange>& changes) const;
    // Looks at the named files of a listed calendar alone; false when the folder is gone.
    bool refreshNamed(CachedCalendar& calendar, const QString& calendarID, const QByteArray& path,
                      const std::vector<QByteArray>& names, bool& due);
    // Tells, once each, the event files of the calendar whose names the layout cannot name.
    void reportUnnamed(const QString& calendarID, const std::vector<QByteArray>& names);

    // One read of events(), file by file: the files of every calendar in a row.
    struct CalendarRef {
        const QString* id;
        const QByteArray* folder;
        CachedCalendar* cached;
        std::size_t first;  // its first file's place in the read
        int folderFd;       // its folder, open while a read may read files; else -1
    };
    struct Window {
        qint64 fromMs;
        qint64 toMs;
        const IcsZone* floating;
        StoreReadDepth depth;
    };
    // What one worker found in a run of files (`runLength` of them in a row): their events in
    // order, and why files were skipped, by their place in the read.
    struct Run {
        std::vector<StoreEvent> events;
        std::vector<std::pair<std::size_t, QString>> reports;
    };
    // The calendars of the listing in a row, `files` counting their files; with `mayRead`,
    // each with its folder open, for files to be opened there without a walk of the path.
    std::vector<CalendarRef> calendarRefs(const FolderListing& folders, bool mayRead,
                                          std::size_t& files);
    // Expands the files of the read in runs of `runLength`, each into its own of `runs`: on
    // the workers, or one after the other on this thread.
    void expandRuns(const std::vector<CalendarRef>& calendars, std::size_t files,
                    std::size_t runLength, const Window& window, bool onWorkers,
                    std::vector<Run>& runs);
    // The runs' events one after the other, as one answer.
    static std::shared_ptr<std::vector<StoreEvent>> joined(std::vector<Run>& runs);
    // Reads the file when it must, and gives its occurrences in the window.
    void expand(CachedFile& file, const CalendarRef& calendar, std::size_t index,
                const Window& window, Run& run);
    // The item an identifier names in its file's item: that item, or one of its others.
    static std::shared_ptr<const IcsItem> itemOf(const std::shared_ptr<const IcsItem>& fileItem,
                                                 const ItemRef& ref);
    // The occurrences in the window of the items of a file's other UIDs (IcsItem::others),
    // each known by its own identifier; false when a cap cut one short.
    static bool expandOthers(const IcsItem& item, const QString& itemID, const QString& calendarID,
                             const Window& window, Run& run);
    // Reads and parses the file into the cache, telling why it was skipped in `run`.
    void load(CachedFile& file, const CalendarRef& calendar, std::size_t index, Run& run);
    // Tells the skipped files and those cut short, in the order of the read.
    void tellSkipped(const std::vector<Run>& runs, std::size_t runLength,
                     const std::vector<CalendarRef>& calendars);
    // Visits the files of the read from place `from` to before `to`, with their calendars.
    static void forFiles(
        const std::vector<CalendarRef>& calendars, std::size_t from, std::size_t to,
        const std::function<void(CachedFile&, const CalendarRef&, std::size_t)>& visit);
    void takeChanges();
    // A folder changed by one of our writes.
    void changed(const QByteArray& folder);
    CachedFile* cached(const QByteArray& path);
    // Tells, once each, the metadata files the listing could not read.
    void report(const std::vector<FolderProblem>& problems);
    // The calendar's folder when it allows modifications; else why not.
    StoreResult<QByteArray> writableFolder(const QString& calendarID);
    // The same, opened for writing (ItemFileWrite), with its path.
    struct WriteFolder;
    StoreResult<WriteFolder> openWritable(const QString& calendarID);
    // Finishes or takes back, once, a write of two files a killed writer left.
    void recoverOnce();
    // The occurrence's file and its text, when it is still the one the occurrence was read
    // from.
    struct ReadFile {
        ItemFile file;
        QByteArray text;

        ReadItemFile asRead() const { return {file.signature, text}; }
    };
    StoreResult<ReadFile> fileAsRead(const StoreEvent& occurrence);
    // A save that writes more than one file (a split, a move), recorded in the journal while
    // it is on its way.
    std::optional<StoreError> saveFiles(const WriteFolder& from, const WriteFolder* to,
                                        const ReadFile& read, const ItemTextChange& change);
    // A file read again adds its title anew; once most of the blocks' letters are such
    // leftovers, the titles still kept move into new blocks and the old ones go.
    void compactTitles();
    // The zone dates and floating times are read in, kept from one call to the next.
    const IcsZone& floating(const QTimeZone& zone);

    CalendarFolders folders_;
    std::optional<int> forcedStatus_;
    SkipReport onSkip_;
    int workers_;
    WorkerPool pool_;  // the workers but this thread
    SystemZones zones_;
    std::unique_ptr<FolderChanges> changes_;  // made on the first read
    std::optional<FolderListing> layout_;
    // Where the cached files' titles are kept; made anew only when no file points into it.
    std::unique_ptr<TitleBlocks> titles_ = std::make_unique<TitleBlocks>();
    qsizetype titlesKept_ = 0;  // the titles' letters when they were last moved together
    QHash<QByteArray, CachedCalendar> calendars_;  // by folder path
    QHash<QByteArray, ToldChange> changedFolders_;
    bool watchingAll_ = false;  // every folder of the layout is on the change queue
    bool layoutDue_ = true;
    bool everyFileDue_ = true;
    QTimeZone floatingZone_;
    std::shared_ptr<const IcsZone> floating_;
    // The last answer of events(), good while nothing it was made from changes: shared while
    // someone holds it, and numbered, so that a caller holding what it made of it needs neither.
    struct LastRead {
        quint64 version = 0;
        qint64 fromMs = 0;
        qint64 toMs = 0;
        QTimeZone zone;
        StoreReadDepth depth;
        std::weak_ptr<const std::vector<StoreEvent>> events;
        quint64 number = 0;
    };
    quint64 version_ = 0;  // counts the changes to the files and calendars known
    quint64 answers_ = 0;  // the answers numbered
    std::optional<LastRead> lastRead_;
    // Occurrences a day in the last answer: room for the next one read on this thread.
    double lastAnswerPerDay_ = 0;
    QSet<QString> reportedFolderProblems_;  // name and reason of each told
    WriteJournal journal_;
    bool recovered_ = false;
};

}  // namespace velmoran::platform
