#include "calendarstore/ItemFileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace velmoran::platform {
namespace {

StoreError posixError(int code) { return StoreError{QString(posixErrorDomain), code}; }

StoreError changedSinceRead() {
    return StoreError{QString(storeErrorDomain), StoreErrorCode::changedSinceRead};
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// The file still has the signature it was read with; a link in its place does not count.
bool unchanged(const QByteArray& path, const FileSignature& read, struct stat* info = nullptr) {
    struct stat own {};
    if (!info) info = &own;
    return lstat(path.constData(), info) == 0 && S_ISREG(info->st_mode) &&
           signatureOf(*info) == read;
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

std::optional<StoreError> syncFolder(const QByteArray& folder) {
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return posixError(errno);
    const bool synced = fsync(fd) == 0;
    const int error = errno;
    close(fd);
    return synced ? std::nullopt : std::optional<StoreError>(posixError(error));
}

// A hidden file beside `path` holding `bytes`, synced; its path, or the error.
class TemporaryFile {
public:
    explicit TemporaryFile(const QByteArray& path) {
        const qsizetype slash = path.lastIndexOf('/');
        path_ = path.left(slash + 1) + '.' + path.mid(slash + 1) + ".XXXXXX";
    }
    ~TemporaryFile() {
        if (fd_ >= 0) close(fd_);
        if (made_) unlink(path_.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The file gets `mode`, and `group` when there is one the user may give it.
    std::optional<StoreError> write(const QByteArray& bytes, mode_t mode,
                                    std::optional<gid_t> group = std::nullopt) {
        fd_ = mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0) return posixError(errno);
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
    QByteArray path_;
    int fd_ = -1;
    bool made_ = false;
};

}  // namespace

std::optional<StoreError> replaceItemFile(const QByteArray& path, const FileSignature& read,
                                          const QByteArray& bytes) {
    struct stat info {};
    if (!unchanged(path, read, &info)) return changedSinceRead();
    TemporaryFile temporary(path);
    // The file keeps its mode and group.
    if (std::optional<StoreError> error =
            temporary.write(bytes, info.st_mode & 07777, info.st_gid)) {
        return error;
    }
    // Looked at once more right before the rename, so that a change made while the new text
    // was written is not lost.
    if (!unchanged(path, read)) return changedSinceRead();
    if (rename(temporary.path().constData(), path.constData()) != 0) return posixError(errno);
    temporary.keep();
    return syncFolder(folderOf(path));
}

std::optional<StoreError> createItemFile(const QByteArray& path, const QByteArray& bytes,
                                         mode_t mode) {
    TemporaryFile temporary(path);
    if (std::optional<StoreError> error = temporary.write(bytes, mode)) return error;
    // Never over a file that is there: a rename that refuses to replace, or, on a file system
    // without one, a link (the temporary name then goes with the object).
    if (renameat2(AT_FDCWD, temporary.path().constData(), AT_FDCWD, path.constData(),
                  RENAME_NOREPLACE) == 0) {
        temporary.keep();
    } else if (errno != EINVAL && errno != ENOSYS) {
        return posixError(errno);
    } else if (link(temporary.path().constData(), path.constData()) != 0) {
        return posixError(errno);
    }
    return syncFolder(folderOf(path));
}

std::optional<StoreError> removeItemFile(const QByteArray& path, const FileSignature& read) {
    if (!unchanged(path, read)) return changedSinceRead();
    if (unlink(path.constData()) != 0) return posixError(errno);
    return syncFolder(folderOf(path));
}

}  // namespace velmoran::platform
