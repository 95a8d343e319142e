/*
 * Builds the texts under one hot-key recorder from its target's stored key and notice. Both are
 * worked out anew on each read, and only the compact flag is kept here. notesChanged, sent by
 * refresh and by a real change of the flag, makes bindings read both texts again.
 */
#include "views/settings/HotKeyNotesState.h"

#include "foundation/AssignIfChanged.h"
#include "foundation/BundleInfo.h"
#include "foundation/HotKeySettings.h"

namespace velmoran {

QStringList hotKeyFootnotes(GlobalKeyTarget target, const HotKeySetting& setting, bool compact,
                            const QString& appName) {
    QStringList lines{hotKeyDescription(target, setting, appName)};
    // A set input key on the full page gives two lines; the app key, a cleared key or the compact
    // form gives one.
    if (target == GlobalKeyTarget::input && !setting.isNone() && !compact) {
        lines.append(hotKeyOverlapHint());
    }
    return lines;
}

HotKeyNotesState::HotKeyNotesState(QObject* parent) : HotKeyTargetState(parent) {}

void HotKeyNotesState::setCompact(bool compact) {
    assignIfChanged(this, compact_, compact, &HotKeyNotesState::notesChanged);
}

QString HotKeyNotesState::notice() const {
    const HotKeySettings* keys = hotKeys();
    const std::optional<HotKeyNotice> notice = keys ? keys->notice(targetKey()) : std::nullopt;
    return notice ? hotKeyNoticeText(*notice) : QString();
}

QStringList HotKeyNotesState::footnotes() const {
    const HotKeySettings* keys = hotKeys();
    if (!keys) return {};
    return hotKeyFootnotes(targetKey(), setting(), compact_, appDisplayName());
}

}  // namespace velmoran
