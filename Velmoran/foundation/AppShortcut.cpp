/*
 * Maps app shortcuts to their key strokes, shown text, group and scope, and finds the shortcut a
 * key event stands for. An event enters through firstMatch, which tries the shortcuts of one scope
 * in case order; matches reduces the Qt flags, and strokeMatches then compares modifiers, typed
 * character and key position. Most data comes from the switch in row, but settings pages are
 * handled before it, because their digits follow the visible sidebar order. Nothing is cached:
 * strokes, glyphs and titles are built anew on each call.
 */
#include "foundation/AppShortcut.h"

#include <algorithm>

#include "foundation/SettingsSection.h"

namespace velmoran {
namespace {

using Modifier = KeyStroke::Modifier;
using Modifiers = KeyStroke::Modifiers;

// XKB key codes of the keys the table names (evdev code + 8).
namespace KeyCode {
constexpr quint16 escape = 9;
// keyStrokes counts up from here, so the third visible page gets 10 + 3 - 1 = 12. The nine digit
// keys end at code 18, which limits the sum to nine pages.
constexpr quint16 digitOne = 10;  // 1 to 9 follow in order
constexpr quint16 backspace = 22;
constexpr quint16 q = 24;
constexpr quint16 w = 25;
constexpr quint16 e = 26;
constexpr quint16 t = 28;
constexpr quint16 o = 32;
constexpr quint16 leftBracket = 34;
constexpr quint16 rightBracket = 35;
constexpr quint16 returnKey = 36;
constexpr quint16 d = 40;
constexpr quint16 h = 43;
constexpr quint16 j = 44;
constexpr quint16 k = 45;
constexpr quint16 l = 46;
constexpr quint16 comma = 59;
constexpr quint16 keypadEnter = 104;
constexpr quint16 up = 111;
constexpr quint16 left = 113;
constexpr quint16 right = 114;
constexpr quint16 down = 116;
constexpr quint16 forwardDelete = 119;
}  // namespace KeyCode

// A stroke without a character matches by key position alone, whatever the layout types there.
KeyStroke keys(QList<quint16> codes, Modifiers modifiers = {}) {
    return {std::move(codes), std::nullopt, modifiers, false};
}

// The character must be lower case, since strokeMatches lowers the event's text but not this one.
KeyStroke typed(quint16 code, const char* character, Modifiers modifiers, bool fallback) {
    return {{code}, QString::fromLatin1(character), modifiers, fallback};
}

// Ctrl and one typed key, falling back to the key's position under other layouts.
KeyStroke command(quint16 code, const char* character) {
    return typed(code, character, Modifier::cmd, true);
}

// Each list goes into one stroke, so the main and the keypad key are interchangeable.
const QList<quint16> returnKeys{KeyCode::returnKey, KeyCode::keypadEnter};
const QList<quint16> deleteKeys{KeyCode::backspace, KeyCode::forwardDelete};

// The settings page a shortcut shows, if it is one of those.
std::optional<SettingsSection> settingsPage(AppShortcut shortcut) {
    // keyStrokes, glyphs and title ask this first and read the table only on nullopt. A settings
    // page that falls to the default would show the empty texts of its row.
    switch (shortcut) {
        case AppShortcut::settingsGeneral:
            return SettingsSection::general;
        case AppShortcut::settingsMenubar:
            return SettingsSection::menubar;
        case AppShortcut::settingsCalendars:
            return SettingsSection::calendars;
        case AppShortcut::settingsInput:
            return SettingsSection::input;
        case AppShortcut::settingsNotifications:
            return SettingsSection::notifications;
        case AppShortcut::settingsShortcuts:
            return SettingsSection::shortcuts;
        case AppShortcut::settingsIntegrations:
            return SettingsSection::integrations;
        case AppShortcut::settingsAbout:
            return SettingsSection::about;
        default:
            return std::nullopt;
    }
}

// The page's 1-based place in the sidebar; none for a page that is not shown.
std::optional<int> settingsDigit(SettingsSection page) {
    // The digit follows the order of the visible list: the entry at index 2 is page 3. Reordering
    // or hiding a page therefore renumbers the ones behind it.
    const auto& visible = visibleSettingsSections;
    const auto found = std::find(visible.begin(), visible.end(), page);
    if (found == visible.end()) return std::nullopt;
    return static_cast<int>(found - visible.begin()) + 1;
}

// The texts point to string literals, so they stay valid after the Row is gone. They are UTF-8 and
// must be read with fromUtf8.
struct Row {
    QList<KeyStroke> strokes;
    const char* glyphs;
    const char* title;
    ShortcutGroup group;
    ShortcutScope scope;
};

// The table. The settings pages take their strokes, glyphs and titles from the sidebar.
Row row(AppShortcut shortcut) {
    using G = ShortcutGroup;
    using S = ShortcutScope;
    // With no default here, a compiler that warns about unhandled enum values can point out a
    // shortcut without a row.
    switch (shortcut) {
        case AppShortcut::previous:
            // onboardingBack has the same stroke; only the different scope keeps the two apart.
            return {{command(KeyCode::leftBracket, "[")}, "Ctrl+[", "이전 달", G::panel, S::panel};
        case AppShortcut::next:
            return {{command(KeyCode::rightBracket, "]")}, "Ctrl+]", "다음 달", G::panel, S::panel};
        case AppShortcut::today:
            return {{command(KeyCode::t, "t")}, "Ctrl+T", "오늘", G::panel, S::panel};
        case AppShortcut::openSettings:
            return {{command(KeyCode::comma, ",")}, "Ctrl+,", "설정 열기", G::panel, S::panel};
        case AppShortcut::closePanel:
            return {{keys({KeyCode::escape})}, "esc", "닫기", G::panel, S::panel};
        case AppShortcut::quit:
            // The title starts with a space because title() puts the app's name in front of it.
            return {{command(KeyCode::q, "q")}, "Ctrl+Q", " 종료", G::panel, S::panel};
        case AppShortcut::monthMoveArrows:
            // The ↩ in the glyphs is display text only; the stroke holds just the four arrows.
            return {{keys({KeyCode::left, KeyCode::right, KeyCode::down, KeyCode::up})},
                    "← ↑ ↓ → · ↩",
                    "월간에서 날짜 옮기기",
                    G::panel,
                    S::panel};
        case AppShortcut::monthMoveVim:
            // Matched by position, so the four keys also work while a Korean layout types Hangul
            // there.
            return {{keys({KeyCode::h, KeyCode::j, KeyCode::k, KeyCode::l})},
                    "h j k l · ↩",
                    "월간에서 날짜 옮기기 (vim)",
                    G::panel,
                    S::panel};
        case AppShortcut::openInCalendarApp:
            // Without the fallback the key code is never consulted: the event has to type an "o",
            // and a Hangul letter on that key does not match.
            return {{typed(KeyCode::o, "o", Modifier::cmd, false)},
                    "Ctrl+O",
                    "캘린더 앱에서 열기",
                    G::search,
                    S::panel};
        case AppShortcut::detailEdit:
            // E needs a second stroke for Shift because modifiers are compared exactly; lowering
            // the typed "E" alone would not be enough.
            return {{keys(returnKeys), typed(KeyCode::e, "e", {}, false),
                     typed(KeyCode::e, "e", Modifier::shift, false)},
                    "↩ · E",
                    "편집",
                    G::detail,
                    S::detailCard};
        case AppShortcut::detailDelete:
            return {{keys(deleteKeys), keys(deleteKeys, Modifier::cmd),
                     typed(KeyCode::d, "d", Modifier::cmd, false)},
                    "⌫ · Ctrl+D",
                    "삭제",
                    G::detail,
                    S::detailCard};
        case AppShortcut::detailSave:
            // Plain Return saves too, though the glyphs name only Ctrl+↩.
            return {{keys(returnKeys, Modifier::cmd), keys(returnKeys)},
                    "Ctrl+↩",
                    "저장 (메모 칸에서도)",
                    G::detail,
                    S::detailEditor};
        case AppShortcut::settingsGeneral:
        case AppShortcut::settingsMenubar:
        case AppShortcut::settingsCalendars:
        case AppShortcut::settingsInput:
        case AppShortcut::settingsNotifications:
        case AppShortcut::settingsShortcuts:
        case AppShortcut::settingsIntegrations:
        case AppShortcut::settingsAbout:
            // Only group and scope of this row are used; the other accessors branch off for
            // settings pages before they reach the table.
            return {{}, "", "", G::settings, S::settingsWindow};
        case AppShortcut::settingsClose:
            return {{command(KeyCode::w, "w"), keys({KeyCode::escape})},
                    "Ctrl+W · esc",
                    "설정 창 닫기",
                    G::settings,
                    S::settingsWindow};
        case AppShortcut::onboardingPrimary:
            return {{keys(returnKeys)}, "↩", "다음 · 주 버튼", G::onboarding, S::onboardingWindow};
        case AppShortcut::onboardingBack:
            return {{command(KeyCode::leftBracket, "[")},
                    "Ctrl+[",
                    "이전 단계",
                    G::onboarding,
                    S::onboardingWindow};
        case AppShortcut::globalHotKey:
            // Without strokes, matches() is false for any event, so firstMatch never returns a hot
            // key.
            return {{}, "", "입력창 열기", G::global, S::hotKey};
        case AppShortcut::appHotKey:
            return {{}, "", "앱 열기", G::global, S::hotKey};
    }
    // Reached only by a value outside the enum; it gives a row that matches nothing.
    return {{}, "", "", G::global, S::hotKey};
}

// Names cross over here: Qt's Control becomes cmd and Meta becomes ctrl. Other flags are dropped,
// above all KeypadModifier, which would otherwise make keypad Enter fail the exact comparison in
// strokeMatches.
Modifiers reducedModifiers(Qt::KeyboardModifiers flags) {
    Modifiers reduced;
    if (flags & Qt::ControlModifier) reduced |= Modifier::cmd;
    if (flags & Qt::AltModifier) reduced |= Modifier::opt;
    if (flags & Qt::MetaModifier) reduced |= Modifier::ctrl;
    if (flags & Qt::ShiftModifier) reduced |= Modifier::shift;
    return reduced;
}

// The empty check is needed because all_of is true for an empty text. Control characters count as
// ASCII too, so an event text of U+0014 for Ctrl+T would be compared, fail and rule out the
// fallback; callers must pass the text without modifiers applied.
bool comparable(const QString& characters) {
    return !characters.isEmpty() && std::all_of(characters.begin(), characters.end(),
                                                [](QChar c) { return c.unicode() <= 127; });
}

bool strokeMatches(const KeyStroke& stroke, quint16 keyCode,
                   const std::optional<QString>& characters, Modifiers modifiers) {
    // Equality, not inclusion: Ctrl+Shift+T does not match Ctrl+T.
    if (modifiers != stroke.modifiers) return false;
    const bool codeMatches = stroke.keyCodes.contains(keyCode);
    if (!stroke.character) return codeMatches;
    // No characters become an empty text, which is not comparable and leads on to the key code.
    // Lowering lets Caps Lock or Shift type "T" for "t".
    const QString typed = characters.value_or(QString()).toLower();
    // An ASCII character decides alone; the key code is only for what cannot be compared.
    if (comparable(typed)) return typed == *stroke.character;
    // Example for Ctrl+T, key code 28: a Korean layout types ㅅ there, which is not ASCII, so the
    // position decides and it matches. A Dvorak layout types "y" there, which was already rejected
    // above; its own "t" key matches instead.
    return stroke.keyCodeFallback && codeMatches;
}

}  // namespace

QList<KeyStroke> keyStrokes(AppShortcut shortcut) {
    if (const auto page = settingsPage(shortcut)) {
        const std::optional<int> digit = settingsDigit(*page);
        // A hidden page has no strokes, so its shortcut cannot match.
        if (!digit) return {};
        const auto code = static_cast<quint16>(KeyCode::digitOne + *digit - 1);
        // The byte array is a temporary that lives until the end of this statement; typed() copies
        // the digit into a QString before that.
        return {typed(code, QByteArray::number(*digit).constData(), Modifier::cmd, true)};
    }
    return row(shortcut).strokes;
}

// Uses the same digit as keyStrokes, so the text shown and the key matched stay in step when the
// sidebar changes.
QString glyphs(AppShortcut shortcut) {
    if (const auto page = settingsPage(shortcut)) {
        const std::optional<int> digit = settingsDigit(*page);
        return digit ? QStringLiteral("Ctrl+") + QString::number(*digit) : QString();
    }
    return QString::fromUtf8(row(shortcut).glyphs);
}

// A settings page gets its title even when it is hidden, as no digit is needed here.
QString title(AppShortcut shortcut, const BundleInfo& bundle) {
    if (const auto page = settingsPage(shortcut))
        return sectionTitle(*page) + QStringLiteral(" 보기");
    const QString text = QString::fromUtf8(row(shortcut).title);
    return shortcut == AppShortcut::quit ? appDisplayName(bundle) + text : text;
}

ShortcutGroup group(AppShortcut shortcut) { return row(shortcut).group; }

ShortcutScope scope(AppShortcut shortcut) { return row(shortcut).scope; }

bool matches(AppShortcut shortcut, quint16 keyCode, const std::optional<QString>& characters,
             Qt::KeyboardModifiers modifierFlags) {
    const Modifiers modifiers = reducedModifiers(modifierFlags);
    const QList<KeyStroke> strokes = keyStrokes(shortcut);
    // Any one stroke is enough; an empty list gives false.
    return std::any_of(strokes.begin(), strokes.end(), [&](const KeyStroke& stroke) {
        return strokeMatches(stroke, keyCode, characters, modifiers);
    });
}

std::optional<AppShortcut> firstMatch(quint16 keyCode, const std::optional<QString>& characters,
                                      Qt::KeyboardModifiers modifierFlags,
                                      ShortcutScope matchScope) {
    for (const AppShortcut shortcut : allCases<AppShortcut>()) {
        // The scope test comes first because strokes repeat across scopes: Escape closes both the
        // panel and the settings window. Within a scope the earlier case wins if two strokes
        // overlap.
        if (scope(shortcut) == matchScope &&
            matches(shortcut, keyCode, characters, modifierFlags)) {
            return shortcut;
        }
    }
    return std::nullopt;
}

QList<ShortcutListGroup> ShortcutListGroup::groups(bool showsVim) {
    QList<ShortcutListGroup> sections;
    for (const ShortcutGroup heading : allCases<ShortcutGroup>()) {
        ShortcutListGroup section{heading, {}};
        for (const AppShortcut shortcut : allCases<AppShortcut>()) {
            // The qualifier is required: inside this struct, a plain `group` names the data member
            // and hides the function.
            if (velmoran::group(shortcut) != heading) continue;
            if (shortcut == AppShortcut::settingsIntegrations) continue;
            // Affects the list only; matches() and firstMatch know nothing of showsVim.
            if (shortcut == AppShortcut::monthMoveVim && !showsVim) continue;
            section.rows.append(shortcut);
        }
        if (!section.rows.isEmpty()) sections.append(section);
    }
    return sections;
}

}  // namespace velmoran
