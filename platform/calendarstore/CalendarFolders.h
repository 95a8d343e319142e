// The layout of the calendar root folder, as calendar sync tools write it:
//
//   <root>/default-calendar             optional: the id of the calendar new events go to
//   <root>/<source>/displayname         the account's name
//   <root>/<source>/addresses           the user's own addresses in it, one a line
//   <root>/<source>/<calendar>/displayname, color (#RRGGBB), readonly (a marker: present or not)
//   <root>/<source>/<calendar>/<name>.ics   one event (with its changed occurrences) each
//
// Identifiers come from folder and file names: a source is "<source>", a calendar
// "<source>/<calendar>", an item "<source>/<calendar>/<name>". Names that begin with "." are
// not part of the layout (temporary files, sync state). Identifiers that come back from
// outside are checked before they become paths, so none can leave the root; nor can a link:
// a source or calendar folder that is a link, like an item file that is one, is no part of
// the layout.
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

#include "calendarstore/StoreEvent.h"

namespace velmoran::platform {

// The root of this user: $VELMORAN_CALENDAR_ROOT when it names an absolute path, else
// "<$XDG_DATA_HOME or ~/.local/share>/<appFolder>/calendars". Read on every call.
QString defaultCalendarRoot(const QString& appFolder);

// The file name of a new item from its UID: one file-name component (no "/", no "..", no
// leading "."), ".ics" appended.
QString itemFileName(const QString& uid);
// The hidden temporary file a write of the item file `name` makes beside it, a new one for each
// write: ".<name>.tmp-" and six letters or digits.
QByteArray temporaryNameOf(const QByteArray& name);
// Whether `entry` is one of the hidden temporary files a write of `name` makes; with an empty
// `name`, of any item.
bool isTemporaryOf(const QByteArray& entry, const QByteArray& name = {});

// What identifies a file's content: a rename, a rewrite or a touch changes it.
struct FileSignature {
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileSignature&) const = default;
};

// The signature of a file from its status.
FileSignature signatureOf(const struct stat& info);

// A file read whole, when it is a regular file of at most `cap` bytes.
struct SmallFile {
    enum class Problem { none, unreadable, tooLarge };
    QByteArray bytes;  // at most `cap` + 1 bytes, also when too large
    FileSignature signature;
    Problem problem = Problem::none;
};

// Opens without blocking and without following a link, so that a FIFO or a device put in
// place of a file never stalls the caller; only a regular file is read.
SmallFile readSmallFile(const QByteArray& path, qint64 cap);
// The same for the file `name` of the open folder `folderFd`, into `bytes`, whose room is
// kept from one read to the next (SmallFile::bytes stays empty).
SmallFile readSmallFileAt(int folderFd, const char* name, qint64 cap, QByteArray& bytes);

struct ItemFile {
    QString itemID;
    QByteArray path;
    FileSignature signature;
};

// An item identifier read as the file it names and, for the events of another UID in a file of
// several (an export), that UID: such an item is known by the file's identifier, "/" and the
// UID. A file's name holds no "/", so no file's identifier is one of these.
struct ItemRef {
    QString file;                // the file's item identifier
    std::optional<QString> uid;  // another UID's events in it
};

// A metadata file that is there but was not read (a FIFO, a device, unreadable, too large):
// the layout goes on as if it were missing, and says so.
struct FolderProblem {
    QString name;  // the file's path under the root, "<source>/<calendar>/color"
    QString reason;
};

// An event file of a calendar folder, as the folder's listing saw it.
struct FolderItem {
    QByteArray name;                         // the file's name, ".ics" included
    std::optional<FileSignature> signature;  // when the listing looked at the file's status
};

struct FolderListing {
    std::vector<StoreSource> sources;
    std::vector<StoreCalendar> calendars;   // by id
    std::vector<QByteArray> calendarPaths;  // parallel to `calendars`
    std::vector<FolderProblem> problems;    // metadata files not read
};

class CalendarFolders {
public:
    explicit CalendarFolders(QString root);

    const QString& root() const { return root_; }

    // From the root folder alone: missing → not determined; not a readable folder → denied;
    // not writable → restricted; else full access. Safe from any thread.
    int status() const;
    // Creates the root (and its missing parents) private to the user.
    std::optional<StoreError> create() const;

    // Sources and calendars, each list sorted by id. Fails only when the root cannot be read.
    StoreResult<FolderListing> list() const;
    // The calendar new events go to: the one `default-calendar` names when it allows
    // modifications, else the first (by id) that does; none when no calendar does. A
    // `default-calendar` that is there but cannot be read is told in `problems`.
    std::optional<QString> defaultCalendarID(const FolderListing& listing,
                                             std::vector<FolderProblem>* problems = nullptr) const;

    // The event files of one calendar folder, sorted by name. Only regular files count;
    // a symbolic link is not followed.
    std::vector<ItemFile> itemFiles(const QString& calendarID, const QByteArray& folder) const;
    // The same files by name alone, sorted. Only those `known` names are looked at (one status
    // each, telling whether they changed); a file to be read anew gets its status from
    // reading.
    // Temporary files of our writes older than a minute, which a killed writer left, are
    // removed on the way.
    // The names of event files the layout cannot name (their bytes are no UTF-8) are told in
    // `unnamed`, and passed over.
    std::vector<FolderItem> folderItems(const QByteArray& folder,
                                        const std::function<bool(const QByteArray&)>& known,
                                        std::vector<QByteArray>* unnamed = nullptr) const;
    // Of `names` in one calendar folder, those an event file may have, each with its status
    // as folderItems would give it, or none when no such file is there now (gone, or not a
    // regular file). None when the folder cannot be opened. `unnamed` as there.
    std::optional<std::vector<FolderItem>> namedItems(
        const QByteArray& folder, const std::vector<QByteArray>& names,
        std::vector<QByteArray>* unnamed = nullptr) const;
    // The item identifier of a file that folderItems gave: its calendar's and its name without
    // ".ics" (a name ending in ".ICS" or another case of it stays whole).
    static QString itemID(const QString& calendarID, const QByteArray& fileName);
    // The item identifier of another UID's events in a file, and the reverse.
    static QString otherItemID(const QString& fileItemID, const QString& uid);
    static ItemRef itemRef(const QString& itemID);
    // The file of an item identifier, when it names one that exists.
    std::optional<ItemFile> itemFile(const QString& itemID) const;
    // The folder of a calendar identifier, when it names one that exists.
    std::optional<QByteArray> calendarFolder(const QString& calendarID) const;

    // The root, its sources and their calendars: the folders whose changes matter.
    QStringList folders() const;

private:
    QString root_;
    QByteArray rootPath_;
};

}  // namespace velmoran::platform
