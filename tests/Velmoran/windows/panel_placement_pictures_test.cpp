// Pictures of the panel beside its status item, for a person to look at: a virtual X server
// of the binary's own, a bar drawn on one edge, and the panel opened by a host's Activate(x, y)
// call on a private session bus. The placement is checked against the item; each picture of
// the whole display lands under the build folder. (Xvfb refuses xrandr's monitors, so the
// display is one screen; the rule across screens is the geometry tests' table.)
#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "FakePanelAppHooks.h"
#include "PrivateSessionBus.h"
#include "ScopedConfigHome.h"
#include "SpinUntil.h"
#include "StatusItemRig.h"
#include "StubStatusNotifierWatcher.h"
#include "XvfbServer.h"
#include "foundation/Preferences.h"
#include "statusitem/StatusNotifierItem.h"
#include "windows/StatusItemController.h"
#include "windows/VelmoranPanel.h"

namespace velmoran {
namespace {

const QRect display(0, 0, 1600, 900);
constexpr int barBreadth = 32;

// A plain coloured window without a frame that takes no focus: a bar, or its item.
std::unique_ptr<QQuickWindow> strip(const QRect& frame, QColor colour) {
    auto window = std::make_unique<QQuickWindow>();
    window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                     Qt::WindowStaysOnTopHint);
    window->setColor(colour);
    window->setGeometry(frame);
    window->show();
    return window;
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

struct BarCase {
    const char* picture;
    QRect bar;
    QPoint click;  // where the host says its item is
};

class PanelPlacementPictures : public ::testing::TestWithParam<BarCase> {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != u"xcb") GTEST_SKIP() << "no Xvfb here";
        ASSERT_TRUE(bus.isValid());
        ASSERT_TRUE(watcher.registerOn(bus.connect()));
        rig.panel.anchorProvider = [this] { return rig.controller.statusItemAnchor(); };
        rig.panel.makeContent = [](VelmoranPanel& p) { p.setColor(QColor(0xf4, 0xf1, 0xea)); };
        testsupport::spinUntil([&] { return rig.item.isRegistered(); });
    }

    void activate(QPoint point) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            rig.item.serviceName(), platform::StatusNotifierItem::itemPath,
            QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
        m.setArguments({point.x(), point.y()});
        host.call(m, QDBus::BlockWithGui, 5000);
    }

    testsupport::ScopedConfigHome home;
    testsupport::PrivateSessionBus bus;
    QDBusConnection host = bus.connect();
    testsupport::StubStatusNotifierWatcher watcher;
    testsupport::StatusItemRig rig{bus.connect(), QStringLiteral("pic.test")};
};

TEST_P(PanelPlacementPictures, ThePanelOpensBesideTheItemOnItsScreen) {
    const BarCase& c = GetParam();
    const auto bar = strip(c.bar, QColor(0x30, 0x34, 0x3a));
    const auto icon =
        strip(QRect(c.click - QPoint(11, 11), QSize(22, 22)), QColor(0xe8, 0xb9, 0x3c));
    QTest::qWait(100);
    activate(c.click);
    ASSERT_TRUE(rig.panel.isVisible());
    const QRect frame = rig.panel.panel().geometry();
    const QRect monitor = display;
    EXPECT_TRUE(monitor.contains(frame)) << "on the item's screen";
    EXPECT_FALSE(frame.intersects(c.bar)) << "beside the bar, not over it";
    const QRect near = c.bar.adjusted(-40, -40, 40, 40);
    EXPECT_TRUE(near.intersects(frame)) << "next to the item's bar";
    const bool sideBar = c.bar.height() > c.bar.width();
    const int centre = sideBar ? frame.center().y() : frame.center().x();
    const int along = sideBar ? c.click.y() : c.click.x();
    EXPECT_TRUE(std::abs(centre - along) < 2 ||
                (sideBar
                     ? frame.top() == monitor.top() + 8 || frame.bottom() == monitor.bottom() - 8
                     : frame.left() == monitor.left() + 8 || frame.right() == monitor.right() - 8))
        << "centred on the item, unless an edge holds it";

    QTest::qWait(300);
    const QString folder = QStringLiteral(VELMORAN_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString dump = folder + QStringLiteral("/") + QLatin1String(c.picture) + ".xwd";
    const QString picture = folder + QStringLiteral("/") + QLatin1String(c.picture) + ".png";
    ASSERT_TRUE(run(QStringLiteral("xwd"), {"-root", "-silent", "-display",
                                            qEnvironmentVariable("DISPLAY"), "-out", dump}));
    ASSERT_TRUE(run(QStringLiteral("convert"), {"xwd:" + dump, picture}));
    QFile::remove(dump);
    rig.panel.closePanel(QStringLiteral("test"));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PanelPlacementPictures,
    ::testing::Values(BarCase{"panel-bar-bottom", QRect(0, 900 - barBreadth, 1600, barBreadth),
                              QPoint(1300, 900 - barBreadth / 2)},
                      BarCase{"panel-bar-left", QRect(0, 0, barBreadth, 900), QPoint(16, 420)},
                      BarCase{"panel-bar-right", QRect(1600 - barBreadth, 0, barBreadth, 900),
                              QPoint(1600 - 16, 60)}),
    [](const auto& param) {
        QString name = QString::fromLatin1(param.param.picture).remove(u'-');
        return name.toStdString();
    });

}  // namespace
}  // namespace velmoran

// The display, made before the application, which reads its screens once.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    std::unique_ptr<velmoran::testsupport::XvfbServer> xvfb;
    if (!QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        xvfb = std::make_unique<velmoran::testsupport::XvfbServer>(QStringLiteral("1600x900x24"));
        if (xvfb->isRunning()) {
            qputenv("DISPLAY", xvfb->display().toLatin1());
            qputenv("QT_QPA_PLATFORM", "xcb");
            qunsetenv("WAYLAND_DISPLAY");
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
