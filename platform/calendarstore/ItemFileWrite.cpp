#include "calendarstore/ItemFileWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace velmoran::platform {
namespace {

StoreError posixError(int code) { return StoreError{QString(posixErrorDomain), code}; }

StoreError changedSinceRead() {
    return StoreError{QString(storeErrorDomain), StoreErrorCode::changedSinceRead};
}

// The file still has the signature it was read with; a link in its place does not count.
bool unchanged(const ItemFolder& folder, const QByteArray& name, const FileSignature& read,
               struct stat* info = nullptr) {
    struct stat own {};
    if (!info) info = &own;
    return fstatat(folder.fd(), name.constData(), info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(info->st_mode) && signatureOf(*info) == read;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote =
            write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += wrote;
    }
    return true;
}

std::optional<StoreError> syncFolder(const ItemFolder& folder) {
    if (fsync(folder.fd()) == 0) return std::nullopt;
    return posixError(errno);
}

// Whether the open file `fd` holds exactly `bytes`, read from its start.
bool holdsAt(int fd, const QByteArray& bytes) {
    // One byte more than expected, so that a file still growing is seen to differ.
    QByteArray read(bytes.size() + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < read.size()) {
        const ssize_t got =
            pread(fd, read.data() + filled, static_cast<size_t>(read.size() - filled), filled);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += got;
    }
    return filled == bytes.size() && read.first(filled) == bytes;
}

// Whether the file `name` holds exactly `bytes`.
bool holds(const ItemFolder& folder, const QByteArray& name, const QByteArray& bytes) {
    const int fd = openat(folder.fd(), name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat info {};
    const bool same = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                      info.st_size == bytes.size() && holdsAt(fd, bytes);
    close(fd);
    return same;
}

// The inode of the file `name`, when it is there.
std::optional<ino_t> inodeOf(const ItemFolder& folder, const QByteArray& name) {
    struct stat info {};
    if (fstatat(folder.fd(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return info.st_ino;
}

// A file held open under a read lease while a write looks at it and moves it: the kernel then
// marks the lease as breaking when anyone opens the file for writing or truncates it, even a
// writer that found the file by its name before it was moved. Such a writer waits in its open
// until the lease is let go, so its change lands after the write looked and is seen in time.
// Leases need the file to be the user's own and a file system that keeps them; without one
// (`held()` false) the write relies on comparing the text alone.
class LeasedFile {
public:
    LeasedFile(const ItemFolder& folder, const QByteArray& name) {
        fd_ = openat(folder.fd(), name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd_ < 0) return;
        struct stat info {};
        if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return;
        inode_ = info.st_ino;
        // A breaking lease signals its holder, by default with SIGIO, which would end the app;
        // SIGURG is ignored unless asked for.
        if (fcntl(fd_, F_SETSIG, SIGURG) != 0) return;
        // Another process writing the file right now refuses the lease: it is given a moment.
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (fcntl(fd_, F_SETLEASE, F_RDLCK) == 0) {
                held_ = true;
                return;
            }
            if (errno != EAGAIN) return;
            busy_ = true;
            usleep(5000);
        }
    }
    ~LeasedFile() {
        if (fd_ < 0) return;
        if (held_) fcntl(fd_, F_SETLEASE, F_UNLCK);
        close(fd_);
    }
    LeasedFile(const LeasedFile&) = delete;
    LeasedFile& operator=(const LeasedFile&) = delete;

    bool held() const { return held_; }
    // Kept open for writing by another all along: the lease was refused each time.
    bool busy() const { return !held_ && busy_; }
    ino_t inode() const { return inode_; }
    // Whether someone has opened the file for writing, or truncated it, since the lease.
    bool openedForWriting() const { return held_ && fcntl(fd_, F_GETLEASE) != F_RDLCK; }
    // Whether the file holds exactly `bytes`, read through the held descriptor.
    bool holds(const QByteArray& bytes) const { return fd_ >= 0 && holdsAt(fd_, bytes); }

private:
    int fd_ = -1;
    ino_t inode_ = 0;
    bool held_ = false;
    bool busy_ = false;
};

bool exchange(const ItemFolder& folder, const QByteArray& a, const QByteArray& b) {
    return renameat2(folder.fd(), a.constData(), folder.fd(), b.constData(), RENAME_EXCHANGE) == 0;
}

// A hidden file beside `name` holding `bytes`, synced; removed again unless kept.
class TemporaryFile {
public:
    TemporaryFile(const ItemFolder& folder, const QByteArray& name)
        : folder_(folder), name_(name) {}
    ~TemporaryFile() {
        if (fd_ >= 0) close(fd_);
        if (made_) unlinkat(folder_.fd(), path_.constData(), 0);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The file takes what `like` gives (a file it replaces): its group when the user may give
    // it, and its mode without write access for others or the special bits; without one, the
    // mode the umask leaves a new file.
    std::optional<StoreError> write(const QByteArray& bytes, const struct stat* like = nullptr) {
        // Readable by the user alone until it has its mode, when it takes another's.
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            path_ = temporaryNameOf(name_);
            fd_ = openat(folder_.fd(), path_.constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, like ? 0600 : 0666);
            if (fd_ < 0 && errno != EEXIST) return posixError(errno);
        }
        if (fd_ < 0) return posixError(EEXIST);
        made_ = true;
        struct stat own {};
        if (like) {
            mode_t mode = like->st_mode & 0775;
            if (fchown(fd_, uid_t(-1), like->st_gid) != 0) mode &= ~mode_t(S_IRWXG);
            if (fchmod(fd_, mode) != 0) return posixError(errno);
        }
        if (fstat(fd_, &own) != 0 || !writeAll(fd_, bytes) || fsync(fd_) != 0) {
            return posixError(errno ? errno : EIO);
        }
        inode_ = own.st_ino;
        const int closed = close(fd_);
        fd_ = -1;
        if (closed != 0) return posixError(errno);
        return std::nullopt;
    }
    const QByteArray& path() const { return path_; }
    ino_t inode() const { return inode_; }
    // The file has its final name now: nothing to clean up.
    void keep() { made_ = false; }

private:
    const ItemFolder& folder_;
    QByteArray name_;
    QByteArray path_;
    int fd_ = -1;
    bool made_ = false;
    ino_t inode_ = 0;
};

// The temporary file takes the place of `name` in one step that hands back what it replaced,
// which must be the text the edit was read from: another writer's change made at any time
// after the read (a rename over it, or a rewrite in place) is seen there and put back, never
// replaced unread. What the exchange handed back is the old file, removed with the temporary
// name. `supported` turns false, with nothing done, when the file system has no such
// exchange.
std::optional<StoreError> exchangeChecked(const ItemFolder& folder, const QByteArray& name,
                                          const QByteArray& readText, TemporaryFile& temporary,
                                          bool& supported) {
    // Looked at first where it stands: what the exchange shows under the name for a moment
    // before it is put back could be read by the other writer, which would then build on it.
    // Under a lease, so that a rewrite in place begun from the name before the exchange, and
    // made after the look that follows it, is seen.
    const LeasedFile old(folder, name);
    if (old.busy()) return changedSinceRead();
    if (!holds(folder, name, readText)) return changedSinceRead();
    if (old.held() && (inodeOf(folder, name) != old.inode() || !old.holds(readText)))
        return changedSinceRead();
    if (!exchange(folder, temporary.path(), name)) {
        supported = errno != EINVAL && errno != ENOSYS;
        return supported ? std::optional(posixError(errno)) : std::nullopt;
    }
    const bool handedBack = old.held() ? inodeOf(folder, temporary.path()) == old.inode() &&
                                             old.holds(readText) && !old.openedForWriting()
                                       : holds(folder, temporary.path(), readText);
    if (handedBack) return syncFolder(folder);
    // Changed elsewhere: the other writer's file goes back. When yet another write took the
    // name meanwhile, the newest of them stays.
    if (exchange(folder, temporary.path(), name) &&
        inodeOf(folder, temporary.path()) != temporary.inode() &&
        renameat(folder.fd(), temporary.path().constData(), folder.fd(), name.constData()) == 0) {
        temporary.keep();
    }
    syncFolder(folder);
    return changedSinceRead();
}

}  // namespace

StoreResult<ItemFolder> ItemFolder::open(const QByteArray& root, const QByteArray& relative) {
    int fd = ::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return posixError(errno);
    ItemFolder folder(fd);
    for (const QByteArray& part : relative.split('/')) {
        if (part.isEmpty() || part == "." || part == "..") return posixError(EINVAL);
        const int next =
            openat(folder.fd_, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) return posixError(errno);
        folder = ItemFolder(next);
    }
    return folder;
}

ItemFolder::ItemFolder(ItemFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ItemFolder& ItemFolder::operator=(ItemFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

ItemFolder::~ItemFolder() {
    if (fd_ >= 0) close(fd_);
}

std::optional<StoreError> replaceItemFile(const ItemFolder& folder, const QByteArray& name,
                                          const ReadItemFile& read, const QByteArray& bytes) {
    struct stat info {};
    if (!unchanged(folder, name, read.signature, &info)) return changedSinceRead();
    TemporaryFile temporary(folder, name);
    if (std::optional<StoreError> error = temporary.write(bytes, &info)) return error;
    bool exchanged = true;
    std::optional<StoreError> error =
        exchangeChecked(folder, name, read.text, temporary, exchanged);
    if (exchanged) return error;
    // Without the exchange: looked at once more right before the rename, so that a change
    // made while the new text was written is not lost.
    if (!unchanged(folder, name, read.signature)) return changedSinceRead();
    if (renameat(folder.fd(), temporary.path().constData(), folder.fd(), name.constData()) != 0)
        return posixError(errno);
    temporary.keep();
    return syncFolder(folder);
}

std::optional<StoreError> createItemFile(const ItemFolder& folder, const QByteArray& name,
                                         const QByteArray& bytes, const struct stat* like) {
    TemporaryFile temporary(folder, name);
    if (std::optional<StoreError> error = temporary.write(bytes, like)) return error;
    // Never over a file that is there: a rename that refuses to replace, or, on a file system
    // without one, a link (the temporary name then goes with the object).
    if (renameat2(folder.fd(), temporary.path().constData(), folder.fd(), name.constData(),
                  RENAME_NOREPLACE) == 0) {
        temporary.keep();
    } else if (errno != EINVAL && errno != ENOSYS) {
        return posixError(errno);
    } else if (linkat(folder.fd(), temporary.path().constData(), folder.fd(), name.constData(),
                      0) != 0) {
        return posixError(errno);
    }
    return syncFolder(folder);
}

std::optional<StoreError> removeItemFile(const ItemFolder& folder, const QByteArray& name,
                                         const ReadItemFile& read) {
    struct stat info {};
    if (!unchanged(folder, name, read.signature, &info)) return changedSinceRead();
    // A copy of the text read takes the file's place first, in the exchange a save makes, so
    // that the name is never empty while another writer's change may still have to go back to
    // it: a writer that found it gone would write it anew, and the change would be dropped.
    TemporaryFile copy(folder, name);
    if (std::optional<StoreError> error = copy.write(read.text, &info)) return error;
    // Leased before it takes the name, so that a rewrite in place begun from the name at any
    // time after is seen when the copy is looked at last.
    const LeasedFile copyLease(folder, copy.path());
    bool exchanged = true;
    if (std::optional<StoreError> error =
            exchangeChecked(folder, name, read.text, copy, exchanged)) {
        return error;
    }
    if (!exchanged) {
        if (!unchanged(folder, name, read.signature)) return changedSinceRead();
        if (unlinkat(folder.fd(), name.constData(), 0) != 0) return posixError(errno);
        return syncFolder(folder);
    }
    // The old file goes with the temporary name. The copy is moved aside and looked at there:
    // a write made over it or into it meanwhile goes back, and the item stays, changed
    // elsewhere. When yet another write took the name meanwhile, the newest of them stays.
    // A write that took the name from the copy meanwhile stays there: moving it aside, even to
    // put it back at once, would leave the name empty for a moment, and a writer that found it
    // gone then would take its file for deleted.
    if (inodeOf(folder, name) != copy.inode()) {
        syncFolder(folder);
        return changedSinceRead();
    }
    const QByteArray aside = temporaryNameOf(name);
    if (renameat2(folder.fd(), name.constData(), folder.fd(), aside.constData(),
                  RENAME_NOREPLACE) != 0) {
        return errno == ENOENT ? syncFolder(folder) : posixError(errno);
    }
    const bool ours =
        inodeOf(folder, aside) == copy.inode() &&
        (copyLease.held() ? copyLease.inode() == copy.inode() && copyLease.holds(read.text) &&
                                !copyLease.openedForWriting()
                          : holds(folder, aside, read.text));
    if (!ours && renameat2(folder.fd(), aside.constData(), folder.fd(), name.constData(),
                           RENAME_NOREPLACE) == 0) {
        syncFolder(folder);
        return changedSinceRead();
    }
    if (unlinkat(folder.fd(), aside.constData(), 0) != 0) return posixError(errno);
    if (std::optional<StoreError> error = syncFolder(folder)) return error;
    return ours ? std::nullopt : std::optional(changedSinceRead());
}

void removeTemporariesOf(int folderFd, const QByteArray& name) {
    const int listed = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    DIR* dir = fdopendir(listed);
    if (!dir) {
        close(listed);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        if (isTemporaryOf(QByteArray(entry->d_name), name)) unlinkat(folderFd, entry->d_name, 0);
    }
    closedir(dir);
}

}  // namespace velmoran::platform
