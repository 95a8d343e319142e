/*
 * Converts a hot-key setting to its stored text and back; a combination written by
 * comboDescription is read back unchanged.
 */
#include "foundation/HotKeyService.h"

#include <QList>
#include <limits>

namespace velmoran {

namespace {

// An optional "+" and one or more ASCII digits whose value fits 32 bits; else none.
std::optional<quint32> unsignedDecimal(QStringView text) {
    if (text.startsWith(u'+')) text = text.mid(1);
    if (text.isEmpty()) return std::nullopt;
    quint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Checked after each digit, so value is at most 4294967295 before the next one and value *
        // 10 + 9 cannot overflow 64 bits.
        if (value > std::numeric_limits<quint32>::max()) return std::nullopt;
    }
    return static_cast<quint32>(value);
}

}  // namespace

QString comboDescription(const HotKeySetting& setting) {
    if (!setting.combo) return QStringLiteral("none");
    return QString::number(setting.combo->keyCode) + u':' +
           QString::number(setting.combo->modifiers);
}

std::optional<HotKeySetting> parseHotKeySetting(QStringView text) {
    if (text == u"none") return HotKeySetting::none();
    QList<quint32> numbers;
    for (const QStringView piece : text.split(u':', Qt::SkipEmptyParts)) {
        if (const std::optional<quint32> number = unsignedDecimal(piece)) numbers.append(*number);
    }
    // Pieces that are not numbers were skipped: "49:x:2304" still gives key code 49 and modifiers
    // 2304, while "49" or "1:2:3" gives no result.
    if (numbers.size() != 2) return std::nullopt;
    return HotKeySetting::of({numbers[0], numbers[1]});
}

}  // namespace velmoran
