/*
 * Turns mouse input on a window's corner into a resize or a double-click report, draws the grip,
 * and reports the size of the window an item sits in. A press event starts the resize at once. A
 * double-click event is only marked pending: moving too far turns it into a resize, letting go
 * nearby reports it. The size reader follows its item from window to window.
 */
#include "windows/GripHitArea.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <cmath>

#include "foundation/NextTurn.h"
#include "windows/VelmoranPanel.h"

namespace velmoran {

GripHitArea::GripHitArea(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

qreal GripHitArea::distanceFromDown(const QMouseEvent* event) const {
    const QPointF delta = event->scenePosition() - downLocation_;
    return std::hypot(delta.x(), delta.y());
}

void GripHitArea::passOn() {
    // The panel keeps track of the resize it hands to the window manager.
    if (auto* panel = qobject_cast<VelmoranPanel*>(window())) {
        panel->beginLiveResize(edges_);
    } else if (window()) {
        window()->startSystemResize(edges_);
    }
}

void GripHitArea::mousePressEvent(QMouseEvent* event) {
    downLocation_ = event->scenePosition();
    pending_ = false;
    event->accept();
    passOn();
}

void GripHitArea::mouseDoubleClickEvent(QMouseEvent* event) {
    downLocation_ = event->scenePosition();
    pending_ = true;
    event->accept();
}

void GripHitArea::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // A move of (2, 2) is about 2.83 and stays a double-click; (3, 1) is about 3.16, beyond the
    // slop of 3. Clearing the flag lets one drag start the resize only once.
    if (pending_ && distanceFromDown(event) > doubleClickSlop) {
        pending_ = false;
        passOn();
    }
}

void GripHitArea::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // The distance is measured again because the release may lie farther out than the last move
    // reported.
    if (pending_ && distanceFromDown(event) <= doubleClickSlop) Q_EMIT doubleClicked();
    pending_ = false;
}

ResizeGripView::ResizeGripView(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setImplicitSize(12, 12);
    setAntialiasing(true);
}

void ResizeGripView::paint(QPainter* painter) {
    const qreal w = width();
    const qreal h = height();
    QPen pen(color_, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    // At the implicit size of 12 by 12 the strokes run from (12, 0) to (0, 12) and from (12, 6) to
    // (6, 12).
    painter->drawLine(QPointF(w, 0), QPointF(0, h));
    painter->drawLine(QPointF(w, h / 2), QPointF(w / 2, h));
}

HostWindowSizeReader::HostWindowSizeReader(QQuickItem* parent) : QQuickItem(parent) {
    connect(this, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
        // Cut before the new connections are made, so a reader that changes windows hears only the
        // current one.
        disconnect(widthConnection_);
        disconnect(heightConnection_);
        window_ = window;
        if (window) {
            widthConnection_ = connect(window, &QWindow::widthChanged, this, [this] { check(); });
            heightConnection_ = connect(window, &QWindow::heightChanged, this, [this] { check(); });
        }
        check();
    });
}

// The item base leaves its window after this part is gone: nothing here may hear of it.
HostWindowSizeReader::~HostWindowSizeReader() {
    disconnect(widthConnection_);
    disconnect(heightConnection_);
    disconnect(this, &QQuickItem::windowChanged, this, nullptr);
}

void HostWindowSizeReader::check() {
    const std::optional<QSizeF> size =
        window_ ? std::optional(QSizeF(window_->size())) : std::nullopt;
    // Width and height each report a change, so one resize may call this twice; a call that finds
    // the same size stops here.
    if (size == last_) return;
    last_ = size;
    // Never inside a layout pass: the report arrives on a later turn.
    onNextTurn(this, [this, size] { Q_EMIT sizeReported(size.value_or(QSizeF())); });
}

}  // namespace velmoran
