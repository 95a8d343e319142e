// The panel window: frameless, above other windows, a tool window that stays out of the task
// list. It keeps its top edge while the user resizes it from the left, right or bottom edge,
// and hands keys, scroll events and Escape to the closures its controller installs. It holds
// no application state.
#pragma once

#include <QQuickWindow>
#include <functional>
#include <optional>

#include "windows/PanelGeometry.h"

class QKeyEvent;
class QWheelEvent;

namespace velmoran {

// The first item of that objectName in the visual tree from `root`: depth first, an item
// before its children, children in order. None for no root.
QQuickItem* findItemNamed(QQuickItem* root, const QString& objectName);

// A key event's characters for the shortcut table, lower-cased; empty when it has none.
std::optional<QString> unmodifiedCharacters(const QKeyEvent* event);

class VelmoranPanel : public QQuickWindow {
    Q_OBJECT

public:
    // Width of the band along the left, right and bottom edges that starts a resize.
    static constexpr int resizeBand = 5;

    explicit VelmoranPanel(const QRect& contentRect);

    // Written by the controller each time it places the panel.
    std::optional<qreal> lockedTop;
    std::optional<QRectF> allowedRect;
    PanelResizeLimits resizeLimits;

    std::function<void()> onCancel;
    std::function<void()> onOpenSettings;
    std::function<bool()> onOpenInCalendarApp;
    // Offered every key press first; true consumes it.
    std::function<bool(QKeyEvent*)> onDetailKey;
    // Offered every wheel event with its point from the content's top left.
    std::function<bool(QWheelEvent*, QPointF)> onScroll;
    // Offered shortcut keys that nothing else took.
    std::function<bool(QKeyEvent*)> onNavigationKey;

    // True when no item has the focus, or the focused item is the content item itself or
    // a one-line text field.
    [[nodiscard]] bool keyFocusIsNeutral() const;

    [[nodiscard]] bool isInLiveResize() const { return inLiveResize_; }
    // A user resize from `edges` begins (the window system drives it) or ends.
    bool beginLiveResize(Qt::Edges edges);
    void endLiveResize();
    // The window manager runs a move or resize this window asked for: it holds the pointer and
    // the keyboard until the button is up, so a loss of focus meanwhile is its, not the user's.
    // From beginLiveResize until the window is active again, or the resize ends while it is.
    [[nodiscard]] bool isHeldByWindowManager() const { return heldByWindowManager_; }
    // The frame for a geometry change the window system made: constrained during a live
    // resize, unchanged otherwise.
    [[nodiscard]] QRect constrainedFrame(const QRect& proposed, const QRect& current) const;

    // Which resize edges the point (window coordinates) lies on; none inside.
    [[nodiscard]] Qt::Edges resizeEdgesAt(QPointF point) const;

Q_SIGNALS:
    void liveResizeStarted();
    void liveResizeEnded();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool routeKeyPress(QKeyEvent* event);
    bool performKeyEquivalent(QKeyEvent* event);

    bool inLiveResize_ = false;
    bool heldByWindowManager_ = false;
    QRect lastFrame_;
};

}  // namespace velmoran
