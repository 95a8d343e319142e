// The panel controller's and the status item's way into the application: the panel's visits,
// pin, keys and wheel and the current-event ticker, through PanelAppHooks. The parts it hands
// on come in its Context; the application state owns it and hands it to them. Main thread only.
#pragma once

#include <functional>

#include "windows/PanelAppHooks.h"

namespace velmoran {

class CardFlow;
class CurrentEventTicker;
class DisplayState;
class PanelKeys;
class PanelNavigation;
class PanelVisits;

class PanelLink final : public PanelAppHooks {
public:
    // Every model and part outlives the object.
    struct Context {
        PanelVisits& visits;
        CardFlow& cards;
        PanelNavigation& navigation;
        PanelKeys& keys;
        CurrentEventTicker& currentEvent;
        DisplayState& display;
        // Hands the panel controller's requests to the state.
        std::function<void(PanelRequests requests)> installPanelRequests;
    };

    explicit PanelLink(Context context) : context_(std::move(context)) {}

    // ---- the application state ----
    void installPanelRequests(PanelRequests requests) override;
    [[nodiscard]] bool isPinned() const override;
    void setPinned(bool on, const QString& via) override;
    bool handleEscape() override;
    void openSettings(const QString& via) override;
    void panelDidOpen() override;
    void panelViewWillBeMade() override;
    void panelDidClose(const QString& reason) override;
    bool handlePanelKey(quint16 keyCode, const QString& characters, Qt::KeyboardModifiers modifiers,
                        bool focusNeutral) override;
    bool openInCalendarApp() override;
    bool handleNavigationKeyEvent(quint16 keyCode, const QString& characters,
                                  Qt::KeyboardModifiers modifiers) override;
    bool handlePanelWheel(const QWheelEvent& event, const QPointF& point) override;

    // ---- the current-event ticker ----
    void setStatusCallbacks(std::function<void(const StatusText&)> onChange,
                            std::function<void()> onStateChange) override;
    [[nodiscard]] bool isStatusOccluded() const override;
    void setStatusOccluded(bool occluded) override;
    void refreshStatus() override;
    [[nodiscard]] QDateTime today() const override;

private:
    Context context_;
};

}  // namespace velmoran
