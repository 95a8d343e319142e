/*
 * Takes a snapshot of the X server's keysym and modifier tables and answers questions from it
 * without further requests. Keysyms lead to key codes, key codes to the modifier bit that holds
 * them, and those bits make up the masks for stored modifiers and for locks. A keymap changed
 * later is not seen until load runs again.
 */
#include "hotkeys/KeyboardMap.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "hotkeys/KeyTable.h"

namespace velmoran::platform {

namespace {

// xcb hands over replies allocated with malloc, so they must be released with free, not delete.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

std::optional<KeyboardMap> KeyboardMap::load(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const auto count = static_cast<quint8>(setup->max_keycode - setup->min_keycode + 1);
    const xcb_get_keyboard_mapping_cookie_t keysCookie =
        xcb_get_keyboard_mapping(connection, setup->min_keycode, count);
    // Both requests go out before either reply is awaited, which costs one round trip instead of
    // two.
    const xcb_get_modifier_mapping_cookie_t modsCookie = xcb_get_modifier_mapping(connection);
    const Reply<xcb_get_keyboard_mapping_reply_t> keys(
        xcb_get_keyboard_mapping_reply(connection, keysCookie, nullptr), &std::free);
    const Reply<xcb_get_modifier_mapping_reply_t> mods(
        xcb_get_modifier_mapping_reply(connection, modsCookie, nullptr), &std::free);
    if (!keys || !mods) return std::nullopt;

    KeyboardMap map;
    map.minKeycode_ = setup->min_keycode;
    map.keysymsPerKeycode_ = keys->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(keys.get());
    // The keysyms lie inside the reply, so they are copied out before it is freed on return.
    map.keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(keys.get()));
    const xcb_keycode_t* modKeys = xcb_get_modifier_mapping_keycodes(mods.get());
    const int perModifier = mods->keycodes_per_modifier;
    for (std::size_t modifier = 0; modifier < map.modifierKeys_.size(); ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            // The reply is one flat list with a fixed run of slots per modifier: with 2 slots
            // each, Control (index 2) has entries 4 and 5. Zero marks an unused slot.
            const xcb_keycode_t key = modKeys[modifier * static_cast<std::size_t>(perModifier) +
                                              static_cast<std::size_t>(i)];
            if (key != 0) map.modifierKeys_[modifier].push_back(key);
        }
    }
    return map;
}

std::vector<xcb_keycode_t> KeyboardMap::keycodesFor(quint32 keysym) const {
    std::vector<xcb_keycode_t> found;
    if (keysymsPerKeycode_ == 0) return found;
    // The first two columns are the first group without and with Shift; a row may also have just
    // one.
    const std::size_t levels = std::min<std::size_t>(keysymsPerKeycode_, 2);
    for (std::size_t row = 0; row * keysymsPerKeycode_ < keysyms_.size(); ++row) {
        for (std::size_t level = 0; level < levels; ++level) {
            if (keysyms_[row * keysymsPerKeycode_ + level] == keysym) {
                // Rows count from the lowest key code: if that is 8, row 57 is key code 65.
                found.push_back(static_cast<xcb_keycode_t>(minKeycode_ + row));
                // A key with the keysym in both columns is listed once.
                break;
            }
        }
    }
    return found;
}

quint16 KeyboardMap::modifierMaskOf(quint32 keysym) const {
    const std::vector<xcb_keycode_t> keys = keycodesFor(keysym);
    for (std::size_t modifier = 0; modifier < modifierKeys_.size(); ++modifier) {
        for (const xcb_keycode_t key : modifierKeys_[modifier]) {
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
                // The lowest matching bit wins; index 3 (Mod1) gives 8.
                return static_cast<quint16>(1u << modifier);
            }
        }
    }
    return 0;
}

std::optional<quint16> KeyboardMap::x11Modifiers(quint32 storedModifiers) const {
    quint16 alt = modifierMaskOf(Keysym::altL);
    // Where no modifier holds the left Alt keysym, the left Meta key's bit serves as Alt.
    if (alt == 0) alt = modifierMaskOf(Keysym::metaL);
    const struct {
        quint32 stored;
        quint16 x11;
    } table[] = {
        {StoredModifier::ctrl, XCB_MOD_MASK_CONTROL},
        {StoredModifier::shift, XCB_MOD_MASK_SHIFT},
        {StoredModifier::alt, alt},
        {StoredModifier::super, modifierMaskOf(Keysym::superL)},
    };
    quint16 mask = 0;
    for (const auto& entry : table) {
        if ((storedModifiers & entry.stored) == 0) continue;
        // Leaving the missing modifier out instead would yield the mask of a different combination
        // with fewer keys.
        if (entry.x11 == 0) return std::nullopt;
        mask = static_cast<quint16>(mask | entry.x11);
    }
    return mask;
}

std::vector<quint16> KeyboardMap::lockVariants() const {
    std::vector<quint16> variants{0};
    for (const quint16 lock :
         {static_cast<quint16>(XCB_MOD_MASK_LOCK), modifierMaskOf(Keysym::numLock),
          modifierMaskOf(Keysym::scrollLock)}) {
        // A lock on no modifier, or on a bit already covered, would only repeat combinations.
        if (lock == 0 || std::find(variants.begin(), variants.end(), lock) != variants.end()) {
            continue;
        }
        // The size is taken before the loop because the loop appends: {0} with Lock (2) becomes
        // {0, 2}, then Num Lock on 0x10 makes it {0, 2, 0x10, 0x12}.
        const std::size_t existing = variants.size();
        for (std::size_t i = 0; i < existing; ++i) {
            variants.push_back(static_cast<quint16>(variants[i] | lock));
        }
    }
    return variants;
}

quint16 KeyboardMap::lockMask() const {
    quint16 mask = 0;
    for (const quint16 variant : lockVariants()) mask = static_cast<quint16>(mask | variant);
    return mask;
}

}  // namespace velmoran::platform
