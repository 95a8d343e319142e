/*
 * Counts the waiting pasted lines and words them for the chip and for speech.
 */
#include "views/input/InputRowRules.h"

#include "input/InputPreview.h"
#include "input/ParsedInput.h"

namespace velmoran {

int pastedLineCount(const QStringList& pastedRest) { return nonBlankLineCount(pastedRest); }

QString pasteChipText(int count) { return u'+' + QString::number(count) + u'줄'; }

QString pasteChipLabel(int count) {
    return pasteChipText(count) + QStringLiteral(", 붙인 글 전체가 일정에 쓰여요");
}

QString inputFieldLabel(int count) {
    // The line in the field counts as well: 0 waiting gives 1, 2 give 3.
    return inputFieldAccessibilityLabel(count == 0 ? 1 : count + 1);
}

}  // namespace velmoran
