// A dotted version number of 1 to 4 whole parts, compared as if the shorter one ended in
// zeros: 1.2 == 1.2.0 < 1.10 < 1.10.0.1.
//
//     AppVersionNumber::parse(u" 2.0 ")      // 2.0
//     AppVersionNumber::parse(u"1.2-beta")   // none
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <compare>
#include <optional>
#include <vector>

namespace velmoran {

struct AppVersionNumber {
    std::vector<qint64> parts;

    // Blanks (spaces, tabs and the other Unicode spaces, not line breaks) are trimmed from
    // both ends; the rest must be 1 to 4 pieces joined by ".", each of ASCII digits only and
    // within 64 bits. Leading zeros are allowed.
    static std::optional<AppVersionNumber> parse(QStringView text);

    // The parts in decimal joined by ".": 01.2 reads back as 1.2.
    [[nodiscard]] QString description() const;

    friend std::strong_ordering operator<=>(const AppVersionNumber& a, const AppVersionNumber& b);
    friend bool operator==(const AppVersionNumber& a, const AppVersionNumber& b) {
        return (a <=> b) == std::strong_ordering::equal;
    }
};

// Trailing zero parts do not count, so equal numbers hash alike.
size_t qHash(const AppVersionNumber& number, size_t seed = 0);

}  // namespace velmoran
