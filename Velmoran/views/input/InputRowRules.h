// The computable rules of a one-line input row, the panel's and the floating window's alike:
// the waiting pasted lines the paste chip counts, the chip's texts and the field's spoken
// label.
//
//     pastedLineCount({"b", "  ", "c"})                // 2
//     pasteChipText(2)                                 // "+2줄"
//     inputFieldLabel(2)                               // "일정 입력, 붙인 글 3줄"
#pragma once

#include <QString>
#include <QStringList>

namespace velmoran {

// The waiting lines of a multi-line paste that keep characters once trimmed; the row, the
// field's spoken label and the chip all count with it.
[[nodiscard]] int pastedLineCount(const QStringList& pastedRest);
// "+2줄": the chip's count text.
[[nodiscard]] QString pasteChipText(int count);
// "+2줄, 붙인 글 전체가 일정에 쓰여요": the chip's spoken label.
[[nodiscard]] QString pasteChipLabel(int count);
// The field's spoken label for `count` waiting lines: the first pasted line is in the field.
[[nodiscard]] QString inputFieldLabel(int count);

}  // namespace velmoran
