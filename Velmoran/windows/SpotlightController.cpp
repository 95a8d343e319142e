/*
 * Runs the floating input window from opening to closing and keeps its frame in step with the
 * card. Opening picks a screen, prepares the input session, places the window, and only then shows
 * it and gives it the keyboard. Escape, the hot key, outside clicks and lost activation all end in
 * closeSpotlight, each with its own reason. Card heights reported by the view are stored at once
 * but reach the window through a scheduled task.
 */
#include "windows/SpotlightController.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

#include "foundation/Log.h"
#include "foundation/Motion.h"
#include "windows/SpotlightAppHooks.h"
#include "windows/SpotlightGeometry.h"
#include "windows/SpotlightPanel.h"
#include "windows/VelmoranPanel.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;

}  // namespace

SpotlightController::SpotlightController(SpotlightAppHooks& state, Scheduler& scheduler,
                                         QObject* parent)
    : QObject(parent),
      pointerPosition([] { return QPointF(QCursor::pos()); }),
      mainScreen([] { return QGuiApplication::primaryScreen(); }),
      state_(state),
      scheduler_(scheduler),
      contentHeight_(spotlightInitialCardHeight),
      windowCardHeight_(spotlightInitialCardHeight) {
    // The application state keeps this closure, so it holds a guarded pointer instead of a bare
    // one.
    QPointer<SpotlightController> self(this);
    state_.setSpotlightOnClose([self] {
        if (self) self->closeSpotlight(QStringLiteral("esc"));
    });
}

SpotlightController::~SpotlightController() {
    state_.setSpotlightOnClose({});
    // A window being destroyed may still report losing activation.
    if (panel_) disconnect(panel_.get(), nullptr, this, nullptr);
}

SpotlightPanel& SpotlightController::panel() {
    if (!panel_) makePanel();
    return *panel_;
}

bool SpotlightController::isVisible() const { return panel_ && panel_->isVisible(); }

void SpotlightController::makePanel() {
    panel_ = std::make_unique<SpotlightPanel>();
    // Escape goes to the session first; when nothing is left to dismiss, the session calls the
    // close function set in the constructor.
    panel_->onCancel = [this] { state_.spotlightEscapePressed(); };
    panel_->onOpenSettings = [this] { state_.openSettings(QStringLiteral("commandComma")); };
    panel_->onOpenInCalendarApp = [this] { return state_.openSpotlightInCalendarApp(); };
    panel_->onDetailKey = [this](QKeyEvent* event) {
        // Without a search detail the key is declined, and the window goes on with its own
        // shortcuts and items.
        if (!state_.showsSpotlightSearchDetail()) return false;
        return state_.handleDetailKey(static_cast<quint16>(event->nativeScanCode()),
                                      unmodifiedCharacters(event).value_or(QString()),
                                      event->modifiers());
    };
    connect(panel_.get(), &QWindow::activeChanged, this, [this] {
        if (panel_ && !panel_->isActive()) windowDidResignKey();
    });
    if (makeContent) makeContent(*panel_);
}

QScreen* SpotlightController::screenForOpen() const {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRectF> frames;
    for (const QScreen* screen : screens) frames << QRectF(screen->geometry());
    // The frames were added in the order of the screens, so the index fits both lists.
    if (const auto index = spotlightScreenIndex(pointerPosition(), frames)) {
        return screens[*index];
    }
    return mainScreen ? mainScreen() : nullptr;
}

void SpotlightController::openSpotlight(const std::optional<QString>& carried) {
    QScreen* screen = screenForOpen();
    if (!screen) return;
    // The frame and top edge must be set before applySpotlightFrame below, which places the window
    // from them.
    visibleFrame_ = QRectF(screen->availableGeometry());
    top_ = spotlightTop(visibleFrame_);
    state_.clearSpotlightInput();
    const bool carries = carried && !carried->isEmpty();
    if (carries) state_.replaceSpotlightText(*carried);
    state_.prepareSpotlight();
    // A shrink left over from the last showing must not resize the window after it opens.
    shrinkTask_.cancel();
    applySpotlightFrame(contentHeight_);
    SpotlightPanel& p = panel();
    fadeInWindow(p, reduceMotion && reduceMotion());
    p.requestActivate();
    state_.focusSpotlightInput();
    outsideClicks.install(this, [this] { closeSpotlight(QStringLiteral("outsideClick")); });
    Log::panel().log(QStringLiteral("spotlight open carried=%1").arg(carries ? u"true" : u"false"));
}

void SpotlightController::closeSpotlight(const QString& reason) {
    // Makes a second close harmless: a reason that arrives after the window is hidden neither
    // clears the input nor logs again.
    if (!isVisible()) return;
    // A permission prompt can cause both of these reasons by itself; "esc" and "hotkey" still
    // close the window meanwhile.
    if (state_.isAccessRequestRunning() && (reason == u"outsideClick" || reason == u"resignKey")) {
        Log::panel().log(
            QStringLiteral("spotlight close skipped reason=%1 awaitingPermission").arg(reason));
        return;
    }
    outsideClicks.remove();
    panel_->hide();
    // Puts full opacity back, whatever value the window had when it was hidden.
    panel_->setOpacity(1);
    state_.clearSpotlightInput();
    Log::panel().log(QStringLiteral("spotlight close reason=%1").arg(reason));
}

void SpotlightController::toggleFromHotKey() {
    if (isVisible()) {
        closeSpotlight(QStringLiteral("hotkey"));
    } else {
        openSpotlight(takeOverMenuBar ? takeOverMenuBar() : std::nullopt);
    }
}

void SpotlightController::setSpotlightContentHeight(qreal height) {
    // Kept even while hidden, as the next open sizes the window with it.
    contentHeight_ = height;
    if (!isVisible()) return;
    shrinkTask_.cancel();
    // With the window at 60, a report of 200 is applied at the next turn; a later 120 waits 400
    // ms, or no time with reduced motion.
    const bool applyNow = height >= windowCardHeight_ || (reduceMotion && reduceMotion());
    // Growing waits one turn, so the window is tall enough before the card animates inside
    // it; shrinking waits for the card's own animation to finish.
    ScheduledAction& task = applyNow ? growTask_ : shrinkTask_;
    task = scheduler_.after(applyNow ? 0ms : shrinkDelay, [this, height] {
        // A pending grow is not cancelled when a card smaller than the window is reported;
        // comparing with the latest height drops it.
        if (isVisible() && contentHeight_ == height) applySpotlightFrame(height);
    });
}

void SpotlightController::applySpotlightFrame(qreal cardHeight) {
    // Records the height asked for, not the one cut to the screen, so later reports are compared
    // card to card.
    windowCardHeight_ = cardHeight;
    const QRect frame = spotlightWindowFrame(cardHeight, top_, visibleFrame_).toRect();
    SpotlightPanel& p = panel();
    if (p.geometry() != frame) p.setGeometry(frame);
}

void SpotlightController::windowDidResignKey() {
    if (isVisible()) closeSpotlight(QStringLiteral("resignKey"));
}

}  // namespace velmoran
