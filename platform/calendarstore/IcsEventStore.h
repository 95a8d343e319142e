// The event store over a root folder of iCalendar files (see CalendarFolders for the layout):
// authorization from the root, sources, calendars, the default calendar, an item by its
// identifier and the occurrences of every calendar in a window; and the writes: new items,
// and saves and removals of an occurrence or of it and the following ones (IcsItemEdit).
//
// Files are parsed once and kept until they change (a file is known by its inode, size and
// times); every call still lists the folders afresh, so what it returns is what is on disk.
// A file that cannot be read as an event is skipped and reported once per version, and never
// fails a call. Not thread-safe: one thread at a time.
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
#include <vector>

#include "calendarstore/CalendarFolders.h"
#include "calendarstore/IcsZone.h"
#include "calendarstore/StoreEvent.h"
#include "calendarstore/StoreWrite.h"

namespace velmoran::platform {

class IcsEventStore {
public:
    // Told about each skipped file: its item identifier (or, for a metadata file, its path
    // under the root) and why; also about a file read only in part.
    using SkipReport = std::function<void(const QString& itemID, const QString& reason)>;

    // `forcedStatus` (a test hook) replaces the status the root gives, with any number.
    explicit IcsEventStore(QString root, std::optional<int> forcedStatus = std::nullopt,
                           SkipReport onSkip = {});

    const CalendarFolders& folders() const { return folders_; }

    // The raw authorization status (StoreStatus). Reads are answered only with full access or
    // restricted access (a root that can be read but not written); the default calendar also
    // with write-only access.
    int authorizationStatus() const;
    // Creates the root when it does not exist yet; the error when that fails.
    std::optional<StoreError> requestFullAccess();
    // Forgets every parsed file.
    void reset();

    StoreResult<std::vector<StoreCalendar>> calendars();
    std::optional<QString> defaultCalendarID();
    // Occurrences overlapping [start, end) of every calendar, calendar by calendar, file by
    // file, each file's in order of start. Dates and floating times are read in
    // `floatingZone`. Fails only when the root cannot be listed.
    StoreResult<std::vector<StoreEvent>> events(const QDateTime& start, const QDateTime& end,
                                                const QTimeZone& floatingZone);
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
    struct Entry {
        FileSignature signature;
        QStringList addresses;
        std::shared_ptr<const IcsItem> item;  // null: skipped
        quint64 scan = 0;
        bool cutReported = false;  // a cap cut its occurrences short, and that was told
    };

    bool canRead() const;
    // The folders as they are now; metadata files that could not be read are told once.
    StoreResult<FolderListing> list();
    void report(const std::vector<FolderProblem>& problems);
    // The calendar's folder when it allows modifications; else why not.
    StoreResult<QByteArray> writableFolder(const QString& calendarID) const;
    // The occurrence's file and its text, when it is still the one the occurrence was read
    // from.
    struct ReadFile {
        ItemFile file;
        QByteArray text;
    };
    StoreResult<ReadFile> fileAsRead(const StoreEvent& occurrence);
    std::shared_ptr<const IcsItem> load(const ItemFile& file, const QStringList& addresses);
    // The zone dates and floating times are read in, kept from one call to the next.
    const IcsZone& floating(const QTimeZone& zone);

    CalendarFolders folders_;
    std::optional<int> forcedStatus_;
    SkipReport onSkip_;
    SystemZones zones_;
    QHash<QByteArray, Entry> cache_;  // by file path
    QTimeZone floatingZone_;
    std::shared_ptr<const IcsZone> floating_;
    quint64 scan_ = 0;
    QSet<QString> reportedFolderProblems_;  // name and reason of each told
};

}  // namespace velmoran::platform
