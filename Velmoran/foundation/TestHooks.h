// Launch-time overrides a test harness could set for one run. Nothing in this build sets
// them: the hooks of every run are the built-in ones, in which every hook is off and the
// global hot keys are registered. The launch still passes them around and logs their
// summary once.
#pragma once

#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

namespace velmoran {

struct TestHooks {
    bool openPanelOnLaunch = false;
    bool openSpotlightOnLaunch = false;
    bool registerHotKey = true;            // false: both global hot keys get the inert service
    bool resetState = false;               // with defaultsSuite: the suite is emptied at launch
    std::optional<QString> defaultsSuite;  // preferences in a named suite of their own
    bool showTextField = false;
    bool showTitlebarButton = false;
    bool showReopenButton = false;
    std::optional<QString> appearance;  // replaces the appearance chosen in settings
    std::optional<QDateTime> now;
    std::optional<QString> calendarFixture;
    std::optional<QString> calendarAuth;
    std::optional<QString> calendarAuthAnswer;
    int calendarFailReads = 0;
    std::optional<QString> calendarFailWrites;
    std::optional<QString> detailInject;
    std::optional<QString> model;
    std::optional<QString> journalPath;
    std::optional<QString> automation;
    std::optional<QString> snapshotPath;
    bool quitAfterSnapshot = false;
    std::optional<QString> selectDate;
    bool showNotice = false;
    std::optional<QSizeF> panelSize;
    std::optional<int> firstWeekday;
    std::optional<QTimeZone> timeZone;
    bool clockRunning = false;
    bool searchSubscribed = false;
    bool searchGuardrail = false;
    std::optional<QString> fakeSummary;
    std::optional<QString> clock;
    std::optional<QString> moonDate;
    std::optional<QString> hotKeyFake;
    std::optional<QString> loginItem;
    QStringList seedSettings;
    std::optional<QString> onboarding;
    std::optional<QString> updater;
    std::optional<QString> updateResult;
    std::optional<QString> appVersion;
    std::optional<QString> lastSeenVersion;
    std::optional<QString> releaseNotes;
    std::optional<QString> lastUpdateCheck;
    std::optional<QString> clipboard;
    std::optional<QString> feedbackURL;
    std::optional<bool> feedbackEnabled;
    std::optional<bool> updatesEnabled;
    std::optional<bool> gitHubLinkEnabled;
    std::optional<QString> feedbackTransport;
    std::optional<QString> notifications;
    std::optional<QString> notifyAuth;
    std::optional<QString> notifyAuthAnswer;
    std::optional<bool> statusOccluded;

    // The built-in values above. Made once; any thread may read it.
    static const TestHooks& builtIn();
    // The hooks of this run: a copy of the built-in ones, made on first use.
    static const TestHooks& current();

    // The launch summary: the tokens of the active hooks joined with ",", or "none".
    static QString summary(const TestHooks& hooks);
};

// The launch line "launched hooks=<summary> defaults=<preferences domain>" (app category).
void logLaunchSummary(const TestHooks& hooks, const QString& preferencesDomain);

}  // namespace velmoran
