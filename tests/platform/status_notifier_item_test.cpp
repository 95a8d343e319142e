/*
 * Plays the desktop's part against a StatusNotifierItem on a private session bus. Calls go out on
 * the host connection and are answered by the item on its own connection, in the same thread, so
 * the event loop must run while a call waits. Requests from the host come out of the item as Qt
 * signals, which the tests watch with spies or answer by changing the menu. Two tests use an
 * external libdbusmenu client instead of hand-made calls, to check the same menu as a real reader
 * sees it.
 */
#include <gtest/gtest.h>

#include <QDBusInterface>
#include <QDBusReply>
#include <QJsonArray>
#include <QSignalSpy>

#include "DBusMenuClient.h"
#include "PrivateSessionBus.h"
#include "SpinUntil.h"
#include "StubStatusNotifierWatcher.h"
#include "statusitem/StatusNotifierItem.h"

namespace velmoran::platform {
namespace {

using testsupport::spinUntil;

// The desktop's side: calls on the item and its menu, as a status area makes them.
class StatusNotifierItemTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a bus. The item's D-Bus
    // structs must be registered before Qt can marshal them.
    void SetUp() override {
        ASSERT_TRUE(bus.isValid());
        registerStatusItemTypes();
    }

    // Needs item to exist, since the destination is its service name. Gives up after 5000 ms, and
    // a failure comes back as an error message rather than a reply.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& args = {}) {
        QDBusMessage m =
            QDBusMessage::createMethodCall(item->serviceName(), path, interface, method);
        m.setArguments(args);
        // The item answers on this thread: wait with the event loop running.
        return host.call(m, QDBus::BlockWithGui, 5000);
    }
    // Reads through the standard Properties interface, as a host does, so the value passes through
    // D-Bus marshalling. Get wraps its answer in a variant, which is taken off here. Struct values
    // are still a QDBusArgument and must be streamed out by the caller.
    QVariant property(const QString& name) {
        const QDBusMessage reply =
            call(StatusNotifierItem::itemPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                 QStringLiteral("Get"), {QStringLiteral("org.kde.StatusNotifierItem"), name});
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    // Asks for entry 0, the root, with depth -1 for the whole tree and an empty name list for all
    // properties. The reply holds the revision first and the layout second, hence value(1).
    DBusMenuLayoutItem layout() {
        const QDBusMessage reply =
            call(StatusNotifierItem::menuPath, QStringLiteral("com.canonical.dbusmenu"),
                 QStringLiteral("GetLayout"), {0, -1, QStringList()});
        DBusMenuLayoutItem root;
        reply.arguments().value(1).value<QDBusArgument>() >> root;
        return root;
    }

    // Declared first because host is made from it. Members are destroyed in reverse order, so the
    // item goes before the watcher, the connection and the bus.
    testsupport::PrivateSessionBus bus;
    QDBusConnection host = bus.connect();
    testsupport::StubStatusNotifierWatcher watcher;
    // Left empty by SetUp: each test makes its own, which lets it choose whether the watcher is
    // there first.
    std::unique_ptr<StatusNotifierItem> item;
};

TEST_F(StatusNotifierItemTest, RegistersWithTheWatcherEvenWhenItComesLater) {
    item = std::make_unique<StatusNotifierItem>(bus.connect(), QStringLiteral("velmoran"));
    ASSERT_FALSE(item->serviceName().isEmpty());
    spinUntil([&] { return !item->isRegistered(); }, 200);
    // The watcher appears after the item was built, so the item has to notice it and register on
    // its own.
    ASSERT_TRUE(watcher.registerOn(host));
    spinUntil([&] { return item->isRegistered(); });
    // Comparing the whole list also shows that the item registered once and under its service
    // name.
    EXPECT_EQ(watcher.items, QStringList{item->serviceName()});
}

TEST_F(StatusNotifierItemTest, ActivateAndContextMenuCarryThePoint) {
    ASSERT_TRUE(watcher.registerOn(host));
    item = std::make_unique<StatusNotifierItem>(bus.connect(), QStringLiteral("velmoran"));
    QSignalSpy activated(item.get(), &StatusNotifierItem::activated);
    QSignalSpy menu(item.get(), &StatusNotifierItem::menuRequested);
    // The two integers are the screen position x and y. The second call uses another point, so it
    // cannot pass on what the first one left behind.
    call(StatusNotifierItem::itemPath, QStringLiteral("org.kde.StatusNotifierItem"),
         QStringLiteral("Activate"), {1500, 12});
    spinUntil([&] { return activated.count() == 1; });
    EXPECT_EQ(item->lastActivationPoint(), QPoint(1500, 12));
    call(StatusNotifierItem::itemPath, QStringLiteral("org.kde.StatusNotifierItem"),
         QStringLiteral("ContextMenu"), {20, 30});
    spinUntil([&] { return menu.count() == 1; });
    EXPECT_EQ(item->lastActivationPoint(), QPoint(20, 30));
}

TEST_F(StatusNotifierItemTest, PropertiesCarryTitleLabelToolTipAndIcon) {
    item = std::make_unique<StatusNotifierItem>(bus.connect(), QStringLiteral("velmoran"));
    item->setTitle(QStringLiteral("Velmoran"));
    item->setLabel(QStringLiteral("회의 · 10분"));
    item->setToolTip(QStringLiteral("Velmoran"), QStringLiteral("진행 중, 10분 남음"));
    QImage image(2, 1, QImage::Format_ARGB32);
    // Half-transparent red, then opaque green. The expected bytes keep ff for the red, so the
    // colour is not multiplied by its alpha, and they start with the alpha, unlike the pixel's
    // memory on a little-endian machine.
    image.setPixel(0, 0, 0x80ff0000);
    image.setPixel(1, 0, 0xff00ff00);
    item->setIcon({image});

    EXPECT_EQ(property(QStringLiteral("Id")).toString(), QStringLiteral("velmoran"));
    EXPECT_EQ(property(QStringLiteral("Title")).toString(), QStringLiteral("Velmoran"));
    EXPECT_EQ(property(QStringLiteral("XAyatanaLabel")).toString(), QStringLiteral("회의 · 10분"));
    EXPECT_EQ(property(QStringLiteral("Menu")).value<QDBusObjectPath>().path(),
              StatusNotifierItem::menuPath);

    StatusToolTip tip;
    // The tooltip arrives as a D-Bus struct, so it is streamed into its type before a field can be
    // read.
    property(QStringLiteral("ToolTip")).value<QDBusArgument>() >> tip;
    EXPECT_EQ(tip.text, QStringLiteral("진행 중, 10분 남음"));

    StatusIconPixmaps pixmaps;
    property(QStringLiteral("IconPixmap")).value<QDBusArgument>() >> pixmaps;
    // One image was set, so one pixmap is expected. The assertion also guards the indexing below.
    ASSERT_EQ(pixmaps.size(), 1);
    EXPECT_EQ(pixmaps[0].width, 2);
    // ARGB in network byte order.
    EXPECT_EQ(pixmaps[0].bytes, QByteArray::fromHex("80ff0000ff00ff00"));
}

TEST_F(StatusNotifierItemTest, MenuLayoutEventsAndAboutToShow) {
    item = std::make_unique<StatusNotifierItem>(bus.connect(), QStringLiteral("velmoran"));
    // The fields begin with id, label, whether it is a separator, whether it is enabled, and the
    // shortcut's keys. Entry 2 is the separator and entry 3 is disabled.
    item->setMenu({{1, QStringLiteral("정보"), false, true, {}, {}},
                   {2, {}, true, true, {}, {}},
                   {3, QStringLiteral("끔"), false, false, {}, {}},
                   {4,
                    QStringLiteral("설정…"),
                    false,
                    true,
                    {QStringLiteral("Control"), QStringLiteral("comma")},
                    {}}});
    const DBusMenuLayoutItem root = layout();
    ASSERT_EQ(root.children.size(), 4);
    // Children are carried as variants, so each is turned back into a layout item before its
    // properties are read.
    const auto child = [&](int i) { return root.children[i].value<DBusMenuLayoutItem>(); };
    EXPECT_EQ(child(0).properties.value(QStringLiteral("label")).toString(), u"정보");
    EXPECT_EQ(child(1).properties.value(QStringLiteral("type")).toString(), u"separator");
    EXPECT_FALSE(child(2).properties.value(QStringLiteral("enabled")).toBool());

    QSignalSpy chosen(item.get(), &StatusNotifierItem::menuEntryChosen);
    // The disabled entry is clicked first. Once the signal for entry 1 has arrived, one for entry
    // 3 would have been counted already, so a count of 1 proves it was refused. The timestamp is
    // 0u because the protocol's type for it is unsigned.
    for (int id : {3, 1}) {
        call(StatusNotifierItem::menuPath, QStringLiteral("com.canonical.dbusmenu"),
             QStringLiteral("Event"),
             {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
    }
    spinUntil([&] { return chosen.count() == 1; });
    EXPECT_EQ(chosen.first().first().toInt(), 1) << "a disabled entry is never chosen";

    // Showing the menu asks the owner, who may rebuild it; the host learns whether to re-read.
    QObject::connect(item.get(), &StatusNotifierItem::menuRequested, [&] {
        item->setMenu({{1, QStringLiteral("정보"), false, true, {}, {}}});
    });
    const QDBusMessage shown =
        call(StatusNotifierItem::menuPath, QStringLiteral("com.canonical.dbusmenu"),
             QStringLiteral("AboutToShow"), {0});
    // True tells the host to read the layout again, which then shrinks from four entries to one.
    EXPECT_TRUE(shown.arguments().value(0).toBool());
    EXPECT_EQ(layout().children.size(), 1);
}

// What a GTK status area reads and sends, through libdbusmenu-glib's own client.
TEST_F(StatusNotifierItemTest, LibdbusmenuReadsTheMenuAndItsClicksArrive) {
    item = std::make_unique<StatusNotifierItem>(bus.connect(), QStringLiteral("velmoran"));
    const QStringList ctrlComma{QStringLiteral("Control"), QStringLiteral("comma")};
    item->setMenu({{1, QStringLiteral("정보"), false, true, {}, QStringLiteral("menu-about")},
                   {2, {}, true, true, {}, {}},
                   {3, QStringLiteral("끔"), false, false, {}, {}},
                   {4, QStringLiteral("설정…"), false, true, ctrlComma, {}}});
    QSignalSpy chosen(item.get(), &StatusNotifierItem::menuEntryChosen);

    // Three commands, so three lines of output are expected: the layout, the click on 3 and the
    // click on 1. As above, the disabled entry goes first.
    const testsupport::DBusMenuClientRun run = testsupport::runDBusMenuClient(
        bus, item->serviceName(),
        {QStringLiteral("layout"), QStringLiteral("click"), QStringLiteral("3"),
         QStringLiteral("click"), QStringLiteral("1")});

    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.lines.size(), 3) << run.errors.toStdString();
    // The comparison is exact, so a property too many fails as well as one missing. The separator
    // carries no label or enabled state, the shortcut appears just where keys were given, and
    // accessible-desc repeats the label.
    const QJsonArray expected = QJsonDocument::fromJson(R"([
        {"id": 1, "label": "정보", "enabled": true, "visible": true, "accessible-desc": "정보"},
        {"id": 2, "type": "separator", "visible": true},
        {"id": 3, "label": "끔", "enabled": false, "visible": true, "accessible-desc": "끔"},
        {"id": 4, "label": "설정…", "enabled": true, "visible": true, "accessible-desc": "설정…",
         "shortcut": [["Control", "comma"]]}])")
                                    .array();
    EXPECT_EQ(run.lines[0].value(QStringLiteral("layout")).toArray(), expected)
        << QJsonDocument(run.lines[0]).toJson().toStdString();
    EXPECT_EQ(run.lines[2], (QJsonObject{{"clicked", 1}, {"error", false}}))
        << QJsonDocument(run.lines[2]).toJson().toStdString();
    ASSERT_EQ(chosen.count(), 1) << "a disabled entry is never chosen";
    EXPECT_EQ(chosen.first().first().toInt(), 1);
}

// Before showing the menu the host asks the owner, who may change a label or an enabled
// state; the host learns of it from the answer and the signals alike.
TEST_F(StatusNotifierItemTest, ChangedEntriesReachTheHostAfterAboutToShow) {
    item = std::make_unique<StatusNotifierItem>(bus.connect(), QStringLiteral("velmoran"));
    // The entry starts disabled, and the handler below sets the same id and label with enabled
    // true. One property changes while the menu's shape stays the same.
    item->setMenu({{1, QStringLiteral("되돌리기"), false, false, {}, {}}});
    QObject::connect(item.get(), &StatusNotifierItem::menuRequested, [&] {
        item->setMenu({{1, QStringLiteral("되돌리기"), false, true, {}, {}}});
    });
    QSignalSpy updated(item.get(), &StatusNotifierItem::itemsPropertiesUpdated);

    // The client shows the menu, then waits until its own copy of entry 1 has enabled true. Its
    // exit code therefore tells whether the change reached it.
    const testsupport::DBusMenuClientRun run = testsupport::runDBusMenuClient(
        bus, item->serviceName(),
        {QStringLiteral("show"), QStringLiteral("await"), QStringLiteral("1"),
         QStringLiteral("enabled"), QStringLiteral("true")});

    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString()
                               << (run.lines.isEmpty()
                                       ? ""
                                       : QJsonDocument(run.lines.last()).toJson().toStdString());
    // One rebuild gives one signal, and its list names the changed entry.
    ASSERT_EQ(updated.count(), 1);
    const auto changed = updated.first().first().value<DBusMenuItemPropertiesList>();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0].id, 1);
    EXPECT_TRUE(changed[0].properties.value(QStringLiteral("enabled")).toBool());
}

// Ids the menu does not hold come back as errors, as the protocol asks.
TEST_F(StatusNotifierItemTest, GroupCallsAnswerUnknownIds) {
    item = std::make_unique<StatusNotifierItem>(bus.connect(), QStringLiteral("velmoran"));
    item->setMenu({{1, QStringLiteral("정보"), false, true, {}, {}}});
    QSignalSpy chosen(item.get(), &StatusNotifierItem::menuEntryChosen);
    // Id 7 is not in the menu and comes first, so the valid click on 1 has to get through after an
    // unknown one.
    const DBusMenuEventList events{{7, QStringLiteral("clicked"), QDBusVariant(0), 0},
                                   {1, QStringLiteral("clicked"), QDBusVariant(0), 0}};
    const QDBusMessage clicked =
        call(StatusNotifierItem::menuPath, QStringLiteral("com.canonical.dbusmenu"),
             QStringLiteral("EventGroup"), {QVariant::fromValue(events)});
    // Checked before the arguments are read, so that an error reply shows its own message.
    ASSERT_EQ(clicked.type(), QDBusMessage::ReplyMessage) << clicked.errorMessage().toStdString();
    // The reply lists the ids that were not found, while the click on entry 1 still takes effect.
    EXPECT_EQ(qdbus_cast<QList<int>>(clicked.arguments().value(0)), QList<int>{7});
    EXPECT_EQ(chosen.count(), 1);

    // Id 0 is the root, which exists, and 8 does not. The reply holds two lists, the menus to read
    // again and the unknown ids, so the second is the one compared.
    const QDBusMessage shown =
        call(StatusNotifierItem::menuPath, QStringLiteral("com.canonical.dbusmenu"),
             QStringLiteral("AboutToShowGroup"), {QVariant::fromValue(QList<int>{0, 8})});
    ASSERT_EQ(shown.type(), QDBusMessage::ReplyMessage) << shown.errorMessage().toStdString();
    EXPECT_EQ(qdbus_cast<QList<int>>(shown.arguments().value(1)), QList<int>{8});
}

}  // namespace
}  // namespace velmoran::platform
