/*
 * Tests the views module's registration, then the licence and about views over their real
 * controllers. The registration test listens to Qt's log while a small item loads. The view tests
 * assign a controller to a loaded view and follow its changes into the items, waiting wherever
 * content or a window change comes later. The icon and Escape test also shows the window, because
 * picture loading, layout and key events are checked as a user would meet them.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QTemporaryDir>

#include "QmlTestView.h"
#include "ScopedConfigHome.h"
#include "SpinUntil.h"
#include "defaults/UserDefaults.h"
#include "views/windows/WindowViewItems.h"
#include "windows/AboutPanel.h"
#include "windows/LicenseWindowController.h"

namespace velmoran {
namespace {

// The module's registration speaks through Qt's log, not the engine's warnings, so the views'
// fixture would not see a clash between two of its enums' names.
TEST(ViewsModule, RegistersItsTypesWithoutAWarning) {
    // Static because a Qt message handler is a plain function pointer: the lambda may capture
    // nothing, yet it can use a static. Clearing it keeps a repeated run in the same process from
    // seeing old messages.
    static QStringList said;
    said.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& message) {
            // Debug and info messages are let go; warnings and anything graver are kept.
            if (type != QtDebugMsg && type != QtInfoMsg) said.append(message);
        });
    {
        testsupport::QmlTestView qml;
        QQuickItem* item = qml.load("Item { property int kind: InputKinds.Editor.Notes }", false);
        ASSERT_NE(item, nullptr);
        // Resolving the enum by name shows that the module was registered and that this name leads
        // to its own value, 2.
        EXPECT_EQ(item->property("kind").toInt(), 2);
    }
    // Restored only after the block above has destroyed the view, so messages from its teardown
    // are collected too.
    qInstallMessageHandler(before);
    EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
}

TEST(LicenseView, ShowsTheMessageOrTheTextAndTheFindBar) {
    testsupport::QmlTestView qml;
    testsupport::ScopedConfigHome home;
    platform::UserDefaults defaults(QStringLiteral("license.view"));
    QTemporaryDir dir;
    LicenseWindowController controller(defaults);
    controller.frameAutosaveName = std::nullopt;
    // Captures the directory by reference, which is sound because it is declared before the
    // controller and outlives it.
    controller.fileURL = [&] { return std::optional(dir.filePath("absent.txt")); };
    QQuickItem* view = qml.load("LicenseView { width: 600; height: 520 }");
    view->setProperty("controller", QVariant::fromValue(static_cast<QObject*>(&controller)));
    controller.showLicenseWindow(std::nullopt);
    testsupport::spinUntil([&] { return controller.unavailable(); });
    EXPECT_TRUE(qml.find(QStringLiteral("license-unavailable"))->isVisible());
    EXPECT_FALSE(qml.find(QStringLiteral("license-scroll"))->isVisible());

    controller.closeWindow();
    controller.fileURL = [] { return std::optional(QStringLiteral(":/ThirdPartyNotices.txt")); };
    controller.showLicenseWindow(std::nullopt);
    // The controller's text is the signal that reading has finished; the items are compared with
    // it only afterwards.
    testsupport::spinUntil([&] { return !controller.text().isEmpty(); });
    EXPECT_TRUE(qml.find(QStringLiteral("license-scroll"))->isVisible());
    EXPECT_EQ(qml.find(QStringLiteral("license-text"))->property("text").toString(),
              controller.text());
    controller.showFindBar();
    EXPECT_TRUE(qml.find(QStringLiteral("license-find-bar"))->isVisible());
    // Cancelling with the find bar open closes the bar and leaves the licence text in place.
    controller.cancelOperation();
    EXPECT_FALSE(qml.find(QStringLiteral("license-find-bar"))->isVisible());
    controller.closeWindow();
}

TEST(AboutView, NewMoonDrawsTheOutlineOnlyAndTheLinkGoesToTheOpenerOnce) {
    testsupport::QmlTestView qml;
    AboutPanel about;
    std::vector<QUrl> opened;
    const QTimeZone seoul("Asia/Seoul");
    about.show(QDateTime(QDate(2000, 1, 7), QTime(9, 0), seoul), seoul, true,
               [&](const QUrl& url) { opened.push_back(url); });
    QQuickItem* view = qml.load("AboutView { width: 300; height: 260 }");
    view->setProperty("about", QVariant::fromValue(static_cast<QObject*>(&about)));
    auto* moon = qobject_cast<MoonPhaseItem*>(qml.find(QStringLiteral("about-moon")));
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->phase(), 0);
    EXPECT_FALSE(moon->drawsLitPart());
    // The item is changed directly, bypassing the panel, to see the other branch of its drawing.
    moon->setPhase(4);
    EXPECT_TRUE(moon->drawsLitPart());
    QQuickItem* link = qml.find(QStringLiteral("about-link"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isVisible());
    // Emits the link's signal as a click would; the callback given to show() must then receive the
    // address exactly once.
    QMetaObject::invokeMethod(link, "linkActivated", Q_ARG(QString, about.linkURL()));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(about.linkURL()));
}

// The icon heads the window, as an About window's does, and Escape closes it.
TEST(AboutView, ShowsTheAppsIconAtItsTopAndEscapeCloses) {
    testsupport::QmlTestView qml;
    AboutPanel about;
    const QTimeZone seoul("Asia/Seoul");
    about.show(QDateTime(QDate(2000, 1, 7), QTime(9, 0), seoul), seoul, false, [](const QUrl&) {});
    qml.view().resize(300, 260);
    QQuickItem* view = qml.load("AboutView { width: 300; height: 260 }");
    ASSERT_NE(view, nullptr);
    view->setProperty("about", QVariant::fromValue(static_cast<QObject*>(&about)));
    ASSERT_TRUE(qml.show());
    QQuickItem* icon = qml.find(QStringLiteral("app-icon"));
    ASSERT_NE(icon, nullptr) << "no icon where the About window's icon goes";
    EXPECT_TRUE(icon->isVisible());
    // Status 1 is Image.Ready; an item can be visible and sized while its picture is missing, so
    // this is checked apart.
    EXPECT_EQ(icon->property("status").toInt(), 1) << "the icon's picture did not load";
    EXPECT_EQ(icon->width(), 64);
    // The icon's top must lie in the upper third of the view, above about 86.7 points.
    EXPECT_LT(icon->mapToItem(view, {0, 0}).y(), 260 / 3.0) << "the top of the window is empty";
    QTest::keyClick(&qml.view(), Qt::Key_Escape);
    // The window may close some turns of the event loop after the key, so its visibility is polled
    // before the final check.
    testsupport::spinUntil([&] { return !qml.view().isVisible(); });
    EXPECT_FALSE(qml.view().isVisible()) << "Escape left the window open";
}

}  // namespace
}  // namespace velmoran
