// Writing item files so that a reader never sees half of one: the new text goes to a hidden
// temporary file in the same folder, is synced to disk, and only then takes the item's name
// (rename, or a link for a name that must be new); the folder is synced after. A write that
// fails on the way leaves the old file as it was and no temporary file behind.
//
// Every write is made relative to a calendar folder opened once (ItemFolder), never through a
// link: a folder swapped for a link while a write is on its way never receives the file.
//
// A replacement or removal names the file as it was read, its signature and its text. A file
// whose signature has changed since is left alone and the write refused (changedSinceRead);
// so is one another writer changes while the write is on its way: the new file takes the
// old one's place in one exchange that hands the old one back, which must hold the text read,
// or it goes back in place. The old file is held under a read lease meanwhile, so that a
// rewrite in place that found it by name before the exchange and opens it before the look
// after is seen as well (one whose open, begun before the exchange, reaches the file only
// after that look still lands in the old file: no lock binds other writers); a file another
// program holds open for writing is left alone, changed elsewhere. A removal exchanges the
// file the same way for a copy of the text read, then removes the copy unless a write took
// its place: the name is never empty while the file it held may still have to go back.
//
// New files take the mode the umask leaves them; a replacement keeps the old file's group
// and mode, but never gives others write access nor keeps the special bits.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <QByteArray>
#include <optional>

#include "calendarstore/CalendarFolders.h"
#include "calendarstore/StoreError.h"

namespace velmoran::platform {

// A folder opened for writing; closed with the object. Move-only.
class ItemFolder {
public:
    // The folder `relative` ("source/calendar") below `root`, each part of it opened without
    // following a link. The root itself may be one: the user chose it.
    static StoreResult<ItemFolder> open(const QByteArray& root, const QByteArray& relative);
    ItemFolder(ItemFolder&& other) noexcept;
    ItemFolder& operator=(ItemFolder&& other) noexcept;
    ~ItemFolder();

    int fd() const { return fd_; }

private:
    explicit ItemFolder(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// An item file as an edit read it.
struct ReadItemFile {
    FileSignature signature;
    QByteArray text;
};

// Puts `bytes` in place of the file `name`, which must still be as `read`.
std::optional<StoreError> replaceItemFile(const ItemFolder& folder, const QByteArray& name,
                                          const ReadItemFile& read, const QByteArray& bytes);
// Makes a file `name` that must not exist yet (EEXIST when it does). It takes the mode the
// umask leaves a new file, or, given the file it stands for (`like`, the file of an item moved
// here), that file's mode and group as a replacement would.
std::optional<StoreError> createItemFile(const ItemFolder& folder, const QByteArray& name,
                                         const QByteArray& bytes,
                                         const struct stat* like = nullptr);
// Removes the file `name`, which must still be as `read`.
std::optional<StoreError> removeItemFile(const ItemFolder& folder, const QByteArray& name,
                                         const ReadItemFile& read);

// Removes the temporary files of `name` in the folder, whatever their age: what a writer
// known to be dead left.
void removeTemporariesOf(int folderFd, const QByteArray& name);

}  // namespace velmoran::platform
