// The hot-key recorder's field: an item that takes the keyboard only from a click or from
// Tab and Backtab, records while it holds it, and tells the settings model what it records.
// While recording it claims every shortcut, so Ctrl combinations are recorded, not run.
// It also gives the recorder what to show: the field's text, its spoken label, whether the
// combination is struck through and whether it can be cleared.
//
//     HotKeyCaptureItem { appState: root.appState; target: "input" }
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickItem>
#include <functional>

#include "foundation/HotKeyService.h"
#include "views/AppStateObject.h"

namespace velmoran {

class HotKeySettings;
class SettingsModel;

// What a recorder shows: the prompt or the held modifiers while it records, else the stored
// combination ("Ctrl+Alt+Space") or "없음".
QString recorderFieldText(bool recording, quint32 liveModifiers, const HotKeySetting& setting);
// The row's spoken label: "어디서나 입력창 열기 단축키, Ctrl Alt Space".
QString recorderLabel(GlobalKeyTarget target, bool recording, const HotKeySetting& setting);

// Calls `changed` in `receiver` on every change of a hot key, its notice or the recording.
void followHotKeys(HotKeySettings& keys, QObject* receiver, const std::function<void()>& changed);

class HotKeyCaptureItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// The application state whose hot keys it records.
    Q_PROPERTY(
        velmoran::AppStateObject* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    /// "input" or "app".
    Q_PROPERTY(QString target READ target WRITE setTarget NOTIFY targetChanged)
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
    explicit HotKeyCaptureItem(QQuickItem* parent = nullptr);

    [[nodiscard]] AppStateObject* appState() const { return appState_; }
    void setAppState(AppStateObject* app);
    [[nodiscard]] QString target() const;
    void setTarget(const QString& target);
    [[nodiscard]] int liveModifiers() const { return static_cast<int>(liveModifiers_); }
    [[nodiscard]] bool recording() const;
    [[nodiscard]] QString fieldText() const;
    [[nodiscard]] QString label() const;
    [[nodiscard]] bool dimmed() const;
    [[nodiscard]] bool struck() const;
    [[nodiscard]] bool clearable() const;

    // The clear button: no key for this target, without recording.
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void appStateChanged();
    void targetChanged();
    void liveModifiersChanged();
    void displayChanged();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] HotKeySettings* hotKeys() const;
    [[nodiscard]] HotKeySetting setting() const;
    void setLiveModifiers(quint32 modifiers);
    void record(QKeyEvent* event);
    // Gives the keyboard up, which ends the recording.
    void stop();

    QPointer<AppStateObject> appState_;
    SettingsModel* settings_ = nullptr;  // read only while the state lives
    GlobalKeyTarget target_ = GlobalKeyTarget::input;
    quint32 liveModifiers_ = 0;
    bool capturing_ = false;
};

}  // namespace velmoran
