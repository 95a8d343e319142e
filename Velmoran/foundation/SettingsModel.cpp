/*
 * Holds the user's choices in memory, loads them once from the preferences at construction, and
 * from then on carries each change out to the stored key, the listeners and the journal. A
 * preference setter hands its new value to assignIfChanged and stops there when nothing changed,
 * so storing, callbacks and journal lines happen only for real changes. Launch at login works
 * differently: the service holds the truth, and the model keeps a copy that is reread after each
 * request. A vanished default calendar leaves a stored flag, which the next opening of the
 * settings window turns into a visible notice.
 */
#include "foundation/SettingsModel.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"

namespace velmoran {

namespace Key = PreferenceKey;

namespace {

QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

// An absent key stays distinct from a stored false: no value gives unset, false gives off. Later
// code can thus tell a user who never chose from one who declined.
ClipboardSwitch clipboardSwitchFrom(std::optional<bool> stored) {
    if (!stored) return ClipboardSwitch::unset;
    return *stored ? ClipboardSwitch::on : ClipboardSwitch::off;
}

// The journal's name for the system's own default calendar.
const QString systemDefaultCalendarText = QStringLiteral("(system)");

}  // namespace

QString loginItemJournalText(LoginItemStatus status) {
    switch (status) {
        case LoginItemStatus::off:
            return QStringLiteral("off");
        case LoginItemStatus::on:
            return QStringLiteral("on");
        case LoginItemStatus::requiresApproval:
            return QStringLiteral("approval");
    }
    // Reached only by a value outside the three enumerators. The switch has no default, so a
    // compiler that checks enum switches can point out an enumerator added without a text.
    return {};
}

// Fills the fields directly, so loading emits no signal and runs no callback. The login-item
// status is not read here: it stays off until updateLoginItem first asks the service. The hot-key
// settings get this model as their QObject parent, which deletes them.
SettingsModel::SettingsModel(Preferences& preferences, std::shared_ptr<HotKeyService> hotKeyService,
                             LoginItemService& loginItemService,
                             std::shared_ptr<HotKeyService> appHotKeyService, QObject* parent)
    : QObject(parent),
      preferences_(preferences),
      loginItemService_(loginItemService),
      previewEnabled_(preferences.previewEnabled()),
      defaultCalendarID_(preferences.defaultCalendarID()),
      hiddenCalendarIDs_(preferences.hiddenCalendarIDs()),
      monthScrollReversed_(preferences.monthScrollReversed()),
      monthKeyMode_(preferences.monthKeyMode()),
      defaultDurationMinutes_(preferences.defaultDurationMinutes()),
      defaultFreeMinutes_(preferences.defaultFreeMinutes()),
      monthStyle_(preferences.monthStyle()),
      appearance_(preferences.appearancePreference()),
      menuBarIcon_(preferences.menuBarIcon()),
      clipboardSwitch_(clipboardSwitchFrom(preferences.clipboardSuggest())),
      clipboardOffer_(preferences.clipboardOffer()),
      showCurrentEvent_(preferences.showCurrentEvent()),
      showCurrentTitle_(preferences.showCurrentTitle()),
      hotKeys_(new HotKeySettings(preferences, std::move(hotKeyService),
                                  std::move(appHotKeyService), this)) {}

void SettingsModel::setOnCalendarSettingsChange(std::function<void()> callback) {
    onCalendarSettingsChange_ = std::move(callback);
}
void SettingsModel::setOnCurrentEventSettingsChange(std::function<void()> callback) {
    onCurrentEventSettingsChange_ = std::move(callback);
}
void SettingsModel::setOnAppearanceChange(std::function<void(AppearanceSetting)> callback) {
    onAppearanceChange_ = std::move(callback);
}
void SettingsModel::setOnMenuBarIconChange(std::function<void(MenuBarIconStyle)> callback) {
    onMenuBarIconChange_ = std::move(callback);
}
void SettingsModel::setJournal(Journal journal) {
    // Copy first, move second: in the other order the hot keys would be given a moved-from
    // function.
    hotKeys_->setJournal(journal);
    journal_ = std::move(journal);
}

void SettingsModel::callCalendarSettingsChange() {
    if (onCalendarSettingsChange_) onCalendarSettingsChange_();
}

// Builds the line only when a journal is installed, so without one no texts are put together. The
// builder runs before this returns, which is why callers may capture their locals by reference.
void SettingsModel::journalLine(const std::function<JournalLine()>& build) {
    if (journal_) journal_(build());
}

// Gives setting changes one common shape: t, key and value, plus via only when the caller passes
// where the change came from.
void SettingsModel::journalChange(const QString& key, const QString& value,
                                  const std::optional<QString>& via) {
    journalLine([&] {
        JournalLine line{{QStringLiteral("t"), QStringLiteral("settings.change")},
                         {QStringLiteral("key"), key},
                         {QStringLiteral("value"), value}};
        if (via) line.insert(QStringLiteral("via"), *via);
        return line;
    });
}

// ---- User-facing operations ------------------------------------------------------------

void SettingsModel::setMonthStyle(MonthStyle style) {
    if (!assignIfChanged(this, monthStyle_, style, &SettingsModel::monthStyleChanged)) return;
    defaults().setString(Key::monthStyle, rawValue(style));
    journalChange(QStringLiteral("monthStyle"), rawValue(style));
}

void SettingsModel::setAppearance(AppearanceSetting appearance, const QString& via) {
    if (!assignIfChanged(this, appearance_, appearance, &SettingsModel::appearanceChanged)) {
        return;
    }
    defaults().setString(Key::appearance, rawValue(appearance));
    // Runs after the field and the stored key are updated, so a callback that reads either one
    // sees the new appearance.
    if (onAppearanceChange_) onAppearanceChange_(appearance);
    journalChange(QStringLiteral("appearance"), rawValue(appearance), via);
}

void SettingsModel::setMonthScrollReversed(bool reversed) {
    if (!assignIfChanged(this, monthScrollReversed_, reversed,
                         &SettingsModel::monthScrollReversedChanged)) {
        return;
    }
    defaults().setBoolean(Key::monthScrollReversed, reversed);
    journalChange(QStringLiteral("monthScrollReversed"),
                  reversed ? QStringLiteral("reversed") : QStringLiteral("system"));
}

void SettingsModel::setMonthKeyMode(MonthKeyMode mode) {
    if (!assignIfChanged(this, monthKeyMode_, mode, &SettingsModel::monthKeyModeChanged)) return;
    defaults().setString(Key::monthKeyMode, rawValue(mode));
    journalChange(QStringLiteral("monthKeyMode"), rawValue(mode));
}

void SettingsModel::setMenuBarIcon(MenuBarIconStyle style) {
    if (!assignIfChanged(this, menuBarIcon_, style, &SettingsModel::menuBarIconChanged)) return;
    preferences_.setMenuBarIcon(style);
    journalChange(QStringLiteral("menuBarIcon"), rawValue(style));
    if (onMenuBarIconChange_) onMenuBarIconChange_(style);
}

// The caller passes the field together with its own signal, preference key and journal key; the
// four must belong to the same setting, as nothing here checks that they match.
void SettingsModel::setCurrentEventSetting(bool& field, void (SettingsModel::*notify)(),
                                           QLatin1String key, const QString& journalKey,
                                           bool show) {
    if (!assignIfChanged(this, field, show, notify)) return;
    defaults().setBoolean(key, show);
    journalChange(journalKey, onOff(show));
    if (onCurrentEventSettingsChange_) onCurrentEventSettingsChange_();
}

void SettingsModel::setShowCurrentEvent(bool show) {
    setCurrentEventSetting(showCurrentEvent_, &SettingsModel::showCurrentEventChanged,
                           Key::showCurrentEvent, QStringLiteral("showCurrent"), show);
}

void SettingsModel::setShowCurrentTitle(bool show) {
    setCurrentEventSetting(showCurrentTitle_, &SettingsModel::showCurrentTitleChanged,
                           Key::showCurrentTitle, QStringLiteral("showTitle"), show);
}

void SettingsModel::setPreviewEnabled(bool enabled) {
    if (!assignIfChanged(this, previewEnabled_, enabled, &SettingsModel::previewEnabledChanged)) {
        return;
    }
    defaults().setBoolean(Key::previewEnabled, enabled);
    journalChange(QStringLiteral("preview"), onOff(enabled));
}

void SettingsModel::setMinutes(int& field, void (SettingsModel::*notify)(), QLatin1String key,
                               const QString& journalKey, int minutes) {
    // Compares the adjusted value, not the raw one. A request for 45 becomes 120, so with 120
    // already set it changes nothing, and otherwise 120 is what gets stored and journaled.
    const int choice = minuteChoice(minutes);
    if (!assignIfChanged(this, field, choice, notify)) return;
    defaults().setInteger(key, choice);
    journalChange(journalKey, QString::number(choice));
}

void SettingsModel::setDefaultDurationMinutes(int minutes) {
    setMinutes(defaultDurationMinutes_, &SettingsModel::defaultDurationMinutesChanged,
               Key::defaultDurationMinutes, QStringLiteral("defaultDuration"), minutes);
}

void SettingsModel::setDefaultFreeMinutes(int minutes) {
    setMinutes(defaultFreeMinutes_, &SettingsModel::defaultFreeMinutesChanged,
               Key::defaultFreeMinutes, QStringLiteral("defaultFree"), minutes);
}

// No ID is a real choice here, not a missing argument: it is compared like any other value and
// journaled as "(system)", so the log line never has an empty value.
void SettingsModel::setDefaultCalendar(const std::optional<QString>& calendarID) {
    if (!assignIfChanged(this, defaultCalendarID_, calendarID,
                         &SettingsModel::defaultCalendarIDChanged)) {
        return;
    }
    preferences_.setDefaultCalendarID(calendarID);
    journalChange(QStringLiteral("defaultCalendar"),
                  calendarID.value_or(systemDefaultCalendarText));
    callCalendarSettingsChange();
}

// The stored set lists hidden calendars, so making one visible removes its ID, and an ID that was
// never stored counts as visible. Working on a copy lets the whole sets be compared: showing a
// calendar that is already visible leaves them equal and ends without a write or a callback.
void SettingsModel::setCalendarVisible(const QString& calendarID, bool visible) {
    QSet<QString> hidden = hiddenCalendarIDs_;
    if (visible) {
        hidden.remove(calendarID);
    } else {
        hidden.insert(calendarID);
    }
    if (!assignIfChanged(this, hiddenCalendarIDs_, std::move(hidden),
                         &SettingsModel::hiddenCalendarIDsChanged)) {
        return;
    }
    // Reads the field, because the local set was moved from above.
    preferences_.setHiddenCalendarIDs(hiddenCalendarIDs_);
    journalChange(QStringLiteral("calendarVisible"), calendarID + u'=' + onOff(visible));
    callCalendarSettingsChange();
}

// Compares in three states, so a first explicit off still counts as a change from unset. It is
// stored as false, and the next launch then loads off instead of unset.
void SettingsModel::setClipboardSuggest(bool on, const QString& via) {
    const ClipboardSwitch wanted = on ? ClipboardSwitch::on : ClipboardSwitch::off;
    if (!assignIfChanged(this, clipboardSwitch_, wanted, &SettingsModel::clipboardSwitchChanged)) {
        return;
    }
    defaults().setBoolean(Key::clipboardSuggest, on);
    // Once the user turned it on, the offer has nothing left to ask.
    if (on) saveClipboardOffer({clipboardOffer_.shown, true});
    journalChange(QStringLiteral("clipboardSuggest"), onOff(on), via);
}

// Does not compare with the current status first, since the system may have changed it since the
// last reading. The journal line holds both sides: value is what was asked for, status is what the
// service reports afterwards. Asking for on while approval is outstanding gives value "on" and
// status "approval".
void SettingsModel::setLaunchAtLogin(bool enabled) {
    const bool ok = loginItemService_.setEnabled(enabled);
    // Must come before the journal line, which reads the refreshed loginItem_. It runs even when
    // the request failed, so the model shows the reported status and not the requested one.
    updateLoginItem();
    journalLine([&] {
        return JournalLine{{QStringLiteral("t"), QStringLiteral("settings.change")},
                           {QStringLiteral("key"), QStringLiteral("loginItem")},
                           {QStringLiteral("value"), onOff(enabled)},
                           {QStringLiteral("ok"), ok ? QStringLiteral("1") : QStringLiteral("0")},
                           {QStringLiteral("status"), loginItemJournalText(loginItem_)}};
    });
}

// ---- Other operations ------------------------------------------------------------------

void SettingsModel::saveClipboardOffer(const ClipboardOfferRecord& record) {
    if (!assignIfChanged(this, clipboardOffer_, record, &SettingsModel::clipboardOfferChanged)) {
        return;
    }
    preferences_.setClipboardOffer(record);
}

// Does not look the calendar up itself: any ID that is set gets reset, so call it only once the
// calendar is known to be gone. With the system default already chosen it does nothing, so
// repeated calls neither log again nor raise a second notice.
void SettingsModel::checkDefaultCalendar() {
    if (!defaultCalendarID_) return;
    Log::app().log(QStringLiteral("default calendar missing, reset to system default"));
    assignIfChanged(this, defaultCalendarID_, std::nullopt,
                    &SettingsModel::defaultCalendarIDChanged);
    preferences_.setDefaultCalendarID(std::nullopt);
    // Kept in the preferences and not just in memory, so the notice waits until the settings
    // window is next opened.
    defaults().setBoolean(Key::defaultCalendarMissingNotice, true);
    callCalendarSettingsChange();
}

// Copies the service's answer into the model and notifies only if it differs from the last one. It
// asks for no change and writes no preference.
void SettingsModel::updateLoginItem() {
    assignIfChanged(this, loginItem_, loginItemService_.status(), &SettingsModel::loginItemChanged);
}

void SettingsModel::refreshLoginItem() { updateLoginItem(); }

// Rereads the login item because it can change outside the app while the window is closed. A
// notice taken here stays up until settingsWindowWillClose clears it.
void SettingsModel::settingsWindowDidOpen() {
    updateLoginItem();
    // Shown once per reset: the key is cleared as the notice is taken.
    if (preferences_.defaultCalendarMissingNotice()) {
        assignIfChanged(this, showsDefaultCalendarMissing_, true,
                        &SettingsModel::showsDefaultCalendarMissingChanged);
        defaults().setBoolean(Key::defaultCalendarMissingNotice, false);
    }
}

void SettingsModel::settingsWindowWillClose() {
    assignIfChanged(this, showsDefaultCalendarMissing_, false,
                    &SettingsModel::showsDefaultCalendarMissingChanged);
    // The recorder goes with the window: end its recording so a suspended key comes back.
    if (hotKeys_->isRecordingHotKey() || hotKeys_->suspendedForRecording()) {
        hotKeys_->endHotKeyRecording();
    }
}

// False means either that the section was refused or that it was already open. The choice is not
// written to the preferences, so it lasts only as long as the model.
bool SettingsModel::selectSection(SettingsSection section, const QString& via) {
    if (section == SettingsSection::integrations) return false;
    if (!assignIfChanged(this, section_, section, &SettingsModel::sectionChanged)) return false;
    journalLine([&] {
        return JournalLine{{QStringLiteral("t"), QStringLiteral("settings.section")},
                           {QStringLiteral("name"), rawValue(section)},
                           {QStringLiteral("via"), via}};
    });
    return true;
}

bool SettingsModel::moveSection(int offset) {
    const auto& visible = visibleSettingsSections;
    const auto current = std::find(visible.begin(), visible.end(), section_);
    // With the current section missing from the visible list there is no position to count from,
    // so the move is refused.
    if (current == visible.end()) return false;
    // The sum is signed, so a step back from the first section gives -1 and is caught by the range
    // check before the cast to an unsigned index. An offset of 0 gets through, but selectSection
    // then finds the section unchanged and returns false.
    const auto index = std::distance(visible.begin(), current) + offset;
    if (index < 0 || index >= std::ssize(visible)) return false;
    return selectSection(visible[static_cast<std::size_t>(index)], QStringLiteral("arrow"));
}

}  // namespace velmoran
