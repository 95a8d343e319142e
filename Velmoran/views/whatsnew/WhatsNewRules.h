// What the what's-new views show of the releases: the header's title and date, each release's
// sub-header and non-empty sections, its items as escaped styled text whose only anchors are
// the links `releaseItemText` kept, and the filter every activated link goes through.
//
//     whatsNewNotes({release13, release12}, true).releases[1].subheader   // true
//     whatsNewItemText(u"*꼭* [보기](http://a.org)", true)                  // "<i>꼭</i> 보기"
//     whatsNewOpensLink(QUrl("HTTPS://example.org"))                       // true
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <vector>

#include "services/ReleaseNotes.h"

namespace velmoran {

// One section: its title and its items as styled text.
struct WhatsNewSectionRecord {
    Q_GADGET
    QML_VALUE_TYPE(whatsNewSection)
    /// The section's title, verbatim.
    Q_PROPERTY(QString title MEMBER title)
    /// Each item as escaped styled text with its kept links.
    Q_PROPERTY(QStringList items MEMBER items)

public:
    QString title;
    QStringList items;

    friend bool operator==(const WhatsNewSectionRecord&, const WhatsNewSectionRecord&) = default;
};

// One release of the body.
struct WhatsNewReleaseRecord {
    Q_GADGET
    QML_VALUE_TYPE(whatsNewRelease)
    /// The version, verbatim.
    Q_PROPERTY(QString version MEMBER version)
    /// " · " and the date in words, after the version in the sub-header.
    Q_PROPERTY(QString subheaderRest MEMBER subheaderRest)
    /// A later release: a divider and its sub-header come first.
    Q_PROPERTY(bool subheader MEMBER subheader)
    /// "whats-new-version-" and the version.
    Q_PROPERTY(QString versionId MEMBER versionId)
    /// The sections with items, as whatsNewSection values.
    Q_PROPERTY(QVariantList sections MEMBER sections)

public:
    QString version;
    QString subheaderRest;
    bool subheader = false;
    QString versionId;
    QVariantList sections;
};

// The whole content.
struct WhatsNewNotes {
    Q_GADGET
    QML_VALUE_TYPE(whatsNewNotes)
    /// The header's title line: the display name, a space and the version.
    Q_PROPERTY(QString title MEMBER title)
    /// The header's date line; empty without a release.
    Q_PROPERTY(QString date MEMBER date)
    /// "whats-new-version-" and the header's version.
    Q_PROPERTY(QString titleId MEMBER titleId)
    /// The body's releases, as whatsNewRelease values.
    Q_PROPERTY(QVariantList releases MEMBER releases)
    /// The footer links to the releases page.
    Q_PROPERTY(bool showsSiteLink MEMBER showsSiteLink)

public:
    QString title;
    QString date;
    QString titleId;
    QVariantList releases;
    bool showsSiteLink = false;
};

[[nodiscard]] WhatsNewNotes whatsNewNotes(const std::vector<ReleaseNotes::Release>& releases,
                                          bool showsSiteLinks);
// The item as escaped styled text: emphasis, strong and the kept links as tags, white space
// and line breaks as written.
[[nodiscard]] QString whatsNewItemText(const QString& item, bool showsSiteLinks);
// The link filter: only an https address is opened.
[[nodiscard]] bool whatsNewOpensLink(const QUrl& url);

// The link filter for the views.
class WhatsNewLinkFilter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The releases page of the product's web site.
    Q_PROPERTY(QUrl releasesUrl READ releasesUrl CONSTANT)

public:
    explicit WhatsNewLinkFilter(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] QUrl releasesUrl() const { return ReleaseNotes::releasesURL(); }

    Q_INVOKABLE bool opens(const QUrl& url) const { return whatsNewOpensLink(url); }
};

}  // namespace velmoran
