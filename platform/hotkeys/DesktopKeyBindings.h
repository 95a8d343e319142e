// The shortcuts the desktop keeps for itself, read from its key-binding settings: GSettings,
// where GNOME, Cinnamon and MATE keep their window-manager and media-key bindings, and
// KDE's global shortcut file. A desktop without either reserves nothing that we can see.
#pragma once

#include <QStringView>
#include <optional>
#include <vector>

#include "hotkeys/KeyTable.h"

namespace velmoran::platform {

// Every enabled binding of the known key-binding schemas and of
// $XDG_CONFIG_HOME/kglobalshortcutsrc that names a key of the stored table, read anew on
// every call. Missing schemas and a missing file are skipped.
std::vector<StoredKeyCombo> desktopKeyBindings();

// One accelerator as GSettings stores it: modifiers in angle brackets, then a keysym name
// ("<Primary><Alt>t", "<Super>space"). None for "disabled", an empty text, an unknown
// modifier, or a key the stored table lacks.
std::optional<StoredKeyCombo> parseAccelerator(QStringView text);

// One shortcut as KDE writes it: modifiers and the key joined by "+" ("Meta+Space",
// "Ctrl+Alt+T", "Alt+F2"). None for "none", an unknown modifier, or a key the table lacks.
std::optional<StoredKeyCombo> parseKdeShortcut(QStringView text);

// The active shortcuts of KDE's global shortcut file: per entry, the first comma-separated
// field, its shortcuts separated by "\t" as the file writes a tab.
std::vector<StoredKeyCombo> kdeGlobalShortcuts(QStringView fileText);

}  // namespace velmoran::platform
