// The first launch of a user who already keeps calendars: the built program on a desktop of its
// own (DayOfUseRig), an empty configuration and a calendar folder a sync tool has filled. The
// guide shows: the launch says so in its log, and its window of 640 × 480 is on screen; the
// panel's month is read at launch, so that the first open shows it at once.
#include <gtest/gtest.h>

#include <QProcess>

#include "CalendarFolderFixture.h"
#include "DayOfUseRig.h"

namespace velmoran {
namespace {

using testsupport::DayOfUseRig;

// The sizes of the program's viewable windows on the display, as "640x480".
QStringList windowSizes(const QString& display, qint64 pid) {
    const auto run = [&](const QStringList& arguments) {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(DayOfUseRig::waitMilliseconds);
        return QString::fromLatin1(tool.readAllStandardOutput());
    };
    QStringList sizes;
    const QString windows = run({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--pid"), QString::number(pid)});
    for (const QString& window : windows.split(u'\n', Qt::SkipEmptyParts)) {
        const QString shell =
            run({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        QString width, height;
        for (const QString& line : shell.split(u'\n')) {
            if (line.startsWith(QStringLiteral("WIDTH="))) width = line.mid(6);
            if (line.startsWith(QStringLiteral("HEIGHT="))) height = line.mid(7);
        }
        sizes << width + u'x' + height;
    }
    return sizes;
}

TEST(FirstRun, AnExistingCalendarFolderStillGetsTheGuide) {
    DayOfUseRig rig;
    if (!rig.prepare(QStringLiteral(VELMORAN_FIRST_RUN_DIR))) GTEST_SKIP();
    testsupport::CalendarFolderFixture calendars;
    calendars.source(QStringLiteral("personal"), QStringLiteral("개인"),
                     {QStringLiteral("me@example.com")});
    calendars.calendar(QStringLiteral("personal/home"), QStringLiteral("집"),
                       QStringLiteral("#FF8800"));
    rig.environment().insert(QStringLiteral("VELMORAN_CALENDAR_ROOT"), calendars.root());
    const QByteArray blank = rig.grab();

    ASSERT_TRUE(rig.start(QStringLiteral(VELMORAN_APP_PATH)));
    ASSERT_TRUE(rig.waitForLine(QStringLiteral("launch presentation=onboarding traces=0 "
                                               "calendarDecided=true"),
                                0)
                    .hasMatch());
    ASSERT_TRUE(rig.waitForLine(QStringLiteral("onboarding open via=firstRun"), 0).hasMatch());
    // The panel's month is read at launch, before its first open waits for it.
    EXPECT_TRUE(rig.waitForLine(
                       QStringLiteral("loaded range=\\S+ events=\\d+ calendars=1 reason=launch"), 0)
                    .hasMatch());
    EXPECT_FALSE(rig.log().contains(QStringLiteral("open frame="))) << "the panel never opened";
    rig.waitForRedraw(blank);
    EXPECT_TRUE(rig.waitFor(QStringLiteral("the guide's window of 640x480"), [&] {
        return windowSizes(rig.display(), rig.pid()).contains(QStringLiteral("640x480"));
    }));
    EXPECT_TRUE(rig.screenshot(QStringLiteral("guide")));
    EXPECT_TRUE(rig.qmlWarnings().isEmpty()) << rig.qmlWarnings().join(u'\n').toStdString();
}

}  // namespace
}  // namespace velmoran
