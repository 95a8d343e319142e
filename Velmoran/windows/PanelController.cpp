/*
 * Makes, places, shows and hides one panel window and stores the size the user gives it. An open
 * works out the placement, makes the window if there is none, shows it and starts watching for
 * events that should close it; those events reach closePanel with a reason, and the reason decides
 * whether a pin keeps the panel open. Some time after a close the window is dropped with its view,
 * so panel_ can be null between opens. The banner's room is added to the user's size when placing
 * and taken off again, as roomTaken_, when a size is read back.
 */
#include "windows/PanelController.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>

#include "foundation/Log.h"
#include "foundation/Motion.h"
#include "foundation/Preferences.h"
#include "windows/PanelAppHooks.h"
#include "windows/VelmoranPanel.h"
#include "workspace/WorkspaceWatcher.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;

// A live resize driven by the window manager ends without a notice: once the frame has
// been still this long, the user has let go.
constexpr auto resizeQuietTime = 300ms;

// The reasons a pinned panel ignores. The texts must match those given to closePanel; one not
// listed, such as esc or statusItem, closes the panel in spite of the pin.
const QSet<QString> keptByPin{QStringLiteral("outsideClick"), QStringLiteral("resignKey"),
                              QStringLiteral("spaceChange"),  QStringLiteral("appDeactivate"),
                              QStringLiteral("openSettings"), QStringLiteral("about"),
                              QStringLiteral("spotlight")};
// Closes that can come from the same click that then reaches togglePanel, which is why their time
// is recorded.
const QSet<QString> automaticReasons{QStringLiteral("resignKey"), QStringLiteral("outsideClick")};

QString rectText(const QRectF& r) {
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// The screen under the pointer, else the primary one, else the first; null only when there is no
// screen.
QScreen* pointerScreen() {
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) return screen;
    if (QScreen* primary = QGuiApplication::primaryScreen()) return primary;
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.isEmpty() ? nullptr : screens.first();
}

}  // namespace

PanelController::PanelController(Preferences& preferences, PanelAppHooks& state,
                                 Scheduler& scheduler, platform::WorkspaceWatcher* workspace,
                                 QObject* parent)
    : QObject(parent),
      mainScreen(pointerScreen),
      preferences_(preferences),
      state_(state),
      scheduler_(scheduler),
      workspace_(workspace) {
    // The state keeps these functions and may call them after the controller is gone; the guarded
    // pointer is null by then, so each call does nothing or answers false.
    QPointer<PanelController> self(this);
    state_.installPanelRequests({
        .closePanel =
            [self](const QString& reason) {
                if (self) self->closePanel(reason);
            },
        .showPanel =
            [self] {
                if (self) self->openPanel();
            },
        .defaultPanelSize =
            [self] {
                if (self) self->resetPanelToDefaultSize();
            },
        .isPanelVisible = [self] { return self && self->isVisible(); },
        .setAwaitingPermission =
            [self](bool on) {
                if (self) self->isAwaitingPermission_ = on;
            },
    });
}

PanelController::~PanelController() {
    removePanelObservers();
    // A window being destroyed may still report losing activation.
    if (panel_) disconnect(panel_.get(), nullptr, this, nullptr);
}

VelmoranPanel& PanelController::panel() {
    // A placeholder frame at the origin; placePanel sets the real geometry and limits.
    if (!panel_) makePanel(QRect(QPoint(0, 0), defaultPanelSize.toSize()));
    return *panel_;
}

bool PanelController::isVisible() const { return panel_ && panel_->isVisible(); }

void PanelController::makePanel(const QRect& frame) {
    panel_ = std::make_unique<VelmoranPanel>(frame);
    // The callbacks and connections are set before the content is made, so the content is built in
    // a fully wired window. followBannerRoom comes last because it searches that content for its
    // root.
    panel_->onCancel = [this] { handleEscape(); };
    panel_->onOpenSettings = [this] { state_.openSettings(QStringLiteral("commandComma")); };
    panel_->onOpenInCalendarApp = [this] { return state_.openInCalendarApp(); };
    panel_->onNavigationKey = [this](QKeyEvent* event) {
        return state_.handleNavigationKeyEvent(static_cast<quint16>(event->nativeScanCode()),
                                               unmodifiedCharacters(event).value_or(QString()),
                                               event->modifiers());
    };
    panel_->onScroll = [this](QWheelEvent* event, QPointF point) {
        return state_.handlePanelWheel(*event, point);
    };
    panel_->onDetailKey = [this](QKeyEvent* event) {
        return state_.handlePanelKey(static_cast<quint16>(event->nativeScanCode()),
                                     unmodifiedCharacters(event).value_or(QString()),
                                     event->modifiers(), !panel_ || panel_->keyFocusIsNeutral());
    };
    connect(panel_.get(), &QWindow::activeChanged, this, [this] {
        // The signal comes for gaining activation as well; only the loss may close the panel.
        if (panel_ && !panel_->isActive()) windowDidResignKey();
    });
    connect(panel_.get(), &VelmoranPanel::liveResizeStarted, this,
            &PanelController::windowWillStartLiveResize);
    connect(panel_.get(), &VelmoranPanel::liveResizeEnded, this,
            &PanelController::windowDidEndLiveResize);
    // These also fire when placePanel sets the size, which noteResize ignores outside a live
    // resize.
    connect(panel_.get(), &QWindow::widthChanged, this, &PanelController::noteResize);
    connect(panel_.get(), &QWindow::heightChanged, this, &PanelController::noteResize);
    if (makeContent) makeContent(*panel_);
    followBannerRoom();
}

// The view reads everything it shows from the application state, which an open resets to
// today in any case: one made anew shows what the dropped one would have.
void PanelController::dropView() {
    // A panel shown again in the meantime keeps its view. Without dropContent the window is kept
    // too, and later opens reuse it.
    if (!panel_ || panel_->isVisible() || !dropContent) return;
    dropContent(*panel_);
    // The window goes too, with the image its frames were drawn into and its scene graph; the
    // next open makes another as the first one did.
    disconnect(panel_.get(), nullptr, this, nullptr);
    panel_.reset();
    Log::panel().debug(QStringLiteral("view dropped after a closed while"));
}

// The root view says how tall its notice banner is; the panel makes that much room.
void PanelController::followBannerRoom() {
    QQuickItem* root = findItemNamed(panel_->contentItem(), QStringLiteral("panel-root"));
    // The connection below goes by name at run time, so the signal is looked up first; a root
    // without it leaves the room as it was.
    if (!root || root->metaObject()->indexOfSignal("bannerRoomChanged()") < 0) return;
    connect(root, SIGNAL(bannerRoomChanged()), this, SLOT(readBannerRoom()));
    // The signal tells only of later changes, so the present value is read once here.
    readBannerRoom();
}

void PanelController::readBannerRoom() {
    QQuickItem* root = findItemNamed(panel_->contentItem(), QStringLiteral("panel-root"));
    if (root) setBannerRoom(root->property("bannerRoom").toDouble());
}

void PanelController::handleEscape() {
    // The state is asked first: something open inside the panel can use up Escape, and only an
    // unused one closes the panel.
    if (!state_.handleEscape()) closePanel(QStringLiteral("esc"));
}

QScreen* PanelController::screenForPanel(const std::optional<StatusItemAnchor>& anchor) const {
    // The status item's own screen comes before the pointer's, so the panel opens beside its icon.
    if (anchor && anchor->screen) return anchor->screen;
    return mainScreen ? mainScreen() : nullptr;
}

// Takes the size without the banner's room. Without a screen it returns false before it has made
// or changed anything, and callers stop there.
bool PanelController::placePanel(QSizeF size) {
    const std::optional<StatusItemAnchor> anchor = anchorProvider ? anchorProvider() : std::nullopt;
    QScreen* screen = screenForPanel(anchor);
    if (!screen) return false;
    const QSizeF withRoom = size + QSizeF(0, bannerRoom_);
    const PanelPlacement placement =
        anchor ? panelPlacement(withRoom, QRectF(screen->availableGeometry()), anchor->iconRect,
                                anchor->edge)
               : panelPlacement(withRoom, QRectF(screen->availableGeometry()), std::nullopt);
    // The room really granted, which may be less than asked for. With a size 500 high and a room
    // of 40, 540 is requested; a frame of 520 means 20 was taken, and a frame of 480 gives 0
    // rather than -20.
    roomTaken_ = std::clamp(placement.frame.height() - size.height(), 0.0, bannerRoom_);
    // A panel made now is made in its place, so that its view is laid out at the size it opens at.
    if (!panel_) makePanel(placement.frame.toRect());
    VelmoranPanel& p = panel();
    p.lockedTop = placement.lockedTop;
    p.allowedRect = placement.allowedRect;
    p.resizeLimits = placement.limits;
    // The new limits go in before the geometry, so the frame is set against its own limits and not
    // those of an earlier placement.
    p.setMinimumSize(placement.limits.min.toSize());
    p.setMaximumSize(placement.limits.max.toSize());
    p.setGeometry(placement.frame.toRect());
    return true;
}

void PanelController::openPanel() {
    const std::optional<QSizeF> stored = preferences_.panelSizePreference();
    // A drop still pending from the last close would otherwise take the view away later.
    viewDrop_.cancel();
    // Needed only when placePanel is about to make the window, and it has to come before that, as
    // the view is built from the state.
    if (!panel_) state_.panelViewWillBeMade();
    if (!placePanel(clampedPanelSize(stored))) return;
    VelmoranPanel& p = panel();
    // Told only after the placement has worked, so an open without a screen is never reported to
    // the state.
    state_.panelDidOpen();
    if (QQuickItem* field = findItemNamed(p.contentItem(), QStringLiteral("nl-input"))) {
        field->forceActiveFocus();
    }
    fadeInWindow(p, reduceMotion && reduceMotion());
    p.requestActivate();
    installPanelObservers();
    if (onVisibilityChange) onVisibilityChange(true);
    // Asked for again only to log the icon's place.
    const std::optional<StatusItemAnchor> anchor = anchorProvider ? anchorProvider() : std::nullopt;
    QScreen* screen = p.screen();
    Log::panel().log(
        QStringLiteral("open frame=%1 content=%2 icon=%3 visible=%4 screen=%5 saved=%6")
            .arg(rectText(p.geometry()), rectText(QRectF(QPointF(), p.size())),
                 anchor && anchor->iconRect ? rectText(*anchor->iconRect) : QStringLiteral("none"),
                 screen ? rectText(screen->availableGeometry()) : QStringLiteral("none"),
                 screen ? screen->name() : QStringLiteral("none"),
                 stored ? stringFromSize(*stored) : QStringLiteral("none")));
}

// Makes the window and its view without showing them, so the first open finds them ready. No drop
// is scheduled here, as that happens only on a close. The result of placePanel is ignored: without
// a screen there is still no panel, and the next open makes it.
void PanelController::makePanelAhead() {
    if (panel_) return;
    state_.panelViewWillBeMade();
    (void)placePanel(clampedPanelSize(preferences_.panelSizePreference()));
}

// A click on the status item may first close the panel by taking its focus and then arrive here
// with the panel hidden. Without the guard that click would open it again. After an automatic
// close at time t, a toggle before t + toggleGuard is ignored and one from then on opens the
// panel.
void PanelController::togglePanel() {
    if (isVisible()) {
        closePanel(QStringLiteral("statusItem"));
    } else if (lastAutoCloseTime_ && scheduler_.now() - *lastAutoCloseTime_ < toggleGuard) {
        Log::panel().debug(QStringLiteral("toggle ignored right after auto close"));
    } else {
        openPanel();
    }
}

void PanelController::closePanel(const QString& reason) {
    // One press can report both outsideClick and resignKey; the second finds the panel hidden and
    // ends here, so the close is recorded once.
    if (!isVisible()) return;
    if (state_.isPinned()) {
        if (reason == u"screenChange") {
            // A screen change closes even a pinned panel, and the pin goes with it.
            state_.setPinned(false, reason);
        } else if (keptByPin.contains(reason)) {
            Log::panel().debug(QStringLiteral("close kept by pin reason=%1").arg(reason));
            return;
        }
    }
    // Comes after the pin's test, so a close the pin held back does not make togglePanel ignore a
    // click.
    if (automaticReasons.contains(reason)) lastAutoCloseTime_ = scheduler_.now();
    removePanelObservers();
    panel_->hide();
    // Restores full opacity in case the close came in the middle of the fade-in.
    panel_->setOpacity(1);
    // What the scene graph keeps for frames it no longer draws goes now; the view itself a
    // while later, so that a quick reopen finds it.
    panel_->releaseResources();
    viewDrop_ = scheduler_.after(viewKeptWhileClosed, [this] { dropView(); });
    state_.panelDidClose(reason);
    if (onVisibilityChange) onVisibilityChange(false);
    Log::panel().log(QStringLiteral("close reason=%1").arg(reason));
}

void PanelController::resetPanelToDefaultSize() {
    // Forgets the stored size even when the panel is closed, so the next open starts without one;
    // only a visible panel is placed again at once.
    preferences_.defaults().remove(PreferenceKey::panelSize);
    if (!isVisible() || !placePanel(defaultPanelSize)) return;
    Log::panel().log(
        QStringLiteral("reset to default size frame=%1").arg(rectText(panel_->geometry())));
}

void PanelController::setBannerRoom(double height) {
    if (height == bannerRoom_) return;
    bannerRoom_ = height;
    // A closed panel makes the room as it opens; a resize by hand keeps its own size.
    if (!isVisible() || panel_->isInLiveResize()) return;
    // The user's own size, without the room taken so far: 540 high with 40 taken gives 500.
    // Passing the full height on would make the panel grow with each banner change.
    const QSizeF chosen(panel_->width(), panel_->height() - roomTaken_);
    if (!placePanel(chosen)) return;
    Log::panel().log(QStringLiteral("banner room=%1 frame=%2")
                         .arg(roomTaken_)
                         .arg(rectText(panel_->geometry())));
}

void PanelController::installPanelObservers() {
    // Opening a panel that is already open comes through here too; clearing first keeps each event
    // from being connected twice.
    removePanelObservers();
    const auto screenChange = [this] { closePanel(QStringLiteral("screenChange")); };
    observers_ << connect(qApp, &QGuiApplication::screenAdded, this, screenChange)
               << connect(qApp, &QGuiApplication::screenRemoved, this, screenChange)
               << connect(qApp, &QGuiApplication::primaryScreenChanged, this, screenChange);
    // Follows the screens present now. One added later closes the panel through screenAdded, and
    // the next open connects to it.
    for (QScreen* screen : QGuiApplication::screens()) {
        observers_ << connect(screen, &QScreen::geometryChanged, this, screenChange)
                   << connect(screen, &QScreen::availableGeometryChanged, this, screenChange);
    }
    outsideClicks.install(this, [this] {
        // While a permission is awaited, a press outside does not count, just as
        // windowDidResignKey ignores the lost focus.
        if (!isAwaitingPermission_) closePanel(QStringLiteral("outsideClick"));
    });
    if (workspace_) {
        observers_ << connect(workspace_, &platform::WorkspaceWatcher::currentDesktopChanged, this,
                              [this] { closePanel(QStringLiteral("spaceChange")); });
    }
}

void PanelController::removePanelObservers() {
    outsideClicks.remove();
    for (const QMetaObject::Connection& c : std::as_const(observers_)) disconnect(c);
    observers_.clear();
}

void PanelController::windowDidResignKey() {
    // A move or resize the window manager runs for the panel takes the focus for a while.
    if (panel_ && panel_->isHeldByWindowManager()) return;
    if (isVisible() && !isAwaitingPermission_) closePanel(QStringLiteral("resignKey"));
}

void PanelController::windowWillStartLiveResize() {
    // Kept without the banner's room, as the end size is, so that sizeToSave compares like with
    // like.
    resizeStartSize_ = QSizeF(panel().size()) - QSizeF(0, roomTaken_);
    // Starts the quiet time at once, so a resize that never changes the size still comes to an
    // end.
    noteResize();
}

void PanelController::noteResize() {
    if (!panel_ || !panel_->isInLiveResize()) return;
    // Each change puts a new wait in place of the last: with changes at 0, 100 and 250 ms, the
    // resize ends at 550 ms.
    resizeQuiet_ = scheduler_.after(resizeQuietTime, [this] {
        if (panel_) panel_->endLiveResize();
    });
}

void PanelController::windowDidEndLiveResize() {
    // The banner's room is the panel's, not the user's choice.
    const QSizeF frame = QSizeF(panel().size()) - QSizeF(0, roomTaken_);
    // Without a recorded start the end size stands in for it, as if nothing had changed. The
    // stored size goes in as well, so it has to be read before it is overwritten below.
    const QSizeF saved =
        sizeToSave(frame, resizeStartSize_.value_or(frame), preferences_.panelSizePreference());
    // Cleared so that the next resize cannot be measured from this one's start.
    resizeStartSize_.reset();
    preferences_.defaults().setString(PreferenceKey::panelSize, stringFromSize(saved));
    Log::panel().log(QStringLiteral("resized frame=%1 saved=%2")
                         .arg(rectText(panel().geometry()), stringFromSize(saved)));
}

}  // namespace velmoran
