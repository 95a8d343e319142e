// Writing item files so that a reader never sees half of one: the new text goes to a hidden
// temporary file in the same folder, is synced to disk, and only then takes the item's name
// (rename, or a link for a name that must be new); the folder is synced after. A write that
// fails on the way leaves the old file as it was and no temporary file behind.
//
// A replacement or removal names the signature the file had when it was read; a file whose
// signature has changed since is left alone and the write refused (changedSinceRead).
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <optional>

#include "calendarstore/CalendarFolders.h"
#include "calendarstore/StoreError.h"

namespace velmoran::platform {

// Puts `bytes` in place of the file at `path`, which must still have `read`; the new file
// keeps the old one's mode and group.
std::optional<StoreError> replaceItemFile(const QByteArray& path, const FileSignature& read,
                                          const QByteArray& bytes);
// Makes a file at `path` that must not exist yet, with `mode`.
std::optional<StoreError> createItemFile(const QByteArray& path, const QByteArray& bytes,
                                         mode_t mode);
// Removes the file at `path`, which must still have `read`.
std::optional<StoreError> removeItemFile(const QByteArray& path, const FileSignature& read);

}  // namespace velmoran::platform
