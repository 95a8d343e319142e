// The app's preferences: one user-defaults domain, every key beginning "Velmoran". Built first
// at launch and handed to every model that keeps something; main thread only.
//
// Stored forms: enumerations as the text of their case name; Booleans, integers, texts, lists
// of texts and dictionaries of texts as the store's own values. A key counts as absent when it
// is missing or holds another kind of value, and then reads as its default. Nothing unreadable
// is logged or repaired: the next write replaces it.
#pragma once

#include <QLatin1String>
#include <QMap>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "defaults/UserDefaults.h"
#include "foundation/ClipboardOfferRecord.h"
#include "foundation/HotKeyService.h"
#include "foundation/PreferenceEnums.h"
#include "foundation/ReminderOverride.h"
#include "foundation/TestHooks.h"

namespace velmoran {

// The keys. Each reads as the default given when absent.
namespace PreferenceKey {
// AppearanceSetting as text; system.
inline constexpr QLatin1String appearance{"VelmoranAppearance"};
// DisplayMode as text; month. Written by the application state.
inline constexpr QLatin1String viewMode{"VelmoranViewMode"};
// MonthStyle as text; grid.
inline constexpr QLatin1String monthStyle{"VelmoranMonthStyle"};
// MonthKeyMode as text; arrows.
inline constexpr QLatin1String monthKeyMode{"VelmoranMonthKeyMode"};
// Boolean; false. Reverses the month change of wheel and trackpad scrolling over the grid.
inline constexpr QLatin1String monthScrollReversed{"VelmoranMonthScrollReversed"};
// MenuBarIconStyle as text; moonFull.
inline constexpr QLatin1String menuBarIcon{"VelmoranMenuBarIcon"};
// Boolean; false. The event in progress beside the status item.
inline constexpr QLatin1String showCurrentEvent{"VelmoranShowCurrentEvent"};
// Boolean; false. Its title in that text.
inline constexpr QLatin1String showCurrentTitle{"VelmoranShowCurrentTitle"};
// Boolean; true. Preview before a typed line is saved.
inline constexpr QLatin1String previewEnabled{"VelmoranPreviewEnabled"};
// Integer minutes, 30, 60, 90, 120 or 180; 120. Length of a new event without an end.
inline constexpr QLatin1String defaultDurationMinutes{"VelmoranDefaultDurationMinutes"};
// Integer minutes, as above; 120. Length of the free time looked for.
inline constexpr QLatin1String defaultFreeMinutes{"VelmoranDefaultFreeMinutes"};
// Text; none (the system's default calendar). Removed rather than written empty.
inline constexpr QLatin1String defaultCalendarID{"VelmoranDefaultCalendarID"};
// Boolean; false. A notice that the default calendar vanished is owed.
inline constexpr QLatin1String defaultCalendarMissingNotice{"VelmoranDefaultCalendarMissingNotice"};
// List of texts, sorted ascending, no duplicates; empty. Calendars switched off.
inline constexpr QLatin1String hiddenCalendarIDs{"VelmoranHiddenCalendarIDs"};
// Text "none" or "<key code>:<modifier mask>"; 49:2304 (Ctrl+Alt+Space). Opens the floating
// input window.
inline constexpr QLatin1String hotKey{"VelmoranHotKey"};
// Same form; none. Opens the panel.
inline constexpr QLatin1String appHotKey{"VelmoranAppHotKey"};
// Boolean; unset (absence is a state of its own). Offer events found in copied text.
inline constexpr QLatin1String clipboardSuggest{"VelmoranClipboardSuggest"};
// Text "answered" or the decimal count of showings; shown 0, not answered.
inline constexpr QLatin1String clipboardOffer{"VelmoranClipboardOffer"};
// Boolean; false. Once true it stays true.
inline constexpr QLatin1String firstRunLineDone{"VelmoranFirstRunLineDone"};
// Text "{width, height}"; none (the panel's built-in size).
inline constexpr QLatin1String panelSize{"VelmoranPanelSize"};
// Boolean; false. Local reminders are on.
inline constexpr QLatin1String reminderEnabled{"VelmoranReminderEnabled"};
// Integer minutes; 10, and a value below 1 also reads as 10.
inline constexpr QLatin1String reminderLead{"VelmoranReminderLead"};
// Boolean; false. Skip events that have alarms of their own.
inline constexpr QLatin1String reminderSkipAlarms{"VelmoranReminderSkipAlarms"};
// Boolean; true. The event's title in the notification.
inline constexpr QLatin1String reminderShowTitle{"VelmoranReminderShowTitle"};
// Dictionary of texts, event id to ReminderOverride's stored text; empty.
inline constexpr QLatin1String reminderOverrides{"VelmoranReminderOverrides"};
// Boolean; false. A notice about the calendar-app automation permission is owed.
inline constexpr QLatin1String automationNoticePending{"VelmoranAutomationNoticePending"};
// Boolean; false. The onboarding guide counts as seen; only ever written true.
inline constexpr QLatin1String onboardingSeen{"VelmoranOnboardingSeen"};
// Text; none. The version the launch decision last recorded.
inline constexpr QLatin1String lastSeenVersion{"VelmoranLastSeenVersion"};
// Text; no channel. Never written by the app; read by the updater ("beta" allows beta).
inline constexpr QLatin1String updateChannel{"VelmoranUpdateChannel"};
// Any value; never read or written, only its presence counts (an existing user).
inline constexpr QLatin1String debugPreviewOff{"VelmoranDebugPreviewOff"};

// Any of these present (even a stored false) marks an existing user, in this order.
inline constexpr std::array<QLatin1String, 10> existingUserKeys{
    previewEnabled,    debugPreviewOff,
    defaultCalendarID, defaultCalendarMissingNotice,
    hiddenCalendarIDs, hotKey,
    firstRunLineDone,  viewMode,
    panelSize,         automationNoticePending};
}  // namespace PreferenceKey

// The allowed lengths in minutes are 30, 60, 90, 120 and 180; every other value gives 120.
int minuteChoice(qint64 minutes);

// A size as text, "{640, 480}", and back. Text of another form gives none.
QString stringFromSize(const QSizeF& size);
std::optional<QSizeF> sizeFromString(const QString& text);

class Preferences {
public:
    Preferences(std::unique_ptr<platform::UserDefaults> defaults, QString domainName);

    // The store; owners of keys without a typed reader or writer use it directly.
    platform::UserDefaults& defaults() { return *defaults_; }
    const platform::UserDefaults& defaults() const { return *defaults_; }
    // The bundle identifier, or "<bundle identifier>.<suite>" for a test suite.
    const QString& domainName() const { return domainName_; }

    // ---- Typed readers: each reads its key once ----
    AppearanceSetting appearancePreference() const;
    DisplayMode viewMode() const;
    bool previewEnabled() const;
    std::optional<QString> defaultCalendarID() const;  // an empty text reads as none
    MonthKeyMode monthKeyMode() const;
    int defaultDurationMinutes() const;  // by minuteChoice
    int defaultFreeMinutes() const;      // by minuteChoice
    MonthStyle monthStyle() const;
    std::optional<bool> clipboardSuggest() const;  // none: never chosen
    bool reminderSkipAlarms() const;
    bool reminderShowTitle() const;
    // Entries that are not texts, or whose text does not decode, are left out.
    QMap<QString, ReminderOverride> reminderOverrides() const;
    std::optional<QSizeF> panelSizePreference() const;  // only with width and height above 0

    // Readers of keys that other models own, with the defaults of their keys.
    MenuBarIconStyle menuBarIcon() const;
    bool monthScrollReversed() const;
    bool showCurrentEvent() const;
    bool showCurrentTitle() const;
    QSet<QString> hiddenCalendarIDs() const;
    bool defaultCalendarMissingNotice() const;
    ClipboardOfferRecord clipboardOffer() const;
    bool firstRunLineDone() const;
    bool reminderEnabled() const;
    int reminderLead() const;
    bool automationNoticePending() const;
    bool onboardingSeen() const;
    std::optional<QString> lastSeenVersion() const;
    // "VelmoranHotKey" for input, "VelmoranAppHotKey" for app. Absent or unreadable, the input
    // key is defaultInputHotKey and the app key none; "none" stays none.
    HotKeySetting hotKeySetting(GlobalKeyTarget target) const;

    // ---- Typed writers ----
    void setMenuBarIcon(MenuBarIconStyle style);
    void setDefaultCalendarID(const std::optional<QString>& id);  // none removes the key
    void setHiddenCalendarIDs(const QSet<QString>& ids);          // stored sorted ascending
    void setClipboardOffer(const ClipboardOfferRecord& record);
    void setReminderOverrides(const QMap<QString, ReminderOverride>& overrides);
    void setHotKeySetting(GlobalKeyTarget target, const HotKeySetting& setting);

private:
    template <typename E>
    E enumeration(QLatin1String key, E fallback) const;

    std::unique_ptr<platform::UserDefaults> defaults_;
    QString domainName_;
};

// Opens the preferences of this run. With hooks.defaultsSuite the domain is
// "<bundleIdentifier>.<suite>", emptied first when hooks.resetState is set; otherwise it is
// the bundle identifier, and resetState does nothing.
std::unique_ptr<Preferences> makePreferencesDefaults(const TestHooks& hooks,
                                                     const QString& bundleIdentifier);

}  // namespace velmoran
