// The store's writes: new items, and saves and removals of an occurrence or of it and the
// following ones, each put on disk atomically.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QUuid>
#include <utility>

#include "calendarstore/IcsEventStore.h"
#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsItemData.h"
#include "calendarstore/IcsItemEdit.h"
#include "calendarstore/ItemFileWrite.h"

namespace velmoran::platform {
namespace {

QString newUid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// A text is written only when the layer can read it back as an event, or, where a removal
// took the file's last event, as a file the reader passes over; and, in a file of several
// events, with no UID's events left out that `was` (the file as read) did not leave out.
std::optional<StoreError> unreadable(const QByteArray& text, SystemZones& zones,
                                     const QByteArray& was, bool eventsMayGo = false) {
    const ParsedItem parsed = parseIcsItem(text, zones, {});
    if (!parsed.uidsNotRead.isEmpty()) {
        const QStringList before = parseIcsItem(was, zones, {}).uidsNotRead;
        for (const QString& uid : parsed.uidsNotRead) {
            if (!before.contains(uid)) return storeError(StoreErrorCode::unreadableResult);
        }
    }
    if (parsed.problem == ItemProblem::none ||
        (eventsMayGo && parsed.problem == ItemProblem::notAnEvent)) {
        return std::nullopt;
    }
    return storeError(StoreErrorCode::unreadableResult);
}

QByteArray nameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

}  // namespace

StoreResult<QByteArray> IcsEventStore::writableFolder(const QString& calendarID) {
    const StoreResult<const FolderListing*> listing = layout();
    if (!listing.ok()) return listing.error();
    const std::vector<StoreCalendar>& calendars = listing.value()->calendars;
    for (std::size_t i = 0; i < calendars.size(); ++i) {
        if (calendars[i].id != calendarID) continue;
        if (!calendars[i].allowsModifications) return storeError(StoreErrorCode::calendarReadOnly);
        return listing.value()->calendarPaths[i];
    }
    return storeError(StoreErrorCode::noCalendar);
}

StoreResult<IcsEventStore::ReadFile> IcsEventStore::fileAsRead(const StoreEvent& occurrence) {
    const ItemRef ref = CalendarFolders::itemRef(occurrence.itemID);
    const std::optional<ItemFile> file = folders_.itemFile(ref.file);
    const CachedFile* known = file ? cached(file->path) : nullptr;
    if (!known || !occurrence.item || itemOf(known->item.whole(), ref) != occurrence.item ||
        known->signature != file->signature) {
        return storeError(StoreErrorCode::changedSinceRead);
    }
    SmallFile text = readSmallFile(file->path, maxItemFileBytes);
    if (text.problem != SmallFile::Problem::none || text.signature != known->signature) {
        return storeError(StoreErrorCode::changedSinceRead);
    }
    return ReadFile{*file, std::move(text.bytes)};
}

struct IcsEventStore::WriteFolder {
    QByteArray path;
    ItemFolder folder;
};

StoreResult<IcsEventStore::WriteFolder> IcsEventStore::openWritable(const QString& calendarID) {
    const StoreResult<QByteArray> path = writableFolder(calendarID);
    if (!path.ok()) return path.error();
    const QByteArray root = QFile::encodeName(folders_.root());
    StoreResult<ItemFolder> folder = ItemFolder::open(root, path.value().mid(root.size() + 1));
    if (!folder.ok()) return folder.error();
    return WriteFolder{path.value(), std::move(folder).value()};
}

void IcsEventStore::recoverOnce() {
    if (std::exchange(recovered_, true)) return;
    journal_.recover();
}

StoreResult<QString> IcsEventStore::add(const QString& calendarID, const StoreNewEvent& event,
                                        const QTimeZone& floatingZone, const QDateTime& now) {
    const StoreResult<WriteFolder> folder = openWritable(calendarID);
    if (!folder.ok()) return folder.error();
    const QString uid = newUid();
    const StoreResult<QByteArray> text = newItemText(uid, event, {floatingZone, zones_, now});
    if (!text.ok()) return text.error();
    if (std::optional<StoreError> error = unreadable(text.value(), zones_, {})) return *error;
    const QString fileName = itemFileName(uid);
    const std::optional<StoreError> error =
        createItemFile(folder.value().folder, QFile::encodeName(fileName), text.value());
    changed(folder.value().path);
    if (error) return *error;
    return calendarID + u'/' + fileName.chopped(4);  // without ".ics"
}

std::optional<StoreError> IcsEventStore::save(const StoreEvent& occurrence,
                                              const StoreEventEdit& edit, StoreSpan span,
                                              const QTimeZone& floatingZone, const QDateTime& now) {
    const StoreResult<WriteFolder> from = openWritable(occurrence.calendarID);
    if (!from.ok()) return from.error();
    std::optional<StoreResult<WriteFolder>> to;
    if (edit.calendarID && *edit.calendarID != occurrence.calendarID) {
        // One event of a file of several would take the others along: the file is kept.
        if (CalendarFolders::itemRef(occurrence.itemID).uid ||
            (occurrence.item && !occurrence.item->others.empty()))
            return storeError(StoreErrorCode::unplaceableFile);
        to = openWritable(*edit.calendarID);
        if (!to->ok()) return to->error();
    }
    const StoreResult<ReadFile> read = fileAsRead(occurrence);
    if (!read.ok()) return read.error();
    const StoreResult<ItemTextChange> change = savedItemText(
        read.value().text, {floatingZone, zones_, now}, occurrence, edit, span, newUid());
    if (!change.ok()) return change.error();
    const ItemTextChange& c = change.value();
    for (const QByteArray* text :
         {c.text ? &*c.text : nullptr, c.splitOff ? &c.splitOff->text : nullptr}) {
        if (!text) continue;
        if (std::optional<StoreError> error = unreadable(*text, zones_, read.value().text)) {
            return error;
        }
    }
    // Whatever happens below, the next read lists these folders again.
    changed(from.value().path);
    if (to) changed(to->value().path);
    // A split that leaves nothing of the old item has no item to move into the other calendar.
    if (to && !c.text)
        return StoreError{QString(storeErrorDomain), StoreErrorCode::unsplittableSeries};
    if (to || c.splitOff) {
        return saveFiles(from.value(), to ? &to->value() : nullptr, read.value(), c);
    }
    const QByteArray name = nameOf(read.value().file.path);
    const ReadItemFile asRead = read.value().asRead();
    return c.text ? replaceItemFile(from.value().folder, name, asRead, *c.text)
                  : removeItemFile(from.value().folder, name, asRead);
}

std::optional<StoreError> IcsEventStore::saveFiles(const WriteFolder& from, const WriteFolder* to,
                                                   const ReadFile& read,
                                                   const ItemTextChange& change) {
    const QByteArray root = QFile::encodeName(folders_.root());
    const auto underRoot = [&](const WriteFolder& folder, const QByteArray& name) {
        return folder.path.mid(root.size() + 1) + '/' + name;
    };
    const QByteArray name = nameOf(read.file.path);
    // A moved item keeps its file name, unless the other calendar has a file of that name.
    const auto freeName = [&](const QByteArray& wanted) {
        struct stat info {};
        if (fstatat(to->folder.fd(), wanted.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return wanted;
        return QFile::encodeName(itemFileName(newUid()));
    };
    WriteIntent intent{underRoot(from, name), read.text, to ? std::nullopt : change.text, {}};
    // Each file the write makes, in its order: where, under which name.
    std::vector<std::pair<const WriteFolder*, QByteArray>> made;
    // The rest of a split series goes first, then the moved item into the other calendar;
    // the changed file is the last of them.
    if (change.splitOff) {
        made.emplace_back(&from, QFile::encodeName(itemFileName(change.splitOff->uid)));
        intent.made.push_back({underRoot(from, made.back().second), change.splitOff->text});
    }
    if (to) {
        made.emplace_back(to, freeName(name));
        intent.made.push_back({underRoot(*to, made.back().second), *change.text});
    }
    // A moved item keeps its mode and group, as a rewrite does.
    struct stat original {};
    const bool known =
        to && fstatat(from.folder.fd(), name.constData(), &original, AT_SYMLINK_NOFOLLOW) == 0;
    if (std::optional<StoreError> error = journal_.begin(intent)) return error;
    std::optional<StoreError> error;
    std::size_t done = 0;
    for (; done < made.size(); ++done) {
        const bool moved = made[done].first == to;
        error = createItemFile(made[done].first->folder, made[done].second, intent.made[done].text,
                               moved && known ? &original : nullptr);
        if (error) break;
    }
    if (!error) {
        error = to || !change.text
                    ? removeItemFile(from.folder, name, read.asRead())
                    : replaceItemFile(from.folder, name, read.asRead(), *change.text);
    }
    // A write that failed takes back the files it made: the item is as it was.
    if (error) {
        for (std::size_t i = 0; i < done; ++i) {
            unlinkat(made[i].first->folder.fd(), made[i].second.constData(), 0);
        }
    }
    journal_.finish();
    return error;
}

std::optional<StoreError> IcsEventStore::remove(const StoreEvent& occurrence, StoreSpan span,
                                                const QTimeZone& floatingZone,
                                                const QDateTime& now) {
    const StoreResult<WriteFolder> folder = openWritable(occurrence.calendarID);
    if (!folder.ok()) return folder.error();
    const StoreResult<ReadFile> read = fileAsRead(occurrence);
    if (!read.ok()) return read.error();
    const StoreResult<ItemTextChange> change =
        removedItemText(read.value().text, {floatingZone, zones_, now}, occurrence, span);
    if (!change.ok()) return change.error();
    const ReadFile& file = read.value();
    const QByteArray name = nameOf(file.file.path);
    changed(folder.value().path);
    if (!change.value().text) {
        return removeItemFile(folder.value().folder, name, file.asRead());
    }
    if (std::optional<StoreError> error =
            unreadable(*change.value().text, zones_, file.text, true)) {
        return error;
    }
    return replaceItemFile(folder.value().folder, name, file.asRead(), *change.value().text);
}

}  // namespace velmoran::platform
