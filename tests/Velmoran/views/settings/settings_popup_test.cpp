// The calendar pop-up of the settings pages: its menu is rebuilt only when its entries
// change, its selection follows the chosen id only when an item carries it, and every pick
// is reported. Also the readers of the bundle's version.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QSignalSpy>

#include "SettingsViewFixture.h"
#include "foundation/BundleInfo.h"
#include "views/settings/DefaultCalendarPopupModel.h"

namespace velmoran {
namespace {

using Entry = DefaultCalendarPopupEntry;

// The tests below rely on these row numbers: 0 follows the system and has the empty id, 1 is the
// separator, 2 and 4 are headings, 3 is "work" and 5 is "home". The argument changes the dot of
// row 3 and nothing else.
std::vector<Entry> twoAccounts(QColor workDot = QColor(0x33, 0x66, 0xcc)) {
    return {Entry::item({}, QStringLiteral("시스템 캘린더 기본값 따르기")),
            Entry::separator(),
            Entry::header(QStringLiteral("A")),
            Entry::item(QStringLiteral("work"), QStringLiteral("업무"), workDot),
            Entry::header(QStringLiteral("B")),
            Entry::item(QStringLiteral("home"), QStringLiteral("집"), QColor(Qt::red))};
}

TEST(DefaultCalendarPopupModel, OnlyAChangedEntryListRebuildsTheMenu) {
    DefaultCalendarPopupModel model;
    // Connected before the first list is set, so that reset is counted too.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    EXPECT_TRUE(model.setEntries(twoAccounts()));
    // This list is built afresh, so the refusal shows that entries are compared by value.
    EXPECT_FALSE(model.setEntries(twoAccounts()));
    EXPECT_EQ(resets.size(), 1);
    std::vector<Entry> undotted = twoAccounts();
    undotted[3].dot.reset();
    std::vector<Entry> shorter = twoAccounts();
    shorter.pop_back();
    // Each list differs from the one set just before it: a green dot, then no dot, then the first
    // colour again with the last row missing. Three resets on top of the first make 4.
    for (const std::vector<Entry>& changed : {twoAccounts(QColor(Qt::green)), undotted, shorter}) {
        EXPECT_TRUE(model.setEntries(changed));
    }
    EXPECT_EQ(resets.size(), 4);
}

TEST(DefaultCalendarPopupModel, OnlyItemsCarryIds) {
    DefaultCalendarPopupModel model;
    model.setEntries(twoAccounts());
    // The empty id finds the item in row 0. Separators and headings are passed over, so "A", which
    // is a heading's title, gives -1 below.
    EXPECT_EQ(model.indexOf({}), 0);
    EXPECT_EQ(model.indexOf(QStringLiteral("home")), 5);
    EXPECT_EQ(model.indexOf(QStringLiteral("A")), -1);
    EXPECT_EQ(model.titleAt(3), u"업무");
    // An entry without a dot is reported as a transparent colour, so the caller gets a valid
    // colour for such a row too.
    EXPECT_EQ(model.dotAt(0), QColor(Qt::transparent));
    EXPECT_EQ(model.data(model.index(2), DefaultCalendarPopupModel::kindRole).toInt(),
              static_cast<int>(DefaultCalendarKinds::Entry::Header));
    EXPECT_EQ(model.data(model.index(2), DefaultCalendarPopupModel::keyRole).toString(), u"header");
}

TEST(BundleVersion, OnlyATextIsAVersion) {
    struct Case {
        QJsonObject info;
        const char16_t* version;
    };
    // Numbers in place of text count as no version, the same as missing keys: both give an empty
    // string. The last case puts the same text under both keys, so one expected value serves both
    // readers.
    for (const Case& c :
         {Case{{}, u""}, Case{{{InfoKey::shortVersion, 2}, {InfoKey::buildVersion, 41}}, u""},
          Case{{{InfoKey::shortVersion, "1.2.0"}, {InfoKey::buildVersion, "1.2.0"}}, u"1.2.0"}}) {
        const BundleInfo bundle(c.info);
        EXPECT_EQ(appShortVersion(bundle), QString::fromUtf16(c.version));
        EXPECT_EQ(appBuildNumber(bundle), QString::fromUtf16(c.version));
    }
}

// Hosts the real pop-up in QML over a model the test can change, and reaches the menu and its
// items by property and method name.
class DefaultCalendarPopupView : public ::testing::Test {
protected:
    DefaultCalendarPopupView() {
        model.setEntries(twoAccounts());
        // Must come before load(), since the QML below refers to testPopup as soon as it is
        // created.
        qml.engine().rootContext()->setContextProperty("testPopup", &model);
        // The handler assigns a new array from concat instead of pushing into the old one, so
        // picks changes as a property and keeps the order of the picks.
        popup = qml.load(
            "DefaultCalendarPopup { entries: testPopup; identifier: \"p\"; label: \"기본 캘린더\"\n"
            "  property var picks: []\n"
            "  onPicked: id => picks = picks.concat([id]) }");
    }
    int current() const { return popup->property("currentIndex").toInt(); }
    QObject* menu() const { return popup->property("menu").value<QObject*>(); }
    // Gives null when the call fails or there is no item at that row, which is the case while the
    // menu is closed.
    QQuickItem* menuItem(int row) const {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(menu(), "itemAt", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(int, row));
        return item;
    }
    QStringList picks() const { return popup->property("picks").toStringList(); }
    int menuCount() const { return menu()->property("count").toInt(); }
    // Opening can take several turns of the event loop, so this waits up to 5000 ms for the menu
    // to report itself opened. False means it did not, and the tests stop there because its items
    // would be missing.
    bool openMenu() {
        QMetaObject::invokeMethod(menu(), "open");
        return testsupport::runLoopUntil([&] { return menu()->property("opened").toBool(); }, 5000);
    }

    // Declared before the view: members are destroyed in reverse order, so the model outlives the
    // QML that points to it.
    DefaultCalendarPopupModel model;
    testsupport::QmlTestView qml;
    QQuickItem* popup = nullptr;
};

TEST_F(DefaultCalendarPopupView, TheMenuHoldsItsItemsOnlyWhileOpen) {
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(menuCount(), 0);
    // A changed list must not create items in a closed menu; the new colour is first seen when the
    // menu opens.
    model.setEntries(twoAccounts(QColor(Qt::green)));
    EXPECT_EQ(menuCount(), 0);
    ASSERT_TRUE(openMenu());
    // All six rows count, the separator and the two headings included.
    EXPECT_EQ(menuCount(), 6);
    ASSERT_NE(menuItem(3), nullptr);
    EXPECT_EQ(menuItem(3)->property("dot").value<QColor>(), QColor(Qt::green));
    QMetaObject::invokeMethod(menu(), "close");
    // Closing is not immediate either, so the count is awaited rather than read at once.
    EXPECT_TRUE(testsupport::runLoopUntil([&] { return menuCount() == 0; }, 5000))
        << "the closed menu still holds " << menuCount() << " items";
}

TEST_F(DefaultCalendarPopupView, AnEqualUpdateKeepsItsItemsAndANewDotRebuildsThem) {
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(openMenu());
    // A mark on the item made for the first list tells it from one made again.
    ASSERT_NE(menuItem(3), nullptr);
    menuItem(3)->setProperty("firstBuild", true);
    model.setEntries(twoAccounts());
    EXPECT_TRUE(menuItem(3)->property("firstBuild").toBool());
    // The new dot rebuilds the menu, so the item is fetched again. The mark was set on the earlier
    // item; on a new one the property does not exist, and reading it gives false.
    model.setEntries(twoAccounts(QColor(Qt::green)));
    ASSERT_NE(menuItem(3), nullptr);
    EXPECT_FALSE(menuItem(3)->property("firstBuild").toBool());
    // Row 0 is still the current one and has no dot, so the new colour in row 3 must not show in
    // the field.
    EXPECT_EQ(popup->property("currentDot").value<QColor>(), QColor(Qt::transparent));
}

TEST_F(DefaultCalendarPopupView, TheSelectionFollowsOnlyAKnownId) {
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(current(), 0);  // the empty id is an item's id
    EXPECT_EQ(popup->property("currentTitle").toString(), u"시스템 캘린더 기본값 따르기");
    popup->setProperty("selectedID", QStringLiteral("home"));
    EXPECT_EQ(current(), 5);
    EXPECT_EQ(popup->property("currentDot").value<QColor>(), QColor(Qt::red));
    // An id that no row carries leaves the selection at row 5; it does not fall back to the first
    // entry.
    popup->setProperty("selectedID", QStringLiteral("gone"));
    EXPECT_EQ(current(), 5);
    // The rebuild must not lose the row either, although selectedID still names an unknown
    // calendar.
    model.setEntries(twoAccounts(QColor(Qt::green)));
    EXPECT_EQ(current(), 5);
    // Changing the selection or the list from code is not a pick, so nothing was reported.
    EXPECT_TRUE(picks().isEmpty());
}

TEST_F(DefaultCalendarPopupView, EveryPickIsReportedAndHeadingsCannotBePicked) {
    ASSERT_NE(popup, nullptr);
    // The picked id is already the selected one, so the test shows that the pop-up does not filter
    // repeats; that is left to whoever receives the pick.
    popup->setProperty("selectedID", QStringLiteral("work"));
    // A pick closes the menu; the second is made from the menu opened again.
    for (int pick = 0; pick < 2; ++pick) {
        ASSERT_TRUE(openMenu());
        QMetaObject::invokeMethod(menuItem(3), "triggered");
    }
    EXPECT_EQ(picks(), QStringList({QStringLiteral("work"), QStringLiteral("work")}));
    ASSERT_TRUE(openMenu());
    // Rows 2 and 1, the heading and the separator, are disabled and so cannot be triggered by a
    // user.
    EXPECT_FALSE(menuItem(2)->property("enabled").toBool());
    EXPECT_EQ(menuItem(2)->property("title").toString(), u"A");
    EXPECT_FALSE(menuItem(1)->property("enabled").toBool());
    EXPECT_TRUE(menuItem(0)->property("enabled").toBool());
    EXPECT_EQ(popup->objectName(), u"p");
}

}  // namespace
}  // namespace velmoran
