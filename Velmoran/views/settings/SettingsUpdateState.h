// The update card's window on the update status: the automatic-check switch, the status line
// with its icon, the last-check line, the action button and the release notes. Every action
// is a call on the update status model or the application state.
//
//     SettingsUpdateState { id: card; appState: root.appState }
//     card.check()   // a manual check
#pragma once

#include <QtQml/qqmlregistration.h>

#include <optional>

#include "views/AppViewState.h"

namespace velmoran {

class SettingsActions;
class SettingsClock;
class SettingsOffers;
class SettingsToday;
class UpdateStatusModel;

class SettingsUpdateState : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    /// The app looks for updates by itself.
    Q_PROPERTY(bool automaticChecks READ automaticChecks NOTIFY automaticChecksChanged)
    /// Where the update status stands.
    Q_PROPERTY(Kind kind READ kind NOTIFY stateChanged)
    /// "최신 버전을 쓰고 있어요."
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    /// The status symbol: a check mark, a warning or a download arrow.
    Q_PROPERTY(QString symbol READ symbol NOTIFY stateChanged)
    /// "지금 확인", "다시 시도" or "업데이트…".
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY stateChanged)
    /// "마지막 확인: …", or a single space before any check.
    Q_PROPERTY(QString lastCheckText READ lastCheckText NOTIFY lastCheckChanged)
    /// The last-check line is shown.
    Q_PROPERTY(bool showsLastCheck READ showsLastCheck NOTIFY lastCheckChanged)
    /// Release notes can be shown.
    Q_PROPERTY(bool hasReleaseNotes READ hasReleaseNotes NOTIFY appChanged)

public:
    // The update status's kinds, capitalised as QML reads only such names.
    enum class Kind { Never, UpToDate, Checking, Failed, Available };
    Q_ENUM(Kind)

    explicit SettingsUpdateState(QObject* parent = nullptr);

    [[nodiscard]] bool automaticChecks() const;
    [[nodiscard]] Kind kind() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString symbol() const;
    [[nodiscard]] QString actionTitle() const;
    [[nodiscard]] QString lastCheckText() const;
    [[nodiscard]] bool showsLastCheck() const;
    [[nodiscard]] bool hasReleaseNotes() const;

    Q_INVOKABLE void setAutomaticChecks(bool on);
    // A check the user asked for.
    Q_INVOKABLE void check();
    Q_INVOKABLE void openReleaseNotes();

Q_SIGNALS:
    void automaticChecksChanged();
    void stateChanged();
    void lastCheckChanged();

private:
    // The parts of the application state the card reads and asks.
    struct Parts {
        UpdateStatusModel& updates;
        SettingsClock& clock;
        SettingsToday& today;  // the views' calendar
        const SettingsOffers& offers;
        SettingsActions& actions;
    };

    // None while no application state lives.
    [[nodiscard]] const Parts* parts() const { return app() && parts_ ? &*parts_ : nullptr; }
    [[nodiscard]] UpdateStatusModel* model() const;
    void attach(AppStateObject* app) override;
    void follow() override;
    void refresh() override;

    std::optional<Parts> parts_;
};

}  // namespace velmoran
