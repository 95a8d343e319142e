// The application state as the views know it: the one object QML is handed as `appState`, here
// a type of this module so that a view's property names it. The application state, which lives
// above the views, derives from it; the input views find its hooks through it.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

namespace velmoran {

class AppStateObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppState)
    QML_UNCREATABLE("The application state is made once, at launch")

public:
    using QObject::QObject;
};

}  // namespace velmoran
