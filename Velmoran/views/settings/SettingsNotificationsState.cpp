/*
 * Connects the notifications page to the reminder model, the settings clock and the action that
 * opens the desktop's notification settings. Attaching takes references to these parts, following
 * relays their change signals as the page's own, and refreshing emits those signals so that
 * bindings read again. Reminder values are read from the model at each call and setters pass
 * theirs on to it, so nothing here can drift from the model. The text stored here is the notice
 * shown when the settings button opened nothing.
 */
#include "views/settings/SettingsNotificationsState.h"

#include "foundation/AssignIfChanged.h"
#include "foundation/BundleInfo.h"
#include "foundation/TimeStyle.h"
#include "services/NotificationCenter.h"
#include "services/ReminderModel.h"
#include "services/ReminderPlan.h"
#include "views/settings/SettingsActions.h"
#include "views/settings/SettingsRecords.h"
#include "views/settings/SettingsRules.h"
#include "views/settings/SettingsSources.h"

namespace velmoran {

QString leadTimeFootnote(bool uses24Hour) {
    // The 9:00 is fixed in this text and not read from the model. The flag changes its style
    // alone, as in 오전 9:00 on a 12-hour clock.
    return QStringLiteral("일정마다 따로 정할 수도 있어요. 종일 일정은 당일 ") +
           formatClockTime(9, 0, uses24Hour) + QStringLiteral("에 알려 줘요.");
}

QString reminderLimitNote(const QString& appName) {
    return appName + QStringLiteral("가 꺼진 사이 바뀐 일정은 알림에 반영되지 않아요.");
}

QString notificationDeniedMessage(NotificationAuthorization authorization, const QString& appName) {
    // The desktop asks no permission: what blocks notifications is that no notification
    // service answers on the session bus, which the user can start, not a policy.
    if (authorization == NotificationAuthorization::restricted) {
        return QStringLiteral(
            "알림을 보여 줄 알림 서비스가 응답하지 않아요. 데스크톱의 알림 "
            "서비스가 켜져 있는지 확인해 주세요.");
    }
    // Denied lands here, and so do notDetermined and authorized, so the message alone does not
    // tell that anything is blocked; blocked() does.
    return QStringLiteral("시스템 설정에서 ") + appName +
           QStringLiteral("의 알림을 허용해 주세요.");
}

SettingsNotificationsState::SettingsNotificationsState(QObject* parent) : AppViewState(parent) {}

void SettingsNotificationsState::attach(AppStateObject* app) {
    // Cleared before the checks, so that an early return leaves no references to the previous
    // state's parts.
    parts_.reset();
    const AppStateObject::ViewHooks* hooks = app ? &app->viewHooks() : nullptr;
    // The parts are references and cannot be null, so either all of them are there or none is
    // kept.
    if (!hooks || !hooks->settings || !hooks->settingsActions) return;
    // Built in place, because a struct with reference members cannot be assigned.
    parts_.emplace(
        Parts{hooks->settings->reminders, hooks->settings->clock, *hooks->settingsActions});
}

void SettingsNotificationsState::follow() {
    const Parts* state = parts();
    if (!state) return;
    // One table type fits all three pairs because the signals take no arguments and share a sender
    // class. The clock is another class and is connected separately below.
    const std::pair<void (ReminderModel::*)(), void (SettingsNotificationsState::*)()> relays[] = {
        {&ReminderModel::settingsChanged, &SettingsNotificationsState::settingsChanged},
        {&ReminderModel::authorizationChanged, &SettingsNotificationsState::authorizationChanged},
        {&ReminderModel::isRequestingChanged, &SettingsNotificationsState::requestingChanged},
    };
    for (const auto& [from, to] : relays) keep(connect(&state->reminders, from, this, to));
    keep(connect(&state->clock, &SettingsClock::timeStyleChanged, this,
                 &SettingsNotificationsState::timeStyleChanged));
}

void SettingsNotificationsState::refresh() {
    // Sent without comparing values, as a new application state may differ in all of them.
    // settingsUnopenedChanged is left out: its text is kept here and does not come from the
    // attached parts.
    for (auto signal : {&SettingsNotificationsState::settingsChanged,
                        &SettingsNotificationsState::authorizationChanged,
                        &SettingsNotificationsState::requestingChanged,
                        &SettingsNotificationsState::timeStyleChanged}) {
        Q_EMIT(this->*signal)();
    }
}

ReminderModel* SettingsNotificationsState::model() const {
    return parts() ? &parts()->reminders : nullptr;
}

bool SettingsNotificationsState::enabled() const { return model() && model()->settings().enabled; }

int SettingsNotificationsState::leadMinutes() const {
    // 0 stands for no model. It is none of the lead times on offer, which run from 5 to 60.
    return model() ? model()->settings().leadMinutes : 0;
}

bool SettingsNotificationsState::showTitle() const {
    return model() && model()->settings().showTitle;
}

bool SettingsNotificationsState::skipCalendarAlarms() const {
    return model() && model()->settings().skipCalendarAlarms;
}

SettingsNotificationsState::Authorization SettingsNotificationsState::authorization() const {
    // Having no model counts as notDetermined, which leaves the switch and shares the final
    // return. Without a default label, compilers can warn when a new permission kind is not
    // handled.
    switch (model() ? model()->authorization() : NotificationAuthorization::notDetermined) {
        case NotificationAuthorization::notDetermined:
            break;
        case NotificationAuthorization::authorized:
            return Authorization::Authorized;
        case NotificationAuthorization::denied:
            return Authorization::Denied;
        case NotificationAuthorization::restricted:
            return Authorization::Restricted;
    }
    return Authorization::NotDetermined;
}

bool SettingsNotificationsState::blocked() const {
    const NotificationAuthorization value =
        model() ? model()->authorization() : NotificationAuthorization::notDetermined;
    // Undecided is not blocked, so a page without a model does not report a denied permission.
    return value == NotificationAuthorization::denied ||
           value == NotificationAuthorization::restricted;
}

QString SettingsNotificationsState::deniedMessage() const {
    return notificationDeniedMessage(
        model() ? model()->authorization() : NotificationAuthorization::notDetermined,
        appDisplayName());
}

bool SettingsNotificationsState::requesting() const { return model() && model()->isRequesting(); }

QVariantList SettingsNotificationsState::leadChoices() const {
    QVariantList list;
    for (const int minutes : {5, 10, 15, 30, 60}) {
        const QString value = QString::number(minutes);
        // The number's text is both the first and the last field, around the label: 5 gives "5",
        // its label, "5". The page has to turn it back into a number for setLeadMinutes.
        list.append(QVariant::fromValue(SettingsChoice{value, leadLabel(minutes), value}));
    }
    return list;
}

QString SettingsNotificationsState::leadFootnote() const {
    return leadTimeFootnote(parts() && parts()->clock.uses24Hour());
}

QString SettingsNotificationsState::limitNote() const {
    return reminderLimitNote(appDisplayName());
}

void SettingsNotificationsState::setEnabled(bool on) {
    // No signal is sent here. The page hears of the change through the relay made in follow(),
    // once the model reports it.
    if (model()) model()->setEnabled(on);
}

void SettingsNotificationsState::setLeadMinutes(int minutes) {
    if (model()) model()->setLeadMinutes(minutes);
}

void SettingsNotificationsState::setShowTitle(bool show) {
    if (model()) model()->setShowTitle(show);
}

void SettingsNotificationsState::setSkipCalendarAlarms(bool skip) {
    if (model()) model()->setSkipCalendarAlarms(skip);
}

void SettingsNotificationsState::openNotificationSettings() {
    if (!parts()) return;
    const bool opened = parts()->actions.openExternal(
        ExternalTarget::of(ExternalTarget::Case::notificationSettings));
    // Worked out after each press, whether it opened something or not, so an earlier notice does
    // not outlast a later success. The signal goes out when the text differs.
    assignIfChanged(this, settingsUnopened_, unopenedNoticeAfter(opened, parts()->actions),
                    &SettingsNotificationsState::settingsUnopenedChanged);
}

}  // namespace velmoran
