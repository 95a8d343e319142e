/*
 * Opens the panel through its controller and waits for the natural-language input to take active
 * focus, with no click or focus call from the test. The controller's makeContent callback builds
 * the QML root and hangs it in the panel's content item, where the field is then looked up by
 * name.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include "FakePanelAppHooks.h"
#include "QmlTestView.h"
#include "ScopedConfigHome.h"
#include "SpinUntil.h"
#include "foundation/Preferences.h"
#include "windows/PanelController.h"
#include "windows/VelmoranPanel.h"

namespace velmoran {
namespace {

TEST(PanelRoot, OpeningFocusesTheNaturalLanguageInput) {
    testsupport::QmlTestView qml;  // software rendering for the panel too
    testsupport::ScopedConfigHome home;
    Preferences preferences{std::make_unique<platform::UserDefaults>(QStringLiteral("root.test")),
                            QStringLiteral("root.test")};
    testsupport::FakePanelAppHooks state;
    FakeScheduler scheduler;
    PanelController controller{preferences, state, scheduler};
    std::unique_ptr<QQuickItem> root;
    controller.makeContent = [&](VelmoranPanel& panel) {
        QQmlComponent component(&qml.engine());
        component.setData("import Velmoran.Views\nMenuBarRootView { anchors.fill: parent }", {});
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        // A failed assertion leaves only this lambda, so the test body goes on and stops at the
        // field's null check.
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        // This sets the visual parent only; the unique_ptr still owns the item.
        root->setParentItem(panel.contentItem());
    };
    controller.openPanel();
    QQuickItem* field = findItemNamed(controller.panel().contentItem(), QStringLiteral("nl-input"));
    ASSERT_NE(field, nullptr);
    testsupport::spinUntil([&] { return field->hasActiveFocus(); });
    controller.closePanel(QStringLiteral("test"));
    root.reset();
}

}  // namespace
}  // namespace velmoran
