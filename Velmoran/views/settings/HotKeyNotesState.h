// What stands under a hot-key recorder: the warning of a refused recording, or the lines
// that say what the key does (with the overlap hint on the full page). It follows the
// target's setting and notice.
//
//     HotKeyNotesState { appState: root.appState; target: "app"; compact: false }
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QStringList>

#include "foundation/HotKeyService.h"
#include "views/settings/HotKeyRecorderState.h"

namespace velmoran {

// The footnotes of a key without a notice: what it does, and on the full page for a set
// input key the overlap hint.
QStringList hotKeyFootnotes(GlobalKeyTarget target, const HotKeySetting& setting, bool compact,
                            const QString& appName);

class HotKeyNotesState : public HotKeyTargetState {
    Q_OBJECT
    QML_ELEMENT
    /// The guide's short form: no overlap hint.
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY notesChanged)
    /// The warning of the target's notice; empty when it has none.
    Q_PROPERTY(QString notice READ notice NOTIFY notesChanged)
    /// The footnotes shown when there is no warning.
    Q_PROPERTY(QStringList footnotes READ footnotes NOTIFY notesChanged)

public:
    explicit HotKeyNotesState(QObject* parent = nullptr);

    [[nodiscard]] bool compact() const { return compact_; }
    void setCompact(bool compact);
    [[nodiscard]] QString notice() const;
    [[nodiscard]] QStringList footnotes() const;

Q_SIGNALS:
    void notesChanged();

private:
    void refresh() override { Q_EMIT notesChanged(); }

    bool compact_ = false;
};

}  // namespace velmoran
