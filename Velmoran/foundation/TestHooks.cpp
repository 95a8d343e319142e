/*
 * Condenses a set of launch hooks into one comma-separated text and writes it to the app log. The
 * summary passes the hooks it reports, in a fixed order, to a small collector that drops inactive
 * ones, so an untouched set comes out as "none". The built-in set and the current one are const
 * statics made on first use, the second copied from the first.
 */
#include "foundation/TestHooks.h"

#include "foundation/Log.h"

namespace velmoran {
namespace {

class Tokens {
public:
    void flag(bool active, const char* token) {
        if (active) list_.append(QLatin1String(token));
    }
    void text(const std::optional<QString>& value, const char* prefix) {
        // What counts is whether the optional is set, not its content: an empty string still
        // leaves the bare prefix. An appearance of "dark" becomes "appearance=dark".
        if (value) list_.append(QLatin1String(prefix) + *value);
    }
    // For hooks whose content stays out of the log; the token says only that a value was set.
    void presence(bool present, const char* token) { flag(present, token); }

    QString joined() const {
        return list_.isEmpty() ? QStringLiteral("none") : list_.join(QLatin1Char(','));
    }

private:
    QStringList list_;
};

}  // namespace

const TestHooks& TestHooks::builtIn() {
    // C++ runs a local static's initializer once even if several threads arrive together, so no
    // lock is needed.
    static const TestHooks hooks;
    return hooks;
}

const TestHooks& TestHooks::current() {
    static const TestHooks hooks = builtIn();
    return hooks;
}

QString TestHooks::summary(const TestHooks& hooks) {
    Tokens t;
    // A fixed order, not that of the fields.
    t.flag(hooks.openPanelOnLaunch, "openPanel");
    t.flag(hooks.openSpotlightOnLaunch, "openSpotlight");
    // Inverted because registering is the default: the token marks the departure from it.
    t.flag(!hooks.registerHotKey, "noHotKey");
    t.flag(hooks.resetState, "reset");
    t.text(hooks.defaultsSuite, "suite=");
    t.flag(hooks.showTextField, "textField");
    t.flag(hooks.showTitlebarButton, "titlebarButton");
    t.flag(hooks.showReopenButton, "reopenPanel");
    t.text(hooks.appearance, "appearance=");
    if (hooks.now) {
        // Converted to UTC so that the same instant reads the same in every zone: 09:00 at +09:00
        // is logged as 00:00 with a "Z".
        t.text(hooks.now->toUTC().toString(Qt::ISODate), "now=");
    }
    t.text(hooks.calendarFixture, "fixture=");
    t.text(hooks.calendarAuth, "auth=");
    t.text(hooks.calendarAuthAnswer, "authAnswer=");
    if (hooks.calendarFailReads > 0) {
        t.text(QString::number(hooks.calendarFailReads), "failReads=");
    }
    t.text(hooks.calendarFailWrites, "failWrites=");
    t.text(hooks.detailInject, "detailInject=");
    t.text(hooks.model, "model=");

    t.text(hooks.clipboard, "clipboard=");
    t.presence(hooks.feedbackURL.has_value(), "feedbackURL");
    // The optional is tested, not the bool inside it, so this token and the two after it also
    // appear when the hook is set to false.
    t.presence(hooks.feedbackEnabled.has_value(), "feedbackEnabled");
    t.presence(hooks.updatesEnabled.has_value(), "updatesEnabled");
    t.presence(hooks.gitHubLinkEnabled.has_value(), "gitHubLinkEnabled");
    t.text(hooks.feedbackTransport, "feedbackTransport=");
    t.text(hooks.notifications, "notifications=");
    t.text(hooks.notifyAuth, "notifyAuth=");
    t.text(hooks.notifyAuthAnswer, "notifyAuthAnswer=");
    if (hooks.statusOccluded) {
        t.text(QLatin1String(*hooks.statusOccluded ? "true" : "false"), "statusOccluded=");
    }

    t.presence(hooks.journalPath.has_value(), "journal");
    t.text(hooks.automation, "automation=");
    t.presence(hooks.snapshotPath.has_value(), "snapshot");

    if (!hooks.seedSettings.isEmpty()) {
        // Joined with "+" because "," already separates tokens: "a" and "b" give "seed=a+b".
        t.text(hooks.seedSettings.join(QLatin1Char('+')), "seed=");
    }
    t.text(hooks.onboarding, "onboarding=");
    t.text(hooks.updater, "updater=");
    t.text(hooks.updateResult, "updateResult=");
    t.text(hooks.appVersion, "appVersion=");
    if (hooks.lastSeenVersion) {
        // A version set to the empty string is logged as "lastSeen=none", while an unset one
        // leaves no token.
        t.text(hooks.lastSeenVersion->isEmpty() ? QStringLiteral("none") : *hooks.lastSeenVersion,
               "lastSeen=");
    }
    t.text(hooks.releaseNotes, "notes=");
    t.text(hooks.lastUpdateCheck, "lastCheck=");
    return t.joined();
}

void logLaunchSummary(const TestHooks& hooks, const QString& preferencesDomain) {
    // Both values go into one arg call, which substitutes in a single pass, so a "%2" inside the
    // summary would stay as it is.
    Log::app().log(QStringLiteral("launched hooks=%1 defaults=%2")
                       .arg(TestHooks::summary(hooks), preferencesDomain));
}

}  // namespace velmoran
