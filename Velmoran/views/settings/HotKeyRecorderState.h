// What a hot-key recorder shows of its target's key: the field's text, its spoken label,
// whether the combination is dimmed, struck through or can be cleared, and whether it records.
// It follows the settings model's hot keys, as every state over one target's key does
// (HotKeyTargetState); the recorder's capturing item records through it.
//
//     HotKeyRecorderState { id: recorder; appState: root.appState; target: "input" }
//     HotKeyCaptureItem { recorder: recorder }
//     recorder.fieldText   // "Ctrl+Alt+Space", "없음" or the prompt
#pragma once

#include <QtQml/qqmlregistration.h>

#include "foundation/HotKeyService.h"
#include "views/AppViewState.h"

namespace velmoran {

class HotKeySettings;
class SettingsModel;

// What a recorder shows: the prompt or the held modifiers while it records, else the stored
// combination ("Ctrl+Alt+Space") or "없음".
QString recorderFieldText(bool recording, quint32 liveModifiers, const HotKeySetting& setting);
// The row's spoken label: "어디서나 입력창 열기 단축키, Ctrl Alt Space".
QString recorderLabel(GlobalKeyTarget target, bool recording, const HotKeySetting& setting);

// A state over one target's hot key: it reads the settings model's hot keys, and refreshes at
// every change of a key, its notice or the recording, and of its target.
class HotKeyTargetState : public AppViewState {
    Q_OBJECT
    QML_ANONYMOUS
    /// "input" or "app".
    Q_PROPERTY(QString target READ target WRITE setTarget NOTIFY targetChanged)

public:
    using AppViewState::AppViewState;

    [[nodiscard]] QString target() const { return rawValue(target_); }
    void setTarget(const QString& target);
    [[nodiscard]] GlobalKeyTarget targetKey() const { return target_; }
    // The settings model's hot keys; none without them.
    [[nodiscard]] HotKeySettings* hotKeys() const;

Q_SIGNALS:
    void targetChanged();

protected:
    // The target's key; none without the hot keys.
    [[nodiscard]] HotKeySetting setting() const;

private:
    void attach(AppStateObject* app) override;
    void follow() override;

    SettingsModel* settings_ = nullptr;  // read only while the state lives
    GlobalKeyTarget target_ = GlobalKeyTarget::input;
};

class HotKeyRecorderState : public HotKeyTargetState {
    Q_OBJECT
    QML_ELEMENT
    /// The modifier bits held while it records; 0 otherwise.
    Q_PROPERTY(int liveModifiers READ liveModifiers NOTIFY liveModifiersChanged)
    /// This target records.
    Q_PROPERTY(bool recording READ recording NOTIFY displayChanged)
    /// The field's text.
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY displayChanged)
    /// The row's spoken label.
    Q_PROPERTY(QString label READ label NOTIFY displayChanged)
    /// No key is stored, or it records: the text is drawn secondary.
    Q_PROPERTY(bool dimmed READ dimmed NOTIFY displayChanged)
    /// The stored key failed at launch and it does not record: the text is struck through.
    Q_PROPERTY(bool struck READ struck NOTIFY displayChanged)
    /// A key is stored and it does not record: the clear button shows.
    Q_PROPERTY(bool clearable READ clearable NOTIFY displayChanged)

public:
    explicit HotKeyRecorderState(QObject* parent = nullptr) : HotKeyTargetState(parent) {}

    [[nodiscard]] int liveModifiers() const { return static_cast<int>(liveModifiers_); }
    // The capturing item's held modifiers.
    void setLiveModifiers(quint32 modifiers);
    [[nodiscard]] bool recording() const;
    [[nodiscard]] QString fieldText() const;
    [[nodiscard]] QString label() const;
    [[nodiscard]] bool dimmed() const;
    [[nodiscard]] bool struck() const;
    [[nodiscard]] bool clearable() const;

    // The clear button: no key for this target, without recording.
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void liveModifiersChanged();
    void displayChanged();

private:
    void refresh() override { Q_EMIT displayChanged(); }

    quint32 liveModifiers_ = 0;
};

}  // namespace velmoran
