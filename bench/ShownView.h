// A view made from QML text in a window of the bench's own and shown there, for a bench to
// drive and draw.
//
//     root = showInView(view, "import Velmoran.Views\nSettingsView { … }", error);
#pragma once

#include <QByteArray>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <memory>
#include <string>

namespace velmoran {

// The view's item, placed in `view` and shown; none, with the component's errors in `error`,
// when it cannot be made.
inline std::unique_ptr<QQuickItem> showInView(QQuickView& view, const QByteArray& qml,
                                              std::string& error) {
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

}  // namespace velmoran
