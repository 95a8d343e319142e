// A view made from QML text in a window of the bench's own and shown there, for a bench to
// drive and draw, and the application state the views benches draw over.
//
//     BenchAppState bench;   // 10:00 UTC on Monday 2 March 2026
//     root = showInView(view, "import Velmoran.Views\nSettingsView { … }", error, "benchState",
//                       bench.app.get());
#pragma once

#include <QByteArray>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <memory>
#include <string>

#include "TestAppState.h"
#include "calendar/EventReader.h"
#include "calendar/ScheduleModel.h"

namespace velmoran {

// The view's item, placed in `view` and shown, with `object` as the root context's `name` when
// one is given; none, with the component's errors in `error`, when it cannot be made.
inline std::unique_ptr<QQuickItem> showInView(QQuickView& view, const QByteArray& qml,
                                              std::string& error, const char* name = nullptr,
                                              QObject* object = nullptr) {
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    if (name) view.engine()->rootContext()->setContextProperty(QString::fromLatin1(name), object);
    QQmlComponent component(view.engine());
    component.setData(qml, QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    if (!root) {
        error = component.errorString().toStdString();
        return nullptr;
    }
    root->setParentItem(view.contentItem());
    view.show();
    return root;
}

// An application state over the tests' services, its clock at 10:00 UTC on Monday 2 March 2026.
struct BenchAppState {
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> app = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
};

// March 2026 loaded into `state`'s schedule: `calendars`, no events.
inline void loadMarchCalendars(AppState& state, std::vector<CalendarInfo> calendars) {
    state.schedule().apply(EventReader::Result{EventReader::Loaded{std::move(calendars), {}}},
                           DateInterval{QDateTime(QDate(2026, 3, 1), QTime(), QTimeZone::utc()),
                                        QDateTime(QDate(2026, 4, 1), QTime(), QTimeZone::utc())},
                           QStringLiteral("3월"), QStringLiteral("bench"));
}

}  // namespace velmoran
