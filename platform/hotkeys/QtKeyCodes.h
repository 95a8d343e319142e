// Qt's keys in the stored form of a hot key: a key press that a recorder catches becomes the
// same key code and modifier bits that the settings store and the key grabber reads.
//
//     keyCodeForQtKey(Qt::Key_Space)                  // 49
//     storedModifiers(Qt::ControlModifier)            // StoredModifier::ctrl
#pragma once

#include <QtCore/qnamespace.h>

#include <QtGlobal>
#include <optional>

namespace velmoran::platform {

// The stored key code of a key as Qt names it (Qt::Key_A, Qt::Key_Backspace); none for a key
// the table lacks, a modifier among them. Qt names Latin-1 keys by their keysym.
std::optional<quint32> keyCodeForQtKey(int qtKey);

// The stored modifier bits of Qt's keyboard modifiers: Ctrl, Shift, Alt and Meta (Super).
quint32 storedModifiers(Qt::KeyboardModifiers modifiers);

}  // namespace velmoran::platform
