// The panel controller's and the status item's way into the application: the panel's visits,
// pin, keys and wheel and the current-event ticker, through PanelAppHooks. The application
// state owns it and hands it to them. Main thread only.
#pragma once

#include "windows/PanelAppHooks.h"

namespace velmoran {

class AppState;

class PanelLink final : public PanelAppHooks {
public:
    // `app` owns the object and outlives it.
    explicit PanelLink(AppState& app) : app_(app) {}

    // ---- the application state ----
    void installPanelRequests(PanelRequests requests) override;
    [[nodiscard]] bool isPinned() const override;
    void setPinned(bool on, const QString& via) override;
    bool handleEscape() override;
    void openSettings(const QString& via) override;
    void panelDidOpen() override;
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
    AppState& app_;
};

}  // namespace velmoran
