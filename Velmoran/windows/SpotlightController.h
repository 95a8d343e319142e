// Owns the floating input window: makes it on first use, opens it on the screen under the
// pointer, closes it for a named reason, and sizes it to the card its view reports. A taller
// card grows the window at the next turn of the main loop; a shorter one shrinks it 0.4 s
// later, after the card's own animation, unless a newer report comes first.
#pragma once

#include <QObject>
#include <QRectF>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/Scheduler.h"
#include "windows/OutsideClickMonitor.h"

class QScreen;

namespace velmoran {

class SpotlightAppHooks;
class SpotlightPanel;

class SpotlightController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds shrinkDelay{400};

    // Replaces the session's close function with one that closes the window with "esc".
    SpotlightController(SpotlightAppHooks& state, Scheduler& scheduler, QObject* parent = nullptr);
    ~SpotlightController() override;

    // Text carried over from the menu-bar panel when the hot key opens the window.
    std::function<std::optional<QString>()> takeOverMenuBar;
    // Fills a newly made window with its root view; the default leaves it empty.
    std::function<void(SpotlightPanel&)> makeContent;
    // Whether the desktop asks for reduced motion: no fade, no delayed shrink.
    std::function<bool()> reduceMotion;
    // The pointer's position and the main screen; tests replace them.
    std::function<QPointF()> pointerPosition;
    std::function<QScreen*()> mainScreen;
    // Clicks elsewhere while the window is open close it with "outsideClick".
    OutsideClickMonitor outsideClicks;

    SpotlightPanel& panel();
    [[nodiscard]] bool isVisible() const;
    [[nodiscard]] qreal contentHeight() const { return contentHeight_; }
    [[nodiscard]] qreal windowCardHeight() const { return windowCardHeight_; }

    void openSpotlight(const std::optional<QString>& carried);
    void closeSpotlight(const QString& reason);
    // The input hot key: closes a visible window with "hotkey", else opens it with the text
    // `takeOverMenuBar` gives.
    void toggleFromHotKey();
    // The card height the view reports.
    Q_INVOKABLE void setSpotlightContentHeight(qreal height);
    void applySpotlightFrame(qreal cardHeight);

    // The window lost the keyboard (another window or program took it).
    void windowDidResignKey();

private:
    void makePanel();
    [[nodiscard]] QScreen* screenForOpen() const;

    SpotlightAppHooks& state_;
    Scheduler& scheduler_;
    std::unique_ptr<SpotlightPanel> panel_;
    qreal top_ = 0;
    QRectF visibleFrame_;
    qreal contentHeight_;
    qreal windowCardHeight_;
    ScheduledAction growTask_;
    ScheduledAction shrinkTask_;
};

}  // namespace velmoran
