// Where per-user files go on a Linux desktop (XDG base directories).
#pragma once

#include <QString>

namespace velmoran::platform {

// $XDG_CONFIG_HOME when it names an absolute path, else ~/.config. Read on every call, so a
// changed environment (a test's temporary folder) takes effect at once.
QString xdgConfigHome();

// $XDG_DATA_HOME when it names an absolute path, else ~/.local/share. Read on every call.
QString xdgDataHome();

// $XDG_STATE_HOME when it names an absolute path, else ~/.local/state. Read on every call.
QString xdgStateHome();

// The text as a single file-name component: "/", "\", "%" and control characters become %XX
// (their UTF-8 bytes), so a name that came from outside can never leave its folder, and two
// different names never share a file. "." and ".." are encoded in full. Empty stays empty.
QString fileNameComponent(const QString& text);

// Makes the file empty and readable by the user alone when it is not there yet, with its
// missing folders; a file that is there loses what the group and others could do with it.
// Whether the file is there now. For files that hold what the user wrote, which a later
// atomic save then keeps private.
bool ensurePrivateFile(const QString& path);

}  // namespace velmoran::platform
