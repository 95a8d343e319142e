/*
 * Runs the life of one reusable release notes window: it is created on first use, refilled and
 * resized on each opening, and hidden rather than destroyed. Keys and the close button reach the
 * controller through a single callback, and the confirm button ends in the same closing routine,
 * so each way out is recorded there. The content and its measurement come from closures that have
 * to be installed before the window is opened.
 */
#include "windows/WhatsNewWindowController.h"

#include <QKeyEvent>
#include <QStringList>
#include <cmath>

#include "foundation/Log.h"
#include "services/ExternalActions.h"
#include "windows/WindowAppHooks.h"

namespace velmoran {

// Rounding up keeps the last partial point visible: 300.2 gives 301, while 600 gives 520.
qreal whatsNewViewHeight(qreal measuredHeight) {
    return std::min(std::ceil(measuredHeight), WhatsNewWindowController::maxViewHeight);
}

WhatsNewWindow::WhatsNewWindow() {
    setTitle(QStringLiteral("바뀐 내용"));
    setObjectName(QStringLiteral("whats-new-window"));
    // The customize hint turns off the default decorations, leaving the title bar and close button
    // named here.
    setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
             Qt::CustomizeWindowHint);
    // The height is provisional; openWhatsNewWindow sets the measured one.
    resize(static_cast<int>(WhatsNewWindowController::width), 200);
}

bool WhatsNewWindow::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is left out of the mask on purpose: keypad Enter carries it and must
        // still count as plain.
        const bool plain = !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                 Qt::AltModifier | Qt::MetaModifier));
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (onKey) onKey(WhatsNewCloseReason::return_);
            // Consumed even without a handler, so a focused item in the content never sees this
            // key.
            return true;
        }
        if (plain && key->key() == Qt::Key_Escape) {
            if (onKey) onKey(WhatsNewCloseReason::esc);
            return true;
        }
    }
    if (event->type() == QEvent::Close) {
        // Hidden, never closed: the close button records its reason like the others.
        event->ignore();
        if (onKey) onKey(WhatsNewCloseReason::closeButton);
        // Skipping the base class leaves the hiding to the handler.
        return true;
    }
    return QQuickWindow::event(event);
}

WhatsNewWindowController::WhatsNewWindowController(WhatsNewWindowHooks& state, QObject* parent)
    : QObject(parent), state_(state) {}

WhatsNewWindowController::~WhatsNewWindowController() {
    // The callback captures the controller, and the window is destroyed only after this body, so
    // an event during its teardown must not call back.
    if (window_) window_->onKey = {};
}

void WhatsNewWindowController::write(const JournalLine& line) const {
    // The journal is fetched for each line and may be empty, in which case the line is dropped.
    if (const Journal journal = state_.journal()) journal(line);
}

void WhatsNewWindowController::openWhatsNewWindow(const Releases& releases, bool fromSettings) {
    releases_ = releases;
    QStringList versions;
    for (const ReleaseNotes::Release& release : releases) versions << release.version;
    const QString via = fromSettings ? QStringLiteral("settings") : QStringLiteral("launch");
    const QString versionsText = versions.join(u',');
    write({{QStringLiteral("t"), QStringLiteral("whatsNew.open")},
           {QStringLiteral("via"), via},
           {QStringLiteral("versions"), versionsText}});
    Log::app().log(QStringLiteral("whatsNew open via=%1 versions=%2").arg(via, versionsText));
    // Read once, so that the measured content and the content built below agree on the links and
    // the height fits.
    const bool showsSiteLinks = state_.updatesEnabled();
    const qreal height = whatsNewViewHeight(measure ? measure(releases, showsSiteLinks) : 0);
    if (!window_) makeWindow();
    if (makeContent) makeContent(*window_, releases, height, showsSiteLinks);
    window_->resize(static_cast<int>(width), static_cast<int>(height));
}

void WhatsNewWindowController::makeWindow() {
    window_ = std::make_unique<WhatsNewWindow>();
    window_->onKey = [this](WhatsNewCloseReason reason) { closeWhatsNewWindow(reason); };
}

void WhatsNewWindowController::closeWhatsNewWindow(WhatsNewCloseReason reason) {
    // Closing a window that is already hidden records nothing, so each showing yields at most one
    // reason.
    if (!window_ || !window_->isVisible()) return;
    write({{QStringLiteral("t"), QStringLiteral("whatsNew.close")},
           {QStringLiteral("why"), rawValue(reason)}});
    Log::app().log(QStringLiteral("whatsNew close why=%1").arg(rawValue(reason)));
    window_->hide();
}

void WhatsNewWindowController::confirm() { closeWhatsNewWindow(WhatsNewCloseReason::button); }

// Goes out through the hooks' actions; the window stays open.
void WhatsNewWindowController::openLink(const QUrl& url) {
    state_.actions().openExternal(ExternalTarget::web(url));
}

}  // namespace velmoran
