// The release notes: for each released version its day and its changes in titled sections,
// read from the JSON resource ":/ReleaseNotes.json" that the build compiles in:
//
//     {"releases": [{"version": "1.3", "date": "2025-7-1",
//                    "sections": [{"title": "새로 생긴 것", "items": ["**빠른 입력**을 …"]}]}]}
//
// Every key is required and keys not listed are ignored; a missing key or a value of another
// type anywhere fails the whole document.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <vector>

#include "services/AppVersionNumber.h"

namespace velmoran {

struct ReleaseNotes {
    struct Section {
        QString title;
        QStringList items;  // one change each, inline Markdown

        friend bool operator==(const Section&, const Section&) = default;
    };

    struct Release {
        QString version;  // AppVersionNumber syntax; a release whose version does not parse
                          // is never shown
        QString date;     // year, month and day joined by "-"
        std::vector<Section> sections;

        friend bool operator==(const Release&, const Release&) = default;
    };

    std::vector<Release> releases;  // in document order

    // The document, or none when it does not decode.
    static std::optional<ReleaseNotes> decode(const QByteArray& json);
    // The resource compiled into the app; none when it is missing or does not decode.
    static std::optional<ReleaseNotes> bundled();
    // Compact JSON with the keys in the order above.
    [[nodiscard]] QByteArray encoded() const;

    // The releases above `since` (when given) up to and including `through` that have an
    // item in some section, newest first; equal versions keep their document order. Each is
    // returned whole, empty sections included.
    [[nodiscard]] std::vector<Release> releasesToShow(const std::optional<AppVersionNumber>& since,
                                                      const AppVersionNumber& through) const;

    // The releases page of the product's web site.
    static const QUrl& releasesURL();

    friend bool operator==(const ReleaseNotes&, const ReleaseNotes&) = default;
};

// The sections of the release that have at least one item, in order.
[[nodiscard]] std::vector<ReleaseNotes::Section> nonEmptySections(
    const ReleaseNotes::Release& release);

// "2025년 7월 1일" for "2025-07-01" or "2025-7-1"; any text not of three numbers as written.
[[nodiscard]] QString releaseDateText(const QString& date);

// The section titles whose items open the what's-new window at launch: "새로 생긴 것" and
// "나아진 것".
[[nodiscard]] const QSet<QString>& headlineSectionTitles();

}  // namespace velmoran
