/*
 * Turns the raw values of one user-defaults store into typed settings and back. Readers ask the
 * store at each call, since the class keeps no copy of a setting, and they put a default or none
 * in place of an absent or unusable value. Writers convert a setting to its stored form and pass
 * it straight on. The choice of domain, and any emptying of it, happens in makePreferencesDefaults
 * before the store is opened.
 */
#include "foundation/Preferences.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace velmoran {

namespace Key = PreferenceKey;

// 120 needs no case of its own because the default returns it. The switch compares the full 64-bit
// value before the cast, so 4294967326, which is 30 in its low 32 bits, gives 120 and not 30.
int minuteChoice(qint64 minutes) {
    switch (minutes) {
        case 30:
        case 60:
        case 90:
        case 180:
            return static_cast<int>(minutes);
        default:
            return 120;
    }
}

// QString::number writes six significant digits by default, so a width of 1234.567 is stored as
// 1234.57 and reads back as that.
QString stringFromSize(const QSizeF& size) {
    return QStringLiteral("{%1, %2}")
        .arg(QString::number(size.width()), QString::number(size.height()));
}

// "{640, 480}" loses its braces, splits at the comma into "640" and " 480", and each part is
// trimmed before conversion. "{}" leaves a single empty part and gives none. The sign is not
// checked here; panelSizePreference does that for its own key.
std::optional<QSizeF> sizeFromString(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(u'{') || !trimmed.endsWith(u'}')) return std::nullopt;
    const QStringList parts = trimmed.mid(1, trimmed.size() - 2).split(QLatin1Char(','));
    if (parts.size() != 2) return std::nullopt;
    bool widthOk = false;
    bool heightOk = false;
    const double width = parts[0].trimmed().toDouble(&widthOk);
    const double height = parts[1].trimmed().toDouble(&heightOk);
    if (!widthOk || !heightOk || !std::isfinite(width) || !std::isfinite(height)) {
        return std::nullopt;
    }
    return QSizeF(width, height);
}

// Takes over the store, which must not be null because the methods use it unchecked. The name is
// only kept for domainName(); it does not select the store, so the caller has to pass the one the
// store was opened with.
Preferences::Preferences(std::unique_ptr<platform::UserDefaults> defaults, QString domainName)
    : defaults_(std::move(defaults)), domainName_(std::move(domainName)) {}

// The type of the fallback decides which case table is searched. An absent key and a text that
// names no case end alike: "Dark" is not "dark", so it gives the fallback.
template <typename E>
E Preferences::enumeration(QLatin1String key, E fallback) const {
    const std::optional<QString> text = defaults_->string(key);
    if (!text) return fallback;
    return fromRawValue<E>(*text).value_or(fallback);
}

AppearanceSetting Preferences::appearancePreference() const {
    return enumeration(Key::appearance, AppearanceSetting::system);
}

DisplayMode Preferences::viewMode() const { return enumeration(Key::viewMode, DisplayMode::month); }

bool Preferences::previewEnabled() const {
    return defaults_->boolean(Key::previewEnabled).value_or(true);
}

std::optional<QString> Preferences::defaultCalendarID() const {
    std::optional<QString> id = defaults_->string(Key::defaultCalendarID);
    if (id && id->isEmpty()) return std::nullopt;
    return id;
}

MonthKeyMode Preferences::monthKeyMode() const {
    return enumeration(Key::monthKeyMode, MonthKeyMode::arrows);
}

int Preferences::defaultDurationMinutes() const {
    // 0 is not an allowed length, so an absent key falls through minuteChoice to 120 and the
    // default stays in one place.
    return minuteChoice(defaults_->integer(Key::defaultDurationMinutes).value_or(0));
}

int Preferences::defaultFreeMinutes() const {
    return minuteChoice(defaults_->integer(Key::defaultFreeMinutes).value_or(0));
}

MonthStyle Preferences::monthStyle() const {
    return enumeration(Key::monthStyle, MonthStyle::grid);
}

std::optional<bool> Preferences::clipboardSuggest() const {
    return defaults_->boolean(Key::clipboardSuggest);
}

bool Preferences::reminderSkipAlarms() const {
    // Nothing else on Linux shows the alarms that events carry, so the app does unless told not to.
    return defaults_->boolean(Key::reminderSkipAlarms).value_or(false);
}

bool Preferences::reminderShowTitle() const {
    return defaults_->boolean(Key::reminderShowTitle).value_or(true);
}

QMap<QString, ReminderOverride> Preferences::reminderOverrides() const {
    QMap<QString, ReminderOverride> overrides;
    const std::optional<QVariantMap> stored = defaults_->dictionary(Key::reminderOverrides);
    if (!stored) return overrides;
    // Each entry stands alone: one that is not a text, or does not decode, is dropped and
    // the others keep their reminders.
    for (auto it = stored->begin(); it != stored->end(); ++it) {
        // toString() would also convert other kinds of value: a stored number 15 would become "15"
        // and pass as a valid override.
        if (it.value().typeId() != QMetaType::QString) continue;
        if (const auto decoded = parseReminderOverrides(it.value().toString())) {
            overrides.insert(it.key(), *decoded);
        }
    }
    return overrides;
}

std::optional<QSizeF> Preferences::panelSizePreference() const {
    const std::optional<QString> text = defaults_->string(Key::panelSize);
    if (!text) return std::nullopt;
    const std::optional<QSizeF> size = sizeFromString(*text);
    // A stored "{0, 480}" parses as a size but is refused here, so a caller gets either two
    // positive lengths or none.
    if (!size || !(size->width() > 0) || !(size->height() > 0)) return std::nullopt;
    return size;
}

MenuBarIconStyle Preferences::menuBarIcon() const {
    return enumeration(Key::menuBarIcon, MenuBarIconStyle::moonFull);
}

bool Preferences::monthScrollReversed() const {
    return defaults_->boolean(Key::monthScrollReversed).value_or(false);
}

bool Preferences::showCurrentEvent() const {
    return defaults_->boolean(Key::showCurrentEvent).value_or(false);
}

bool Preferences::showCurrentTitle() const {
    return defaults_->boolean(Key::showCurrentTitle).value_or(false);
}

QSet<QString> Preferences::hiddenCalendarIDs() const {
    const QStringList ids = defaults_->stringArray(Key::hiddenCalendarIDs).value_or(QStringList());
    // Building a set drops repeated ids, and the stored order is lost with them.
    return {ids.begin(), ids.end()};
}

bool Preferences::defaultCalendarMissingNotice() const {
    return defaults_->boolean(Key::defaultCalendarMissingNotice).value_or(false);
}

ClipboardOfferRecord Preferences::clipboardOffer() const {
    // The optional is handed over as it is, so the record's own parser also decides what an absent
    // key means.
    return ClipboardOfferRecord::parse(defaults_->string(Key::clipboardOffer));
}

bool Preferences::firstRunLineDone() const {
    return defaults_->boolean(Key::firstRunLineDone).value_or(false);
}

bool Preferences::reminderEnabled() const {
    return defaults_->boolean(Key::reminderEnabled).value_or(false);
}

int Preferences::reminderLead() const {
    const qint64 lead = defaults_->integer(Key::reminderLead).value_or(0);
    // The 0 that stands for an absent key fails the lower bound and so reads as 10. The upper
    // bound keeps the cast from changing the value: 2147483648 gives 10 too.
    if (lead < 1 || lead > std::numeric_limits<int>::max()) return 10;
    return static_cast<int>(lead);
}

bool Preferences::automationNoticePending() const {
    return defaults_->boolean(Key::automationNoticePending).value_or(false);
}

bool Preferences::onboardingSeen() const {
    return defaults_->boolean(Key::onboardingSeen).value_or(false);
}

std::optional<QString> Preferences::lastSeenVersion() const {
    return defaults_->string(Key::lastSeenVersion);
}

namespace {

// The one mapping from target to key, shared by reader and writer so that both use the same entry.
// A target other than input means the app key.
QLatin1String hotKeyKey(GlobalKeyTarget target) {
    return target == GlobalKeyTarget::input ? Key::hotKey : Key::appHotKey;
}

}  // namespace

HotKeySetting Preferences::hotKeySetting(GlobalKeyTarget target) const {
    // Serves both an absent key and a text that does not parse, so a damaged input key falls back
    // to the built-in combination, while a damaged app key leaves that target without one.
    const HotKeySetting fallback = target == GlobalKeyTarget::input
                                       ? HotKeySetting::of(defaultInputHotKey)
                                       : HotKeySetting::none();
    const std::optional<QString> text = defaults_->string(hotKeyKey(target));
    if (!text) return fallback;
    return parseHotKeySetting(*text).value_or(fallback);
}

void Preferences::setMenuBarIcon(MenuBarIconStyle style) {
    defaults_->setString(Key::menuBarIcon, rawValue(style));
}

void Preferences::setDefaultCalendarID(const std::optional<QString>& id) {
    // Removing the key makes defaultCalendarID() return none again, and also takes away its mark
    // as one of existingUserKeys.
    if (id) {
        defaults_->setString(Key::defaultCalendarID, *id);
    } else {
        defaults_->remove(Key::defaultCalendarID);
    }
}

void Preferences::setHiddenCalendarIDs(const QSet<QString>& ids) {
    // A QSet has no fixed order, so without the sort the same ids could be stored as a different
    // list each time.
    QStringList sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    defaults_->setStringArray(Key::hiddenCalendarIDs, sorted);
}

void Preferences::setClipboardOffer(const ClipboardOfferRecord& record) {
    defaults_->setString(Key::clipboardOffer, record.storedText());
}

// Writes the whole dictionary, so the map must hold each override that is to survive. Entries that
// reminderOverrides() left out as unreadable disappear once its result is written back.
void Preferences::setReminderOverrides(const QMap<QString, ReminderOverride>& overrides) {
    QVariantMap stored;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        stored.insert(it.key(), it.value().storedText());
    }
    defaults_->setDictionary(Key::reminderOverrides, stored);
}

void Preferences::setHotKeySetting(GlobalKeyTarget target, const HotKeySetting& setting) {
    defaults_->setString(hotKeyKey(target), comboDescription(setting));
}

std::unique_ptr<Preferences> makePreferencesDefaults(const TestHooks& hooks,
                                                     const QString& bundleIdentifier) {
    // Returns before resetState is looked at, so the domain of normal runs is not emptied by that
    // hook.
    if (!hooks.defaultsSuite) {
        return std::make_unique<Preferences>(
            std::make_unique<platform::UserDefaults>(bundleIdentifier), bundleIdentifier);
    }
    // With the identifier "a.b" and the suite "t1" the domain is "a.b.t1", apart from the normal
    // "a.b".
    const QString domain = bundleIdentifier + QLatin1Char('.') + *hooks.defaultsSuite;
    // Emptied before it is opened, so the run starts from an empty store.
    if (hooks.resetState) platform::UserDefaults::removeDomain(domain);
    return std::make_unique<Preferences>(std::make_unique<platform::UserDefaults>(domain), domain);
}

}  // namespace velmoran
