// What a screen reader finds in the panel: Qt's accessibility tree of the real panel window
// with its root view, offscreen, walked from the window down as the AT-SPI bridge walks it.
// Nothing hidden is in it, every control that takes the keyboard has a Korean name, and times
// read as the app writes them, without seconds.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QRegularExpression>
#include <functional>
#include <vector>

#include "PanelWindowFixture.h"
#include "app/ClipboardLine.h"
#include "foundation/PreferenceEnums.h"

Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

// One node of the tree: where it is, and what a reader would hear of it.
struct Node {
    QString path;
    QString name;
    QString texts;  // name, description and value
    bool focusable = false;
    bool invisible = false;
};

std::vector<Node> accessibilityTree(QWindow& window) {
    std::vector<Node> nodes;
    const std::function<void(QAccessibleInterface*, const QString&)> walk =
        [&](QAccessibleInterface* face, const QString& path) {
            const QString name = face->text(QAccessible::Name);
            const QObject* object = face->object();
            const QString here = path + QStringLiteral("/") +
                                 (object ? object->objectName() : QString()) + "(" +
                                 QString::number(face->role(), 16) + "):" + name;
            const QAccessible::State state = face->state();
            nodes.push_back({here, name,
                             name + " | " + face->text(QAccessible::Description) + " | " +
                                 face->text(QAccessible::Value),
                             bool(state.focusable), bool(state.invisible)});
            for (int i = 0; i < face->childCount(); ++i) {
                if (QAccessibleInterface* child = face->child(i)) walk(child, here);
            }
        };
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&window)) walk(face, {});
    return nodes;
}

class PanelAccessibilityTest : public testsupport::PanelWindowFixture {
protected:
    static CalendarEvent timedAt(const char* id, int day, int hour, int minute) {
        CalendarEvent event = testsupport::ownEvent(QString::fromUtf8(id));
        event.id = QString::fromUtf8(id);
        event.itemID = event.id;
        event.calendarID = QStringLiteral("집");
        event.start = QDateTime(QDate(2026, 3, day), QTime(hour, minute), QTimeZone::utc());
        event.end = event.start.addSecs(30 * 60);
        return event;
    }

    // Every rule over the whole tree, of at least `atLeast` nodes; the window itself is named.
    void expectReadable(size_t atLeast) {
        // The content fades in as the panel opens.
        ASSERT_TRUE(testsupport::runLoopUntil([&] { return root->opacity() == 1.0; }, 10000));
        const std::vector<Node> nodes = accessibilityTree(controller.panel());
        ASSERT_GE(nodes.size(), atLeast);
        EXPECT_EQ(nodes.front().name, QStringLiteral("Velmoran 캘린더"));
        static const QRegularExpression seconds(QStringLiteral("\\d:\\d\\d:\\d\\d"));
        bool timesRead = false;
        for (const Node& node : nodes) {
            EXPECT_FALSE(node.invisible) << "hidden: " << node.path.toStdString();
            EXPECT_FALSE(node.focusable && node.name.trimmed().isEmpty())
                << "unnamed: " << node.path.toStdString();
            EXPECT_FALSE(seconds.match(node.texts).hasMatch())
                << "seconds: " << node.texts.toStdString();
            timesRead = timesRead || node.texts.contains(QStringLiteral("9:07"));
        }
        EXPECT_TRUE(timesRead) << "no event read its time";
    }
};

TEST_F(PanelAccessibilityTest, TheMonthHasNoHiddenNodeNoUnnamedControlAndNoSeconds) {
    // Days with fewer events than lines keep their "more" lines hidden.
    open({timedAt("a", 3, 9, 7), timedAt("b", 4, 13, 30)});
    expectReadable(40);
    (void)state->clipboardLine().dismiss();
    QCoreApplication::processEvents();
    expectReadable(40);
}

// At the grid's stop the field keeps Qt's focus, for its input method; a screen reader is told
// that the ringed day holds it, and of each move of the ring.
TEST_F(PanelAccessibilityTest, AtTheGridsStopTheRingedDayIsTheFocusedNode) {
    constexpr quint32 rightScanCode = 114;
    open();
    (void)state->clipboardLine().dismiss();
    QCoreApplication::processEvents();
    const auto focused = [&](const char* day) {
        QQuickItem* cell = findItemNamed(root.get(), QString::fromLatin1(day));
        QAccessibleInterface* face = cell ? QAccessible::queryAccessibleInterface(cell) : nullptr;
        return face != nullptr && face->state().focused;
    };
    EXPECT_FALSE(focused("day-2026-03-02"));

    pressTab(false);
    ASSERT_EQ(where(), QStringLiteral("month-grid"));
    EXPECT_TRUE(testsupport::runLoopUntil([&] { return focused("day-2026-03-02"); }, 5000))
        << "the ringed day is not the focused node";
    press(Qt::Key_Right, rightScanCode);
    EXPECT_TRUE(testsupport::runLoopUntil([&] { return focused("day-2026-03-03"); }, 5000))
        << "the ring's move is not told";
    EXPECT_FALSE(focused("day-2026-03-02"));

    pressTab(true);
    EXPECT_EQ(where(), QStringLiteral("nl-input"));
    EXPECT_TRUE(testsupport::runLoopUntil([&] { return !focused("day-2026-03-03"); }, 5000));
}

TEST_F(PanelAccessibilityTest, TheWeekHasNoHiddenNodeNoUnnamedControlAndNoSeconds) {
    open({timedAt("a", 3, 9, 7), timedAt("b", 4, 13, 30)});
    (void)state->clipboardLine().dismiss();
    state->navigation().setViewMode(DisplayMode::week);
    models.panel().refresh();
    ASSERT_TRUE(testsupport::runLoopUntil(
        [&] { return findItemNamed(root.get(), QStringLiteral("week-view")) != nullptr; }, 10000));
    QCoreApplication::processEvents();
    // The toolbar, the seven days, the events and the footer: the hour lines are drawing only.
    expectReadable(25);
}

}  // namespace
}  // namespace velmoran
