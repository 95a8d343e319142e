/*
 * Turns a list of releases into the value records the views read, and item text into styled
 * markup. whatsNewNotes fills the header from the front release, then passes each release through
 * releaseRecord, which sends the items of its non-empty sections through whatsNewItemText. There
 * each run is escaped before tags are wrapped round it. The link filter stands apart from this
 * path, and nothing is kept between calls.
 */
#include "views/whatsnew/WhatsNewRules.h"

#include "foundation/BundleInfo.h"
#include "services/ReleaseItemText.h"

namespace velmoran {
namespace {

const QString versionIdPrefix = QStringLiteral("whats-new-version-");

// Escaped, with runs of spaces and line breaks kept as written.
QString keptWhiteSpace(const QString& text) {
    // Escaping comes first; done later, it would turn the added entities and line-break tags into
    // visible text.
    QString escaped = text.toHtmlEscaped();
    // Pairs are replaced left to right, so three spaces become a space, a non-breaking space and a
    // space, and no two plain spaces stay adjacent to be collapsed.
    escaped.replace(QStringLiteral("  "), QStringLiteral(" &nbsp;"));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return escaped;
}

QString styledRun(const StyledTextRun& run) {
    QString text = keptWhiteSpace(run.text);
    if (run.emphasis) text = QStringLiteral("<i>") + text + QStringLiteral("</i>");
    if (run.strong) text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
    if (run.link) {
        // Encoded for the address, then escaped for the attribute: an ampersand in a query must
        // not start an entity, nor a quote end the href.
        const QString href = QString::fromUtf8(run.link->toEncoded()).toHtmlEscaped();
        text = QStringLiteral("<a href=\"") + href + QStringLiteral("\">") + text +
               QStringLiteral("</a>");
    }
    return text;
}

WhatsNewReleaseRecord releaseRecord(const ReleaseNotes::Release& release, bool later,
                                    bool showsSiteLinks) {
    WhatsNewReleaseRecord record;
    record.version = release.version;
    record.subheaderRest = QStringLiteral(" · ") + releaseDateText(release.date);
    record.subheader = later;
    record.versionId = versionIdPrefix + release.version;
    for (const ReleaseNotes::Section& section : nonEmptySections(release)) {
        WhatsNewSectionRecord shown{section.title, {}};
        for (const QString& item : section.items)
            shown.items.append(whatsNewItemText(item, showsSiteLinks));
        record.sections.append(QVariant::fromValue(shown));
    }
    return record;
}

}  // namespace

WhatsNewNotes whatsNewNotes(const std::vector<ReleaseNotes::Release>& releases,
                            bool showsSiteLinks) {
    WhatsNewNotes notes;
    // Without releases the app's own version stands in, so the title and titleId are still
    // complete while the date stays empty.
    const QString version = releases.empty() ? appShortVersion() : releases.front().version;
    notes.title = appDisplayName() + QLatin1Char(' ') + version;
    notes.date = releases.empty() ? QString() : releaseDateText(releases.front().date);
    notes.titleId = versionIdPrefix + version;
    notes.showsSiteLink = showsSiteLinks;
    for (std::size_t i = 0; i < releases.size(); ++i)
        notes.releases.append(
            QVariant::fromValue(releaseRecord(releases[i], i > 0, showsSiteLinks)));
    return notes;
}

QString whatsNewItemText(const QString& item, bool showsSiteLinks) {
    QString text;
    for (const StyledTextRun& run : releaseItemText(item, showsSiteLinks)) text += styledRun(run);
    return text;
}

bool whatsNewOpensLink(const QUrl& url) { return url.scheme().toLower() == QLatin1String("https"); }

}  // namespace velmoran
