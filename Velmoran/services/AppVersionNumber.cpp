/*
 * Reads, prints, compares and hashes dotted version numbers. Parsing keeps the parts as written,
 * trailing zeros included, so comparison and hash must each disregard those zeros in their own
 * way: one pads the shorter number, the other cuts the zeros off. Change the two together, or
 * equal numbers could hash apart.
 */
#include "services/AppVersionNumber.h"

#include <QHashFunctions>
#include <QStringList>
#include <algorithm>

#include "foundation/DecimalInteger.h"

namespace velmoran {
namespace {

constexpr qsizetype maximumParts = 4;

bool isBlank(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QStringView trimmedOfBlanks(QStringView text) {
    while (!text.isEmpty() && isBlank(text.front())) text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back())) text.chop(1);
    return text;
}

// The check for an empty piece is needed because all_of is true of an empty range. Digits of other
// scripts fail.
bool isAsciiDigits(QStringView piece) {
    return !piece.isEmpty() &&
           std::all_of(piece.begin(), piece.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The parts without their trailing zeros.
qsizetype significantCount(const std::vector<qint64>& parts) {
    qsizetype count = static_cast<qsizetype>(parts.size());
    while (count > 0 && parts[static_cast<std::size_t>(count - 1)] == 0) --count;
    return count;
}

}  // namespace

std::optional<AppVersionNumber> AppVersionNumber::parse(QStringView text) {
    // Keeping empty pieces is what makes "1..2", "1." and an empty text fail the digit check
    // below.
    const QList<QStringView> pieces = trimmedOfBlanks(text).split(u'.', Qt::KeepEmptyParts);
    if (pieces.size() > maximumParts) return std::nullopt;
    AppVersionNumber number;
    for (QStringView piece : pieces) {
        if (!isAsciiDigits(piece)) return std::nullopt;
        const std::optional<qint64> value = decimalIntegerOf<qint64>(piece);
        if (!value) return std::nullopt;  // beyond 64 bits
        number.parts.push_back(*value);
    }
    return number;
}

QString AppVersionNumber::description() const {
    QStringList texts;
    for (qint64 part : parts) texts.append(QString::number(part));
    return texts.join(u'.');
}

std::strong_ordering operator<=>(const AppVersionNumber& a, const AppVersionNumber& b) {
    const std::size_t length = std::max(a.parts.size(), b.parts.size());
    for (std::size_t i = 0; i < length; ++i) {
        // A missing part reads as 0: 1.2 against 1.2.1 compares 0 with 1 in the third place and is
        // less.
        const qint64 x = i < a.parts.size() ? a.parts[i] : 0;
        const qint64 y = i < b.parts.size() ? b.parts[i] : 0;
        if (x != y) return x <=> y;
    }
    return std::strong_ordering::equal;
}

size_t qHash(const AppVersionNumber& number, size_t seed) {
    const qsizetype count = significantCount(number.parts);
    // Only the significant parts go in, so 1.2 and 1.2.0 both hash the count 2, then 1 and 2.
    seed = qHashMulti(seed, count);
    for (qsizetype i = 0; i < count; ++i) {
        seed = qHashMulti(seed, number.parts[static_cast<std::size_t>(i)]);
    }
    return seed;
}

}  // namespace velmoran
