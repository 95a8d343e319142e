/*
 * Keeps the tray item's menu, label, icon and tool tip current, finds where the panel should
 * attach, and decides when the status ticker counts as hidden. Signals from the item toggle the
 * panel, rebuild the menu or run a chosen entry. Status texts arrive through the callbacks that
 * attachTicker installs, and visibility reports through occlusionChanged. Hiding takes effect at
 * once, while a restore waits and can be given up until the ticker's state changes.
 */
#include "windows/StatusItemController.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "foundation/BuildFlags.h"
#include "foundation/BundleInfo.h"
#include "foundation/Graphemes.h"
#include "foundation/Log.h"
#include "foundation/MoonPhase.h"
#include "foundation/Preferences.h"
#include "services/ExternalLinks.h"
#include "statusitem/StatusNotifierItem.h"
#include "systemevents/QuitSignals.h"
#include "windows/MenuBarIcon.h"
#include "windows/PanelAppHooks.h"

namespace velmoran {
namespace {

const QString weekdayNames[] = {QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("화"),
                                QStringLiteral("수"), QStringLiteral("목"), QStringLiteral("금"),
                                QStringLiteral("토")};

}  // namespace

StatusItemController::StatusItemController(PanelController& panelController, PanelAppHooks& state,
                                           platform::StatusNotifierItem& item,
                                           Preferences& preferences, AppClock clock,
                                           CalendarSource calendarSource, Scheduler& scheduler,
                                           QObject* parent)
    : QObject(parent),
      feedbackEnabled([] { return isFeedbackEnabled(); }),
      updatesEnabled([] { return isUpdatesEnabled(); }),
      panelController_(panelController),
      state_(state),
      item_(item),
      preferences_(preferences),
      clock_(std::move(clock)),
      calendarSource_(std::move(calendarSource)),
      scheduler_(scheduler) {
    item_.setTitle(appDisplayName());
    connect(&item_, &platform::StatusNotifierItem::activated, this,
            [this] { panelController_.togglePanel(); });
    connect(&item_, &platform::StatusNotifierItem::menuRequested, this,
            &StatusItemController::showStatusMenu);
    connect(&item_, &platform::StatusNotifierItem::menuEntryChosen, this,
            &StatusItemController::menuEntryChosen);
    // Both calls run with the default closures and icon settings, as a caller can replace those
    // only after construction; a replacement shows at the next build or icon update.
    buildStatusMenu();
    updateStatusIcon();
}

void StatusItemController::showStatusMenu() {
    // Closed first, so the panel does not stay open beside the menu.
    panelController_.closePanel(QStringLiteral("contextMenu"));
    // Rebuilt at each request because the feature flags and the saved panel size may have changed
    // since the last build.
    buildStatusMenu();
}

void StatusItemController::buildStatusMenu() {
    const bool feedback = feedbackEnabled && feedbackEnabled();
    const bool updates = updatesEnabled && updatesEnabled();
    const bool customSize = isCustomPanelSize(preferences_.panelSizePreference());
    const QString name = appDisplayName();
    QList<platform::StatusMenuEntry> entries;
    entries.append({about,
                    name + QStringLiteral(" 정보"),
                    false,
                    true,
                    {},
                    QStringLiteral("status-menu-about")});
    if (updates) {
        entries.append({checkUpdates,
                        QStringLiteral("업데이트 확인…"),
                        false,
                        true,
                        {},
                        QStringLiteral("status-menu-check-updates")});
    }
    entries.append({separator1, {}, true, true, {}, {}});
    entries.append({settings,
                    QStringLiteral("설정…"),
                    false,
                    true,
                    {QStringLiteral("Control"), QStringLiteral("comma")},
                    QStringLiteral("status-menu-settings")});
    // This entry stays in the menu at any size; only its state follows customSize, where the other
    // entries pass a fixed true.
    entries.append({resetSize,
                    QStringLiteral("기본 크기로 되돌리기"),
                    false,
                    customSize,
                    {},
                    QStringLiteral("status-menu-reset-size")});
    entries.append({welcomeGuide,
                    QStringLiteral("처음 안내 보기"),
                    false,
                    true,
                    {},
                    QStringLiteral("status-menu-welcome-guide")});
    if (feedback) {
        entries.append({bugReport,
                        QStringLiteral("버그 신고…"),
                        false,
                        true,
                        {},
                        QStringLiteral("status-menu-bug-report")});
    }
    entries.append({separator2, {}, true, true, {}, {}});
    entries.append({quit,
                    name + QStringLiteral(" 종료"),
                    false,
                    true,
                    {QStringLiteral("Control"), QStringLiteral("q")},
                    QStringLiteral("status-menu-quit")});
    item_.setMenu(entries);
}

void StatusItemController::menuEntryChosen(int id) {
    // The closures are optional, and an entry whose closure is unset does nothing.
    const auto run = [](const std::function<void()>& action) {
        if (action) action();
    };
    switch (id) {
        case about:
            run(onAbout);
            break;
        case checkUpdates:
            run(onCheckForUpdates);
            break;
        case settings:
            run(onSettings);
            break;
        case resetSize:
            panelController_.resetPanelToDefaultSize();
            break;
        case welcomeGuide:
            run(onWelcomeGuide);
            break;
        case bugReport:
            run(onBugReport);
            break;
        case quit:
            platform::terminateApplication();
            break;
        // Separators have ids too; they and unknown ids end here without effect.
        default:
            break;
    }
}

void StatusItemController::updateStatusText(const StatusText& status) {
    // currentStatus_ is empty until the first status, so the first one is always applied; a repeat
    // of the same status touches neither the item nor the log.
    if (currentStatus_ == status) return;
    currentStatus_ = status;
    const bool withText = status.mode != StatusTextMode::icon;
    // Icon mode empties the label even if the status carries a text.
    item_.setLabel(withText ? status.text : QString());
    updateAccessibilityLabel();
    Log::app().log(QStringLiteral("status text mode=%1 length=%2")
                       .arg(rawValue(status.mode))
                       .arg(characterCount(status.text)));
}

QDate StatusItemController::shownDate() const {
    const Calendar calendar = calendarSource_.calendar();
    const QDateTime today = state_.today();
    // The state's own day wins, so icon and tool tip agree with the rest of the application; the
    // clock serves only while that day is not valid.
    return calendar.date(today.isValid() ? today : clock_.now());
}

void StatusItemController::updateStatusIcon() {
    const QDateTime now = clock_.now();
    const Calendar calendar = calendarSource_.calendar();
    const int day = shownDate().day();
    int moonNumber = 0;
    if (iconStyle == MenuBarIconStyle::moonToday) {
        // The age in days is rounded down and held to 0 through 29: an age of 14.8 gives 14. Other
        // icon styles leave the number at 0.
        moonNumber =
            std::clamp(static_cast<int>(std::floor(moonAge(now, calendar.timeZone))), 0, 29);
    }
    QList<QImage> images;
    // One image at normal and one at double scale, handed to the item together.
    for (qreal scale : {1.0, 2.0}) {
        images.append(legibleTemplate(menuBarIconImage(iconStyle, day, moonNumber, scale),
                                      iconColor, trayRimColor(iconColor)));
    }
    item_.setIcon(images);
    // Without a theme path the name is empty too, which leaves the images set above as the icon.
    item_.setIconName(
        iconThemePath.isEmpty() ? QString() : menuBarSymbolicIconName(iconStyle, moonNumber),
        iconThemePath);
    // The label names the date and, for the moon style, the phase, so it has to follow each icon
    // update.
    updateAccessibilityLabel();
    Log::app().log(QStringLiteral("status icon day=%1").arg(day));
}

void StatusItemController::updateAccessibilityLabel() {
    const QString name = appDisplayName();
    QString label;
    // A detail given by the current status replaces the date and the moon phase.
    if (currentStatus_ && currentStatus_->accessibilityDetail) {
        label = name + QStringLiteral(", ") + *currentStatus_->accessibilityDetail;
    } else {
        const QDateTime now = clock_.now();
        const Calendar calendar = calendarSource_.calendar();
        const QDate date = shownDate();
        // QDate counts Monday as 1 and Sunday as 7, so the remainder puts Sunday at 0, the first
        // name in the table, while Wednesday stays at 3.
        label = QStringLiteral("%1, %2월 %3일 %4요일")
                    .arg(name)
                    .arg(date.month())
                    .arg(date.day())
                    .arg(weekdayNames[date.dayOfWeek() % 7]);
        if (iconStyle == MenuBarIconStyle::moonToday) {
            const std::optional<QString> phase =
                moonPhaseShortName(moonPhase(moonAge(now, calendar.timeZone)));
            label += QStringLiteral(", ") + phase.value_or(QStringLiteral("달이 보이지 않는 날"));
        }
    }
    accessibilityLabel_ = label;
    item_.setToolTip(name, label);
}

// Three outcomes: an anchor with the icon's rectangle and edge, an anchor with only a screen when
// the host gave no position, and none when the point lies on no screen or panelAnchorAt finds no
// place for it.
std::optional<StatusItemAnchor> StatusItemController::statusItemAnchor() const {
    const QPoint point = item_.lastActivationPoint();
    // Hosts that do not know where the item is send 0,0: the primary screen's top right.
    if (point.isNull()) return StatusItemAnchor{std::nullopt, QGuiApplication::primaryScreen()};
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) return std::nullopt;
    const std::optional<PanelAnchor> anchor =
        panelAnchorAt(point, QRectF(screen->geometry()), QRectF(screen->availableGeometry()));
    if (!anchor) return std::nullopt;
    return StatusItemAnchor{anchor->iconRect, screen, anchor->edge};
}

void StatusItemController::attachTicker(std::optional<bool> occlusion) {
    // The application state keeps both callbacks, so they check a guarded pointer before they use
    // the controller.
    QPointer<StatusItemController> self(this);
    state_.setStatusCallbacks(
        [self](const StatusText& status) {
            if (self) self->updateStatusText(status);
        },
        [self] {
            if (self) self->tickerStateChanged();
        });
    tickerAttached_ = true;
    // A given value fixes the occlusion: while it is set, evaluateOcclusion returns at once and
    // reports from the tray change nothing.
    injectedOcclusion_ = occlusion;
    if (occlusion && *occlusion != state_.isStatusOccluded()) {
        state_.setStatusOccluded(*occlusion);
        state_.refreshStatus();
    }
}

void StatusItemController::occlusionChanged(bool visible) {
    itemVisible_ = visible;
    evaluateOcclusion();
}

void StatusItemController::evaluateOcclusion() {
    // itemVisible_ is empty until the first report, and no state is assumed before that.
    if (injectedOcclusion_ || !tickerAttached_ || !itemVisible_) return;
    // Each evaluation drops a pending restore, so the item must stay visible for the whole of
    // restoreDelay; if it shows briefly and hides again, the ticker remains hidden.
    restoreWork_.cancel();
    if (*itemVisible_) {
        if (state_.isStatusOccluded() && !restorePolicy_.isGivenUp) scheduleRestore();
        return;
    }
    // An item hidden again within giveUpWindow of a restore, the limit included, shows that the
    // restore did not hold. Giving up stops an endless change between showing and hiding.
    if (restorePolicy_.lastRestore &&
        scheduler_.now() - *restorePolicy_.lastRestore <= giveUpWindow) {
        restorePolicy_.isGivenUp = true;
    }
    // Forgotten once judged, so one restore is measured only against the first hiding after it.
    restorePolicy_.lastRestore.reset();
    if (!state_.isStatusOccluded()) {
        state_.setStatusOccluded(true);
        state_.refreshStatus();
    }
}

void StatusItemController::scheduleRestore() {
    restoreWork_ = scheduler_.after(restoreDelay, [this] {
        // Checked again because an injected value or a new visibility may have come in during the
        // delay.
        if (injectedOcclusion_ || !tickerAttached_ || !itemVisible_) return;
        if (!*itemVisible_ || restorePolicy_.isGivenUp) return;
        // Noted before the refresh, so that a hiding which the refresh itself sets off is measured
        // against this moment.
        restorePolicy_.lastRestore = scheduler_.now();
        if (state_.isStatusOccluded()) {
            state_.setStatusOccluded(false);
            state_.refreshStatus();
        }
    });
}

// A changed ticker earns a new attempt after giving up; in any other state there is nothing to
// undo.
void StatusItemController::tickerStateChanged() {
    if (!restorePolicy_.isGivenUp) return;
    // Cleared before the evaluation, which schedules no restore while this is set. If the item is
    // visible and the ticker still hidden, a new restore then starts with the full delay.
    restorePolicy_.isGivenUp = false;
    restorePolicy_.lastRestore.reset();
    evaluateOcclusion();
}

}  // namespace velmoran
