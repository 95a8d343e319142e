// Shows the panel under the status item: creates it on first use, places and sizes it,
// opens and closes it for named reasons, honours the pin and a pending permission prompt,
// and keeps the size the user gives it. The rest of the app reaches it through the requests
// it installs on the application state.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/Scheduler.h"
#include "windows/OutsideClickMonitor.h"
#include "windows/PanelGeometry.h"

class QScreen;
class QQuickItem;

namespace velmoran {

class PanelAppHooks;
class Preferences;
class VelmoranPanel;
namespace platform {
class WorkspaceWatcher;
}

// Where the status item sits: its rectangle in screen coordinates (none when the host did not
// say: the panel goes to the top right), its screen and the edge of its bar.
struct StatusItemAnchor {
    std::optional<QRectF> iconRect;
    QPointer<QScreen> screen;
    BarEdge edge = BarEdge::top;
};

class PanelController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds toggleGuard{300};
    // How long a closed panel keeps its window and view: a reopen within it shows them at once;
    // a later one makes them anew as the first open does, and meanwhile what they held goes
    // back to the system.
    static constexpr std::chrono::milliseconds viewKeptWhileClosed{20000};

    // `workspace` reports desktop switches; none means the desktop has no such notice.
    PanelController(Preferences& preferences, PanelAppHooks& state, Scheduler& scheduler,
                    platform::WorkspaceWatcher* workspace = nullptr, QObject* parent = nullptr);
    ~PanelController() override;

    std::function<std::optional<StatusItemAnchor>()> anchorProvider;
    std::function<void(bool visible)> onVisibilityChange;
    // Fills a newly made panel with its root view; the default leaves it empty.
    std::function<void(VelmoranPanel&)> makeContent;
    // Takes back what makeContent made once the panel has stayed closed for
    // viewKeptWhileClosed, before the window goes; none keeps both for good.
    std::function<void(VelmoranPanel&)> dropContent;
    // Whether the desktop asks for reduced motion: the panel then appears without a fade.
    std::function<bool()> reduceMotion;
    // The screen of the pointer; tests replace it.
    std::function<QScreen*()> mainScreen;
    // Clicks elsewhere while the panel is open close it with "outsideClick".
    OutsideClickMonitor outsideClicks;

    VelmoranPanel& panel();
    [[nodiscard]] bool isVisible() const;
    // Whether the panel's window and view exist: from an open, or from makePanelAhead, until
    // the panel has stayed closed for viewKeptWhileClosed.
    [[nodiscard]] bool hasView() const { return panel_ != nullptr; }
    [[nodiscard]] bool isAwaitingPermission() const { return isAwaitingPermission_; }

    void togglePanel();
    void openPanel();
    // Makes the panel's window and view, hidden, at the size and place an open gives them: the
    // open then only shows them. Nothing when they exist, or where no screen is known.
    void makePanelAhead();
    void closePanel(const QString& reason);
    void resetPanelToDefaultSize();
    // The height a notice banner takes, 0 without one: the panel is that much taller than its
    // size while it shows, where the screen has room.
    void setBannerRoom(double height);

    // The panel lost the keyboard (another window or program took it).
    void windowDidResignKey();
    void windowWillStartLiveResize();
    void windowDidEndLiveResize();

private Q_SLOTS:
    void readBannerRoom();

private:
    void makePanel(const QRect& frame);
    void dropView();
    void followBannerRoom();
    void handleEscape();
    // Places the panel at `size` plus the banner's room; `size` is what the user chose.
    bool placePanel(QSizeF size);
    void installPanelObservers();
    void removePanelObservers();
    [[nodiscard]] QScreen* screenForPanel(const std::optional<StatusItemAnchor>& anchor) const;
    void noteResize();

    Preferences& preferences_;
    PanelAppHooks& state_;
    Scheduler& scheduler_;
    platform::WorkspaceWatcher* workspace_;
    bool isAwaitingPermission_ = false;
    std::unique_ptr<VelmoranPanel> panel_;
    QList<QMetaObject::Connection> observers_;
    std::optional<std::chrono::milliseconds> lastAutoCloseTime_;
    std::optional<QSizeF> resizeStartSize_;
    double bannerRoom_ = 0;
    // The part of the panel's height the banner's room took, as the screen allowed.
    double roomTaken_ = 0;
    ScheduledAction resizeQuiet_;
    ScheduledAction viewDrop_;
};

}  // namespace velmoran
