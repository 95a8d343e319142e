// The panel views' states over the application state: the month views', the week views', the
// panel's own and the notice banners'. Each state is refreshed on the change signals of what it
// reads, and on nothing else: no input event of the panel's window refreshes a view. The month,
// week and panel states follow the parts they read themselves.
//
//     PanelViewModels models(state);
//     makeView(…, {{"month", &models.month()}, {"panel", &models.panel()}});
#pragma once

#include <QObject>

#include "app/WeekLink.h"
#include "views/month/MonthViewState.h"
#include "views/panel/NoticeBannerState.h"
#include "views/panel/PanelViewState.h"
#include "views/week/WeekViewState.h"

namespace velmoran {

class AppState;

class PanelViewModels : public QObject {
    Q_OBJECT

public:
    // `state` outlives the object.
    explicit PanelViewModels(AppState& state, QObject* parent = nullptr);

    [[nodiscard]] MonthViewState& month() { return month_; }
    [[nodiscard]] WeekViewState& week() { return week_; }
    [[nodiscard]] PanelViewState& panel() { return panel_; }
    [[nodiscard]] NoticeBannerState& banners() { return banners_; }

private:
    MonthViewState month_;
    WeekLink weekLink_;
    WeekViewState week_;
    PanelViewState panel_;
    NoticeBannerState banners_;
};

}  // namespace velmoran
