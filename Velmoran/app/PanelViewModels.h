// The panel views' states over the application state: the month views', the panel's own and
// the notice banners'. The application state has no signal for every field the views show (the
// picker, the legend, the title focus), so both are refreshed after each change of its models and
// after every input event of the panel's window; their own signals still fire only on a change.
//
//     PanelViewModels models(state);
//     models.watch(panel);              // the window whose keys, clicks and visits change the
//     state makeView(…, {{"month", &models.month()}, {"panel", &models.panel()}});
#pragma once

#include <QObject>

#include "views/month/MonthViewState.h"
#include "views/panel/NoticeBannerState.h"
#include "views/panel/PanelViewState.h"

class QWindow;

namespace velmoran {

class AppState;

class PanelViewModels : public QObject {
    Q_OBJECT

public:
    // `state` outlives the object.
    explicit PanelViewModels(AppState& state, QObject* parent = nullptr);

    [[nodiscard]] MonthViewState& month() { return month_; }
    [[nodiscard]] PanelViewState& panel() { return panel_; }
    [[nodiscard]] NoticeBannerState& banners() { return banners_; }

    // Refreshes after each key, click and wheel event that `window` receives.
    void watch(QWindow& window);
    // Both states, once control returns to the event loop.
    void refreshSoon();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectModels(AppState& state);

    MonthViewState month_;
    PanelViewState panel_;
    NoticeBannerState banners_;
};

}  // namespace velmoran
