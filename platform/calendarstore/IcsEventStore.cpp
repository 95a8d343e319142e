#include "calendarstore/IcsEventStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QUuid>
#include <utility>

#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsItemEdit.h"
#include "calendarstore/IcsOccurrences.h"
#include "calendarstore/ItemFileWrite.h"

namespace velmoran::platform {
namespace {

struct FileText {
    QByteArray bytes;
    FileSignature signature;
    std::optional<QString> problem;
};

FileText readItemFile(const QByteArray& path) {
    SmallFile file = readSmallFile(path, maxItemFileBytes);
    FileText out{std::move(file.bytes), file.signature, std::nullopt};
    if (file.problem == SmallFile::Problem::unreadable) out.problem = QStringLiteral("unreadable");
    if (file.problem == SmallFile::Problem::tooLarge) out.problem = QStringLiteral("too large");
    return out;
}

StoreEvent storeEvent(const QString& itemID, const QString& calendarID, const IcsOccurrence& o,
                      const std::shared_ptr<const IcsItem>& item) {
    StoreEvent event;
    event.itemID = itemID;
    event.calendarID = calendarID;
    event.start = QDateTime::fromSecsSinceEpoch(o.start, Qt::UTC);
    event.end = QDateTime::fromSecsSinceEpoch(o.end, Qt::UTC);
    event.occurrenceDate = QDateTime::fromSecsSinceEpoch(o.occurrenceDate, Qt::UTC);
    event.isAllDay = o.isAllDay;
    event.isDetached = o.isDetached;
    event.repeats = o.repeats;
    event.fields = o.fields;
    event.item = item;
    return event;
}

QString calendarOfItem(const QString& itemID) { return itemID.section(u'/', 0, 1); }

StoreError storeError(qint64 code) { return StoreError{QString(storeErrorDomain), code}; }

QString newUid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// A text is written only when the layer can read it back as an event.
std::optional<StoreError> unreadable(const QByteArray& text, SystemZones& zones) {
    const ParsedItem parsed = parseIcsItem(text, zones, {});
    if (parsed.problem == ItemProblem::none) return std::nullopt;
    return storeError(StoreErrorCode::unreadableResult);
}

}  // namespace

IcsEventStore::IcsEventStore(QString root, std::optional<int> forcedStatus, SkipReport onSkip)
    : folders_(std::move(root)), forcedStatus_(forcedStatus), onSkip_(std::move(onSkip)) {}

int IcsEventStore::authorizationStatus() const {
    return forcedStatus_ ? *forcedStatus_ : folders_.status();
}

bool IcsEventStore::canRead() const {
    const int status = authorizationStatus();
    return status == StoreStatus::fullAccess || status == StoreStatus::restricted;
}

std::optional<StoreError> IcsEventStore::requestFullAccess() {
    if (folders_.status() != StoreStatus::notDetermined) return std::nullopt;
    return folders_.create();
}

void IcsEventStore::reset() {
    cache_.clear();
    reportedFolderProblems_.clear();
}

const IcsZone& IcsEventStore::floating(const QTimeZone& zone) {
    if (!floating_ || zone != floatingZone_) {
        floatingZone_ = zone;
        floating_ = std::make_shared<SystemZone>(zone);
    }
    return *floating_;
}

StoreResult<FolderListing> IcsEventStore::list() {
    StoreResult<FolderListing> listing = folders_.list();
    if (listing.ok()) report(listing.value().problems);
    return listing;
}

void IcsEventStore::report(const std::vector<FolderProblem>& problems) {
    for (const FolderProblem& problem : problems) {
        const QString told = problem.name + u'\n' + problem.reason;
        if (reportedFolderProblems_.contains(told)) continue;
        reportedFolderProblems_.insert(told);
        if (onSkip_) onSkip_(problem.name, problem.reason);
    }
}

StoreResult<std::vector<StoreCalendar>> IcsEventStore::calendars() {
    if (!canRead()) return std::vector<StoreCalendar>();
    StoreResult<FolderListing> listing = list();
    if (!listing.ok()) return listing.error();
    return std::move(listing.value().calendars);
}

std::optional<QString> IcsEventStore::defaultCalendarID() {
    const int status = authorizationStatus();
    if (!canRead() && status != StoreStatus::writeOnly) return std::nullopt;
    const StoreResult<FolderListing> listing = list();
    if (!listing.ok()) return std::nullopt;
    std::vector<FolderProblem> problems;
    std::optional<QString> id = folders_.defaultCalendarID(listing.value(), &problems);
    report(problems);
    return id;
}

std::shared_ptr<const IcsItem> IcsEventStore::load(const ItemFile& file,
                                                   const QStringList& addresses) {
    auto cached = cache_.find(file.path);
    if (cached != cache_.end() && cached->signature == file.signature &&
        cached->addresses == addresses) {
        cached->scan = scan_;
        return cached->item;
    }

    Entry entry;
    entry.addresses = addresses;
    entry.scan = scan_;
    FileText text = readItemFile(file.path);
    entry.signature = text.problem && text.bytes.isEmpty() ? file.signature : text.signature;
    if (!text.problem) {
        ParsedItem parsed = parseIcsItem(text.bytes, zones_, addresses);
        entry.item = std::move(parsed.item);
        switch (parsed.problem) {
            case ItemProblem::none:
                // Read, but not as written: told once per version like a skip.
                if (!parsed.detail.isEmpty()) text.problem = parsed.detail;
                break;
            case ItemProblem::notAnEvent:
                break;
            case ItemProblem::tooLarge:
                text.problem = QStringLiteral("too large");
                break;
            case ItemProblem::malformed:
                text.problem = QStringLiteral("malformed: ") + parsed.detail;
                break;
        }
    }
    if (text.problem && onSkip_) onSkip_(file.itemID, *text.problem);
    std::shared_ptr<const IcsItem> item = entry.item;
    cache_.insert(file.path, std::move(entry));
    return item;
}

StoreResult<std::vector<StoreEvent>> IcsEventStore::events(const QDateTime& start,
                                                           const QDateTime& end,
                                                           const QTimeZone& floatingZone) {
    std::vector<StoreEvent> out;
    if (!canRead()) return out;
    const StoreResult<FolderListing> listing = list();
    if (!listing.ok()) return listing.error();

    ++scan_;
    const IcsZone& zone = floating(floatingZone);
    const qint64 fromMs = start.toMSecsSinceEpoch();
    const qint64 toMs = end.toMSecsSinceEpoch();
    QHash<QString, QStringList> addresses;
    for (const StoreSource& source : listing.value().sources) {
        addresses.insert(source.id, source.addresses);
    }

    const std::vector<StoreCalendar>& calendars = listing.value().calendars;
    for (std::size_t i = 0; i < calendars.size(); ++i) {
        const StoreCalendar& calendar = calendars[i];
        const QStringList& mine = addresses[calendar.sourceID];
        for (const ItemFile& file :
             folders_.itemFiles(calendar.id, listing.value().calendarPaths[i])) {
            const std::shared_ptr<const IcsItem> item = load(file, mine);
            if (!item) continue;
            const bool whole = forEachOccurrence(
                *item, fromMs, toMs, zone,
                [&](const IcsOccurrence& o) {
                    out.push_back(storeEvent(file.itemID, calendar.id, o, item));
                },
                maxOccurrencesPerWindow);
            // What it shows is kept; that some is missing is told once per version.
            auto entry = cache_.find(file.path);
            if (!whole && entry != cache_.end() && !entry->cutReported) {
                entry->cutReported = true;
                if (onSkip_) onSkip_(file.itemID, QStringLiteral("too many occurrences"));
            }
        }
    }
    // Files gone from disk leave the cache with this complete scan.
    for (auto it = cache_.begin(); it != cache_.end();) {
        it = it->scan == scan_ ? std::next(it) : cache_.erase(it);
    }
    return out;
}

std::optional<StoreEvent> IcsEventStore::item(const QString& itemID,
                                              const QTimeZone& floatingZone) {
    if (!canRead()) return std::nullopt;
    const std::optional<ItemFile> file = folders_.itemFile(itemID);
    if (!file) return std::nullopt;
    QStringList mine;
    const StoreResult<FolderListing> listing = list();
    if (listing.ok()) {
        const QString sourceID = itemID.section(u'/', 0, 0);
        for (const StoreSource& source : listing.value().sources) {
            if (source.id == sourceID) mine = source.addresses;
        }
    }
    const std::shared_ptr<const IcsItem> item = load(*file, mine);
    if (!item) return std::nullopt;
    const std::optional<IcsOccurrence> first = firstOccurrence(*item, floating(floatingZone));
    if (!first) return std::nullopt;
    return storeEvent(itemID, calendarOfItem(itemID), *first, item);
}

StoreResult<QByteArray> IcsEventStore::writableFolder(const QString& calendarID) const {
    const StoreResult<FolderListing> listing = folders_.list();
    if (!listing.ok()) return listing.error();
    const std::vector<StoreCalendar>& calendars = listing.value().calendars;
    for (std::size_t i = 0; i < calendars.size(); ++i) {
        if (calendars[i].id != calendarID) continue;
        if (!calendars[i].allowsModifications) return storeError(StoreErrorCode::calendarReadOnly);
        return listing.value().calendarPaths[i];
    }
    return storeError(StoreErrorCode::noCalendar);
}

StoreResult<IcsEventStore::ReadFile> IcsEventStore::fileAsRead(const StoreEvent& occurrence) {
    const std::optional<ItemFile> file = folders_.itemFile(occurrence.itemID);
    const auto cached = file ? cache_.constFind(file->path) : cache_.constEnd();
    if (cached == cache_.constEnd() || !occurrence.item || cached->item != occurrence.item ||
        cached->signature != file->signature) {
        return storeError(StoreErrorCode::changedSinceRead);
    }
    FileText text = readItemFile(file->path);
    if (text.problem || text.signature != cached->signature) {
        return storeError(StoreErrorCode::changedSinceRead);
    }
    return ReadFile{*file, std::move(text.bytes)};
}

StoreResult<QString> IcsEventStore::add(const QString& calendarID, const StoreNewEvent& event,
                                        const QTimeZone& floatingZone, const QDateTime& now) {
    const StoreResult<QByteArray> folder = writableFolder(calendarID);
    if (!folder.ok()) return folder.error();
    const QString uid = newUid();
    const StoreResult<QByteArray> text = newItemText(uid, event, {floatingZone, zones_, now});
    if (!text.ok()) return text.error();
    if (std::optional<StoreError> error = unreadable(text.value(), zones_)) return *error;
    const QString fileName = itemFileName(uid);
    if (std::optional<StoreError> error =
            createItemFile(folder.value() + '/' + QFile::encodeName(fileName), text.value())) {
        return *error;
    }
    return calendarID + u'/' + fileName.chopped(4);  // without ".ics"
}

std::optional<StoreError> IcsEventStore::save(const StoreEvent& occurrence,
                                              const StoreEventEdit& edit, StoreSpan span,
                                              const QTimeZone& floatingZone, const QDateTime& now) {
    const StoreResult<QByteArray> folder = writableFolder(occurrence.calendarID);
    if (!folder.ok()) return folder.error();
    std::optional<QByteArray> target;
    if (edit.calendarID && *edit.calendarID != occurrence.calendarID) {
        const StoreResult<QByteArray> other = writableFolder(*edit.calendarID);
        if (!other.ok()) return other.error();
        target = other.value();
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
        if (std::optional<StoreError> error = unreadable(*text, zones_)) return error;
    }

    const QByteArray& path = read.value().file.path;
    const FileSignature& signature = read.value().file.signature;
    // The rest of a split series goes first: should the old file then fail, it goes again,
    // and the series is as it was.
    std::optional<QByteArray> splitPath;
    if (c.splitOff) {
        splitPath = folder.value() + '/' + QFile::encodeName(itemFileName(c.splitOff->uid));
        if (std::optional<StoreError> error = createItemFile(*splitPath, c.splitOff->text))
            return error;
    }
    std::optional<StoreError> error;
    if (target) {
        // Into the other calendar first, then out of this one.
        const QByteArray moved = *target + path.mid(path.lastIndexOf('/'));
        error = createItemFile(moved, *c.text);
        if (!error) {
            error = removeItemFile(path, signature);
            if (error) unlink(moved.constData());
        }
    } else {
        error =
            c.text ? replaceItemFile(path, signature, *c.text) : removeItemFile(path, signature);
    }
    if (error && splitPath) unlink(splitPath->constData());
    return error;
}

std::optional<StoreError> IcsEventStore::remove(const StoreEvent& occurrence, StoreSpan span,
                                                const QTimeZone& floatingZone,
                                                const QDateTime& now) {
    const StoreResult<QByteArray> folder = writableFolder(occurrence.calendarID);
    if (!folder.ok()) return folder.error();
    const StoreResult<ReadFile> read = fileAsRead(occurrence);
    if (!read.ok()) return read.error();
    const StoreResult<ItemTextChange> change =
        removedItemText(read.value().text, {floatingZone, zones_, now}, occurrence, span);
    if (!change.ok()) return change.error();
    const ReadFile& file = read.value();
    if (!change.value().text) return removeItemFile(file.file.path, file.file.signature);
    if (std::optional<StoreError> error = unreadable(*change.value().text, zones_)) return error;
    return replaceItemFile(file.file.path, file.file.signature, *change.value().text);
}

}  // namespace velmoran::platform
