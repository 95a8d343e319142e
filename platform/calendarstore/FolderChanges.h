// The folders changed since the last time they were asked for, read straight from the
// kernel's change queue (inotify), without waiting and without an event loop: a change that
// was made before the call is always among them, on whatever thread the call runs. A file
// added, removed, renamed, written or touched in a watched folder names that folder and the
// file, so that a reader looks at those files alone. A change to the folder itself (going
// away, moved, touched), or more names than a look at each would save, names the folder as a
// whole; a folder moved away is no longer watched, so that its path can be watched anew.
//
// Not every change is told (a write through a memory map, a file system of another machine),
// so a reader still checks every file now and then. Without a change queue (the system would
// give no more) the object is inert and `isActive` false. Not thread-safe: one thread at a
// time.
#pragma once

#include <QByteArray>
#include <QHash>
#include <cstddef>
#include <vector>

namespace velmoran::platform {

class FolderChanges {
public:
    FolderChanges();
    ~FolderChanges();
    FolderChanges(const FolderChanges&) = delete;
    FolderChanges& operator=(const FolderChanges&) = delete;

    bool isActive() const { return fd_ >= 0; }

    // Watches a folder; true when it was not watched before. A folder is watched before it is
    // listed, so that no change falls between the two.
    bool watch(const QByteArray& folder);
    bool watching(const QByteArray& folder) const { return watches_.contains(folder); }
    // Stops watching every folder but these.
    void keepOnly(const std::vector<QByteArray>& folders);

    // Beyond this many names in one folder, a reader lists it whole: as cheap, and bounded.
    static constexpr std::size_t maxNamesPerFolder = 256;

    struct Folder {
        QByteArray path;
        bool whole = false;             // the names do not say all that changed
        std::vector<QByteArray> names;  // each once, in the order first told; none when whole
    };
    struct Taken {
        std::vector<Folder> folders;  // each once
        bool overflowed = false;      // the kernel dropped changes: any folder may have one
    };
    Taken take();

private:
    void forget(int wd);

    int fd_ = -1;
    QHash<int, QByteArray> folders_;  // by watch descriptor
    QHash<QByteArray, int> watches_;  // by folder
};

}  // namespace velmoran::platform
