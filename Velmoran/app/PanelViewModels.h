// The panel views' states over the application state: the month views', the week views', the
// panel's own and the notice banners'. Each state is refreshed on the change signals of what it
// reads, and on nothing else: no input event of the panel's window refreshes a view. The month
// state follows the schedule, the calendar access and the month drag itself; the rest is wired
// here.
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
    void connectMonth(AppState& state);
    void connectWeek(AppState& state);
    void connectPanel(AppState& state);

    MonthViewState month_;
    WeekLink weekLink_;
    WeekViewState week_;
    PanelViewState panel_;
    NoticeBannerState banners_;
    // Whether the panel's line was empty at the last change: the month's focus ring shows
    // only over an empty line, and nothing else of the month follows the line.
    bool inputEmpty_ = true;
};

}  // namespace velmoran
