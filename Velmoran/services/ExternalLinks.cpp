/*
 * Gathers the addresses the app points to from three sources: constants fixed in the code or at
 * build time, the user's password record, and the bundle's values. Nothing is opened or sent here;
 * callers get a URL, or none when the feedback endpoint is absent or unusable.
 */
#include "services/ExternalLinks.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>

#include "foundation/BuildFlags.h"

namespace velmoran {
namespace {

// The home field of the current user's record; none without a record or a home.
std::optional<QString> passwordDatabaseHome() {
    const passwd* entry = getpwuid(getuid());
    if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] == '\0') {
        return std::nullopt;
    }
    // The record lies in static storage that a later getpwuid may overwrite, so the path is
    // decoded into a string of its own before returning.
    return QFile::decodeName(entry->pw_dir);
}

}  // namespace

QUrl url(ExternalLink link) {
    switch (link) {
        case ExternalLink::github:
            return QUrl(QStringLiteral("https://github.com/velmoran"));
    }
    return {};
}

QUrl diagnosticReportsFolderURL() { return diagnosticReportsFolderURL(passwordDatabaseHome()); }

QUrl diagnosticReportsFolderURL(const std::optional<QString>& recordHome) {
    // QDir::homePath() follows HOME on Unix; putting the record first keeps a changed HOME from
    // moving the folder.
    const QDir home(recordHome.value_or(QDir::homePath()));
    const QString folder =
        home.filePath(QStringLiteral(".local/state/%1/crash-reports/").arg(bundleIdentifier()));
    return QUrl::fromLocalFile(folder);
}

std::optional<QUrl> feedbackEndpointURL(const BundleInfo& bundle) {
    const QJsonValue entry = bundle.value(InfoKey::feedbackURL);
    if (!entry.isString()) return std::nullopt;
    const QString text = entry.toString().trimmed();
    if (text.isEmpty() || text.contains(QLatin1String("$("))) return std::nullopt;
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid()) return std::nullopt;
    if (parsed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    // "https:path" parses as a scheme and a path, so the scheme check alone would let a URL
    // without a host through.
    if (parsed.host().isEmpty()) return std::nullopt;
    return parsed;
}

bool isFeedbackEnabled(const BundleInfo& bundle) {
    return boolFromInfoValue(bundle.value(InfoKey::feedbackEnabled));
}

QUrl productSiteURL() {
    return QUrl(QStringLiteral("https://%1/").arg(QLatin1String(VELMORAN_SITE_HOST)));
}

}  // namespace velmoran
