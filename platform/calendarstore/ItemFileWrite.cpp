#include "calendarstore/ItemFileWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace velmoran::platform {
namespace {

constexpr char temporaryMark[] = ".tmp-";
constexpr qsizetype temporaryMarkSize = sizeof(temporaryMark) - 1;
constexpr qsizetype temporaryTagSize = 6;
constexpr char itemSuffix[] = ".ics";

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

    // The file gets `mode`, and `group` when there is one the user may give it.
    std::optional<StoreError> write(const QByteArray& bytes, mode_t mode,
                                    std::optional<gid_t> group = std::nullopt) {
        // Readable by the user alone until it has its mode.
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            path_ = '.' + name_ + temporaryMark + temporaryTag();
            fd_ = openat(folder_.fd(), path_.constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd_ < 0 && errno != EEXIST) return posixError(errno);
        }
        if (fd_ < 0) return posixError(EEXIST);
        made_ = true;
        if (group && fchown(fd_, uid_t(-1), *group) != 0) mode &= ~mode_t(S_IRWXG);
        if (fchmod(fd_, mode) != 0 || !writeAll(fd_, bytes) || fsync(fd_) != 0) {
            return posixError(errno ? errno : EIO);
        }
        const int closed = close(fd_);
        fd_ = -1;
        if (closed != 0) return posixError(errno);
        return std::nullopt;
    }
    const QByteArray& path() const { return path_; }
    // The file has its final name now: nothing to clean up.
    void keep() { made_ = false; }

private:
    const ItemFolder& folder_;
    QByteArray name_;
    QByteArray path_;
    int fd_ = -1;
    bool made_ = false;
};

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
                                          const FileSignature& read, const QByteArray& bytes) {
    struct stat info {};
    if (!unchanged(folder, name, read, &info)) return changedSinceRead();
    TemporaryFile temporary(folder, name);
    // The file keeps its mode and group.
    if (std::optional<StoreError> error =
            temporary.write(bytes, info.st_mode & 07777, info.st_gid)) {
        return error;
    }
    // Looked at once more right before the rename, so that a change made while the new text
    // was written is not lost.
    if (!unchanged(folder, name, read)) return changedSinceRead();
    if (renameat(folder.fd(), temporary.path().constData(), folder.fd(), name.constData()) != 0)
        return posixError(errno);
    temporary.keep();
    return syncFolder(folder);
}

std::optional<StoreError> createItemFile(const ItemFolder& folder, const QByteArray& name,
                                         const QByteArray& bytes, mode_t mode) {
    TemporaryFile temporary(folder, name);
    if (std::optional<StoreError> error = temporary.write(bytes, mode)) return error;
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
                                         const FileSignature& read) {
    if (!unchanged(folder, name, read)) return changedSinceRead();
    if (unlinkat(folder.fd(), name.constData(), 0) != 0) return posixError(errno);
    return syncFolder(folder);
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
