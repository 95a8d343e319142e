/*
 * Follows a hotkey from its stored form to a key press on a real X server. A stored combination is
 * a key code from the key table plus a modifier mask, and the table, the accelerator and KDE
 * parsers, the desktop's reserved bindings and the grabber share that form. The binding tests read
 * fixture GSettings schemas and a temporary KDE file. The grabber tests start their own Xvfb and
 * press keys through a second X connection, so presses and competing grabs travel through the
 * server as they would between programs.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <algorithm>
#include <set>

#include "ScopedConfigHome.h"
#include "TestKeyBindingSchemas.h"
#include "XvfbServer.h"
#include "hotkeys/DesktopKeyBindings.h"
#include "hotkeys/KeyGrabber.h"
#include "hotkeys/KeyTable.h"
#include "hotkeys/QtKeyCodes.h"

// GIO's headers use a word that Qt's headers make into a macro.
#undef signals
#include <gio/gio.h>

namespace velmoran::platform {
namespace {

using testsupport::processEventsUntil;
using testsupport::ScopedConfigHome;
using testsupport::XTestKeyboard;
using testsupport::XvfbServer;

// The keys the tests press: the modifier and lock keys, and three of the table's.
namespace Sym {
using namespace Keysym;
// The lookups are dereferenced unchecked, so these three codes must stay in the table.
const quint32 space = *keysymForKeyCode(49);
const quint32 k = *keysymForKeyCode(40);
const quint32 j = *keysymForKeyCode(38);
}  // namespace Sym

constexpr quint32 ctrlAlt = StoredModifier::ctrl | StoredModifier::alt;

// Registered during static initialization, so the schemas are set up before the first test.
// GoogleTest takes ownership of the environment and deletes it.
const auto* const schemas = ::testing::AddGlobalTestEnvironment(
    new testsupport::TestKeyBindingSchemas(QStringLiteral(VELMORAN_SCHEMA_FIXTURES)));

// Walks every code below 256, where gaps are allowed, and checks that the two lookups are
// inverses.
TEST(KeyTable, EveryStoredKeyHasOneKeysymAndBack) {
    std::set<quint32> keysyms;
    int keys = 0;
    for (quint32 code = 0; code < 256; ++code) {
        const std::optional<quint32> keysym = keysymForKeyCode(code);
        if (!keysym) continue;
        ++keys;
        // insert reports false when an earlier code already gave this keysym, which would make the
        // way back ambiguous.
        EXPECT_TRUE(keysyms.insert(*keysym).second) << code;
        EXPECT_EQ(keyCodeForKeysym(*keysym), code);
    }
    // Adding or removing a key in the table means changing this count.
    EXPECT_EQ(keys, 81);

    struct Case {
        quint32 keyCode;
        quint32 keysym;
    };
    // Code 0 is a real key, the letter a, so absence has to be told by nullopt and not by zero.
    const Case cases[] = {
        {49, 0x0020}, {0, 0x0061},   {29, 0x0030},  {51, 0xff08}, {117, 0xffff}, {53, 0xff1b},
        {36, 0xff0d}, {122, 0xffbe}, {105, 0xffca}, {90, 0xffd1}, {42, 0x005c},  {50, 0x0060},
    };
    for (const Case& c : cases) EXPECT_EQ(keysymForKeyCode(c.keyCode), c.keysym) << c.keyCode;
    EXPECT_EQ(keyCodeForKeysym(0x0041), 0u);  // upper-case A is the same key
    EXPECT_EQ(keysymForKeyCode(200), std::nullopt);
    EXPECT_EQ(keyCodeForKeysym(0xff8d), std::nullopt);  // keypad Enter is not in the table
}

TEST(KeyTable, QtKeysReadAsStoredKeyCodes) {
    struct Case {
        int key;
        std::optional<quint32> keyCode;
    };
    // A modifier alone is no key, and Qt::Key_Enter is the keypad's Enter, which the table lacks;
    // the main one is Key_Return.
    for (const Case& c : {Case{Qt::Key_A, 0}, Case{Qt::Key_Space, 49}, Case{Qt::Key_3, 20},
                          Case{Qt::Key_Backspace, 51}, Case{Qt::Key_Escape, 53},
                          Case{Qt::Key_F1, 122}, Case{Qt::Key_PageDown, 121},
                          Case{Qt::Key_Control, std::nullopt}, Case{Qt::Key_Enter, std::nullopt}}) {
        EXPECT_EQ(keyCodeForQtKey(c.key), c.keyCode) << c.key;
    }
    EXPECT_EQ(storedModifiers(Qt::ControlModifier | Qt::ShiftModifier),
              StoredModifier::ctrl | StoredModifier::shift);
    // Meta is stored as super. The keypad flag has no stored counterpart and is dropped.
    EXPECT_EQ(storedModifiers(Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier),
              StoredModifier::alt | StoredModifier::super);
}

TEST(KeyTable, AcceleratorsReadAsStoredCombinations) {
    struct Case {
        const char16_t* text;
        std::optional<StoredKeyCombo> combo;
    };
    // Modifier names are read in any letter case and have aliases: Primary is ctrl, Mod1 is alt
    // and Mod4 is super. One unknown part voids the whole text, so "<Hyper>space" does not turn
    // into a plain space that would reserve the wrong key.
    const Case cases[] = {
        {u"<Alt>space", StoredKeyCombo{49, StoredModifier::alt}},
        {u"<Super>space", StoredKeyCombo{49, StoredModifier::super}},
        {u"<Primary><Alt>t", StoredKeyCombo{17, ctrlAlt}},
        {u"<Control><Shift>Tab", StoredKeyCombo{48, StoredModifier::ctrl | StoredModifier::shift}},
        {u"<ctrl><MOD1>Delete", StoredKeyCombo{117, ctrlAlt}},
        {u"<Mod4>Page_Up", StoredKeyCombo{116, StoredModifier::super}},
        {u"<Super>Prior", StoredKeyCombo{116, StoredModifier::super}},
        {u"<Shift><Super>A", StoredKeyCombo{0, StoredModifier::shift | StoredModifier::super}},
        {u"F13", StoredKeyCombo{105, 0}},
        {u"disabled", std::nullopt},
        {u"", std::nullopt},
        {u"<Alt>", std::nullopt},
        {u"<Hyper>space", std::nullopt},
        {u"<Alt space", std::nullopt},
        {u"XF86AudioMute", std::nullopt},
        {u"<Super>Space", std::nullopt},  // key names keep their letter case
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseAccelerator(QStringView(c.text)), c.combo)
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(DesktopKeyBindings, EnabledBindingsOfEverySchemaThatExists) {
    const std::vector<StoredKeyCombo> bindings = desktopKeyBindings();
    const std::vector<StoredKeyCombo> expected{
        {49, StoredModifier::alt},
        {49, StoredModifier::super},
        {123, ctrlAlt},
        {116, StoredModifier::super},
        {17, ctrlAlt},
    };
    // The order of the bindings is left open. With each of the five distinct combinations found,
    // the equal size checked below rules out extras and duplicates.
    for (const StoredKeyCombo& combo : expected) {
        EXPECT_NE(std::find(bindings.begin(), bindings.end(), combo), bindings.end())
            << combo.keyCode << ":" << combo.modifiers;
    }
    // "disabled", empty lists, empty texts, unknown keys and other kinds of value add nothing.
    EXPECT_EQ(bindings.size(), expected.size());
}

TEST(DesktopKeyBindings, BindingTheUserTurnedOffIsNoLongerReserved) {
    const StoredKeyCombo altSpace{49, StoredModifier::alt};
    // Reads the bindings anew on each call, so a change in the settings has to show without a
    // restart.
    auto reserved = [&] {
        const std::vector<StoredKeyCombo> bindings = desktopKeyBindings();
        return std::find(bindings.begin(), bindings.end(), altSpace) != bindings.end();
    };
    ASSERT_TRUE(reserved());
    // GLib aborts the process when a schema is not installed, so this relies on the fixture
    // schemas set up above.
    GSettings* settings = g_settings_new("org.gnome.desktop.wm.keybindings");
    // GSettings takes string lists ended by a null pointer.
    const gchar* const off[] = {"disabled", nullptr};
    ASSERT_TRUE(g_settings_set_strv(settings, "activate-window-menu", off));
    EXPECT_FALSE(reserved());
    // Alt+Space comes second, so the test fails if only the first accelerator of a list is read.
    const gchar* const moved[] = {"<Alt>F3", "<Alt>space", nullptr};
    ASSERT_TRUE(g_settings_set_strv(settings, "activate-window-menu", moved));
    EXPECT_TRUE(reserved());
    // Puts the default back, because other tests in this process read the same key and may run
    // after this one.
    g_settings_reset(settings, "activate-window-menu");
    g_object_unref(settings);
}

TEST(DesktopKeyBindings, KdeShortcutsReadAsStoredCombinations) {
    struct Case {
        const char16_t* text;
        std::optional<StoredKeyCombo> combo;
    };
    // Parts are split at plus signs, and key names follow Qt's short forms such as Del and PgUp.
    // "Ctrl++" gives nothing, as the plus is taken as a separator and not as a key.
    const Case cases[] = {
        {u"Alt+Space", StoredKeyCombo{49, StoredModifier::alt}},
        {u"Meta+Shift+Q", StoredKeyCombo{12, StoredModifier::super | StoredModifier::shift}},
        {u"Ctrl+Alt+Del", StoredKeyCombo{117, ctrlAlt}},
        {u"Ctrl+Alt+Backspace", StoredKeyCombo{51, ctrlAlt}},
        {u"Meta+PgUp", StoredKeyCombo{116, StoredModifier::super}},
        {u"Ctrl+F12", StoredKeyCombo{111, StoredModifier::ctrl}},
        {u"Meta+\\", StoredKeyCombo{42, StoredModifier::super}},
        {u"Meta+.", StoredKeyCombo{47, StoredModifier::super}},
        {u"none", std::nullopt},
        {u"", std::nullopt},
        {u"Hyper+Space", std::nullopt},
        {u"Meta+Print", std::nullopt},
        {u"Ctrl++", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseKdeShortcut(QStringView(c.text)), c.combo)
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(DesktopKeyBindings, KdeFileGivesTheActiveShortcutsOfEveryComponent) {
    // Moves the config home to a temporary folder, so the user's own KDE shortcuts are neither
    // read nor overwritten.
    const ScopedConfigHome home;
    QFile file(home.filePath(QStringLiteral("kglobalshortcutsrc")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each value holds the active shortcuts, the defaults and a label, separated by commas. The
    // raw string keeps \t as a backslash and a letter, which separates several active shortcuts:
    // the krunner line gives Alt+Space and Alt+F2, while Search adds nothing.
    file.write(R"([krunner.desktop]
_k_friendly_name=KRunner
_launch=Alt+Space\tAlt+F2\tSearch,Alt+Space\tAlt+F2\tSearch,KRunner

[kwin]
Show Desktop=Meta+D,Meta+D,Peek at Desktop
Switch to Desktop 2=none,Ctrl+F2,Switch to Desktop 2
Window Close=,Alt+F4,Close Window
# Meta+K=comment
)");
    // Closing flushes the buffered text; the bindings are read from disk next.
    file.close();
    const std::vector<StoredKeyCombo> bindings = desktopKeyBindings();
    for (const StoredKeyCombo& combo :
         {StoredKeyCombo{49, StoredModifier::alt}, StoredKeyCombo{120, StoredModifier::alt},
          StoredKeyCombo{2, StoredModifier::super}}) {
        EXPECT_NE(std::find(bindings.begin(), bindings.end(), combo), bindings.end())
            << combo.keyCode << ":" << combo.modifiers;
    }
    // Defaults the user replaced or cleared are not reserved.
    EXPECT_EQ(
        std::find(bindings.begin(), bindings.end(), StoredKeyCombo{120, StoredModifier::ctrl}),
        bindings.end());
    // Code 118 is F4: the default of Window Close, whose active field is empty.
    EXPECT_EQ(std::find(bindings.begin(), bindings.end(), StoredKeyCombo{118, StoredModifier::alt}),
              bindings.end());
    // Beside the GSettings bindings, which are still read.
    EXPECT_NE(std::find(bindings.begin(), bindings.end(), StoredKeyCombo{17, ctrlAlt}),
              bindings.end());
}

// The members depend on their order: the server starts first because the keyboard connects to its
// display, and destruction runs backwards, so the grabber and the keyboard disconnect before the
// server ends.
class KeyGrabberTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
        ASSERT_TRUE(keyboard.isConnected());
        auto opened = KeyGrabber::open(server.display());
        ASSERT_TRUE(opened.ok()) << opened.error().status;
        grabber = std::move(opened.value());
    }

    XvfbServer server;
    XTestKeyboard keyboard{server.display()};
    std::unique_ptr<KeyGrabber> grabber;
};

TEST_F(KeyGrabberTest, PressOfTheGrabbedCombinationIsReportedWhateverIsLocked) {
    QSignalSpy presses(grabber.get(), &KeyGrabber::pressed);
    ASSERT_EQ(grabber->grab({40, ctrlAlt}), std::nullopt);  // Ctrl+Alt+K

    // The three near misses go first, so a wrong match would be queued ahead of the right one.
    keyboard.chord({Sym::k});                            // without modifiers
    keyboard.chord({Sym::controlL, Sym::k});             // one modifier short
    keyboard.chord({Sym::controlL, Sym::altL, Sym::j});  // another key
    keyboard.chord({Sym::controlL, Sym::altL, Sym::k});
    // The events arrive in order, so by the time the last one is here the others were too.
    ASSERT_TRUE(processEventsUntil([&] { return presses.count() >= 1; }));
    // Handles what is still queued, so that a surplus press would be counted before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(presses.count(), 1);

    // X matches a grab against the exact modifier state, lock keys included, so with both locks on
    // the press is seen only if that variant was grabbed too.
    keyboard.chord({Sym::numLock});   // Num Lock on
    keyboard.chord({Sym::capsLock});  // Caps Lock on
    keyboard.chord({Sym::controlL, Sym::altL, Sym::k});
    EXPECT_TRUE(processEventsUntil([&] { return presses.count() == 2; }));
    // Pressing the lock keys again switches them off.
    keyboard.chord({Sym::numLock});
    keyboard.chord({Sym::capsLock});
}

TEST_F(KeyGrabberTest, CombinationAnotherClientHoldsIsRefusedAndNothingStaysGrabbed) {
    // Control with Mod1 is the X form of ctrlAlt. The server grants a key and modifier pair to one
    // client at a time and answers a second with BadAccess.
    ASSERT_TRUE(keyboard.grab(Sym::k, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
    EXPECT_EQ(grabber->grab({40, ctrlAlt}), KeyGrabError{KeyGrabError::badAccess});

    // Whatever was granted before the refusal was released again: another client can take
    // the Num Lock variant, which the grabber asks for after the plain one.
    XTestKeyboard third(server.display());
    EXPECT_TRUE(third.grab(Sym::k, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_2));

    // The grabber itself still works for a free combination.
    QSignalSpy presses(grabber.get(), &KeyGrabber::pressed);
    ASSERT_EQ(grabber->grab({49, ctrlAlt}), std::nullopt);
    keyboard.chord({Sym::controlL, Sym::altL, Sym::space});
    EXPECT_TRUE(processEventsUntil([&] { return presses.count() == 1; }));
}

TEST_F(KeyGrabberTest, NewGrabReplacesTheOldOneAndUngrabReleasesIt) {
    QSignalSpy presses(grabber.get(), &KeyGrabber::pressed);
    ASSERT_EQ(grabber->grab({40, ctrlAlt}), std::nullopt);
    // No ungrab comes between the two calls: grab itself has to let go of the earlier combination.
    ASSERT_EQ(grabber->grab({38, StoredModifier::super}), std::nullopt);  // Super+J

    // The old combination is free for others again; the new one is held.
    XTestKeyboard other(server.display());
    EXPECT_TRUE(other.grab(Sym::k, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
    // Mod4 is the X form of super, so this asks for the very pair the grabber now holds.
    EXPECT_FALSE(other.grab(Sym::j, XCB_MOD_MASK_4));

    // The replaced combination is pressed first, so if it were still reported it would be counted
    // together with the new one.
    keyboard.chord({Sym::controlL, Sym::altL, Sym::k});
    keyboard.chord({Sym::superL, Sym::j});
    ASSERT_TRUE(processEventsUntil([&] { return presses.count() >= 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(presses.count(), 1);

    grabber->ungrab();
    // The other client has its own connection, and the server keeps no order between connections,
    // so the release must have reached it by the time ungrab returns.
    EXPECT_TRUE(other.grab(Sym::j, XCB_MOD_MASK_4));
}

TEST_F(KeyGrabberTest, CombinationFollowsItsKeyWhenTheKeyboardMappingChanges) {
    QSignalSpy presses(grabber.get(), &KeyGrabber::pressed);
    ASSERT_EQ(grabber->grab({40, ctrlAlt}), std::nullopt);
    // X grabs hardware keycodes, not symbols. Once K sits on another keycode the old grab no
    // longer catches it, and the grabber has to look the key up again and grab anew.
    ASSERT_TRUE(keyboard.moveToFreeKeycode(Sym::k));
    // Presses before the grabber has read the change go unseen; keep pressing until one is.
    EXPECT_TRUE(processEventsUntil([&] {
        // The condition itself presses the chord and then gives the grabber up to 20 ms to handle
        // events. Several presses may get through, hence at least one and not exactly one.
        keyboard.chord({Sym::controlL, Sym::altL, Sym::k});
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return presses.count() >= 1;
    }));
}

TEST_F(KeyGrabberTest, KeyTheTableLacksIsNotAsked) {
    // Code 200 has no keysym, so there is no key to look for on the keyboard.
    EXPECT_EQ(grabber->grab({200, ctrlAlt}), KeyGrabError{KeyGrabError::keyNotOnKeyboard});
}

TEST(KeyGrabber, DisplayThatIsNotThereCannotBeOpened) {
    // No server is expected at this display number. Opening has to return an error with a nonzero
    // status instead of a grabber.
    const auto opened = KeyGrabber::open(QStringLiteral(":4095"));
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.error().status, 0);
}

}  // namespace
}  // namespace velmoran::platform
