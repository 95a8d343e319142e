/*
 * Computes the moon's shape and the credits for a day, and runs the About window that shows them.
 * show() stores and announces the credits, creates the window on the first call and reuses it
 * afterwards, then swaps in the caller's opener. A clicked link comes back through
 * linkActivated(), which passes it to the opener stored last.
 */
#include "windows/AboutPanel.h"

#include <QtMath>
#include <cmath>

#include "foundation/BundleInfo.h"
#include "foundation/Log.h"
#include "foundation/PreferenceEnums.h"
#include "services/ExternalLinks.h"

namespace velmoran {
namespace {

constexpr int limbSteps = 48;

QString outcomeName(AboutPanel::Outcome outcome) {
    switch (outcome) {
        case AboutPanel::Outcome::installed:
            return QStringLiteral("installed");
        case AboutPanel::Outcome::wrapped:
            return QStringLiteral("wrapped");
        case AboutPanel::Outcome::alreadyInstalled:
            return QStringLiteral("alreadyInstalled");
        case AboutPanel::Outcome::notFound:
            return QStringLiteral("notFound");
    }
    // Every enumerator returns above; without a default case, compilers can warn when a new one is
    // left out.
    return {};
}

}  // namespace

qreal moonRadius(const QRectF& bounds) {
    // Taking 4 off the shorter side leaves a margin of 2 at each end for the outline's stroke.
    return (std::min(bounds.width(), bounds.height()) - 4) * 0.5;
}

QPainterPath moonLitPath(MoonPhase phase, const QRectF& bounds) {
    // Each phase is an eighth of a turn: phase 2 gives a quarter turn, phase 4 a half.
    const double theta = std::fmod(static_cast<int>(phase) * M_PI * 0.25, 2 * M_PI);
    QPainterPath path;
    // Only phase 0 gets here with a cosine of 1; phases 1 and 7 give about 0.71 and are drawn.
    if (std::cos(theta) >= 0.999) return path;
    const qreal r = moonRadius(bounds);
    const qreal cx = bounds.center().x();
    const qreal cy = bounds.center().y();
    // Phase 4 is exactly half a turn and takes the waning branch: limb on the left, k = 1 on the
    // right, together a full disc.
    const bool waxing = theta < M_PI;
    const qreal s = waxing ? r : -r;
    // k places the terminator's middle at cx + k * r. With r = 10, phase 1 puts it 7.07 right of
    // centre, leaving a crescent; phase 2 on the centre line; phase 3 7.07 to the left, a gibbous
    // moon.
    const qreal k = waxing ? std::cos(theta) : -std::cos(theta);
    // The limb from the top point down to the bottom one (y grows downwards here).
    path.moveTo(cx, cy - r);
    for (int i = 1; i <= limbSteps; ++i) {
        const double a = i * M_PI / limbSteps;
        path.lineTo(cx + s * std::sin(a), cy - r * std::cos(a));
    }
    // Lands exactly on the bottom point, which the rounded sine of the last step may miss
    // slightly.
    path.lineTo(cx, cy + r);
    // The terminator back up to the top.
    for (int i = 1; i <= limbSteps; ++i) {
        // m is the height above the centre, rising from near -r to r. The max below keeps a
        // rounding error from putting a negative number under the root.
        const qreal m = -r * std::cos(i * M_PI / limbSteps);
        path.lineTo(cx + k * std::sqrt(std::max<qreal>(0, r * r - m * m)), cy - m);
    }
    path.closeSubpath();
    return path;
}

QStringList AboutCredits::expectedTexts() const {
    QStringList texts{sentence};
    if (link) texts << linkText;
    return texts;
}

AboutCredits aboutCredits(const QDateTime& now, const QTimeZone& zone, bool updatesEnabled) {
    AboutCredits credits;
    credits.phase = moonPhase(moonAge(now, zone));
    credits.sentence = moonPhaseSentence(credits.phase);
    // Address and host are set together or not at all, so expectedTexts() and linkURL() agree.
    if (updatesEnabled) {
        const QUrl site = productSiteURL();
        if (site.isValid()) {
            credits.link = site;
            credits.linkText = site.host();
        }
    }
    return credits;
}

AboutPanel::AboutPanel(QObject* parent) : QObject(parent) {}

AboutPanel::~AboutPanel() = default;

QString AboutPanel::linkURL() const {
    return credits_.link ? credits_.link->toString() : QString();
}

QString AboutPanel::version() const { return appShortVersion(); }

void AboutPanel::show(const QDateTime& now, const QTimeZone& zone, bool updatesEnabled,
                      std::function<void(const QUrl&)> openURL) {
    // Set before the window is filled, so new content reads the current credits; the signal
    // refreshes content kept from an earlier show.
    credits_ = aboutCredits(now, zone, updatesEnabled);
    Q_EMIT creditsChanged();
    if (!window_) {
        window_ = std::make_unique<QQuickWindow>();
        window_->setTitle(appDisplayName());
        window_->setObjectName(QStringLiteral("about-window"));
        window_->setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint);
        window_->resize(300, 260);
        // Runs for a new window only, so makeContent has to be set before the first show().
        if (makeContent) makeContent(*window_, *this);
    }
    window_->show();
    window_->raise();
    window_->requestActivate();
    const Outcome outcome = installLinkOpener(std::move(openURL));
    Log::app().log(QStringLiteral("about link intercept=%1").arg(outcomeName(outcome)));
}

AboutPanel::Outcome AboutPanel::installLinkOpener(std::function<void(const QUrl&)> openURL) {
    // The window is ours and kept: its link goes to the newest opener from the first show on.
    openURL_ = std::move(openURL);
    // The flag only chooses the outcome that show() logs; the opener has already been replaced.
    if (installed_) return Outcome::alreadyInstalled;
    installed_ = true;
    return Outcome::installed;
}

bool AboutPanel::linkActivated(const QString& link) {
    // Strict parsing rejects a malformed address instead of repairing it. A bare "example.org"
    // parses as a path without a scheme and returns false.
    const QUrl address(link, QUrl::StrictMode);
    if (!address.isValid() || address.scheme().isEmpty()) return false;
    Log::app().log(QStringLiteral("about link opened via injected opener"));
    // Calling an empty std::function would throw, hence the test.
    if (openURL_) openURL_(address);
    return true;
}

}  // namespace velmoran
