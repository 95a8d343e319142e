// The About window: the app's name and version, a small drawing of today's moon with a
// sentence about it and, when the build runs updates, a link to the product's site. Our own
// window, so its link goes to the app's link opener and nowhere else.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRectF>
#include <QString>
#include <QTimeZone>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/MoonPhase.h"

namespace velmoran {

// The lit part of the moon for a phase, inside `bounds`: a disc of radius
// (min(width, height) − 4) / 2 at the centre, lit on the right while waxing and on the left
// while waning, drawn as the limb and the terminator of 48 steps each. Empty for the new
// moon, which shows only its outline. Screen coordinates, y downwards.
QPainterPath moonLitPath(MoonPhase phase, const QRectF& bounds);
// The outline's radius in `bounds`.
qreal moonRadius(const QRectF& bounds);

// What the credits say for a day.
struct AboutCredits {
    MoonPhase phase = MoonPhase::newMoon;
    QString sentence;
    std::optional<QUrl> link;  // the site, only when the build runs updates
    QString linkText;          // the site's host name

    // The texts the credits must contain: the sentence, and the host with a link.
    [[nodiscard]] QStringList expectedTexts() const;
};

AboutCredits aboutCredits(const QDateTime& now, const QTimeZone& zone, bool updatesEnabled);

class AboutPanel : public QObject {
    Q_OBJECT
    /// The moon's phase, 0 (new) to 7.
    Q_PROPERTY(int phase READ phase NOTIFY creditsChanged)
    /// "Velmoran은 오늘 …".
    Q_PROPERTY(QString sentence READ sentence NOTIFY creditsChanged)
    /// The site's host, empty without a link.
    Q_PROPERTY(QString linkText READ linkText NOTIFY creditsChanged)
    /// The site's address, empty without a link.
    Q_PROPERTY(QString linkURL READ linkURL NOTIFY creditsChanged)
    /// The bundle's short version.
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    enum class Outcome { installed, wrapped, alreadyInstalled, notFound };

    explicit AboutPanel(QObject* parent = nullptr);
    ~AboutPanel() override;

    // Fills a newly made window with the About view, which reads this object and calls
    // `linkActivated` for a clicked link.
    std::function<void(QQuickWindow&, AboutPanel&)> makeContent;

    // Computes today's moon, shows the window and routes its link to `openURL`.
    void show(const QDateTime& now, const QTimeZone& zone, bool updatesEnabled,
              std::function<void(const QUrl&)> openURL);

    // A link of the credits was clicked: true when it was an address and went to the
    // opener; false leaves it to the text.
    Q_INVOKABLE bool linkActivated(const QString& link);

    [[nodiscard]] QQuickWindow* window() const { return window_.get(); }
    [[nodiscard]] const AboutCredits& credits() const { return credits_; }
    [[nodiscard]] int phase() const { return static_cast<int>(credits_.phase); }
    [[nodiscard]] const QString& sentence() const { return credits_.sentence; }
    [[nodiscard]] const QString& linkText() const { return credits_.linkText; }
    [[nodiscard]] QString linkURL() const;
    [[nodiscard]] QString version() const;

Q_SIGNALS:
    void creditsChanged();

private:
    Outcome installLinkOpener(std::function<void(const QUrl&)> openURL);

    std::unique_ptr<QQuickWindow> window_;
    AboutCredits credits_;
    std::function<void(const QUrl&)> openURL_;
    bool installed_ = false;
};

}  // namespace velmoran
