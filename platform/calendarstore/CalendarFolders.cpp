#include "calendarstore/CalendarFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <utility>

#include "xdg/XdgPaths.h"

namespace velmoran::platform {
namespace {

constexpr char defaultCalendarFile[] = "default-calendar";
constexpr char displayNameFile[] = "displayname";
constexpr char addressesFile[] = "addresses";
constexpr char colorFile[] = "color";
constexpr char readOnlyMarker[] = "readonly";
constexpr char itemSuffix[] = ".ics";
constexpr char temporaryMark[] = ".tmp-";
constexpr qsizetype temporaryMarkSize = sizeof(temporaryMark) - 1;
constexpr qsizetype temporaryTagSize = 6;
// Metadata files are a line or a few; anything larger is not one of ours.
constexpr qint64 maxMetadataBytes = 64 * 1024;
// The longest file name the usual Linux file systems take, in bytes.
constexpr qsizetype maxFileNameBytes = 255;
// A temporary file of ours older than this was left by a killed writer.
constexpr qint64 staleTemporarySeconds = 60;

QByteArray joinPath(const QByteArray& folder, const QByteArray& name) {
    return folder + '/' + name;
}

// Whether bytes are a name of the layout: not hidden, and UTF-8 that survives the way back
// to bytes. ASCII always does, and skips the decoder: every file of a calendar is asked this
// at each listing.
bool isLayoutName(QByteArrayView bytes) {
    if (bytes.isEmpty() || bytes.startsWith('.')) return false;
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    return ascii || QFile::encodeName(QFile::decodeName(bytes.toByteArray())) == bytes;
}

// The name of the layout the bytes are, when they are one.
std::optional<QString> layoutName(const QByteArray& bytes) {
    if (!isLayoutName(bytes)) return std::nullopt;
    return QFile::decodeName(bytes);
}

// One component of an identifier that came from outside.
bool isComponent(const QString& part) {
    return !part.isEmpty() && !part.startsWith(u'.') && !part.contains(u'/') &&
           !part.contains(QChar(0));
}

std::vector<QByteArray> sortedEntries(const QByteArray& folder, bool* opened = nullptr,
                                      int* error = nullptr) {
    std::vector<QByteArray> names;
    DIR* dir = opendir(folder.constData());
    if (opened) *opened = dir != nullptr;
    if (!dir) {
        if (error) *error = errno;
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith('.')) names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool isFolder(const QByteArray& path) {
    struct stat info {};
    return stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A source or calendar folder: a folder itself, never a link to one, which could lead out of
// the root.
bool isLayoutFolder(const QByteArray& path) {
    struct stat info {};
    return lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A metadata file's text. One that is missing is simply not there; one that is there but is
// no regular file, cannot be read or is too large is told in `problems` under `name`.
std::optional<QString> readMetadata(const QByteArray& path, const QString& name,
                                    std::vector<FolderProblem>* problems) {
    const SmallFile file = readSmallFile(path, maxMetadataBytes);
    if (file.problem == SmallFile::Problem::none) return QString::fromUtf8(file.bytes).trimmed();
    if (!problems) return std::nullopt;
    if (file.problem == SmallFile::Problem::tooLarge) {
        problems->push_back({name, QStringLiteral("too large")});
    } else if (struct stat info{}; lstat(path.constData(), &info) == 0 || errno != ENOENT) {
        problems->push_back({name, QStringLiteral("unreadable")});
    }
    return std::nullopt;
}

std::optional<StoreColor> parseColor(const QString& text) {
    // Exactly "#RRGGBB"; anything else is no colour. Hex digits only: a number parser would
    // take signs and spaces as well.
    if (text.size() != 7 || !text.startsWith(u'#')) return std::nullopt;
    const bool hex = std::all_of(text.begin() + 1, text.end(), [](QChar ch) {
        return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') ||
               (ch >= u'A' && ch <= u'F');
    });
    if (!hex) return std::nullopt;
    int channels[3] = {};
    for (int i = 0; i < 3; ++i) channels[i] = text.mid(1 + 2 * i, 2).toInt(nullptr, 16);
    return StoreColor{channels[0], channels[1], channels[2]};
}

QString normalisedAddress(QString address) {
    address = address.trimmed();
    if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) address.remove(0, 7);
    return address.toLower();
}

std::optional<FileSignature> regularFile(const QByteArray& path) {
    struct stat info {};
    if (lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return signatureOf(info);
}

std::optional<StoreError> makeFolders(const QByteArray& path) {
    if (path.isEmpty()) return StoreError{QString(posixErrorDomain), ENOENT};
    qsizetype from = 1;
    while (true) {
        const qsizetype slash = path.indexOf('/', from);
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (!part.isEmpty() && mkdir(part.constData(), 0700) != 0 && errno != EEXIST) {
            return StoreError{QString(posixErrorDomain), errno};
        }
        if (slash < 0) break;
        from = slash + 1;
    }
    return isFolder(path)
               ? std::nullopt
               : std::optional<StoreError>(StoreError{QString(posixErrorDomain), ENOTDIR});
}

// A temporary file of ours last written before `before` (seconds since the epoch): what a
// killed writer left, as no write takes that long.
void removeIfStale(int folderFd, const char* name, qint64 before) {
    struct stat info {};
    if (fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
        qint64(info.st_mtim.tv_sec) < before) {
        unlinkat(folderFd, name, 0);
    }
}

QByteArray temporaryTag() {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray tag(temporaryTagSize, Qt::Uninitialized);
    for (char& c : tag) c = letters[QRandomGenerator::system()->bounded(int(sizeof(letters) - 1))];
    return tag;
}

bool isTagLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

FileSignature signatureOf(const struct stat& info) {
    return {static_cast<quint64>(info.st_ino), static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 +
                static_cast<qint64>(info.st_mtim.tv_nsec),
            static_cast<qint64>(info.st_ctim.tv_sec) * 1000000000 +
                static_cast<qint64>(info.st_ctim.tv_nsec)};
}

namespace {

// Reads the opened file `fd` into `bytes` and closes it.
SmallFile readOpened(int fd, qint64 cap, QByteArray& bytes) {
    SmallFile out;
    out.problem = SmallFile::Problem::unreadable;
    bytes.resize(0);  // its room stays
    if (fd < 0) return out;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return out;
    }
    out.signature = signatureOf(info);
    // At most one byte more than the cap, so that a larger file is known without being read
    // whole; the size may change while reading, so it only decides where to start.
    const qint64 limit = cap + 1;
    bytes.resize(static_cast<qsizetype>(std::min<qint64>(limit, info.st_size + 1)));
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got =
            read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            bytes.resize(0);
            return out;
        }
        if (got == 0) break;
        filled += got;
        // A regular file reads short only at its end: no read just to find it.
        if (filled < bytes.size() && filled >= info.st_size) break;
        if (filled == bytes.size() && filled < limit) {
            bytes.resize(static_cast<qsizetype>(std::min<qint64>(limit, qint64(filled) * 2)));
        }
    }
    close(fd);
    bytes.truncate(filled);
    out.problem = bytes.size() > cap ? SmallFile::Problem::tooLarge : SmallFile::Problem::none;
    return out;
}

constexpr int smallFileFlags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

}  // namespace

SmallFile readSmallFile(const QByteArray& path, qint64 cap) {
    QByteArray bytes;
    SmallFile out = readOpened(open(path.constData(), smallFileFlags), cap, bytes);
    out.bytes = std::move(bytes);
    return out;
}

SmallFile readSmallFileAt(int folderFd, const char* name, qint64 cap, QByteArray& bytes) {
    return readOpened(openat(folderFd, name, smallFileFlags), cap, bytes);
}

QString defaultCalendarRoot(const QString& appFolder) {
    const QString configured = qEnvironmentVariable("VELMORAN_CALENDAR_ROOT");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return xdgDataHome() + u'/' + fileNameComponent(appFolder) + QStringLiteral("/calendars");
}

QString itemFileName(const QString& uid) {
    if (uid.isEmpty()) return QString();
    QString name = fileNameComponent(uid);
    // A leading "." would hide the file from the layout; "%" never stands for itself, so
    // this keeps every UID its own name.
    if (name.startsWith(u'.')) name.replace(0, 1, QStringLiteral("%2E"));
    if (QFile::encodeName(name).size() + qsizetype(sizeof(itemSuffix) - 1) > maxFileNameBytes) {
        name = QString::fromLatin1(
            QCryptographicHash::hash(uid.toUtf8(), QCryptographicHash::Sha256).toHex());
    }
    return name + QLatin1String(itemSuffix);
}

QByteArray temporaryNameOf(const QByteArray& name) {
    return '.' + name + temporaryMark + temporaryTag();
}

bool isTemporaryOf(const QByteArray& entry, const QByteArray& name) {
    const qsizetype tail = temporaryMarkSize + temporaryTagSize;
    if (!entry.startsWith('.') || entry.size() <= 1 + tail) return false;
    const QByteArray item = entry.mid(1, entry.size() - 1 - tail);
    if (entry.mid(entry.size() - tail, temporaryMarkSize) != temporaryMark) return false;
    for (qsizetype i = entry.size() - temporaryTagSize; i < entry.size(); ++i) {
        if (!isTagLetter(entry[i])) return false;
    }
    return name.isEmpty() ? item.endsWith(itemSuffix) && item.size() > 4 : item == name;
}

CalendarFolders::CalendarFolders(QString root)
    : root_(QDir::cleanPath(std::move(root))), rootPath_(QFile::encodeName(root_)) {}

int CalendarFolders::status() const {
    struct stat info {};
    if (stat(rootPath_.constData(), &info) != 0) {
        return errno == ENOENT ? StoreStatus::notDetermined : StoreStatus::denied;
    }
    if (!S_ISDIR(info.st_mode) || access(rootPath_.constData(), R_OK | X_OK) != 0) {
        return StoreStatus::denied;
    }
    if (access(rootPath_.constData(), W_OK) != 0) return StoreStatus::restricted;
    return StoreStatus::fullAccess;
}

std::optional<StoreError> CalendarFolders::create() const { return makeFolders(rootPath_); }

StoreResult<FolderListing> CalendarFolders::list() const {
    bool opened = false;
    int error = 0;
    const std::vector<QByteArray> sourceNames = sortedEntries(rootPath_, &opened, &error);
    if (!opened) return StoreError{QString(posixErrorDomain), error};

    FolderListing listing;
    for (const QByteArray& sourceName : sourceNames) {
        const std::optional<QString> sourceID = layoutName(sourceName);
        const QByteArray sourcePath = joinPath(rootPath_, sourceName);
        if (!sourceID || !isLayoutFolder(sourcePath)) continue;

        StoreSource source;
        source.id = *sourceID;
        const auto sourceFile = [&](const char* file) {
            return readMetadata(joinPath(sourcePath, file), source.id + u'/' + QLatin1String(file),
                                &listing.problems);
        };
        source.title = sourceFile(displayNameFile).value_or(QString());
        if (source.title.isEmpty()) source.title = source.id;
        if (const auto addresses = sourceFile(addressesFile)) {
            for (const QString& line : addresses->split(u'\n', Qt::SkipEmptyParts)) {
                const QString address = normalisedAddress(line);
                if (!address.isEmpty()) source.addresses.append(address);
            }
        }

        for (const QByteArray& calendarName : sortedEntries(sourcePath)) {
            const std::optional<QString> name = layoutName(calendarName);
            const QByteArray calendarPath = joinPath(sourcePath, calendarName);
            if (!name || !isLayoutFolder(calendarPath)) continue;

            StoreCalendar calendar;
            calendar.id = source.id + u'/' + *name;
            const auto calendarFile = [&](const char* file) {
                return readMetadata(joinPath(calendarPath, file),
                                    calendar.id + u'/' + QLatin1String(file), &listing.problems);
            };
            calendar.title = calendarFile(displayNameFile).value_or(QString());
            if (calendar.title.isEmpty()) calendar.title = *name;
            if (const auto color = calendarFile(colorFile)) {
                calendar.color = parseColor(*color);
            }
            struct stat marker {};
            const bool markedReadOnly =
                lstat(joinPath(calendarPath, readOnlyMarker).constData(), &marker) == 0;
            calendar.allowsModifications =
                !markedReadOnly && access(calendarPath.constData(), W_OK) == 0;
            calendar.sourceID = source.id;
            calendar.sourceTitle = source.title;
            listing.calendars.push_back(std::move(calendar));
            listing.calendarPaths.push_back(calendarPath);
        }
        listing.sources.push_back(std::move(source));
    }
    return listing;
}

std::optional<QString> CalendarFolders::defaultCalendarID(
    const FolderListing& listing, std::vector<FolderProblem>* problems) const {
    const QString named = readMetadata(joinPath(rootPath_, defaultCalendarFile),
                                       QLatin1String(defaultCalendarFile), problems)
                              .value_or(QString());
    const StoreCalendar* first = nullptr;
    for (const StoreCalendar& calendar : listing.calendars) {
        if (!calendar.allowsModifications) continue;
        if (calendar.id == named) return calendar.id;
        if (!first) first = &calendar;
    }
    if (first) return first->id;
    return std::nullopt;
}

std::vector<ItemFile> CalendarFolders::itemFiles(const QString& calendarID,
                                                 const QByteArray& folder) const {
    std::vector<ItemFile> items;
    for (FolderItem& item : folderItems(folder, [](const QByteArray&) { return true; })) {
        items.push_back(
            {itemID(calendarID, item.name), joinPath(folder, item.name), *item.signature});
    }
    return items;
}

namespace {

constexpr qsizetype itemSuffixSize = sizeof(itemSuffix) - 1;

// Whether a visible file's name ends as an event file's does: ".ics", in any case (some
// exporters write ".ICS"), after a name.
bool hasItemSuffix(QByteArrayView fileName) {
    return fileName.size() > itemSuffixSize && !fileName.startsWith('.') &&
           fileName.last(itemSuffixSize).compare(QByteArrayView(itemSuffix), Qt::CaseInsensitive) ==
               0;
}

// An event file's name: not hidden, ".ics" after a name the layout allows.
bool isItemFileName(const QByteArray& fileName) {
    return hasItemSuffix(fileName) &&
           isLayoutName(QByteArrayView(fileName).chopped(itemSuffixSize));
}

// Told in `unnamed` when it is the name of an event file that the layout cannot name (its
// bytes are no UTF-8); whether it is.
bool toldUnnamed(const QByteArray& fileName, std::vector<QByteArray>* unnamed) {
    if (!unnamed || !hasItemSuffix(fileName) || isItemFileName(fileName)) return false;
    unnamed->push_back(fileName);
    return true;
}

}  // namespace

std::vector<FolderItem> CalendarFolders::folderItems(
    const QByteArray& folder, const std::function<bool(const QByteArray&)>& known,
    std::vector<QByteArray>* unnamed) const {
    std::vector<FolderItem> items;
    DIR* dir = opendir(folder.constData());
    if (!dir) return items;
    // Files are looked up relative to the open folder: no path walk for each of thousands.
    const int fd = dirfd(dir);
    const qint64 staleBefore = qint64(time(nullptr)) - staleTemporarySeconds;
    while (const dirent* entry = readdir(dir)) {
        QByteArray fileName(entry->d_name);
        if (isTemporaryOf(fileName)) {
            removeIfStale(fd, entry->d_name, staleBefore);
            continue;
        }
        if (!isItemFileName(fileName)) {
            toldUnnamed(fileName, unnamed);
            continue;
        }
        // The folder's own record of the type spares a status; a link is never followed.
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
        std::optional<FileSignature> signature;
        if (entry->d_type == DT_UNKNOWN || known(fileName)) {
            struct stat info {};
            if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISREG(info.st_mode)) {
                continue;
            }
            signature = signatureOf(info);
        }
        items.push_back({std::move(fileName), signature});
    }
    closedir(dir);
    std::sort(items.begin(), items.end(),
              [](const FolderItem& a, const FolderItem& b) { return a.name < b.name; });
    return items;
}

std::optional<std::vector<FolderItem>> CalendarFolders::namedItems(
    const QByteArray& folder, const std::vector<QByteArray>& names,
    std::vector<QByteArray>* unnamed) const {
    const int fd = open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    std::vector<FolderItem> items;
    for (const QByteArray& name : names) {
        if (!isItemFileName(name)) {
            toldUnnamed(name, unnamed);
            continue;
        }
        struct stat info {};
        std::optional<FileSignature> signature;
        if (fstatat(fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode)) {
            signature = signatureOf(info);
        }
        items.push_back({name, signature});
    }
    close(fd);
    return items;
}

QString CalendarFolders::itemID(const QString& calendarID, const QByteArray& fileName) {
    // A file of another suffix's case keeps it: "X.ICS" beside an "X.ics" is another item.
    const QByteArrayView name = fileName.endsWith(itemSuffix)
                                    ? QByteArrayView(fileName).chopped(itemSuffixSize)
                                    : QByteArrayView(fileName);
    // A read makes one for every file it shows: most names are ASCII, which every locale
    // reads alike, and skip the locale's decoder.
    const bool ascii =
        std::all_of(name.begin(), name.end(), [](char c) { return uchar(c) < 0x80; });
    QString out;
    out.reserve(calendarID.size() + 1 + name.size());
    out.append(calendarID).append(u'/');
    if (ascii) {
        out.append(QLatin1StringView(name));
    } else {
        out.append(QFile::decodeName(name.toByteArray()));
    }
    return out;
}

QString CalendarFolders::otherItemID(const QString& fileItemID, const QString& uid) {
    return fileItemID + u'/' + uid;
}

ItemRef CalendarFolders::itemRef(const QString& itemID) {
    qsizetype at = -1;
    for (int slash = 0; slash < 3; ++slash) {
        at = itemID.indexOf(u'/', at + 1);
        if (at < 0) return {itemID, std::nullopt};
    }
    return {itemID.left(at), itemID.mid(at + 1)};
}

std::optional<ItemFile> CalendarFolders::itemFile(const QString& itemID) const {
    const QStringList parts = itemID.split(u'/');
    if (parts.size() != 3) return std::nullopt;
    for (const QString& part : parts) {
        if (!isComponent(part)) return std::nullopt;
    }
    const QByteArray name = QFile::encodeName(parts[2]);
    QByteArray path = rootPath_ + '/' + QFile::encodeName(parts[0]) + '/' +
                      QFile::encodeName(parts[1]) + '/' + name + itemSuffix;
    const QByteArray calendar = path.left(path.lastIndexOf('/'));
    if (!isLayoutFolder(calendar.left(calendar.lastIndexOf('/'))) || !isLayoutFolder(calendar)) {
        return std::nullopt;
    }
    std::optional<FileSignature> signature = regularFile(path);
    // A file whose suffix is of another case ("X.ICS") is named by its whole name.
    if (!signature && !name.endsWith(itemSuffix) && hasItemSuffix(name)) {
        path.chop(itemSuffixSize);
        signature = regularFile(path);
    }
    if (!signature) return std::nullopt;
    return ItemFile{itemID, path, *signature};
}

std::optional<QByteArray> CalendarFolders::calendarFolder(const QString& calendarID) const {
    const QStringList parts = calendarID.split(u'/');
    if (parts.size() != 2 || !isComponent(parts[0]) || !isComponent(parts[1])) {
        return std::nullopt;
    }
    const QByteArray source = rootPath_ + '/' + QFile::encodeName(parts[0]);
    const QByteArray path = source + '/' + QFile::encodeName(parts[1]);
    if (!isLayoutFolder(source) || !isLayoutFolder(path)) return std::nullopt;
    return path;
}

QStringList CalendarFolders::folders() const {
    QStringList out;
    if (!isFolder(rootPath_)) return out;
    out.append(root_);
    for (const QByteArray& sourceName : sortedEntries(rootPath_)) {
        const QByteArray sourcePath = joinPath(rootPath_, sourceName);
        if (!layoutName(sourceName) || !isLayoutFolder(sourcePath)) continue;
        out.append(QFile::decodeName(sourcePath));
        for (const QByteArray& calendarName : sortedEntries(sourcePath)) {
            const QByteArray calendarPath = joinPath(sourcePath, calendarName);
            if (layoutName(calendarName) && isLayoutFolder(calendarPath)) {
                out.append(QFile::decodeName(calendarPath));
            }
        }
    }
    return out;
}

}  // namespace velmoran::platform
