// Every user choice, observable, and the one place that changes it. A user-facing operation
// runs these steps in order: compare with the current value (an equal value does nothing),
// update the value (which notifies), write the preference key, call the change callback the
// value has, and journal one line. Main thread only.
//
// The callbacks and the journal are installed by the application state and the start-up
// code; one that is not set is skipped.
//
// The two global hot keys are the model's too: `hotKeys` holds their settings, registration,
// notices and recording, and shares the model's preferences and journal.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/ClipboardOfferRecord.h"
#include "foundation/HotKeyService.h"
#include "foundation/HotKeySettings.h"
#include "foundation/Journal.h"
#include "foundation/LoginItemService.h"
#include "foundation/PreferenceEnums.h"
#include "foundation/Preferences.h"
#include "foundation/SettingsSection.h"

namespace velmoran {

class SettingsModel : public QObject {
    Q_OBJECT

    /// Show the preview before a typed line is saved.
    Q_PROPERTY(bool previewEnabled READ previewEnabled NOTIFY previewEnabledChanged)
    /// The calendar new events go to; none for the system's default calendar.
    Q_PROPERTY(std::optional<QString> defaultCalendarID READ defaultCalendarID NOTIFY
                   defaultCalendarIDChanged)
    /// Calendars switched off: left out of the views and searches.
    Q_PROPERTY(
        QSet<QString> hiddenCalendarIDs READ hiddenCalendarIDs NOTIFY hiddenCalendarIDsChanged)
    /// Reverse the month change of wheel and trackpad scrolling over the month grid.
    Q_PROPERTY(bool monthScrollReversed READ monthScrollReversed NOTIFY monthScrollReversedChanged)
    /// Keys that move the day in the month view.
    Q_PROPERTY(MonthKeyMode monthKeyMode READ monthKeyMode NOTIFY monthKeyModeChanged)
    /// Length in minutes of a new event whose end was not given: 30, 60, 90, 120 or 180.
    Q_PROPERTY(
        int defaultDurationMinutes READ defaultDurationMinutes NOTIFY defaultDurationMinutesChanged)
    /// Length in minutes of the free time looked for: 30, 60, 90, 120 or 180.
    Q_PROPERTY(int defaultFreeMinutes READ defaultFreeMinutes NOTIFY defaultFreeMinutesChanged)
    /// Look of the month view.
    Q_PROPERTY(MonthStyle monthStyle READ monthStyle NOTIFY monthStyleChanged)
    /// Light, dark, or following the system.
    Q_PROPERTY(AppearanceSetting appearance READ appearance NOTIFY appearanceChanged)
    /// Style of the status-item icon.
    Q_PROPERTY(MenuBarIconStyle menuBarIcon READ menuBarIcon NOTIFY menuBarIconChanged)
    /// Whether events found in copied text are offered: never chosen, on or off.
    Q_PROPERTY(ClipboardSwitch clipboardSwitch READ clipboardSwitch NOTIFY clipboardSwitchChanged)
    /// Progress of the one-time offer to turn the clipboard suggestion on.
    Q_PROPERTY(ClipboardOfferRecord clipboardOffer READ clipboardOffer NOTIFY clipboardOfferChanged)
    /// Show the event in progress next to the status item.
    Q_PROPERTY(bool showCurrentEvent READ showCurrentEvent NOTIFY showCurrentEventChanged)
    /// Include that event's title in the status text.
    Q_PROPERTY(bool showCurrentTitle READ showCurrentTitle NOTIFY showCurrentTitleChanged)
    /// Whether the app starts at login, as the system last reported it.
    Q_PROPERTY(LoginItemStatus loginItem READ loginItem NOTIFY loginItemChanged)
    /// The settings window shows that the default calendar vanished and was reset.
    Q_PROPERTY(bool showsDefaultCalendarMissing READ showsDefaultCalendarMissing NOTIFY
                   showsDefaultCalendarMissingChanged)
    /// The open settings page; general at every launch.
    Q_PROPERTY(SettingsSection section READ section NOTIFY sectionChanged)
    /// The global hot keys: their settings, notices and recording, each observable there.
    Q_PROPERTY(velmoran::HotKeySettings* hotKeys READ hotKeys CONSTANT)

public:
    // Reads the initial values from the preferences and nothing else: no service is called
    // until hotKeys()->registerHotKeys() and refreshLoginItem. Both references outlive the
    // model. Without a panel-key service the panel key gets an inert one.
    SettingsModel(Preferences& preferences, std::shared_ptr<HotKeyService> hotKeyService,
                  LoginItemService& loginItemService,
                  std::shared_ptr<HotKeyService> appHotKeyService = nullptr,
                  QObject* parent = nullptr);

    // ---- Values ----
    [[nodiscard]] bool previewEnabled() const { return previewEnabled_; }
    [[nodiscard]] const std::optional<QString>& defaultCalendarID() const {
        return defaultCalendarID_;
    }
    [[nodiscard]] const QSet<QString>& hiddenCalendarIDs() const { return hiddenCalendarIDs_; }
    [[nodiscard]] bool monthScrollReversed() const { return monthScrollReversed_; }
    [[nodiscard]] MonthKeyMode monthKeyMode() const { return monthKeyMode_; }
    [[nodiscard]] int defaultDurationMinutes() const { return defaultDurationMinutes_; }
    [[nodiscard]] int defaultFreeMinutes() const { return defaultFreeMinutes_; }
    [[nodiscard]] MonthStyle monthStyle() const { return monthStyle_; }
    [[nodiscard]] AppearanceSetting appearance() const { return appearance_; }
    [[nodiscard]] MenuBarIconStyle menuBarIcon() const { return menuBarIcon_; }
    [[nodiscard]] ClipboardSwitch clipboardSwitch() const { return clipboardSwitch_; }
    [[nodiscard]] ClipboardOfferRecord clipboardOffer() const { return clipboardOffer_; }
    [[nodiscard]] bool showCurrentEvent() const { return showCurrentEvent_; }
    [[nodiscard]] bool showCurrentTitle() const { return showCurrentTitle_; }
    [[nodiscard]] LoginItemStatus loginItem() const { return loginItem_; }
    [[nodiscard]] bool showsDefaultCalendarMissing() const { return showsDefaultCalendarMissing_; }
    [[nodiscard]] SettingsSection section() const { return section_; }
    // The same object for the model's whole life.
    [[nodiscard]] HotKeySettings* hotKeys() const { return hotKeys_; }

    // ---- Callbacks, installed once ----
    // Hidden calendars or the default calendar changed, or the default calendar was reset.
    void setOnCalendarSettingsChange(std::function<void()> callback);
    // The current-event display of the status item changed.
    void setOnCurrentEventSettingsChange(std::function<void()> callback);
    void setOnAppearanceChange(std::function<void(AppearanceSetting)> callback);
    void setOnMenuBarIconChange(std::function<void(MenuBarIconStyle)> callback);
    // The hot keys journal through the same function.
    void setJournal(Journal journal);

    // ---- User-facing operations: compare, set, write, callback, journal ----
    void setMonthStyle(MonthStyle style);
    void setAppearance(AppearanceSetting appearance, const QString& via);
    void setMonthScrollReversed(bool reversed);
    void setMonthKeyMode(MonthKeyMode mode);
    void setMenuBarIcon(MenuBarIconStyle style);
    void setShowCurrentEvent(bool show);
    void setShowCurrentTitle(bool show);
    void setPreviewEnabled(bool enabled);
    // The minutes go through minuteChoice first: 45 becomes 120.
    void setDefaultDurationMinutes(int minutes);
    void setDefaultFreeMinutes(int minutes);
    // None chooses the system's default calendar and removes the key.
    void setDefaultCalendar(const std::optional<QString>& calendarID);
    void setCalendarVisible(const QString& calendarID, bool visible);
    // Turning it on also marks the offer answered.
    void setClipboardSuggest(bool on, const QString& via);
    // Always asks the login-item service, and journals what it answered.
    void setLaunchAtLogin(bool enabled);

    // ---- Other operations ----
    // Stores a new offer record; no journal line.
    void saveClipboardOffer(const ClipboardOfferRecord& record);
    // Resets a default calendar that has vanished from the store and owes the user a notice.
    void checkDefaultCalendar();
    // Reads the login-item status from the service.
    void refreshLoginItem();
    void settingsWindowDidOpen();
    // Also ends a hot-key recording, bringing back a key it suspended.
    void settingsWindowWillClose();
    // True when the section changed. Integrations cannot be selected.
    bool selectSection(SettingsSection section, const QString& via);
    // Moves through the visible sections, without wrapping. True when the section changed.
    bool moveSection(int offset);

Q_SIGNALS:
    void previewEnabledChanged();
    void defaultCalendarIDChanged();
    void hiddenCalendarIDsChanged();
    void monthScrollReversedChanged();
    void monthKeyModeChanged();
    void defaultDurationMinutesChanged();
    void defaultFreeMinutesChanged();
    void monthStyleChanged();
    void appearanceChanged();
    void menuBarIconChanged();
    void clipboardSwitchChanged();
    void clipboardOfferChanged();
    void showCurrentEventChanged();
    void showCurrentTitleChanged();
    void loginItemChanged();
    void showsDefaultCalendarMissingChanged();
    void sectionChanged();

private:
    platform::UserDefaults& defaults() { return preferences_.defaults(); }
    void callCalendarSettingsChange();
    void journalLine(const std::function<JournalLine()>& build);
    void journalChange(const QString& key, const QString& value,
                       const std::optional<QString>& via = std::nullopt);
    // Sets one of the two minute settings; `key` and `journalKey` name which.
    void setMinutes(int& field, void (SettingsModel::*notify)(), QLatin1String key,
                    const QString& journalKey, int minutes);
    // Sets one of the two current-event settings.
    void setCurrentEventSetting(bool& field, void (SettingsModel::*notify)(), QLatin1String key,
                                const QString& journalKey, bool show);
    void updateLoginItem();

    Preferences& preferences_;
    LoginItemService& loginItemService_;

    std::function<void()> onCalendarSettingsChange_;
    std::function<void()> onCurrentEventSettingsChange_;
    std::function<void(AppearanceSetting)> onAppearanceChange_;
    std::function<void(MenuBarIconStyle)> onMenuBarIconChange_;
    Journal journal_;

    bool previewEnabled_;
    std::optional<QString> defaultCalendarID_;
    QSet<QString> hiddenCalendarIDs_;
    bool monthScrollReversed_;
    MonthKeyMode monthKeyMode_;
    int defaultDurationMinutes_;
    int defaultFreeMinutes_;
    MonthStyle monthStyle_;
    AppearanceSetting appearance_;
    MenuBarIconStyle menuBarIcon_;
    ClipboardSwitch clipboardSwitch_;
    ClipboardOfferRecord clipboardOffer_;
    bool showCurrentEvent_;
    bool showCurrentTitle_;
    LoginItemStatus loginItem_ = LoginItemStatus::off;
    bool showsDefaultCalendarMissing_ = false;
    SettingsSection section_ = SettingsSection::general;

    // A child: it lives exactly as long as the model.
    HotKeySettings* const hotKeys_;
};

// The journal texts of a login-item status: "off", "on", "approval".
QString loginItemJournalText(LoginItemStatus status);

}  // namespace velmoran
