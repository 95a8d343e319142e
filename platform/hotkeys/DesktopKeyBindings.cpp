/*
 * Collects the key combinations the desktop has bound, in the stored form of key code plus
 * modifier bits. KDE's shortcut file is read first and the GSettings schemas after it, all into
 * one list. The two sources spell shortcuts differently, so each has its own parser, but both end
 * in the same keysym and key-code lookups. Text that does not parse is dropped without stopping
 * the rest, and a combination bound twice appears twice.
 */
#include "hotkeys/DesktopKeyBindings.h"

// GIO's headers use a word that Qt's headers make into a macro.
#undef signals
#include <gio/gio.h>

#include <QFile>
#include <QString>
#include <array>
#include <memory>

#include "xdg/XdgPaths.h"

namespace velmoran::platform {

namespace {

// The schemas whose keys are key bindings, each key a list of accelerators or one.
constexpr std::array<const char*, 10> bindingSchemas{
    "org.gnome.desktop.wm.keybindings",
    "org.gnome.shell.keybindings",
    "org.gnome.mutter.keybindings",
    "org.gnome.mutter.wayland.keybindings",
    "org.gnome.settings-daemon.plugins.media-keys",
    "org.cinnamon.desktop.keybindings.wm",
    "org.cinnamon.desktop.keybindings.media-keys",
    "org.mate.Marco.global-keybindings",
    "org.mate.Marco.window-keybindings",
    "org.mate.SettingsDaemon.plugins.media-keys",
};

// A modifier in angle brackets, in any letter case, as the stored bit it stands for.
std::optional<quint32> acceleratorModifier(QStringView name) {
    const struct {
        const char16_t* name;
        quint32 stored;
    } table[] = {
        {u"primary", StoredModifier::ctrl}, {u"control", StoredModifier::ctrl},
        {u"ctrl", StoredModifier::ctrl},    {u"ctl", StoredModifier::ctrl},
        {u"shift", StoredModifier::shift},  {u"shft", StoredModifier::shift},
        {u"alt", StoredModifier::alt},      {u"mod1", StoredModifier::alt},
        {u"super", StoredModifier::super},  {u"mod4", StoredModifier::super},
    };
    // Different spellings share a bit: "Primary", "Control" and "ctl" give the same result. An
    // unlisted name gives none, which makes parseAccelerator reject the whole accelerator instead
    // of storing it with a modifier missing.
    for (const auto& entry : table) {
        if (name.compare(QStringView(entry.name), Qt::CaseInsensitive) == 0) return entry.stored;
    }
    return std::nullopt;
}

// KDE's names of keys whose keysym names differ.
std::optional<quint32> kdeKeysym(QStringView name) {
    const struct {
        const char16_t* kde;
        const char16_t* keysym;
    } aliases[] = {
        {u"Space", u"space"},   {u"Backspace", u"BackSpace"},
        {u"Del", u"Delete"},    {u"Esc", u"Escape"},
        {u"PgUp", u"Page_Up"},  {u"PgDown", u"Page_Down"},
        {u"-", u"minus"},       {u"=", u"equal"},
        {u"[", u"bracketleft"}, {u"]", u"bracketright"},
        {u";", u"semicolon"},   {u"'", u"apostrophe"},
        {u",", u"comma"},       {u".", u"period"},
        {u"/", u"slash"},       {u"\\", u"backslash"},
        {u"`", u"grave"},
    };
    // The comparison is case-sensitive, unlike that of the accelerator modifiers. A name without
    // an alias, such as "F2", goes to the keysym lookup as it stands.
    for (const auto& alias : aliases) {
        if (name == QStringView(alias.kde)) return keysymNamed(QStringView(alias.keysym));
    }
    return keysymNamed(name);
}

// KDE writes Meta for the key that GSettings accelerators call Super, so both end up as the same
// stored bit.
std::optional<quint32> kdeModifier(QStringView name) {
    if (name == u"Ctrl") return StoredModifier::ctrl;
    if (name == u"Shift") return StoredModifier::shift;
    if (name == u"Alt") return StoredModifier::alt;
    if (name == u"Meta") return StoredModifier::super;
    return std::nullopt;
}

// Deleter that lets a unique_ptr hold a GObject reference and drop it when the scope ends.
template <typename T>
struct GObjectUnref {
    void operator()(T* object) const { g_object_unref(object); }
};

void addAccelerator(std::vector<StoredKeyCombo>& out, const char* text) {
    if (const auto combo = parseAccelerator(QString::fromUtf8(text))) out.push_back(*combo);
}

// The schema must have a fixed path, because none is passed here; desktopKeyBindings checks that
// before calling.
void addBindings(std::vector<StoredKeyCombo>& out, GSettingsSchema* schema) {
    const std::unique_ptr<GSettings, GObjectUnref<GSettings>> settings(
        g_settings_new_full(schema, nullptr, nullptr));
    gchar** keys = g_settings_schema_list_keys(schema);
    for (gchar** key = keys; *key != nullptr; ++key) {
        GVariant* value = g_settings_get_value(settings.get(), *key);
        // Keys of other types, such as Booleans and numbers, match neither branch and are skipped.
        if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY)) {
            const gchar** accelerators = g_variant_get_strv(value, nullptr);
            for (const gchar** a = accelerators; *a != nullptr; ++a) addAccelerator(out, *a);
            // Frees just the array: its strings belong to the value, which must therefore live
            // until the loop above is done.
            g_free(accelerators);
        } else if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
            addAccelerator(out, g_variant_get_string(value, nullptr));
        }
        g_variant_unref(value);
    }
    g_strfreev(keys);
}

}  // namespace

std::optional<StoredKeyCombo> parseAccelerator(QStringView text) {
    quint32 modifiers = 0;
    // Takes one bracketed modifier off the front per pass. "<Primary><Alt>t" yields ctrl, then
    // alt, and leaves "t" for the keysym lookup; a "<" that is never closed gives none.
    while (text.startsWith(u'<')) {
        const qsizetype close = text.indexOf(u'>');
        if (close < 0) return std::nullopt;
        const std::optional<quint32> modifier = acceleratorModifier(text.mid(1, close - 1));
        if (!modifier) return std::nullopt;
        modifiers |= *modifier;
        text = text.mid(close + 1);
    }
    const std::optional<quint32> keysym = keysymNamed(text);
    if (!keysym) return std::nullopt;
    // The key code is dereferenced unchecked, so keysymNamed must return only keysyms that
    // keyCodeForKeysym can map.
    return StoredKeyCombo{*keyCodeForKeysym(*keysym), modifiers};
}

std::optional<StoredKeyCombo> parseKdeShortcut(QStringView text) {
    // "Ctrl+Alt+T" splits into three parts: the first two must be modifiers and the last is the
    // key. A split yields at least one part even for empty text, so back() is valid.
    const QList<QStringView> parts = text.split(u'+');
    quint32 modifiers = 0;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const std::optional<quint32> modifier = kdeModifier(parts[i]);
        if (!modifier) return std::nullopt;
        modifiers |= *modifier;
    }
    const std::optional<quint32> keysym = kdeKeysym(parts.back());
    if (!keysym) return std::nullopt;
    return StoredKeyCombo{*keyCodeForKeysym(*keysym), modifiers};
}

std::vector<StoredKeyCombo> kdeGlobalShortcuts(QStringView fileText) {
    std::vector<StoredKeyCombo> shortcuts;
    for (const QStringView line : fileText.split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u'[') || line.startsWith(u'#') || equals < 0) continue;
        // The friendly names of the components are no shortcuts.
        if (line.startsWith(u"_k_friendly_name")) continue;
        const QStringView value = line.mid(equals + 1);
        // Without a comma indexOf gives -1, and left then returns the whole value.
        const QStringView active = value.left(value.indexOf(u','));
        // The separator is two characters, a backslash and a "t", not a real tab. The value
        // "Meta+Space\tAlt+F2,none,Run" thus gives two shortcuts, and the fields after the first
        // comma are ignored.
        for (const QStringView shortcut : active.split(u"\\t", Qt::SkipEmptyParts)) {
            if (const auto combo = parseKdeShortcut(shortcut)) shortcuts.push_back(*combo);
        }
    }
    return shortcuts;
}

std::vector<StoredKeyCombo> desktopKeyBindings() {
    std::vector<StoredKeyCombo> bindings;
    QFile kde(xdgConfigHome() + QStringLiteral("/kglobalshortcutsrc"));
    if (kde.open(QIODevice::ReadOnly)) {
        bindings = kdeGlobalShortcuts(QString::fromUtf8(kde.readAll()));
    }
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    // There is no schema source when no schemas are installed; the KDE shortcuts found so far are
    // still returned.
    if (source == nullptr) return bindings;
    for (const char* id : bindingSchemas) {
        // Looked up first because GSettings aborts the program when asked to open a schema that is
        // not installed. TRUE also searches the parent sources, and the reference returned is
        // released at the end of the pass.
        GSettingsSchema* schema = g_settings_schema_source_lookup(source, id, TRUE);
        if (schema == nullptr) continue;
        // A schema without a path of its own needs one given; none of ours should lack it.
        if (g_settings_schema_get_path(schema) != nullptr) addBindings(bindings, schema);
        g_settings_schema_unref(schema);
    }
    return bindings;
}

}  // namespace velmoran::platform
