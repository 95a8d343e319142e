/*
 * Moves a view state from one application state to another, replacing the connections it keeps.
 */
#include "views/AppViewState.h"

namespace velmoran {

void AppViewState::setApp(AppStateObject* app) {
    if (app == app_) return;
    app_ = app;
    attach(app);
    followAgain();
    refresh();
    Q_EMIT appChanged();
}

void AppViewState::followAgain() {
    for (const QMetaObject::Connection& connection : std::as_const(connections_))
        disconnect(connection);
    // Cleared before follow, whose keep calls append to this same list.
    connections_.clear();
    follow();
}

}  // namespace velmoran
