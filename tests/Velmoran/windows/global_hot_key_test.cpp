/*
 * Runs global hot keys against a private X server: XTest types real chords, the service under test
 * receives them through its grabs, and the registered action counts them. Delivery is
 * asynchronous, so the tests pump events until a count is reached and then pump once more to catch
 * a surplus press. The later tests need no server of their own; they cover the desktop's bindings,
 * the modifier mapping, the choice between the live and the inert service, and the key names shown
 * to the user.
 */
#include <gtest/gtest.h>

#include "CapturingLogSink.h"
#include "TestKeyBindingSchemas.h"
#include "XvfbServer.h"
#include "windows/GlobalHotKey.h"
#include "windows/KeyNames.h"

namespace velmoran {
namespace {

using platform::LogLevel;
using testsupport::processEventsUntil;
using testsupport::ScopedLogCapture;
using testsupport::XTestKeyboard;
using testsupport::XvfbServer;
namespace Keysym = platform::Keysym;

// The variable exists only so that its initialiser runs before RUN_ALL_TESTS, which is when an
// environment has to be added. GoogleTest takes ownership of the object and deletes it.
const auto* const schemas = ::testing::AddGlobalTestEnvironment(
    new testsupport::TestKeyBindingSchemas(QStringLiteral(VELMORAN_SCHEMA_FIXTURES)));

constexpr quint32 ctrlAlt = HotKeyModifier::ctrl | HotKeyModifier::alt;
// Hot keys are registered by key code but typed and grabbed by keysym, so each code used below is
// translated once. The result is dereferenced unchecked: a code without a keysym must not be used
// here.
const quint32 keyK = *platform::keysymForKeyCode(40);
const quint32 keyJ = *platform::keysymForKeyCode(38);
const quint32 space = *platform::keysymForKeyCode(49);

class GlobalHotKeyTest : public ::testing::Test {
protected:
    // The members are already built when this runs, so a server that failed to start is reported
    // here, and the ASSERT keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
        ASSERT_TRUE(keyboard.isConnected());
        inputKey.setOnPress([this] { ++inputPresses; });
        appKey.setOnPress([this] { ++appPresses; });
    }

    // Declared first because the members below take its display name while they are constructed;
    // it is also destroyed last, after its clients.
    XvfbServer server;
    XTestKeyboard keyboard{server.display()};
    GlobalHotKey inputKey{1, server.display()};
    GlobalHotKey appKey{2, server.display()};
    int inputPresses = 0;
    int appPresses = 0;
};

TEST_F(GlobalHotKeyTest, EachServiceRunsOnlyItsOwnAction) {
    // Before the first attempt the status is already an error value; 0 appears only after a
    // successful registration.
    EXPECT_EQ(inputKey.status(), GlobalHotKey::eventNotHandled);
    ScopedLogCapture log;
    ASSERT_TRUE(inputKey.registerHotKey(defaultInputHotKey));
    ASSERT_TRUE(appKey.registerHotKey({40, ctrlAlt}));
    EXPECT_EQ(inputKey.status(), 0);
    EXPECT_TRUE(inputKey.isRegistered());
    EXPECT_EQ(log.messages(), (QStringList{"hotkey registered", "hotkey registered"}));

    keyboard.chord({Keysym::controlL, Keysym::altL, space});
    ASSERT_TRUE(processEventsUntil([&] { return inputPresses == 1; }));
    keyboard.chord({Keysym::controlL, Keysym::altL, keyK});
    ASSERT_TRUE(processEventsUntil([&] { return appPresses == 1; }));
    // A press delivered to the wrong service could still be queued; one more pass lets it show up
    // in the counts.
    QCoreApplication::processEvents();
    EXPECT_EQ(inputPresses, 1);
    EXPECT_EQ(appPresses, 1);
}

TEST_F(GlobalHotKeyTest, CombinationAnotherProgramHoldsIsRefused) {
    // The test keyboard is a separate X client and plays the other program. Control plus Mod1 is
    // the X form of ctrlAlt, so both sides ask for the same grab.
    ASSERT_TRUE(keyboard.grab(keyK, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
    ScopedLogCapture log;
    EXPECT_FALSE(appKey.registerHotKey({40, ctrlAlt}));
    EXPECT_EQ(appKey.status(), platform::KeyGrabError::badAccess);
    EXPECT_FALSE(appKey.isRegistered());
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_EQ(log.records()[0].message, QStringLiteral("hotkey not registered status=10"));
    // A combination that is taken is an ordinary outcome and logs a notice; a display that cannot
    // be reached logs an error.
    EXPECT_EQ(log.records()[0].level, LogLevel::notice);

    // The press goes to the program that holds it; this service's action never runs.
    ASSERT_TRUE(inputKey.registerHotKey(defaultInputHotKey));
    // The refused chord is typed first. Once the second one has arrived, the server has already
    // dealt with the first, so a count of zero means it was not delivered rather than not yet
    // delivered.
    keyboard.chord({Keysym::controlL, Keysym::altL, keyK});
    keyboard.chord({Keysym::controlL, Keysym::altL, space});
    ASSERT_TRUE(processEventsUntil([&] { return inputPresses == 1; }));
    EXPECT_EQ(appPresses, 0);
    // Unregistering keeps the last status.
    appKey.unregisterHotKey();
    EXPECT_EQ(appKey.status(), platform::KeyGrabError::badAccess);
}

TEST_F(GlobalHotKeyTest, RegisteringAgainLeavesOnlyTheSecondCombination) {
    ASSERT_TRUE(inputKey.registerHotKey({40, ctrlAlt}));
    ASSERT_TRUE(inputKey.registerHotKey({38, HotKeyModifier::super}));
    // The first is free again for anyone.
    XTestKeyboard other(server.display());
    // X refuses a grab another client holds, so success here shows that the first combination was
    // really released on the server.
    EXPECT_TRUE(other.grab(keyK, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));

    keyboard.chord({Keysym::superL, keyJ});
    ASSERT_TRUE(processEventsUntil([&] { return inputPresses == 1; }));
    // Once, not once per handler.
    QCoreApplication::processEvents();
    EXPECT_EQ(inputPresses, 1);

    inputKey.unregisterHotKey();
    EXPECT_FALSE(inputKey.isRegistered());
    EXPECT_TRUE(other.grab(keyJ, XCB_MOD_MASK_4));
}

TEST_F(GlobalHotKeyTest, ActionMayMoveItsOwnKeyElsewhere) {
    ASSERT_TRUE(inputKey.registerHotKey({40, ctrlAlt}));
    // The action registers a new key from inside its own callback. It runs again on Super+J and
    // then asks for the combination it already holds, which must succeed too.
    inputKey.setOnPress([this] {
        ++inputPresses;
        EXPECT_TRUE(inputKey.registerHotKey({38, HotKeyModifier::super}));
    });
    // The second press reaches the server before the first is handled, on the old grab.
    keyboard.chord({Keysym::controlL, Keysym::altL, keyK});
    keyboard.chord({Keysym::controlL, Keysym::altL, keyK});
    ASSERT_TRUE(processEventsUntil([&] { return inputPresses == 1; }));
    keyboard.chord({Keysym::superL, keyJ});
    ASSERT_TRUE(processEventsUntil([&] { return inputPresses == 2; }));
    QCoreApplication::processEvents();
    // Three chords were typed but only two count: the second Ctrl+Alt+K was caught by a grab that
    // had been given up by the time it was handled, so it is dropped.
    EXPECT_EQ(inputPresses, 2);
}

TEST(GlobalHotKey, DisplayThatCannotBeReachedIsAFailedInstall) {
    GlobalHotKey key(1, QStringLiteral(":4095"));
    ScopedLogCapture log;
    EXPECT_FALSE(key.registerHotKey(defaultInputHotKey));
    EXPECT_NE(key.status(), 0);
    EXPECT_FALSE(key.isRegistered());
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_EQ(log.records()[0].level, LogLevel::error);
    EXPECT_EQ(log.records()[0].message,
              QStringLiteral("hotkey handler install failed status=%1").arg(key.status()));
}

TEST(GlobalHotKey, SystemShortcutsComeFromTheDesktopsBindings) {
    GlobalHotKey key(1);
    EXPECT_TRUE(key.isSystemHotKey({49, HotKeyModifier::alt}));    // the window menu
    EXPECT_TRUE(key.isSystemHotKey({49, HotKeyModifier::super}));  // the input source
    EXPECT_TRUE(key.isSystemHotKey({17, ctrlAlt}));                // the terminal
    // Ctrl+Alt+T is bound, Ctrl+T is not: a subset of the modifiers is no match.
    EXPECT_FALSE(key.isSystemHotKey({17, HotKeyModifier::ctrl}));  // modifiers compare exactly
    EXPECT_FALSE(key.isSystemHotKey(defaultInputHotKey));
    EXPECT_EQ(systemHotKeyCombos().size(), 5);
    // The inert service denies even Alt+Space, which the live one reports as taken.
    EXPECT_FALSE(InertHotKeyService().isSystemHotKey({49, HotKeyModifier::alt}));
}

TEST(GlobalHotKey, KeyEventModifiersBecomeTheStoredMask) {
    EXPECT_EQ(GlobalHotKey::carbonModifiers(Qt::ControlModifier), HotKeyModifier::ctrl);
    EXPECT_EQ(GlobalHotKey::carbonModifiers(Qt::AltModifier | Qt::ShiftModifier),
              HotKeyModifier::alt | HotKeyModifier::shift);
    EXPECT_EQ(GlobalHotKey::carbonModifiers(Qt::MetaModifier), HotKeyModifier::super);
    // Modifiers without a stored bit are dropped instead of failing, so a key on the keypad yields
    // the same mask as elsewhere.
    EXPECT_EQ(GlobalHotKey::carbonModifiers(Qt::KeypadModifier | Qt::GroupSwitchModifier), 0u);
    EXPECT_EQ(
        GlobalHotKey::carbonModifiers(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier |
                                      Qt::ShiftModifier | Qt::KeypadModifier),
        HotKeyModifier::all);
}

TEST(GlobalHotKey, LaunchPicksTheInertServiceWhereNoKeysCanBeGrabbed) {
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray session = qgetenv("XDG_SESSION_TYPE");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_SESSION_TYPE");
    qputenv("DISPLAY", ":4095");

    TestHooks hooks;
    // True although nothing answers at :4095: the choice rests on the environment and the hook,
    // and a connection failure surfaces only on registering.
    EXPECT_TRUE(makeHotKeyService(hooks, 1)->canRegister());
    hooks.registerHotKey = false;
    EXPECT_FALSE(makeHotKeyService(hooks, 1)->canRegister());

    hooks.registerHotKey = true;
    // DISPLAY is still set here, so a Wayland session wins over an X display that is also offered.
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    ScopedLogCapture log;
    EXPECT_FALSE(makeHotKeyService(hooks, 2)->canRegister());
    EXPECT_EQ(log.messages(), QStringList{"hotkey inert id=2 reason=wayland"});
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("DISPLAY");
    EXPECT_FALSE(makeHotKeyService(hooks, 1)->canRegister());

    // An unset variable was read as a null array and must be unset again; writing it back would
    // leave it set but empty. The checks above are all EXPECT, so a failure still reaches this
    // restore.
    auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    };
    restore("WAYLAND_DISPLAY", wayland);
    restore("DISPLAY", display);
    restore("XDG_SESSION_TYPE", session);
}

TEST(KeyNames, ModifiersAndKeysAsTheUserReadsThem) {
    EXPECT_EQ(modifierSymbols(HotKeyModifier::all), QStringLiteral("Ctrl+Alt+Shift+Super+"));
    EXPECT_EQ(modifierSymbols(0), QString());
    EXPECT_EQ(modifierSymbols(ctrlAlt) + keyName(49), QStringLiteral("Ctrl+Alt+Space"));
    EXPECT_EQ(modifierSymbols(HotKeyModifier::ctrl | HotKeyModifier::shift) + keyName(31),
              QStringLiteral("Ctrl+Shift+O"));
    EXPECT_EQ(spokenModifierNames(HotKeyModifier::shift | HotKeyModifier::super),
              (QStringList{"Shift", "Super"}));

    struct Case {
        quint32 keyCode;
        const char* name;
    };
    // Codes without a name fall back to their number, as 200 and 76 show. 51 and 117 are two
    // different delete keys and must stay distinguishable.
    const Case cases[] = {
        {49, "Space"}, {105, "F13"},     {90, "F20"},     {0, "A"},      {46, "M"},  {29, "0"},
        {22, "6"},     {51, "Delete"},   {117, "⌦"},      {53, "Esc"},   {123, "←"}, {42, "\\"},
        {50, "`"},     {116, "Page Up"}, {200, "키 200"}, {76, "키 76"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyName(c.keyCode), QString::fromUtf8(c.name)) << c.keyCode;
    }
}

}  // namespace
}  // namespace velmoran
