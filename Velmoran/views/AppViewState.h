// The one way the views make a view state: the view that shows it makes it in QML and hands it
// the application state,
//
//     DetailViewState { id: detailState; appState: root.appState }
//
// and the state takes its family's hooks from `appState.viewHooks()`, follows their change
// signals itself and reads them at once. This base keeps that preamble for every such state: a
// new application state (or none) drops what was followed, `attach` picks the hooks, `follow`
// connects their signals through `keep`, `refresh` reads. A state needs no more than a hooks
// pointer, its `follow` and its `refresh`; a view tested alone hands it a bare AppStateObject,
// or its own.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QPointer>

#include "views/AppStateObject.h"

namespace velmoran {

class AppViewState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    /// The application state; the view state reads nothing without it.
    Q_PROPERTY(velmoran::AppStateObject* appState READ app WRITE setApp NOTIFY appChanged)

public:
    using QObject::QObject;

    [[nodiscard]] AppStateObject* app() const { return app_; }
    void setApp(AppStateObject* app);

Q_SIGNALS:
    void appChanged();

protected:
    // Takes the hooks the state reads from `app`; null when it has none.
    virtual void attach(AppStateObject* app) = 0;
    // Connects the change signals of what it reads to its refreshes, each through `keep`.
    virtual void follow() = 0;
    // Reads everything it shows again.
    virtual void refresh() = 0;
    // Keeps a connection of `follow`, dropped when the application state changes.
    void keep(const QMetaObject::Connection& connection) { connections_ << connection; }

private:
    QPointer<AppStateObject> app_;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace velmoran
