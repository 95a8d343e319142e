// The app's fixed keyboard shortcuts in one table: key strokes, the text the shortcut list
// shows, a Korean description, the list's group and the scope in which key events are matched.
// The two global hot keys are listed too, without strokes: the user records them.
//
// Key codes are XKB key codes, as QKeyEvent::nativeScanCode() reports them on X11 and
// Wayland: key positions, whatever the layout types there. Ctrl stands where the other
// platform has ⌘, Alt for ⌥, Super for ⌃.
//
//     firstMatch(28, QStringLiteral("t"), Qt::ControlModifier, ShortcutScope::panel)
//         == AppShortcut::today
#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "foundation/BundleInfo.h"
#include "foundation/PreferenceEnums.h"

namespace velmoran {

// One way to type a shortcut.
struct KeyStroke {
    enum class Modifier : int { cmd = 1, opt = 2, ctrl = 4, shift = 8 };
    Q_DECLARE_FLAGS(Modifiers, Modifier)

    QList<quint16> keyCodes;           // any of them matches
    std::optional<QString> character;  // one lower-case character, compared first
    Modifiers modifiers;
    // With a character: may match by key code when the typed character cannot be compared
    // (none, or not ASCII, as a Korean layout types).
    bool keyCodeFallback = false;

    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(KeyStroke::Modifiers)

enum class AppShortcut {
    previous,
    next,
    today,
    openSettings,
    closePanel,
    quit,
    monthMoveArrows,
    monthMoveVim,
    openInCalendarApp,
    detailEdit,
    detailDelete,
    detailSave,
    settingsGeneral,
    settingsMenubar,
    settingsCalendars,
    settingsInput,
    settingsNotifications,
    settingsShortcuts,
    settingsIntegrations,
    settingsAbout,
    settingsClose,
    onboardingPrimary,
    onboardingBack,
    globalHotKey,
    appHotKey,
};

// The group heading of the settings list.
enum class ShortcutGroup { global, panel, search, detail, settings, onboarding };

// Where a key event is matched against a shortcut.
enum class ShortcutScope {
    panel,
    detailCard,
    detailEditor,
    settingsWindow,
    onboardingWindow,
    hotKey,
};

template <>
struct EnumCases<AppShortcut> {
    static constexpr std::array<std::pair<AppShortcut, const char*>, 25> cases{{
        {AppShortcut::previous, "previous"},
        {AppShortcut::next, "next"},
        {AppShortcut::today, "today"},
        {AppShortcut::openSettings, "openSettings"},
        {AppShortcut::closePanel, "closePanel"},
        {AppShortcut::quit, "quit"},
        {AppShortcut::monthMoveArrows, "monthMoveArrows"},
        {AppShortcut::monthMoveVim, "monthMoveVim"},
        {AppShortcut::openInCalendarApp, "openInCalendarApp"},
        {AppShortcut::detailEdit, "detailEdit"},
        {AppShortcut::detailDelete, "detailDelete"},
        {AppShortcut::detailSave, "detailSave"},
        {AppShortcut::settingsGeneral, "settingsGeneral"},
        {AppShortcut::settingsMenubar, "settingsMenubar"},
        {AppShortcut::settingsCalendars, "settingsCalendars"},
        {AppShortcut::settingsInput, "settingsInput"},
        {AppShortcut::settingsNotifications, "settingsNotifications"},
        {AppShortcut::settingsShortcuts, "settingsShortcuts"},
        {AppShortcut::settingsIntegrations, "settingsIntegrations"},
        {AppShortcut::settingsAbout, "settingsAbout"},
        {AppShortcut::settingsClose, "settingsClose"},
        {AppShortcut::onboardingPrimary, "onboardingPrimary"},
        {AppShortcut::onboardingBack, "onboardingBack"},
        {AppShortcut::globalHotKey, "globalHotKey"},
        {AppShortcut::appHotKey, "appHotKey"},
    }};
};

template <>
struct EnumCases<ShortcutGroup> {
    static constexpr std::array<std::pair<ShortcutGroup, const char*>, 6> cases{{
        {ShortcutGroup::global, "global"},
        {ShortcutGroup::panel, "panel"},
        {ShortcutGroup::search, "search"},
        {ShortcutGroup::detail, "detail"},
        {ShortcutGroup::settings, "settings"},
        {ShortcutGroup::onboarding, "onboarding"},
    }};
};

// The strokes of the table; empty for the hot keys and for a settings page that is not shown.
QList<KeyStroke> keyStrokes(AppShortcut shortcut);
// "Ctrl+T", "esc", "← ↑ ↓ → · ↩"; empty for the hot keys.
QString glyphs(AppShortcut shortcut);
// "오늘", "설정 열기"; quit names the app ("Velmoran 종료").
QString title(AppShortcut shortcut, const BundleInfo& bundle = BundleInfo::main());
ShortcutGroup group(AppShortcut shortcut);
ShortcutScope scope(AppShortcut shortcut);

// Whether a key event matches any of the shortcut's strokes. `characters` are the event's
// characters without modifiers applied; only Ctrl, Alt, Super and Shift of the flags count.
bool matches(AppShortcut shortcut, quint16 keyCode, const std::optional<QString>& characters,
             Qt::KeyboardModifiers modifierFlags);
// The first shortcut, in case order, of the scope that matches the event.
std::optional<AppShortcut> firstMatch(quint16 keyCode, const std::optional<QString>& characters,
                                      Qt::KeyboardModifiers modifierFlags, ShortcutScope scope);

// One section of the shortcut list in settings.
struct ShortcutListGroup {
    ShortcutGroup group;
    QList<AppShortcut> rows;

    // The sections in group order, rows in case order; never the integrations page, the vim
    // keys only when `showsVim`, and no empty section.
    static QList<ShortcutListGroup> groups(bool showsVim);

    friend bool operator==(const ShortcutListGroup&, const ShortcutListGroup&) = default;
};

}  // namespace velmoran
