// The notifications page's window on the reminders: their settings, the notification
// permission and whether a request runs, with the page's texts. Every control calls an
// operation here that goes to the reminder model.
//
//     SettingsNotificationsState { id: page; appState: root.appState }
//     page.setEnabled(true)   // asks for permission first
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QVariantList>
#include <optional>

#include "views/AppViewState.h"

namespace velmoran {

class ReminderModel;
class SettingsActions;
class SettingsClock;
enum class NotificationAuthorization;

// The lead-time row's footnote: "… 종일 일정은 당일 오전 9:00에 알려 줘요."
QString leadTimeFootnote(bool uses24Hour);
// The limits note's first line and the denied card's message, naming the app.
QString reminderLimitNote(const QString& appName);
QString notificationDeniedMessage(NotificationAuthorization authorization, const QString& appName);

class SettingsNotificationsState : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    /// Reminders are on.
    Q_PROPERTY(bool enabled READ enabled NOTIFY settingsChanged)
    /// The default lead time, in minutes.
    Q_PROPERTY(int leadMinutes READ leadMinutes NOTIFY settingsChanged)
    /// A reminder shows the event's title.
    Q_PROPERTY(bool showTitle READ showTitle NOTIFY settingsChanged)
    /// Events with their own calendar alarms are skipped.
    Q_PROPERTY(bool skipCalendarAlarms READ skipCalendarAlarms NOTIFY settingsChanged)
    /// The notification permission.
    Q_PROPERTY(Authorization authorization READ authorization NOTIFY authorizationChanged)
    /// The permission is denied or restricted.
    Q_PROPERTY(bool blocked READ blocked NOTIFY authorizationChanged)
    /// The denied card's message.
    Q_PROPERTY(QString deniedMessage READ deniedMessage NOTIFY authorizationChanged)
    /// A permission request the app started runs.
    Q_PROPERTY(bool requesting READ requesting NOTIFY requestingChanged)
    /// The lead times on offer, each a settingsChoice of minutes.
    Q_PROPERTY(QVariantList leadChoices READ leadChoices CONSTANT)
    /// The lead-time row's footnote, in the clock's style.
    Q_PROPERTY(QString leadFootnote READ leadFootnote NOTIFY timeStyleChanged)
    /// The limits note's first line.
    Q_PROPERTY(QString limitNote READ limitNote CONSTANT)
    /// Said under the denied card's button when it opened nothing; empty otherwise.
    Q_PROPERTY(QString settingsUnopened READ settingsUnopened NOTIFY settingsUnopenedChanged)

public:
    // The notification permission's kinds, capitalised as QML reads only such names.
    enum class Authorization { NotDetermined, Authorized, Denied, Restricted };
    Q_ENUM(Authorization)

    explicit SettingsNotificationsState(QObject* parent = nullptr);

    [[nodiscard]] bool enabled() const;
    [[nodiscard]] int leadMinutes() const;
    [[nodiscard]] bool showTitle() const;
    [[nodiscard]] bool skipCalendarAlarms() const;
    [[nodiscard]] Authorization authorization() const;
    [[nodiscard]] bool blocked() const;
    [[nodiscard]] QString deniedMessage() const;
    [[nodiscard]] bool requesting() const;
    [[nodiscard]] QVariantList leadChoices() const;
    [[nodiscard]] QString leadFootnote() const;
    [[nodiscard]] QString limitNote() const;
    [[nodiscard]] QString settingsUnopened() const { return settingsUnopened_; }

    // Turning on asks for the permission first; nothing waits for the answer here.
    Q_INVOKABLE void setEnabled(bool on);
    Q_INVOKABLE void setLeadMinutes(int minutes);
    Q_INVOKABLE void setShowTitle(bool show);
    Q_INVOKABLE void setSkipCalendarAlarms(bool skip);
    Q_INVOKABLE void openNotificationSettings();

Q_SIGNALS:
    void settingsChanged();
    void authorizationChanged();
    void requestingChanged();
    void timeStyleChanged();
    void settingsUnopenedChanged();

private:
    // The parts of the application state the page reads and asks.
    struct Parts {
        ReminderModel& reminders;
        SettingsClock& clock;
        SettingsActions& actions;
    };

    // None while no application state lives.
    [[nodiscard]] const Parts* parts() const { return app() && parts_ ? &*parts_ : nullptr; }
    [[nodiscard]] ReminderModel* model() const;
    void attach(AppStateObject* app) override;
    void follow() override;
    void refresh() override;

    std::optional<Parts> parts_;
    QString settingsUnopened_;
};

}  // namespace velmoran
