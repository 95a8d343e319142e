/*
 * Converts the clipboard offer's progress to and from its stored text.
 */
#include "foundation/ClipboardOfferRecord.h"

#include "foundation/DecimalInteger.h"

namespace velmoran {
namespace {
constexpr char answeredText[] = "answered";
}

ClipboardOfferRecord ClipboardOfferRecord::parse(const std::optional<QString>& text) {
    if (!text) return {};
    if (*text == QLatin1String(answeredText)) return {0, true};
    if (const std::optional<int> count = decimalInteger(*text)) return {*count, false};
    return {};
}

QString ClipboardOfferRecord::storedText() const {
    // The count is dropped once answered: shown 3, answered, reads back as shown 0, answered.
    return answered ? QString::fromLatin1(answeredText) : QString::number(shown);
}

}  // namespace velmoran
