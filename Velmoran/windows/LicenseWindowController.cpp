/*
 * Runs the notices window through its whole life: made on the first show, then hidden and shown
 * again rather than destroyed. Each show of a hidden window clears the old state and starts a read
 * on a one-thread pool; the result returns to this object's thread and reaches apply only if its
 * generation number is still current. Closing raises that number, which is how a late result gets
 * dropped. The text is held twice, as a string for the view and as a document for searching, and
 * setText changes both together.
 */
#include "windows/LicenseWindowController.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextCursor>

#include "defaults/UserDefaults.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "foundation/RunOnThread.h"

namespace velmoran {
namespace {

// "x y width height", the form the frame is kept in.
QString frameText(const QRect& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Reads back what frameText wrote: "100 80 600 520" gives a 600×520 frame at (100, 80). Other than
// four integers, or a size that is not positive, gives none, and the caller then places the window
// afresh. Negative positions pass, as a screen can lie left of or above the primary one.
std::optional<QRect> frameFromText(const QString& text) {
    const QStringList parts = text.split(u' ');
    if (parts.size() != 4) return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok) return std::nullopt;
    }
    if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

}  // namespace

// Handles the window's shortcuts before QQuickWindow passes keys to its items, so they work
// whichever item has the focus. Returning true ends the event here.
bool LicenseWindow::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && controller) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Drops other flags, such as the keypad's, so that the comparisons below are exact:
        // Ctrl+Shift+W does not close the window.
        const Qt::KeyboardModifiers mods =
            key->modifiers() &
            (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
        if (mods == Qt::ControlModifier && key->key() == Qt::Key_W) {
            controller->closeWindow();
            return true;
        }
        if (mods == Qt::ControlModifier && key->key() == Qt::Key_F) {
            controller->showFindBar();
            return true;
        }
        if (key->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
            controller->cancelOperation();
            return true;
        }
    }
    if (event->type() == QEvent::Close && controller) {
        // The title bar's close button: hidden and kept, as every other close.
        controller->closeWindow();
        return true;
    }
    return QQuickWindow::event(event);
}

LicenseWindowController::LicenseWindowController(platform::UserDefaults& defaults, QObject* parent)
    : QObject(parent),
      fileURL([] { return std::optional<QString>(QStringLiteral(":/ThirdPartyNotices.txt")); }),
      mainScreen([] { return QGuiApplication::primaryScreen(); }),
      defaults_(defaults) {
    // One thread makes reads run one after another.
    pool_.setMaxThreadCount(1);
}

// Blocks until a read in progress has finished.
LicenseWindowController::~LicenseWindowController() { pool_.waitForDone(); }

void LicenseWindowController::showLicenseWindow(const std::optional<QRect>& anchor,
                                                QScreen* anchorScreen) {
    // A window already showing keeps its text, find bar and frame; it is only brought forward.
    if (isVisible()) {
        window_->raise();
        window_->requestActivate();
        return;
    }
    // The anchor matters only when the window is made; later shows keep the frame it had.
    if (!window_) makeWindow(anchor, anchorScreen);
    // Cleared before the window appears, so that neither the text nor the failure message of an
    // earlier read shows while the new one runs.
    setText(QString());
    setUnavailable(false);
    window_->show();
    window_->raise();
    window_->requestActivate();
    load();
}

void LicenseWindowController::makeWindow(const std::optional<QRect>& anchor,
                                         QScreen* anchorScreen) {
    window_ = std::make_unique<LicenseWindow>();
    window_->controller = this;
    window_->setTitle(QStringLiteral("오픈소스 라이선스"));
    window_->setObjectName(QStringLiteral("license-window"));
    window_->setMinimumSize(minimumContentSize);
    window_->resize(contentSize);
    if (makeContent) makeContent(*window_);
    if (frameAutosaveName) {
        if (const auto saved = defaults_.string(*frameAutosaveName)) {
            // A usable stored frame wins over the anchor and is applied as it was saved; an
            // unreadable one falls through to the placement below.
            if (const auto frame = frameFromText(*saved)) {
                window_->setGeometry(*frame);
                return;
            }
        }
    }
    QScreen* screen = anchorScreen ? anchorScreen : (mainScreen ? mainScreen() : nullptr);
    // Without a screen the visible area is just the content size at the origin, so
    // licenseWindowFrame ends at (0, 0) whatever the anchor.
    const QRectF visible =
        screen ? QRectF(screen->availableGeometry()) : QRectF(QPointF(), QSizeF(contentSize));
    // The conversion to QRectF comes before the right edge is taken: QRect::right() is one less
    // than x plus width, QRectF::right() is not.
    window_->setGeometry(
        licenseWindowFrame(QSizeF(contentSize), visible,
                           anchor ? std::optional<QRectF>(QRectF(*anchor)) : std::nullopt)
            .toRect());
}

void LicenseWindowController::load() {
    const qint64 generation = ++loadGeneration_;
    // The path is asked for here, on the calling thread; the pool's task gets only a copy of it.
    const std::optional<QString> path = fileURL ? fileURL() : std::nullopt;
    lastLoad_ = runOnPool<LicenseContent>(pool_, [path] {
                    return readLicenseContent(path);
                }).then(this, [this, generation](const LicenseContent& content) {
        // Example: a first show starts read 1, closing makes the number 2, and showing again
        // starts read 3. When read 1 reports back, 1 is not 3 and its content is ignored.
        if (generation == loadGeneration_) apply(content);
    });
}

void LicenseWindowController::apply(const LicenseContent& content) {
    if (!window_) return;
    if (const auto* text = std::get_if<QString>(&content.value)) {
        setText(*text);
        setUnavailable(false);
        // Sent last, when the text and the unavailable flag already have their new values.
        Q_EMIT textShown();
        return;
    }
    const auto& reason = std::get<LicenseContent::Reason>(content.value);
    if (const auto* failed = std::get_if<LicenseContent::ReadFailed>(&reason)) {
        Log::app().error(
            QStringLiteral("license unavailable reason=%1 domain=%2 code=%3")
                .arg(reasonName(reason), failed->domain, QString::number(failed->code)));
    } else {
        Log::app().log(QStringLiteral("license unavailable reason=%1").arg(reasonName(reason)));
    }
    setText(QString());
    setUnavailable(true);
    // showFindBar refuses to open while unavailable, so a bar opened during the read must be
    // closed here to match.
    if (findBarVisible_) hideFindBar();
}

void LicenseWindowController::setText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    // The document is filled before the signal, so a handler that calls find searches the new
    // text.
    document_.setPlainText(text);
    Q_EMIT textChanged();
}

void LicenseWindowController::setUnavailable(bool on) {
    assignIfChanged(this, unavailable_, on, &LicenseWindowController::unavailableChanged);
}

void LicenseWindowController::showFindBar() {
    if (!isVisible() || unavailable_) return;
    assignIfChanged(this, findBarVisible_, true, &LicenseWindowController::findBarVisibleChanged);
}

void LicenseWindowController::hideFindBar() {
    assignIfChanged(this, findBarVisible_, false, &LicenseWindowController::findBarVisibleChanged);
}

void LicenseWindowController::cancelOperation() {
    if (!window_) return;
    if (findBarVisible_) {
        hideFindBar();
    } else {
        closeWindow();
    }
}

void LicenseWindowController::closeWindow() {
    if (!window_) return;
    // A read still running is dropped; the next show reads again.
    ++loadGeneration_;
    // Must come before hide(): saveFrame stores nothing for a window that is not visible.
    saveFrame();
    hideFindBar();
    window_->hide();
}

void LicenseWindowController::saveFrame() {
    if (frameAutosaveName && isVisible()) {
        defaults_.setString(*frameAutosaveName, frameText(window_->geometry()));
    }
}

// Searches without regard to case, as no case flag is passed. In "one two one", looking forward
// for "one" from 11 finds nothing, and the second search from 0 returns [0, 3].
QVariantList LicenseWindowController::find(const QString& query, int position,
                                           bool backward) const {
    if (query.isEmpty()) return {};
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor hit = document_.find(query, position, flags);
    if (hit.isNull()) {
        // Wrap around to the other end.
        hit = document_.find(query, backward ? document_.characterCount() : 0, flags);
    }
    if (hit.isNull()) return {};
    return {hit.selectionStart(), hit.selectionEnd()};
}

}  // namespace velmoran
