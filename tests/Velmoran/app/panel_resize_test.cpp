// The panel resized by its grip under a real window manager (xfwm4, Xfce's): the built program
// on a desktop of its own (DayOfUseRig), the grip pressed and dragged through xdotool. The
// window manager takes the pointer and the keyboard while it resizes; the panel stays open and
// takes the size the hand gave it. Skipped, saying so, where the machine has no xfwm4.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "DayOfUseRig.h"
#include "ProcessGroup.h"

namespace velmoran {
namespace {

using testsupport::DayOfUseRig;
using testsupport::LoggedFrame;

const QString openLine = QStringLiteral("open frame=(\\{\\{[^}]*\\}, \\{[^}]*\\}\\})");
const QString resizedLine = QStringLiteral("resized frame=(\\{\\{[^}]*\\}, \\{[^}]*\\}\\})");

// xfwm4 on the rig's display, ended with its process group.
class WindowManager {
public:
    explicit WindowManager(DayOfUseRig& rig) : rig_(rig) {
        testsupport::placeInOwnGroup(process_);
        QProcessEnvironment environment = rig.environment();
        environment.insert(QStringLiteral("DISPLAY"), rig.display());
        process_.setProcessEnvironment(environment);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.start(QStringLiteral("xfwm4"),
                       {QStringLiteral("--compositor=off"), QStringLiteral("--sm-client-disable")});
        process_.waitForStarted(10000);
    }
    ~WindowManager() { testsupport::endGroup(process_); }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Waits until it manages the display: the root names its check window.
    bool waitUntilManaging() {
        const bool managing = testsupport::processEventsUntil(
            [&] {
                QProcess xprop;
                xprop.start(QStringLiteral("xprop"),
                            {QStringLiteral("-display"), rig_.display(), QStringLiteral("-root"),
                             QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
                return xprop.waitForFinished(5000) &&
                       xprop.readAllStandardOutput().contains("window id");
            },
            DayOfUseRig::waitMilliseconds);
        if (!managing)
            ADD_FAILURE() << "xfwm4 did not manage the display: "
                          << process_.readAllStandardError().toStdString();
        return managing;
    }

private:
    DayOfUseRig& rig_;
    QProcess process_;
};

TEST(PanelResize, TheGripResizesThePanelUnderXfwm4WithoutClosingIt) {
    if (QStandardPaths::findExecutable(QStringLiteral("xfwm4")).isEmpty())
        GTEST_SKIP() << "no xfwm4 on this machine: the resize is left untested";
    DayOfUseRig rig;
    if (!rig.prepare(QStringLiteral(VELMORAN_PANEL_RESIZE_DIR))) GTEST_SKIP();
    const QString config = rig.folder("XDG_CONFIG_HOME");
    QFile preferences(config + QStringLiteral("/org.velmoran.Velmoran.json"));
    ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
    preferences.write(R"({"VelmoranOnboardingSeen": true})");
    preferences.close();
    QTemporaryDir calendars;
    rig.environment().insert(QStringLiteral("VELMORAN_CALENDAR_ROOT"), calendars.path());
    rig.environment().insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("XFCE"));
    WindowManager xfwm4(rig);
    ASSERT_TRUE(xfwm4.waitUntilManaging());

    const QByteArray blank = rig.grab();
    ASSERT_TRUE(rig.start(QStringLiteral(VELMORAN_APP_PATH)));
    ASSERT_TRUE(rig.waitFor(QStringLiteral("the status item"),
                            [&] { return !rig.watcher().items.isEmpty(); }));
    ASSERT_TRUE(rig.callItem(QStringLiteral("Activate"), {300, 0}));
    const QRegularExpressionMatch opened = rig.waitForLine(openLine, 0);
    ASSERT_TRUE(opened.hasMatch());
    const LoggedFrame before = DayOfUseRig::frame(opened.captured(1));
    ASSERT_GT(before.width, 0) << opened.captured().toStdString();
    rig.waitForRedraw(blank);

    // The grip's corner, pressed and dragged 40 px right and down in steps, as a hand would.
    const qsizetype from = rig.mark();
    const int x = before.x + before.width - 8;
    const int y = before.y + before.height - 8;
    ASSERT_TRUE(rig.xdo({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                         QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 8; ++step) {
        ASSERT_TRUE(rig.xdo({QStringLiteral("mousemove"), QString::number(x + 5 * step),
                             QString::number(y + 5 * step), QStringLiteral("sleep"),
                             QStringLiteral("0.1")}));
    }
    ASSERT_TRUE(rig.xdo({QStringLiteral("mouseup"), QStringLiteral("1")}));

    const QRegularExpressionMatch resized = rig.waitForLine(resizedLine, from);
    ASSERT_TRUE(resized.hasMatch());
    const LoggedFrame after = DayOfUseRig::frame(resized.captured(1));
    EXPECT_GT(after.width, before.width) << resized.captured().toStdString();
    EXPECT_GT(after.height, before.height) << resized.captured().toStdString();
    EXPECT_FALSE(rig.log().mid(from).contains(QStringLiteral("close reason=")))
        << rig.log().mid(from).toStdString();
    EXPECT_TRUE(rig.qmlWarnings().isEmpty()) << rig.qmlWarnings().join(u'\n').toStdString();
}

}  // namespace
}  // namespace velmoran
