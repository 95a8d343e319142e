// The settings window's views: their rules in tables, and the views in QML, offscreen, over a
// real settings model in a private configuration folder: every control reaches the model,
// which stores and journals.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QQmlContext>
#include <QQuickItemGrabResult>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>

#include "FakeSettingsPortal.h"
#include "PrivateSessionBus.h"
#include "RunLoopUntil.h"
#include "SettingsViewFixture.h"
#include "desktopsettings/DesktopSettings.h"
#include "foundation/SettingsModel.h"
#include "foundation/ThemeColors.h"
#include "views/Theme.h"
#include "views/settings/SettingsRules.h"

// Two kinds of test share this code. The SettingsRules cases call plain functions and compare them
// with tables of inputs and results. The SettingsView cases use the fixture's window: they find
// items by object name, click or press keys on them, then read the outcome back from the settings
// model, the QML properties and the journal lines. State set before show() is what the window
// opens with, and state set after it must reach the items live. journal.clear() drops the lines of
// a test's own setup so that later counts cover only the user's steps.
Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

// ---- the rules ----

TEST(SettingsRules, ASidebarRowReadsItsPlaceInTheList) {
    // The count comes before the place, and the place counts from one: 7 and 3 read as the third
    // of seven.
    EXPECT_EQ(sidebarRowLabel(QStringLiteral("캘린더"), 7, 3), u"캘린더, 7개 중 3번째");
    EXPECT_EQ(sidebarRowLabel(QStringLiteral("입력"), 7, 4), u"입력, 7개 중 4번째");
    // With a count of zero there is no place to speak, so the label stands alone.
    EXPECT_EQ(sidebarRowLabel(QStringLiteral("일반"), 0, 0), u"일반");
}

TEST(SettingsRules, ArrowsMoveThePictureChoiceWithoutWrapping) {
    const QStringList values{"system", "light", "dark"};
    struct Case {
        const char* selection;
        int step;
        std::optional<int> target;
    };
    // A step from "light", at index 1, lands on 2 or 0. From "system" a step back would be -1 and
    // from "dark" a step on would be 3, so both give no target instead of wrapping. "sepia" is not
    // in the list and has no index to step from.
    for (const Case& c :
         {Case{"system", -1, std::nullopt}, Case{"dark", 1, std::nullopt}, Case{"light", 1, 2},
          Case{"light", -1, 0}, Case{"sepia", 1, std::nullopt}}) {
        EXPECT_EQ(previewChoiceTarget(values, QString::fromLatin1(c.selection), c.step), c.target)
            << c.selection << " " << c.step;
    }
}

TEST(SettingsRules, AChoiceSaysWhetherItIsSelected) {
    EXPECT_EQ(previewChoiceLabel(QStringLiteral("다크"), true), u"다크, 선택됨");
    EXPECT_EQ(previewChoiceLabel(QStringLiteral("다크"), false), u"다크, 선택 안 됨");
}

TEST(SettingsRules, DensityCellsTakeTheirShadeByLevelAndScheme) {
    struct Case {
        int level;
        double light;
        double dark;
    };
    // Six levels share four shades: 2 and 3 look alike, and so do 4 and 5. In light the shades
    // climb by equal steps of 0.132; dark lifts levels 1 to 3 above that and meets light again at
    // 0.396.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0.132, 0.176}, Case{2, 0.264, 0.286},
                          Case{3, 0.264, 0.286}, Case{4, 0.396, 0.396}, Case{5, 0.396, 0.396}}) {
        EXPECT_NEAR(densityFillOpacity(c.level, false), c.light, 1e-9) << c.level;
        EXPECT_NEAR(densityFillOpacity(c.level, true), c.dark, 1e-9) << c.level;
    }
    EXPECT_EQ(densityPictureLevel(0, 3), 5);
    EXPECT_EQ(densityPictureLevel(2, 5), 4);
}

TEST(SettingsRules, OnlyADarkDesktopSchemeIsASystemDarkAppearance) {
    using Scheme = platform::DesktopPreferences::ColorScheme;
    EXPECT_TRUE(isSystemDarkAppearance({Scheme::dark, false, false}));
    EXPECT_FALSE(isSystemDarkAppearance({Scheme::light, false, false}));
    // No preference counts as not dark, and the flag set beside it does not change that.
    EXPECT_FALSE(isSystemDarkAppearance({Scheme::noPreference, true, false}));
}

TEST(SettingsRules, TheLoginTextsNameTheAppAndTheTray) {
    EXPECT_EQ(loginItemFootnote(QStringLiteral("Velmoran")),
              u"이 컴퓨터에 로그인하면 Velmoran 아이콘이 트레이에 나타나요.");
    EXPECT_EQ(loginItemApprovalNotice(QStringLiteral("Velmoran")),
              u"시스템 설정 > 일반 > 로그인 항목에서 'Velmoran' 항목을 허용해 주세요.");
}

// ---- the views ----

TEST_F(SettingsView, TheSidebarListsSevenSectionsAndAClickSelectsOnce) {
    show();
    for (const SettingsSection section : visibleSettingsSections) {
        EXPECT_TRUE(visible(sidebarIdentifier(section))) << rawValue(section).toStdString();
    }
    // A section outside the visible list has no row at all, which is stricter than a hidden one.
    EXPECT_EQ(find(QStringLiteral("settings-sidebar-integrations")), nullptr);
    click(QStringLiteral("settings-sidebar-calendars"));
    EXPECT_EQ(settings().section(), SettingsSection::calendars);
    // The second click lands on the section already selected, so it must add no line to the
    // journal; the size check below would read 2 otherwise.
    click(QStringLiteral("settings-sidebar-calendars"));
    const QList<JournalLine> lines = linesOf(QStringLiteral("settings.section"));
    // An assertion, not an expectation, because the next lines index into the list.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].value(QStringLiteral("name")), u"calendars");
    EXPECT_EQ(lines[0].value(QStringLiteral("via")), u"click");
    EXPECT_TRUE(visible(QStringLiteral("settings-page-calendars")));
    QQuickItem* row = find(QStringLiteral("settings-sidebar-calendars"));
    EXPECT_EQ(row->property("label").toString(), u"캘린더, 7개 중 3번째");
    EXPECT_TRUE(row->property("selected").toBool());
}

TEST_F(SettingsView, ArrowsInTheSidebarStopAtBothEnds) {
    show();
    focus(QStringLiteral("settings-sidebar"));
    // The window opens on the first section, so Up has nowhere to go and must leave the selection
    // and the journal alone.
    key(Qt::Key_Up);
    EXPECT_EQ(settings().section(), SettingsSection::general);
    key(Qt::Key_Down);
    EXPECT_EQ(settings().section(), SettingsSection::menubar);
    // Jumps to the last section to test the other end. The call must report success, or the Down
    // after it would prove nothing.
    ASSERT_TRUE(settings().selectSection(SettingsSection::about, QStringLiteral("key")));
    key(Qt::Key_Down);
    EXPECT_EQ(settings().section(), SettingsSection::about);
    // One line is from Down to the menu bar section and one from the jump to the last. The two
    // presses against the ends add none.
    EXPECT_EQ(linesOf(QStringLiteral("settings.section")).size(), 2);
}

TEST_F(SettingsView, OnlyTheInputHeaderShowsTheOneLineInputLabel) {
    show();
    for (const SettingsSection section : visibleSettingsSections) {
        settings().selectSection(section, QStringLiteral("key"));
        // The label is looked up again for each section. It has to exist on every one of them and
        // differ only in visibility, so a missing item fails the assertion instead of passing as
        // hidden.
        QQuickItem* label = find(QStringLiteral("quaymark-label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->isVisible(), section == SettingsSection::input)
            << rawValue(section).toStdString();
    }
    EXPECT_EQ(find(QStringLiteral("quaymark-label"))->property("text").toString(),
              u"Quaymark · 한 줄 일정");
}

TEST_F(SettingsView, OnlyApprovalShowsTheLoginNoticeSpokenOncePerShowing) {
    // The fixture's loginStatus is what the model picks up on refreshLoginItem(). Both come before
    // show(), so the page opens with approval already pending.
    loginStatus = LoginItemStatus::requiresApproval;
    settings().refreshLoginItem();
    show();
    ASSERT_TRUE(visible(QStringLiteral("settings-login-notice")));
    EXPECT_FALSE(visible(QStringLiteral("settings-login-footnote")));
    // The switch reads on while approval is pending, although the login item is not yet in the
    // plain on state.
    EXPECT_TRUE(find(QStringLiteral("settings-login-item"))->property("checked").toBool());
    // Reads the count afresh on each call, so one name serves before and after the page is left.
    const auto spoken = [&] { return services.announcer.announcements.size(); };
    EXPECT_EQ(spoken(), 1u);
    EXPECT_EQ(services.announcer.announcements[0].priority, AnnouncementPriority::medium);
    // Leaving the page and coming back is a new showing of the notice, so the count goes from 1 to
    // 2. Refreshing a notice that stays on screen is not what is tested here.
    settings().selectSection(SettingsSection::menubar, QStringLiteral("key"));
    settings().selectSection(SettingsSection::general, QStringLiteral("key"));
    EXPECT_EQ(spoken(), 2u);
    // Off from approval unregisters, and the footnote comes back.
    click(QStringLiteral("settings-login-item"));
    EXPECT_EQ(settings().loginItem(), LoginItemStatus::off);
    EXPECT_TRUE(visible(QStringLiteral("settings-login-footnote")));
    EXPECT_FALSE(find(QStringLiteral("settings-login-item"))->property("checked").toBool());
}

// 「시스템 설정 열기」 beside the approval notice says under the row when no settings program
// opened, and aloud; a later open that works takes the line away.
TEST_F(SettingsView, TheLoginItemsButtonSaysWhenNothingOpened) {
    const QString notice = QStringLiteral("설정 프로그램을 찾지 못했어요.");
    loginStatus = LoginItemStatus::requiresApproval;
    settings().refreshLoginItem();
    show();
    // Checks the visibility and the exact text together, so neither a hidden line that still holds
    // the words nor a visible line with other words counts as shown.
    const auto shown = [&] {
        return visible(QStringLiteral("settings-login-row-notice")) &&
               find(QStringLiteral("settings-login-row-notice"))->property("text").toString() ==
                   notice;
    };
    EXPECT_FALSE(shown());
    // Makes the fake opener report failure, as if no settings program were there to start.
    services.opener.opens = false;
    // The button lies in its row, beside the notice, where a click finds it.
    QQuickItem* button = find(QStringLiteral("settings-login-open"));
    QQuickItem* row = find(QStringLiteral("settings-login-row"));
    ASSERT_TRUE(button && row);
    // Both rectangles are mapped to the scene because each item's boundingRect() is in its own
    // coordinates and could not be compared directly.
    EXPECT_TRUE(row->mapRectToScene(row->boundingRect())
                    .contains(button->mapRectToScene(button->boundingRect())));
    click(QStringLiteral("settings-login-open"));
    EXPECT_TRUE(shown());
    ASSERT_FALSE(services.announcer.announcements.empty());
    // The last announcement is read, not the first, since the approval notice may already have
    // been spoken when the page opened. This one is of high priority, where the approval notice is
    // medium.
    EXPECT_EQ(services.announcer.announcements.back().text, notice);
    EXPECT_EQ(services.announcer.announcements.back().priority, AnnouncementPriority::high);
    services.opener.opens = true;
    click(QStringLiteral("settings-login-open"));
    EXPECT_FALSE(shown());
}

TEST_F(SettingsView, TheLoginSwitchReadsOnForApprovalAndOnlyApprovalShowsTheNotice) {
    show();
    struct Case {
        LoginItemStatus status;
        bool checked;
        bool notice;
    };
    // The three states run through one open window, so each refresh must update the switch and
    // both texts live. The notice and the footnote are exact opposites: one of them shows in every
    // state.
    for (const Case& c :
         {Case{LoginItemStatus::off, false, false}, Case{LoginItemStatus::on, true, false},
          Case{LoginItemStatus::requiresApproval, true, true}}) {
        loginStatus = c.status;
        settings().refreshLoginItem();
        const int status = static_cast<int>(c.status);
        EXPECT_EQ(find(QStringLiteral("settings-login-item"))->property("checked").toBool(),
                  c.checked)
            << status;
        EXPECT_EQ(visible(QStringLiteral("settings-login-notice")), c.notice) << status;
        EXPECT_EQ(visible(QStringLiteral("settings-login-footnote")), !c.notice) << status;
    }
}

TEST_F(SettingsView, AnEqualAppearanceWritesNothingAndANewOneIsStored) {
    show();
    settings().setAppearance(AppearanceSetting::light, QStringLiteral("test"));
    // Setting light above may itself be journalled. Clearing here leaves only what the click and
    // the keys below write.
    journal.clear();
    click(QStringLiteral("settings-appearance-light"));
    focus(QStringLiteral("settings-appearance"));
    // Space chooses the item that is already selected, so like the click before it this must write
    // nothing.
    key(Qt::Key_Space);
    EXPECT_TRUE(linesOf(QStringLiteral("settings.change")).isEmpty());
    key(Qt::Key_Right);
    EXPECT_EQ(settings().appearance(), AppearanceSetting::dark);
    // Dark is the last choice, so a second Right stays there. That is why exactly one line is
    // expected for two presses.
    key(Qt::Key_Right);
    EXPECT_EQ(settings().appearance(), AppearanceSetting::dark);
    const QList<JournalLine> lines = linesOf(QStringLiteral("settings.change"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].value(QStringLiteral("value")), u"dark");
    // The source recorded is the window's own, which tells this line apart from changes the test
    // makes with "test".
    EXPECT_EQ(lines[0].value(QStringLiteral("via")), u"settings");
    click(QStringLiteral("settings-appearance-system"));
    EXPECT_EQ(settings().appearance(), AppearanceSetting::system);
}

TEST_F(SettingsView, TheFocusRingShowsOnlyOnTheSelectedItemWhileTheGroupHasTheKeyboard) {
    show();
    // The ring's item is dereferenced without a check, so each choice must contain both named
    // rings even while they are hidden.
    const auto ring = [&](const char* item, const char* which) {
        QQuickItem* choice = find(QStringLiteral("settings-appearance-") + QLatin1String(item));
        return choice && findItemNamed(choice, QString::fromLatin1(which))->isVisible();
    };
    EXPECT_TRUE(ring("system", "selection-ring"));
    EXPECT_FALSE(ring("system", "focus-ring"));
    focus(QStringLiteral("settings-appearance"));
    EXPECT_TRUE(ring("system", "focus-ring"));
    EXPECT_FALSE(ring("light", "focus-ring"));
    EXPECT_FALSE(ring("light", "selection-ring"));
    // The keyboard elsewhere: only the selection ring stays.
    focus(QStringLiteral("settings-sidebar"));
    EXPECT_FALSE(ring("system", "focus-ring"));
    EXPECT_TRUE(ring("system", "selection-ring"));
}

TEST_F(SettingsView, TheAppearancePicturesShowTheirOwnLookInEitherAppAppearance) {
    show();
    // A point of the picture's plain background below its bars, left or right of its middle.
    const auto darkAt = [&](const QImage& image, const char* item, qreal x) {
        QQuickItem* choice = find(QStringLiteral("settings-appearance-") + QLatin1String(item));
        auto* content = choice->property("contentItem").value<QQuickItem*>();
        // Relies on the picture being the first child of the content item; a child placed before
        // it would shift the sample point.
        const QQuickItem* frame = content->childItems().front();  // the 96 × 62 picture
        // The grabbed image is in device pixels while items use logical ones, so the point is
        // scaled by the image's ratio before it is looked up.
        const QPointF at = frame->mapToScene(QPointF(x, 55)) * image.devicePixelRatio();
        return qGray(image.pixel(at.toPoint())) < 128;
    };
    struct Case {
        const char* item;
        qreal x;
        bool dark;
    };
    // The expected values do not depend on appDark: each picture keeps its own look, and the
    // system one is light on the left and dark on the right in both passes.
    for (const bool appDark : {false, true}) {
        theme->setDark(appDark);
        const QImage image = qml.view().grabWindow();
        for (const Case& c :
             {Case{"system", 20, false}, Case{"system", 76, true}, Case{"light", 20, false},
              Case{"light", 76, false}, Case{"dark", 20, true}, Case{"dark", 76, true}}) {
            EXPECT_EQ(darkAt(image, c.item, c.x), c.dark) << c.item << " " << c.x << " " << appDark;
        }
    }
    const auto spoken = [&](const char* item) {
        QQuickItem* choice = find(QStringLiteral("settings-appearance-") + QLatin1String(item));
        // The name is read through the accessibility interface, so this covers what a screen
        // reader is given and not just a QML property.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(choice);
        return face ? face->text(QAccessible::Name) : QString();
    };
    settings().setAppearance(AppearanceSetting::dark, QStringLiteral("test"));
    EXPECT_EQ(spoken("dark"), u"다크, 선택됨");
    EXPECT_EQ(spoken("light"), u"라이트, 선택 안 됨");
}

TEST_F(SettingsView, TheTitleSwitchIsDimmedAndInertWhileTheEventIsNotShown) {
    settings().setShowCurrentEvent(false);
    settings().selectSection(SettingsSection::menubar, QStringLiteral("key"));
    show();
    QQuickItem* row = find(QStringLiteral("settings-show-title-row"));
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(row->opacity(), 0.4);
    // The value is remembered instead of assumed, so the test holds for either default: unchanged
    // after the first click, flipped after the last.
    const bool title = settings().showCurrentTitle();
    click(QStringLiteral("settings-show-title"));
    EXPECT_EQ(settings().showCurrentTitle(), title);
    click(QStringLiteral("settings-show-current"));
    EXPECT_TRUE(settings().showCurrentEvent());
    // The same row item is read again, so the opacity must follow the model without the page being
    // rebuilt.
    EXPECT_DOUBLE_EQ(row->opacity(), 1);
    click(QStringLiteral("settings-show-title"));
    EXPECT_EQ(settings().showCurrentTitle(), !title);
}

TEST_F(SettingsView, AnOffSwitchsKnobIsRaisedAndStandsOutOfADarkCard) {
    settings().setShowCurrentEvent(true);
    settings().setShowCurrentTitle(false);
    settings().selectSection(SettingsSection::menubar, QStringLiteral("key"));
    show();
    QQuickItem* toggle = find(QStringLiteral("settings-show-title"));
    ASSERT_NE(toggle, nullptr);
    auto* track = toggle->property("indicator").value<QQuickItem*>();
    ASSERT_NE(track, nullptr);
    // The knob has no name to find it by and is taken as the track's only child. A second child
    // would make front() ambiguous, hence the assertion.
    ASSERT_EQ(track->childItems().size(), 1);
    const QQuickItem* knob = track->childItems().front();
    for (const bool dark : {false, true}) {
        theme->setDark(dark);
        EXPECT_EQ(knob->property("color").value<QColor>(), theme->segmentThumb()) << dark;
    }
    // The loop ended on dark, so this compares the knob with the dark card, where the two could
    // most easily merge.
    EXPECT_NE(knob->property("color").value<QColor>(), theme->card());
}

TEST_F(SettingsView, TheTrayIconsClickOnceAndShowTheDesktopsDarkBarOnALightTile) {
    // The desktop's portal says dark while the app is set to light, fed as the app feeds it.
    testsupport::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isValid()) << "no dbus-daemon";
    testsupport::FakeSettingsPortal portal(
        bus.connect(), {{platform::PortalDesktopSettings::appearanceNamespace,
                         testsupport::FakeSettingsPortal::appearance(1, 0, 0)}});
    platform::PortalDesktopSettings desktop(bus.connect());
    // Passes both the app's own setting and the desktop's preferences, since the theme keeps them
    // apart. It runs whenever either one changes.
    const auto feed = [&] {
        applyAppearanceToTheme(*theme, settings().appearance(), desktop.preferences());
    };
    QObject::connect(&desktop, &platform::DesktopSettings::changed, feed);
    settings().setOnAppearanceChange([&](AppearanceSetting) { feed(); });
    // The hook captures locals by reference, while the model belongs to the fixture and outlives
    // them. Declared last, the guard runs first and clears the hook before they are destroyed.
    const auto unhook = qScopeGuard([&] { settings().setOnAppearanceChange({}); });
    settings().setAppearance(AppearanceSetting::light, QStringLiteral("test"));
    // The portal answers over the bus asynchronously, so the event loop has to run until the value
    // arrives, for ten seconds at most.
    ASSERT_TRUE(testsupport::runLoopUntil([&] { return theme->systemDark(); }, 10000))
        << "the portal's dark never reached the theme";
    EXPECT_FALSE(theme->isDark());

    settings().selectSection(SettingsSection::menubar, QStringLiteral("key"));
    show();
    journal.clear();
    // The name is built from the icon in use, so this clicks the selected tile whatever the
    // default is, and must write nothing.
    click(QStringLiteral("settings-menubar-icon-") + rawValue(settings().menuBarIcon()));
    EXPECT_TRUE(linesOf(QStringLiteral("settings.change")).isEmpty());
    click(QStringLiteral("settings-menubar-icon-calendar"));
    EXPECT_EQ(settings().menuBarIcon(), MenuBarIconStyle::calendar);
    QQuickItem* tile = find(QStringLiteral("settings-menubar-icon-moon"));
    ASSERT_NE(tile, nullptr);
    const QQuickItem* bar = findItemNamed(tile, QStringLiteral("mock-tray"));
    ASSERT_NE(bar, nullptr);
    // Grey levels of the tile's corner (the app's light) and of the bar's edge (the desktop's).
    const auto greys = [&] {
        const QImage image = qml.view().grabWindow();
        const qreal ratio = image.devicePixelRatio();
        const QPointF corner = tile->mapToScene(QPointF(3, 3));
        const QPointF barEdge = bar->mapToScene(QPointF(4, bar->height() / 2));
        return std::pair{qGray(image.pixel((corner * ratio).toPoint())),
                         qGray(image.pixel((barEdge * ratio).toPoint()))};
    };
    EXPECT_GT(greys().first, 200);
    EXPECT_LT(greys().second, 80);

    // The desktop turning light redraws the bar light; the tile stays as it was.
    portal.change(QStringLiteral("color-scheme"), 2u);
    ASSERT_TRUE(testsupport::runLoopUntil([&] { return !theme->systemDark(); }, 10000))
        << "the portal's light never reached the theme";
    EXPECT_GT(greys().first, 200);
    EXPECT_GT(greys().second, 200);
}

// Tab walks the page's controls, and whichever has the keyboard shows a visible focus ring.
TEST_F(SettingsView, EveryControlTabReachesShowsAFocusRing) {
    show();
    // A std::function, because the lambda passes itself to any_of to search the children. It looks
    // at the item itself first and then at its whole subtree.
    const std::function<bool(QQuickItem*)> ringShown = [&](QQuickItem* item) {
        if (item->objectName() == u"focus-ring" && item->isVisible()) return true;
        const QList<QQuickItem*> children = item->childItems();
        return std::any_of(children.begin(), children.end(), ringShown);
    };
    QSet<QQuickItem*> reached;
    // Twelve presses are more than the page has stops, so the walk goes round several times, and
    // the set keeps each control once.
    for (int step = 0; step < 12; ++step) {
        key(Qt::Key_Tab);
        QQuickItem* focused = qml.view().activeFocusItem();
        ASSERT_NE(focused, nullptr);
        reached.insert(focused);
        // The focused item may have no name of its own; the nearest named ancestor makes the
        // failure message readable.
        QQuickItem* named = focused;
        while (named && named->objectName().isEmpty()) named = named->parentItem();
        EXPECT_TRUE(ringShown(focused))
            << "step " << step << ": " << (named ? named->objectName().toStdString() : "?");
    }
    // The general page: the sections, the login switch and the appearance choice.
    EXPECT_EQ(reached.size(), 3) << "Tab reached too few controls";
}

}  // namespace
}  // namespace velmoran
