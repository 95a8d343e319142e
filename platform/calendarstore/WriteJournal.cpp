#include "calendarstore/WriteJournal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QList>
#include <cerrno>
#include <utility>

#include "calendarstore/CalendarFolders.h"
#include "calendarstore/IcsItem.h"
#include "calendarstore/ItemFileWrite.h"
#include "xdg/XdgPaths.h"

namespace velmoran::platform {
namespace {

constexpr char journalName[] = ".velmoran-write";
constexpr char header[] = "velmoran-write 1";
constexpr char footer[] = "end";
// A record is a few lines; anything larger is not one.
constexpr qint64 maxJournalBytes = 64 * 1024;

StoreError posixError(int code) { return StoreError{QString(posixErrorDomain), code}; }

QByteArray digest(const QByteArray& text) {
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

QByteArray recordOf(const WriteIntent& intent) {
    QByteArray out = QByteArray(header) + '\n';
    out += "changed " + intent.changedPath.toBase64() + ' ' + digest(intent.before) + ' ' +
           (intent.after ? digest(*intent.after) : QByteArray("-")) + '\n';
    for (const WriteIntent::Made& made : intent.made) {
        out += "made " + made.path.toBase64() + ' ' + digest(made.text) + '\n';
    }
    return out + footer + '\n';
}

// A recorded file: its path under the root and the digest of the text it should have.
struct Recorded {
    QByteArray path;
    QByteArray digest;  // "-": none, the file removed
};

// The changed file first, then the files made; empty when the record is not whole (then
// its writer died before the first of its writes).
std::vector<Recorded> parseRecord(const QByteArray& text, QByteArray* before) {
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 4 || lines.front() != header || !lines.back().isEmpty() ||
        lines[lines.size() - 2] != footer) {
        return {};
    }
    std::vector<Recorded> out;
    for (qsizetype i = 1; i < lines.size() - 2; ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        const bool changed = i == 1 && fields.size() == 4 && fields[0] == "changed";
        const bool made = i > 1 && fields.size() == 3 && fields[0] == "made";
        if (!changed && !made) return {};
        if (changed) *before = fields[2];
        out.push_back({QByteArray::fromBase64(fields[1]), fields.back()});
    }
    return out;
}

// The file's path split into its folder and name, the folder opened without links.
struct Located {
    std::optional<ItemFolder> folder;
    QByteArray name;
};

Located locate(const QByteArray& root, const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0) return {};
    StoreResult<ItemFolder> folder = ItemFolder::open(root, path.left(slash));
    if (!folder.ok()) return {};
    return {std::move(folder).value(), path.mid(slash + 1)};
}

// The digest of the file's text, "-" when there is none, empty when it cannot be read.
QByteArray digestOf(const Located& file) {
    const int fd = openat(file.folder->fd(), file.name.constData(),
                          O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? QByteArray("-") : QByteArray();
    QByteArray text;
    char buffer[16384];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 || text.size() > maxItemFileBytes) {
            close(fd);
            return {};
        }
        text.append(buffer, got);
    }
    close(fd);
    return digest(text);
}

// The record's place beside the user's state, one per root, for a root the user may not
// write.
QByteArray stateRecordPath(const QByteArray& root) {
    const QByteArray folder = QFile::encodeName(xdgStateHome()) + "/velmoran/write-journals";
    return folder + '/' + digest(root).left(32);
}

}  // namespace

WriteJournal::WriteJournal(QByteArray root)
    : root_(std::move(root)), places_{root_ + '/' + journalName, stateRecordPath(root_)} {}

WriteJournal::~WriteJournal() { unlockAndClose(); }

bool WriteJournal::lock(const QByteArray& path, bool create, bool wait) {
    path_ = path;
    while (fd_ < 0) {
        const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
        const int fd = open(path_.constData(), flags, 0600);
        if (fd < 0) return false;
        if (flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
            close(fd);
            return false;
        }
        // The record may have gone (and another come) while the lock was awaited.
        struct stat held {
        }, named{};
        if (fstat(fd, &held) == 0 && lstat(path_.constData(), &named) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
            fd_ = fd;
        } else {
            close(fd);
            if (!create) return false;
        }
    }
    return true;
}

void WriteJournal::unlockAndClose() {
    if (fd_ >= 0) close(fd_);  // the lock goes with the file
    fd_ = -1;
}

std::optional<StoreError> WriteJournal::begin(const WriteIntent& intent) {
    if (fd_ < 0) {
        // A root the user may not write (while its calendars may) keeps no record: it goes
        // beside the user's state.
        if (!lock(places_.front(), true, true)) {
            const int error = errno;
            if (error != EACCES && error != EPERM && error != EROFS) return posixError(error);
            QDir().mkpath(QFile::decodeName(places_.back().left(places_.back().lastIndexOf('/'))));
            if (!lock(places_.back(), true, true)) return posixError(errno);
        }
        struct stat info {};
        if (fstat(fd_, &info) == 0 && info.st_size > 0) settle();  // a killed writer's
    }
    const QByteArray record = recordOf(intent);
    if (ftruncate(fd_, 0) != 0 ||
        pwrite(fd_, record.constData(), size_t(record.size()), 0) != ssize_t(record.size())) {
        return posixError(errno ? errno : EIO);
    }
    // The record is on disk, and its name in its folder, before any file is touched.
    const QByteArray folder = path_.left(path_.lastIndexOf('/'));
    const int rootFd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fdatasync(fd_) == 0 && rootFd >= 0 && fsync(rootFd) == 0;
    const int error = errno;
    if (rootFd >= 0) close(rootFd);
    return synced ? std::nullopt : std::optional<StoreError>(posixError(error ? error : EIO));
}

void WriteJournal::finish() {
    if (fd_ < 0) return;
    unlink(path_.constData());
    unlockAndClose();
}

void WriteJournal::recover() {
    if (fd_ >= 0) return;
    for (const QByteArray& place : places_) {
        if (!lock(place, false, false)) continue;
        settle();
        finish();
    }
}

void WriteJournal::settle() {
    QByteArray text(int(maxJournalBytes), Qt::Uninitialized);
    const ssize_t got = pread(fd_, text.data(), size_t(text.size()), 0);
    text.truncate(got > 0 ? qsizetype(got) : 0);
    QByteArray before;
    const std::vector<Recorded> files = parseRecord(text, &before);
    if (files.empty()) return;
    std::vector<Located> located;
    for (const Recorded& file : files) located.push_back(locate(root_, file.path));
    const QByteArray changed = located.front().folder ? digestOf(located.front()) : QByteArray();
    // Still as it was read: nothing of the write counts, and the files made go again. Any
    // other text than the new one is someone else's: left, with the files made.
    if (changed == before) {
        for (std::size_t i = 1; i < files.size(); ++i) {
            if (located[i].folder && digestOf(located[i]) == files[i].digest) {
                unlinkat(located[i].folder->fd(), located[i].name.constData(), 0);
            }
        }
    }
    for (const Located& file : located) {
        if (!file.folder) continue;
        removeTemporariesOf(file.folder->fd(), file.name);
        fsync(file.folder->fd());
    }
}

}  // namespace velmoran::platform
