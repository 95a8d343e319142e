// QML of the app's module in an offscreen, software-rendered QQuickView: load a snippet,
// show it, find items by objectName. The test binary imports the module's static plugin
// once with Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin). Every warning the engine reports (a QML
// error, a binding loop) fails the test that is running.
#pragma once

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTest>
#include <memory>
#include <optional>

#include "RunLoopUntil.h"
#include "views/components/SymbolImageProvider.h"
#include "windows/VelmoranPanel.h"

namespace velmoran::testsupport {

class QmlTestView {
public:
    QmlTestView() {
        qputenv("QT_QUICK_BACKEND", "software");
        // Asked again once the scene graph is up, Qt only logs that it ignores the request,
        // which a test listening to the log would take for its own warning.
        if (QQuickWindow::sceneGraphBackend() != u"software")
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        view_ = std::make_unique<QQuickView>();
        // The static module's files live in the resources under its URI.
        view_->engine()->addImportPath(QStringLiteral("qrc:/"));
        installSymbolProvider(*view_->engine());
        QObject::connect(view_->engine(), &QQmlEngine::warnings, [](const QList<QQmlError>& list) {
            for (const QQmlError& warning : list) ADD_FAILURE() << warning.toString().toStdString();
        });
        view_->resize(400, 300);
    }

    QQuickView& view() { return *view_; }
    QQmlEngine& engine() { return *view_->engine(); }

    // Makes the snippet's root item; with `inWindow`, as a child of the view's content.
    QQuickItem* load(const QByteArray& qml, bool inWindow = true) {
        QQmlComponent component(view_->engine());
        component.setData("import QtQuick\nimport Velmoran.Views\n" + qml, QUrl());
        QObject* made = component.create();
        EXPECT_NE(made, nullptr) << component.errorString().toStdString();
        auto* item = qobject_cast<QQuickItem*>(made);
        if (!item) return nullptr;
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
        items_.emplace_back(item);
        if (inWindow) item->setParentItem(view_->contentItem());
        return item;
    }

    // The engine's instance of a singleton of the module, made by reading it once.
    template <typename T>
    T* singleton(const QByteArray& name) {
        QQuickItem* probe = load("Item { property var instance: " + name + " }", false);
        return probe ? qvariant_cast<T*>(probe->property("instance")) : nullptr;
    }

    // Shows the view and waits until it is exposed and active.
    bool show() {
        view_->show();
        view_->requestActivate();
        return QTest::qWaitForWindowExposed(view_.get()) &&
               QTest::qWaitForWindowActive(view_.get());
    }

    // Waits until the window has drawn no frame for `quietMilliseconds`: its fades and springs
    // have ended. False when frames still came after three seconds.
    bool waitUntilAtRest(int quietMilliseconds = 150) {
        return runLoopUntilAtRest(*view_, quietMilliseconds, 3000);
    }

    // A left click on `target` at `at` in its own coordinates, its middle without one.
    void click(QQuickItem* target, std::optional<QPointF> at = std::nullopt) {
        ASSERT_NE(target, nullptr);
        const QPointF local = at.value_or(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(view_.get(), Qt::LeftButton, {}, target->mapToScene(local).toPoint());
    }

    // The first item of that objectName in the visual tree below the view's content.
    QQuickItem* find(const QString& name) { return findItemNamed(view_->contentItem(), name); }

private:
    std::unique_ptr<QQuickView> view_;
    std::vector<std::unique_ptr<QQuickItem>> items_;
};

}  // namespace velmoran::testsupport
