// The app's item in the desktop's status area: the chosen icon and, beside it, the status
// text of the event going on now. A left click toggles the panel; the menu offers About,
// settings, the size reset, the guide, bug reports and quitting. While the item is reported
// hidden it falls back to its icon alone.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "calendar/AppClock.h"
#include "calendar/CalendarSource.h"
#include "foundation/PreferenceEnums.h"
#include "foundation/Scheduler.h"
#include "windows/PanelController.h"
#include "windows/StatusText.h"

namespace velmoran {

namespace platform {
class StatusNotifierItem;
}

class PanelAppHooks;
class Preferences;

// Whether the item's restore after an occlusion is still tried.
struct OcclusionRestorePolicy {
    std::optional<std::chrono::milliseconds> lastRestore;
    bool isGivenUp = false;
    bool operator==(const OcclusionRestorePolicy&) const = default;
};

class StatusItemController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds restoreDelay{1000};
    static constexpr std::chrono::milliseconds giveUpWindow{5000};

    // Menu entry ids.
    enum MenuID {
        about = 1,
        checkUpdates,
        separator1,
        settings,
        resetSize,
        welcomeGuide,
        bugReport,
        separator2,
        quit
    };

    StatusItemController(PanelController& panelController, PanelAppHooks& state,
                         platform::StatusNotifierItem& item, Preferences& preferences,
                         AppClock clock, CalendarSource calendarSource, Scheduler& scheduler,
                         QObject* parent = nullptr);

    MenuBarIconStyle iconStyle = MenuBarIconStyle::moonFull;
    std::function<void()> onAbout;
    std::function<void()> onSettings;
    std::function<void()> onWelcomeGuide;
    std::function<void()> onBugReport;
    std::function<void()> onCheckForUpdates;
    // The switches of the menu, read each time it is built.
    std::function<bool()> feedbackEnabled;
    std::function<bool()> updatesEnabled;
    // The colour the icon's images are drawn in, for hosts that show no themed icon; a rim of
    // the other lightness goes around it, so that it reads on any bar.
    QColor iconColor = QColor(0x1d, 0x1d, 0x1f);
    // The folder of the symbolic icons (laid out like hicolor); empty: images only.
    QString iconThemePath;

    void attachTicker(std::optional<bool> occlusion);
    void updateStatusIcon();
    void updateStatusText(const StatusText& status);
    [[nodiscard]] std::optional<StatusItemAnchor> statusItemAnchor() const;
    [[nodiscard]] const std::optional<StatusText>& currentStatus() const { return currentStatus_; }
    [[nodiscard]] const OcclusionRestorePolicy& restorePolicy() const { return restorePolicy_; }
    [[nodiscard]] QString accessibilityLabel() const { return accessibilityLabel_; }

    // The occlusion source: whether the item is shown now. No source reports on this
    // desktop; the policy runs on what is fed here.
    void occlusionChanged(bool visible);

private:
    void showStatusMenu();
    void buildStatusMenu();
    void menuEntryChosen(int id);
    void updateAccessibilityLabel();
    // The date the item shows: the app's today, or the clock's before the app knows one.
    [[nodiscard]] QDate shownDate() const;
    void evaluateOcclusion();
    void scheduleRestore();
    void tickerStateChanged();

    PanelController& panelController_;
    PanelAppHooks& state_;
    platform::StatusNotifierItem& item_;
    Preferences& preferences_;
    AppClock clock_;
    CalendarSource calendarSource_;
    Scheduler& scheduler_;
    std::optional<StatusText> currentStatus_;
    bool tickerAttached_ = false;
    std::optional<bool> injectedOcclusion_;
    std::optional<bool> itemVisible_;
    ScheduledAction restoreWork_;
    OcclusionRestorePolicy restorePolicy_;
    QString accessibilityLabel_;
};

}  // namespace velmoran
