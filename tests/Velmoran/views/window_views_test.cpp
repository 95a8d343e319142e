/*
 * Checks the licence and about views against their real controllers. Each test loads a view, hands
 * it the controller as a QObject property, changes the controller and reads the named items back.
 * The licence content arrives some time after the window is asked to show, so those checks wait on
 * the controller's state first. The about test takes its link clicks through a callback, which
 * stands where a browser would.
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

TEST(LicenseView, ShowsTheMessageOrTheTextAndTheFindBar) {
    testsupport::QmlTestView qml;
    // Declared before the defaults and so destroyed after them, which keeps it in place for as
    // long as they exist.
    testsupport::ScopedConfigHome home;
    platform::UserDefaults defaults(QStringLiteral("license.view"));
    QTemporaryDir dir;
    LicenseWindowController controller(defaults);
    controller.frameAutosaveName = std::nullopt;
    // The temporary directory is empty, so this path names no file and the controller has to
    // report the text as unavailable.
    controller.fileURL = [&] { return std::optional(dir.filePath("absent.txt")); };
    QQuickItem* view = qml.load("LicenseView { width: 600; height: 520 }");
    view->setProperty("controller", QVariant::fromValue(static_cast<QObject*>(&controller)));
    controller.showLicenseWindow(std::nullopt);
    testsupport::spinUntil([&] { return controller.unavailable(); });
    EXPECT_TRUE(qml.find(QStringLiteral("license-unavailable"))->isVisible());
    EXPECT_FALSE(qml.find(QStringLiteral("license-scroll"))->isVisible());

    // The source is swapped while the window is closed; showing it again is what reads the new
    // one.
    controller.closeWindow();
    controller.fileURL = [] { return std::optional(QStringLiteral(":/ThirdPartyNotices.txt")); };
    controller.showLicenseWindow(std::nullopt);
    testsupport::spinUntil([&] { return !controller.text().isEmpty(); });
    EXPECT_TRUE(qml.find(QStringLiteral("license-scroll"))->isVisible());
    EXPECT_EQ(qml.find(QStringLiteral("license-text"))->property("text").toString(),
              controller.text());
    controller.showFindBar();
    EXPECT_TRUE(qml.find(QStringLiteral("license-find-bar"))->isVisible());
    controller.cancelOperation();
    EXPECT_FALSE(qml.find(QStringLiteral("license-find-bar"))->isVisible());
    controller.closeWindow();
}

TEST(AboutView, NewMoonDrawsTheOutlineOnlyAndTheLinkGoesToTheOpenerOnce) {
    testsupport::QmlTestView qml;
    AboutPanel about;
    std::vector<QUrl> opened;
    const QTimeZone seoul("Asia/Seoul");
    // Nine in the morning in Seoul is midnight UTC, about six hours after the new moon of 6
    // January 2000, hence phase 0.
    about.show(QDateTime(QDate(2000, 1, 7), QTime(9, 0), seoul), seoul, true,
               [&](const QUrl& url) { opened.push_back(url); });
    QQuickItem* view = qml.load("AboutView { width: 300; height: 260 }");
    view->setProperty("about", QVariant::fromValue(static_cast<QObject*>(&about)));
    auto* moon = qobject_cast<MoonPhaseItem*>(qml.find(QStringLiteral("about-moon")));
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->phase(), 0);
    EXPECT_FALSE(moon->drawsLitPart());
    // Shows that the lit part was absent because of the phase, and not because the item never
    // draws it.
    moon->setPhase(4);
    EXPECT_TRUE(moon->drawsLitPart());
    QQuickItem* link = qml.find(QStringLiteral("about-link"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isVisible());
    QMetaObject::invokeMethod(link, "linkActivated", Q_ARG(QString, about.linkURL()));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(about.linkURL()));
}

}  // namespace
}  // namespace velmoran
