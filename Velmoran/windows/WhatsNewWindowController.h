// The release notes window ("바뀐 내용"): measured at its width first so the window fits
// them (at most 520 high), shown by the caller, and hidden with a recorded reason: the
// confirm button, Return, Escape or the close button.
#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/Journal.h"
#include "foundation/PreferenceEnums.h"
#include "services/ReleaseNotes.h"

namespace velmoran {

class WhatsNewWindowHooks;

enum class WhatsNewCloseReason { button, return_, esc, closeButton };

template <>
struct EnumCases<WhatsNewCloseReason> {
    static constexpr std::array<std::pair<WhatsNewCloseReason, const char*>, 4> cases{{
        {WhatsNewCloseReason::button, "button"},
        {WhatsNewCloseReason::return_, "return"},
        {WhatsNewCloseReason::esc, "esc"},
        {WhatsNewCloseReason::closeButton, "closeButton"},
    }};
};

// The view's height for a measured content height: whole points up, at most 520.
qreal whatsNewViewHeight(qreal measuredHeight);

// Return or keypad Enter without Shift, Ctrl, Alt or Super closes with `return` and goes no
// further; Escape closes with `esc`; the close button with `closeButton`.
class WhatsNewWindow : public QQuickWindow {
    Q_OBJECT

public:
    WhatsNewWindow();

    std::function<void(WhatsNewCloseReason)> onKey;

protected:
    bool event(QEvent* event) override;
};

class WhatsNewWindowController : public QObject {
    Q_OBJECT

public:
    static constexpr qreal width = 440;
    static constexpr qreal maxViewHeight = 520;

    explicit WhatsNewWindowController(WhatsNewWindowHooks& state, QObject* parent = nullptr);
    ~WhatsNewWindowController() override;

    using Releases = std::vector<ReleaseNotes::Release>;
    // The content's natural height at width 440, without a limit.
    std::function<qreal(const Releases&, bool showsSiteLinks)> measure;
    // Puts the release notes view into the window, replacing what was there. The view calls
    // `confirm()` for its button and `openLink(url)` for a link.
    std::function<void(WhatsNewWindow&, const Releases&, qreal height, bool showsSiteLinks)>
        makeContent;

    // Fills the window (made on first use) with `releases`; the caller shows it.
    void openWhatsNewWindow(const Releases& releases, bool fromSettings);
    void closeWhatsNewWindow(WhatsNewCloseReason reason);
    [[nodiscard]] WhatsNewWindow* window() const { return window_.get(); }
    [[nodiscard]] const Releases& releases() const { return releases_; }

    Q_INVOKABLE void confirm();
    Q_INVOKABLE void openLink(const QUrl& url);

private:
    void makeWindow();
    void write(const JournalLine& line) const;

    WhatsNewWindowHooks& state_;
    std::unique_ptr<WhatsNewWindow> window_;
    Releases releases_;
};

}  // namespace velmoran
