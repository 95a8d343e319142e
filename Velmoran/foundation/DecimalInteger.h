// Reading whole numbers from stored texts.
#pragma once

#include <QStringView>
#include <optional>

namespace velmoran {

// An optional "+" or "-" followed by one or more ASCII digits, nothing else (no spaces), whose
// value fits `Int`. Anything else gives none.
template <typename Int>
std::optional<Int> decimalIntegerOf(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i == text.size()) return std::nullopt;
    Int value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        const Int digit = static_cast<Int>(c - u'0');
        // Negative values are built downwards, so the most negative one fits too.
        if (__builtin_mul_overflow(value, Int{10}, &value) ||
            (negative ? __builtin_sub_overflow(value, digit, &value)
                      : __builtin_add_overflow(value, digit, &value))) {
            return std::nullopt;
        }
    }
    return value;
}

inline std::optional<int> decimalInteger(QStringView text) { return decimalIntegerOf<int>(text); }

}  // namespace velmoran
