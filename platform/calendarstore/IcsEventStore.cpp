#include "calendarstore/IcsEventStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsOccurrences.h"

namespace velmoran::platform {
namespace {

struct FileText {
    QByteArray bytes;
    FileSignature signature;
    std::optional<QString> problem;
};

// Reads at most one byte more than the cap, so that a larger file is known without being
// read whole. A link put in place of the file is not followed.
FileText readItemFile(const QByteArray& path) {
    FileText out;
    const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        out.problem = QStringLiteral("unreadable");
        return out;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        out.problem = QStringLiteral("unreadable");
        return out;
    }
    out.signature = signatureOf(info);
    const qint64 cap = maxItemFileBytes + 1;
    out.bytes.resize(static_cast<qsizetype>(std::min<qint64>(cap, info.st_size + 1)));
    qsizetype filled = 0;
    while (filled < out.bytes.size()) {
        const ssize_t got =
            read(fd, out.bytes.data() + filled, static_cast<size_t>(out.bytes.size() - filled));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            out.problem = QStringLiteral("unreadable");
            return out;
        }
        if (got == 0) break;
        filled += got;
        if (filled == out.bytes.size() && filled < cap) out.bytes.resize(std::min(cap, filled * 2));
    }
    close(fd);
    out.bytes.truncate(filled);
    if (out.bytes.size() > maxItemFileBytes) out.problem = QStringLiteral("too large");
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

void IcsEventStore::reset() { cache_.clear(); }

const IcsZone& IcsEventStore::floating(const QTimeZone& zone) {
    if (!floating_ || zone != floatingZone_) {
        floatingZone_ = zone;
        floating_ = std::make_shared<SystemZone>(zone);
    }
    return *floating_;
}

StoreResult<std::vector<StoreCalendar>> IcsEventStore::calendars() {
    if (!canRead()) return std::vector<StoreCalendar>();
    StoreResult<FolderListing> listing = folders_.list();
    if (!listing.ok()) return listing.error();
    return std::move(listing.value().calendars);
}

std::optional<QString> IcsEventStore::defaultCalendarID() {
    const int status = authorizationStatus();
    if (!canRead() && status != StoreStatus::writeOnly) return std::nullopt;
    const StoreResult<FolderListing> listing = folders_.list();
    if (!listing.ok()) return std::nullopt;
    return folders_.defaultCalendarID(listing.value());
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
    const StoreResult<FolderListing> listing = folders_.list();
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
            forEachOccurrence(*item, fromMs, toMs, zone, [&](const IcsOccurrence& o) {
                out.push_back(storeEvent(file.itemID, calendar.id, o, item));
            });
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
    const StoreResult<FolderListing> listing = folders_.list();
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

}  // namespace velmoran::platform
