// One release-note item as styled text: its inline Markdown read into runs of text with their
// emphasis and link, and the links kept only where the what's-new view may follow them.
//
//     releaseItemText(u"**빠른 입력** ([자세히](https://example.org/a))", false)
//     // runs: "빠른 입력" strong, " (", "자세히" linked to https://example.org/a, ")"
#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace velmoran {

struct StyledTextRun {
    QString text;
    bool emphasis = false;  // *text*
    bool strong = false;    // **text**
    std::optional<QUrl> link;

    friend bool operator==(const StyledTextRun&, const StyledTextRun&) = default;
};

using StyledText = std::vector<StyledTextRun>;

// The item read as inline Markdown only: block syntax (headings, lists, quotes, fences) stays
// text, and white space and line breaks stay as written. A link stays only when its scheme is
// https and, unless `showsSiteLinks`, it does not point at the product's own web site; a
// removed link leaves its text.
[[nodiscard]] StyledText releaseItemText(const QString& item, bool showsSiteLinks);

// The runs' texts joined.
[[nodiscard]] QString plainText(const StyledText& text);

}  // namespace velmoran
