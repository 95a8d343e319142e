// A hot-key service that holds combinations in memory, refuses the ones it is told to, and
// writes down every call in order ("register 49:2304", "unregister").
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "foundation/HotKeyService.h"

namespace velmoran::testsupport {

class FakeHotKeyService final : public HotKeyService {
public:
    bool canRegister() const override { return available && !unavailableHere; }
    bool isUnavailableHere() const override { return unavailableHere; }
    bool registerHotKey(GlobalHotKeyCombo combo) override {
        calls.append(QStringLiteral("register ") + comboDescription(HotKeySetting::of(combo)));
        active.reset();
        if (refused.contains(combo)) return false;
        active = combo;
        return true;
    }
    void unregisterHotKey() override {
        calls.append(QStringLiteral("unregister"));
        active.reset();
    }
    bool isSystemHotKey(GlobalHotKeyCombo combo) const override { return reserved.contains(combo); }

    bool available = true;
    bool unavailableHere = false;  // a session that offers no global keys
    QSet<GlobalHotKeyCombo> refused;
    QSet<GlobalHotKeyCombo> reserved;
    std::optional<GlobalHotKeyCombo> active;
    QStringList calls;
};

}  // namespace velmoran::testsupport
