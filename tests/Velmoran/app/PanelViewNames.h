// What the app tests load the panel's root view over: the application state and the panel's
// view states under the names the test's QML gives them, and the open cards' marks as the app
// sets them before any view.
#pragma once

#include <QQmlContext>
#include <QQmlEngine>

#include "app/AppState.h"
#include "app/AppWindows.h"
#include "app/PanelViewModels.h"

namespace velmoran::testsupport {

// `testAppState`, `panelState`, `monthState`, `weekState` and `bannerState` in `engine`'s root
// context; both objects outlive the views loaded there.
inline void namePanelStates(QQmlEngine& engine, AppState& state, PanelViewModels& models) {
    QQmlContext& context = *engine.rootContext();
    context.setContextProperty("testAppState", &state);
    context.setContextProperty("panelState", &models.panel());
    context.setContextProperty("monthState", &models.month());
    context.setContextProperty("weekState", &models.week());
    context.setContextProperty("bannerState", &models.banners());
    markOpenCards(engine, state);
}

}  // namespace velmoran::testsupport
