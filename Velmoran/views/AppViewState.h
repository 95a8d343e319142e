// The one rule for a view state, a QObject that follows the application's hooks and shows them:
// it derives from this base, and the view that shows it makes it in QML and hands it the
// application state,
//
//     DetailViewState { id: detailState; appState: root.appState }
//
//     class DetailViewState : public AppViewState {
//         void attach(AppStateObject* app) override;  // hooks_ = app->viewHooks().detail
//         void follow() override;   // keep(connect(model, …, this, &DetailViewState::refresh))
//         void refresh() override;  // reads everything it shows, tells QML what changed
//     };
//
// A new application state (or none) drops what was followed, `attach` picks the hooks, `follow`
// connects their signals through `keep`, `refresh` reads, and `appChanged` tells QML last. A state
// writes none of these steps by hand; a view tested alone hands it a bare AppStateObject, or its
// own. scripts/check-layers fails a class under views/ with an `appState` that is not one.
//
// The single exception: the panel's month, week, panel and notice-banner states are made by the
// application (app/PanelViewModels) over the typed sources and actions they read, which outlive
// them, and handed to the panel's root view. Made in QML they would have no sources until QML
// set them and could outlive them, so each of their reads in the grid's drags and keys would
// have to check for none; and they outlive the root view, which is dropped while the panel
// stays closed and made anew at the next open, which then finds their reading as it was.
// Their tests and benchmarks build them over those sources alone. They keep the same steps:
// their constructor takes the sources in place of `attach` and ends with `begin()`.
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
    // Drops what was followed and follows again, after a setting that changes what it follows.
    void followAgain();
    // The end of the constructor of a state made over its sources in C++: follows and reads.
    void begin() {
        follow();
        refresh();
    }

private:
    QPointer<AppStateObject> app_;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace velmoran
