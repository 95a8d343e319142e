#include "views/AppViewState.h"

namespace velmoran {

void AppViewState::setApp(AppStateObject* app) {
    if (app == app_) return;
    for (const QMetaObject::Connection& connection : std::as_const(connections_))
        disconnect(connection);
    connections_.clear();
    app_ = app;
    attach(app);
    follow();
    refresh();
    Q_EMIT appChanged();
}

}  // namespace velmoran
