#include "windows/VelmoranPanel.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QWheelEvent>

#include "foundation/AppShortcut.h"
#include "foundation/BundleInfo.h"
#include "systemevents/QuitSignals.h"

namespace velmoran {
std::optional<QString> unmodifiedCharacters(const QKeyEvent* event) {
    const QString text = event->text();
    // With Ctrl held the window system hands a control character (Ctrl+O is U+000F); the key
    // itself still names the character the layout puts on it.
    const bool control = text.size() == 1 && text.front().category() == QChar::Other_Control;
    const int key = event->key();
    if ((text.isEmpty() || control) && key > 0x20 && key < 0x7f) {
        return QString(QChar(key)).toLower();
    }
    return text.isEmpty() ? std::optional<QString>(QString()) : text.toLower();
}

QQuickItem* findItemNamed(QQuickItem* root, const QString& objectName) {
    if (!root) return nullptr;
    if (root->objectName() == objectName) return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItemNamed(child, objectName)) return found;
    }
    return nullptr;
}

VelmoranPanel::VelmoranPanel(const QRect& contentRect) {
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setGeometry(contentRect);
    setObjectName(QStringLiteral("velmoran-panel"));
    // No title bar shows it; screen readers name the window by it.
    setTitle(appDisplayName() + QStringLiteral(" 캘린더"));
    setColor(Qt::transparent);
    lastFrame_ = contentRect;
}

bool VelmoranPanel::keyFocusIsNeutral() const {
    QQuickItem* focus = activeFocusItem();
    if (!focus || focus == contentItem()) return true;
    // A one-line field is neutral; a multi-line editor or any other control is not.
    return focus->inherits("QQuickTextInput");
}

bool VelmoranPanel::beginLiveResize(Qt::Edges edges) {
    if (!startSystemResize(edges)) return false;
    inLiveResize_ = true;
    heldByWindowManager_ = true;
    lastFrame_ = geometry();
    Q_EMIT liveResizeStarted();
    return true;
}

void VelmoranPanel::endLiveResize() {
    if (!inLiveResize_) return;
    inLiveResize_ = false;
    if (isActive()) heldByWindowManager_ = false;
    Q_EMIT liveResizeEnded();
}

QRect VelmoranPanel::constrainedFrame(const QRect& proposed, const QRect& current) const {
    if (!inLiveResize_ || !lockedTop || !allowedRect) return proposed;
    return constrainLiveResize(QRectF(proposed), QRectF(current), *lockedTop, *allowedRect,
                               resizeLimits)
        .toRect();
}

Qt::Edges VelmoranPanel::resizeEdgesAt(QPointF point) const {
    Qt::Edges edges;
    if (point.x() < resizeBand) edges |= Qt::LeftEdge;
    if (point.x() >= width() - resizeBand) edges |= Qt::RightEdge;
    if (point.y() >= height() - resizeBand) edges |= Qt::BottomEdge;
    return edges;
}

void VelmoranPanel::mousePressEvent(QMouseEvent* event) {
    const Qt::Edges edges = resizeEdgesAt(event->position());
    if (event->button() == Qt::LeftButton && edges && beginLiveResize(edges)) {
        event->accept();
        return;
    }
    QQuickWindow::mousePressEvent(event);
}

void VelmoranPanel::resizeEvent(QResizeEvent* event) {
    QQuickWindow::resizeEvent(event);
    if (inLiveResize_) {
        const QRect wanted = constrainedFrame(geometry(), lastFrame_);
        if (wanted != geometry()) setGeometry(wanted);
    }
    lastFrame_ = geometry();
}

bool VelmoranPanel::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
            // Active again: whatever the window manager ran for the window is over.
            heldByWindowManager_ = false;
            break;
        case QEvent::KeyPress:
            // Routed whole here: the items see it at most once, inside.
            routeKeyPress(static_cast<QKeyEvent*>(event));
            return true;
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (onScroll && contentItem() &&
                onScroll(wheel, contentItem()->mapFromScene(wheel->position()))) {
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QQuickWindow::event(event);
}

bool VelmoranPanel::routeKeyPress(QKeyEvent* event) {
    // Escape takes one step a press: the repeats of a held key would go on past the card it
    // closed and close the panel as well.
    if (event->key() == Qt::Key_Escape && event->isAutoRepeat()) return true;
    if (onDetailKey && onDetailKey(event)) return true;
    if (performKeyEquivalent(event)) return true;
    event->setAccepted(false);
    QQuickWindow::event(event);
    if (event->isAccepted()) return true;
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (onCancel) onCancel();
        return true;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return onNavigationKey && onNavigationKey(event);
    }
    return false;
}

bool VelmoranPanel::performKeyEquivalent(QKeyEvent* event) {
    const auto keyCode = static_cast<quint16>(event->nativeScanCode());
    const std::optional<QString> characters = unmodifiedCharacters(event);
    const auto hit = [&](AppShortcut shortcut) {
        return matches(shortcut, keyCode, characters, event->modifiers());
    };
    if (hit(AppShortcut::openSettings) && onOpenSettings) {
        onOpenSettings();
        return true;
    }
    if (hit(AppShortcut::openInCalendarApp) && onOpenInCalendarApp && onOpenInCalendarApp()) {
        return true;
    }
    if (hit(AppShortcut::quit)) {
        platform::terminateApplication();
        return true;
    }
    return false;
}

}  // namespace velmoran
