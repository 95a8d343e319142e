/*
 * Checks how key presses are matched to shortcuts and how those shortcuts are presented to the
 * user. A press arrives as a key code, the characters it typed, if any, and the Qt modifiers.
 * matches() tests it against one shortcut, while firstMatch() searches the shortcuts of one scope,
 * so the same keys can mean different things in different windows. The later tests cover the data
 * behind this: the strokes themselves, their glyphs and titles, and the groups in which the
 * settings list shows them.
 */
#include <gtest/gtest.h>

#include <QJsonObject>

#include "foundation/AppShortcut.h"

namespace velmoran {
namespace {

// XKB key codes of the keys the cases press.
constexpr quint16 keyT = 28;
constexpr quint16 keyE = 26;
constexpr quint16 keyO = 32;
constexpr quint16 keyD = 40;
constexpr quint16 keyLeftBracket = 34;
constexpr quint16 keyReturn = 36;
constexpr quint16 keyBackspace = 22;
constexpr quint16 keySeven = 16;

constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;

// Gives an optional so that a case can tell empty text from no text at all; both are matched by
// key position.
std::optional<QString> chars(const char* text) { return QString::fromUtf8(text); }

struct MatchCase {
    const char* what;
    AppShortcut shortcut;
    // Names the physical key, so it stays the same whatever layout is active.
    quint16 keyCode;
    std::optional<QString> characters;
    Qt::KeyboardModifiers modifiers;
    bool matches;
};

TEST(AppShortcutTest, MatchingByCharacterModifiersAndKeyPosition) {
    // A typed ASCII character decides by itself, ignoring case: "t" on the O key is today, and "8"
    // on the bracket key is not previous. When the text is missing, empty or not ASCII, the key
    // position counts, but just for strokes that allow it. Ctrl with "ㅅ" on the T key therefore
    // matches, while "ㅐ" on the O key does not open the calendar. Modifiers must match exactly
    // apart from the keypad flag, though E also edits with Shift held.
    const MatchCase cases[] = {
        {"Ctrl+T", AppShortcut::today, keyT, chars("t"), ctrl, true},
        {"Ctrl+Shift+T: other modifiers", AppShortcut::today, keyT, chars("T"), ctrl | shift,
         false},
        {"caps lock: upper-case character", AppShortcut::today, keyT, chars("T"), ctrl, true},
        {"keypad flag is ignored", AppShortcut::today, keyT, chars("t"), ctrl | Qt::KeypadModifier,
         true},
        {"Korean layout: by key position", AppShortcut::today, keyT, chars("ㅅ"), ctrl, true},
        {"no characters: by key position", AppShortcut::today, keyT, std::nullopt, ctrl, true},
        {"empty characters: by key position", AppShortcut::today, keyT, chars(""), ctrl, true},
        {"T typed on another key", AppShortcut::today, keyO, chars("t"), ctrl, true},
        {"another ASCII character on the [ key", AppShortcut::previous, keyLeftBracket, chars("8"),
         ctrl, false},
        {"Alt instead of Ctrl", AppShortcut::previous, keyLeftBracket, chars("["), Qt::AltModifier,
         false},
        {"Super is the other platform's control", AppShortcut::previous, keyLeftBracket, chars("["),
         Qt::MetaModifier, false},
        {"open in calendar: Latin o", AppShortcut::openInCalendarApp, keyO, chars("o"), ctrl, true},
        {"open in calendar: no fallback under Korean", AppShortcut::openInCalendarApp, keyO,
         chars("ㅐ"), ctrl, false},
        {"Shift+E edits", AppShortcut::detailEdit, keyE, chars("E"), shift, true},
        {"E edits", AppShortcut::detailEdit, keyE, chars("e"), {}, true},
        {"Return edits", AppShortcut::detailEdit, keyReturn, std::nullopt, {}, true},
        {"Korean E key does not edit", AppShortcut::detailEdit, keyE, chars("ㄷ"), {}, false},
        {"Shift+Return does not save", AppShortcut::detailSave, keyReturn, chars("\r"), shift,
         false},
        {"Ctrl+Return saves", AppShortcut::detailSave, keyReturn, chars("\r"), ctrl, true},
        {"Ctrl+Backspace deletes", AppShortcut::detailDelete, keyBackspace, std::nullopt, ctrl,
         true},
        {"Ctrl+D deletes", AppShortcut::detailDelete, keyD, chars("d"), ctrl, true},
        {"Ctrl+7 shows about", AppShortcut::settingsAbout, keySeven, chars("7"), ctrl, true},
        {"Ctrl+7 under a layout typing è", AppShortcut::settingsAbout, keySeven, chars("è"), ctrl,
         true},
        {"hot keys have no strokes", AppShortcut::globalHotKey, keyT, chars("t"), ctrl, false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(matches(c.shortcut, c.keyCode, c.characters, c.modifiers), c.matches) << c.what;
    }
}

// Ctrl+[ goes to the previous item in the panel but back a step in onboarding, so callers must
// pass the scope of the window that has the focus. A press that fits no shortcut of the scope
// gives nullopt, even if another scope uses it, as with Ctrl+7 in the panel.
TEST(AppShortcutTest, FirstMatchKeepsToItsScope) {
    EXPECT_EQ(firstMatch(keyLeftBracket, chars("["), ctrl, ShortcutScope::panel),
              AppShortcut::previous);
    EXPECT_EQ(firstMatch(keyLeftBracket, chars("["), ctrl, ShortcutScope::onboardingWindow),
              AppShortcut::onboardingBack);
    EXPECT_EQ(firstMatch(9, std::nullopt, {}, ShortcutScope::settingsWindow),
              AppShortcut::settingsClose);
    EXPECT_EQ(firstMatch(9, std::nullopt, {}, ShortcutScope::panel), AppShortcut::closePanel);
    EXPECT_EQ(firstMatch(keySeven, chars("7"), ctrl, ShortcutScope::settingsWindow),
              AppShortcut::settingsAbout);
    EXPECT_EQ(firstMatch(keySeven, chars("7"), ctrl, ShortcutScope::panel), std::nullopt);
    EXPECT_EQ(firstMatch(keyO, chars("o"), ctrl, ShortcutScope::detailCard), std::nullopt);
}

// The key codes of the digits run in sequence here, from 10 for 1 to 16 for 7, so a page's code is
// its digit plus 9. The shown digit and the key code have to change together.
TEST(AppShortcutTest, SettingsPagesTakeTheirSidebarDigit) {
    const struct {
        AppShortcut shortcut;
        quint16 keyCode;
        const char* glyph;
    } pages[] = {
        {AppShortcut::settingsGeneral, 10, "Ctrl+1"},
        {AppShortcut::settingsNotifications, 14, "Ctrl+5"},
        {AppShortcut::settingsShortcuts, 15, "Ctrl+6"},
        {AppShortcut::settingsAbout, 16, "Ctrl+7"},
    };
    for (const auto& page : pages) {
        const QList<KeyStroke> strokes = keyStrokes(page.shortcut);
        // Stops the test before strokes[0] is read from an empty list.
        ASSERT_EQ(strokes.size(), 1) << page.glyph;
        EXPECT_EQ(strokes[0].keyCodes, QList<quint16>{page.keyCode}) << page.glyph;
        // The modifier is called cmd in the stroke, but it matches Ctrl and is shown as "Ctrl".
        EXPECT_EQ(strokes[0].modifiers, KeyStroke::Modifier::cmd);
        // Lets the digits work under layouts that type something else on these keys, such as "è"
        // on the 7 key.
        EXPECT_TRUE(strokes[0].keyCodeFallback);
        EXPECT_EQ(glyphs(page.shortcut), QString::fromLatin1(page.glyph));
    }
    // A shortcut may exist without any stroke. It then has an empty glyph text, though it still
    // has a title, as the next test shows.
    EXPECT_TRUE(keyStrokes(AppShortcut::settingsIntegrations).isEmpty());
    EXPECT_EQ(glyphs(AppShortcut::settingsIntegrations), QString());
}

TEST(AppShortcutTest, TextsOfTheList) {
    EXPECT_EQ(glyphs(AppShortcut::today), QStringLiteral("Ctrl+T"));
    // A shortcut with several strokes lists them all, joined by a middle dot.
    EXPECT_EQ(glyphs(AppShortcut::detailDelete), QStringLiteral("⌫ · Ctrl+D"));
    EXPECT_EQ(glyphs(AppShortcut::settingsClose), QStringLiteral("Ctrl+W · esc"));
    EXPECT_EQ(title(AppShortcut::settingsMenubar), QStringLiteral("트레이 보기"));
    EXPECT_EQ(title(AppShortcut::settingsIntegrations), QStringLiteral("연동 보기"));
    EXPECT_EQ(title(AppShortcut::detailSave), QStringLiteral("저장 (메모 칸에서도)"));
    // The quit title contains the app's display name, so it takes the bundle info as an argument,
    // and the test supplies its own name.
    const BundleInfo named(QJsonObject{{QString::fromLatin1(InfoKey::displayName), "벨모란"}});
    EXPECT_EQ(title(AppShortcut::quit, named), QStringLiteral("벨모란 종료"));
    EXPECT_EQ(rawValue(AppShortcut::openInCalendarApp), QStringLiteral("openInCalendarApp"));
    // The lookup is exact: "Today" with a capital finds nothing and gives nullopt instead of a
    // default.
    EXPECT_EQ(fromRawValue<AppShortcut>(u"Today"), std::nullopt);
}

// The order of groups and rows is part of the comparison, since the list is shown in this order.
// The integrations page, which has no stroke, is left out.
TEST(AppShortcutTest, SettingsListGroups) {
    using S = AppShortcut;
    const QList<ShortcutListGroup> arrows = ShortcutListGroup::groups(false);
    const QList<ShortcutListGroup> expected{
        {ShortcutGroup::global, {S::globalHotKey, S::appHotKey}},
        {ShortcutGroup::panel,
         {S::previous, S::next, S::today, S::openSettings, S::closePanel, S::quit,
          S::monthMoveArrows}},
        {ShortcutGroup::search, {S::openInCalendarApp}},
        {ShortcutGroup::detail, {S::detailEdit, S::detailDelete, S::detailSave}},
        {ShortcutGroup::settings,
         {S::settingsGeneral, S::settingsMenubar, S::settingsCalendars, S::settingsInput,
          S::settingsNotifications, S::settingsShortcuts, S::settingsAbout, S::settingsClose}},
        {ShortcutGroup::onboarding, {S::onboardingPrimary, S::onboardingBack}},
    };
    EXPECT_EQ(arrows, expected);
    // The flag selects the vim keys for moving by month. They take the last place in the panel
    // group, where the arrows stand otherwise.
    const QList<ShortcutListGroup> vim = ShortcutListGroup::groups(true);
    // Index 1 is the panel group, so this relies on the group order checked above.
    EXPECT_EQ(vim[1].rows.last(), S::monthMoveVim);
}

}  // namespace
}  // namespace velmoran
