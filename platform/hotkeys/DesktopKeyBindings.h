// The shortcuts the desktop keeps for itself, read from its key-binding settings (GSettings,
// which GNOME, Cinnamon and MATE keep their window-manager and media-key bindings in). A
// desktop without those settings reserves nothing that we can see.
#pragma once

#include <QStringView>
#include <optional>
#include <vector>

#include "hotkeys/KeyTable.h"

namespace velmoran::platform {

// Every enabled binding of the known key-binding schemas that names a key of the stored
// table, read anew on every call. Missing schemas are skipped.
std::vector<StoredKeyCombo> desktopKeyBindings();

// One accelerator as GSettings stores it: modifiers in angle brackets, then a keysym name
// ("<Primary><Alt>t", "<Super>space"). None for "disabled", an empty text, an unknown
// modifier, or a key the stored table lacks.
std::optional<StoredKeyCombo> parseAccelerator(QStringView text);

}  // namespace velmoran::platform
