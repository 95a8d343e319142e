/*
 * Stands between the settings pages in QML and the settings model. attach picks the model, the
 * shown today and the actions out of the application's hooks; follow turns their signals into the
 * view's own; refresh brings the sidebar and shortcut lists up to date and announces the
 * properties. Getters read the model on each call and give a default without one. Choices travel
 * the other way: the setters write to the model alone, and the view learns the outcome from the
 * model's signals. Both follow and refresh use what attach stored, so attach has to come first.
 */
#include "views/settings/SettingsViewState.h"

#include "foundation/Announcer.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/BundleInfo.h"
#include "foundation/SettingsModel.h"
#include "views/settings/SettingsActions.h"
#include "views/settings/SettingsRules.h"
#include "views/settings/SettingsSources.h"

namespace velmoran {

SettingsViewState::SettingsViewState(QObject* parent) : AppViewState(parent) {}

void SettingsViewState::attach(AppStateObject* app) {
    // The parts to read and the actions are separate hooks, and either can be null by itself. That
    // is why later code tests model(), today() and actions() one by one.
    const SettingsSources* reads = app ? app->viewHooks().settings : nullptr;
    settings_ = reads ? &reads->settings : nullptr;
    today_ = reads ? &reads->today : nullptr;
    actions_ = app ? app->viewHooks().settingsActions : nullptr;
}

// Each model signal becomes the view's own, so a binding re-reads only what changed.
void SettingsViewState::follow() {
    // Connected before the model is tested, as the return below would otherwise skip it.
    if (SettingsToday* shown = today())
        keep(connect(shown, &SettingsToday::todayChanged, this, &SettingsViewState::todayChanged));
    SettingsModel* settings = model();
    if (!settings) return;
    keep(connect(settings, &SettingsModel::sectionChanged, this, [this] {
        // The sidebar moves before sectionChanged goes out, so a binding that reacts to the signal
        // finds the row and the page in agreement. The model is asked for again when the signal
        // arrives rather than captured.
        if (SettingsModel* m = model()) sidebar_.select(m->section());
        Q_EMIT sectionChanged();
    }));
    // No signal of the view's own here: the mode shows just in the shortcut list, which resets
    // itself when the vim row comes or goes.
    keep(connect(settings, &SettingsModel::monthKeyModeChanged, this, [this] {
        if (SettingsModel* m = model())
            shortcuts_.setShowsVim(m->monthKeyMode() == MonthKeyMode::vim);
    }));
    // These need no work on the way, so signal is tied to signal. The pairs are matched by hand: a
    // new property of this kind needs a line here and one in refresh.
    const std::pair<void (SettingsModel::*)(), void (SettingsViewState::*)()> relays[] = {
        {&SettingsModel::loginItemChanged, &SettingsViewState::loginItemChanged},
        {&SettingsModel::appearanceChanged, &SettingsViewState::appearanceChanged},
        {&SettingsModel::monthStyleChanged, &SettingsViewState::monthStyleChanged},
        {&SettingsModel::menuBarIconChanged, &SettingsViewState::menuBarIconChanged},
        {&SettingsModel::showCurrentEventChanged, &SettingsViewState::showCurrentEventChanged},
        {&SettingsModel::showCurrentTitleChanged, &SettingsViewState::showCurrentTitleChanged},
        {&SettingsModel::previewEnabledChanged, &SettingsViewState::previewEnabledChanged},
        {&SettingsModel::clipboardSwitchChanged, &SettingsViewState::clipboardSuggestChanged},
        {&SettingsModel::defaultFreeMinutesChanged, &SettingsViewState::defaultFreeMinutesChanged},
    };
    for (const auto& [from, to] : relays) keep(connect(settings, from, this, to));
}

void SettingsViewState::refresh() {
    // The lists are set before the signals below, for the same reason as in follow. Without a
    // model they keep their rows, while the signals still go out and bindings pick up the getters'
    // defaults.
    if (SettingsModel* settings = model()) {
        sidebar_.select(settings->section());
        shortcuts_.setShowsVim(settings->monthKeyMode() == MonthKeyMode::vim);
    }
    for (auto signal :
         {&SettingsViewState::sectionChanged, &SettingsViewState::loginItemChanged,
          &SettingsViewState::appearanceChanged, &SettingsViewState::monthStyleChanged,
          &SettingsViewState::menuBarIconChanged, &SettingsViewState::showCurrentEventChanged,
          &SettingsViewState::showCurrentTitleChanged, &SettingsViewState::todayChanged,
          &SettingsViewState::previewEnabledChanged, &SettingsViewState::clipboardSuggestChanged,
          &SettingsViewState::defaultFreeMinutesChanged}) {
        Q_EMIT(this->*signal)();
    }
}

SettingsViewState::Section SettingsViewState::section() const {
    // The cast carries the number over, so both enums must list the sections in the same order.
    // The assert stops the build when one of them gains an entry ahead of About and the other does
    // not.
    static_assert(static_cast<int>(Section::About) == static_cast<int>(SettingsSection::about));
    return static_cast<Section>(model() ? model()->section() : SettingsSection::general);
}

SettingsHeaderRecord SettingsViewState::header() const {
    return settingsHeader(model() ? model()->section() : SettingsSection::general);
}

bool SettingsViewState::loginSwitchOn() const {
    // Compared with off rather than on, so an item that awaits approval shows the switch on.
    // loginNeedsApproval is then true as well, and the two together describe that state.
    return model() && model()->loginItem() != LoginItemStatus::off;
}

bool SettingsViewState::loginNeedsApproval() const {
    return model() && model()->loginItem() == LoginItemStatus::requiresApproval;
}

QString SettingsViewState::loginFootnote() const { return loginItemFootnote(appDisplayName()); }

QString SettingsViewState::loginApprovalNotice() const {
    return loginItemApprovalNotice(appDisplayName());
}

QString SettingsViewState::appearance() const {
    // QML gets the stored name, the same form that chooseAppearance takes back and that a
    // settingsChoice carries as its value.
    return rawValue(model() ? model()->appearance() : AppearanceSetting::system);
}

QString SettingsViewState::monthStyle() const {
    return rawValue(model() ? model()->monthStyle() : MonthStyle::grid);
}

QString SettingsViewState::menuBarIcon() const {
    return rawValue(model() ? model()->menuBarIcon() : MenuBarIconStyle::moonFull);
}

bool SettingsViewState::showCurrentEvent() const { return model() && model()->showCurrentEvent(); }

bool SettingsViewState::showCurrentTitle() const { return model() && model()->showCurrentTitle(); }

// Without a shown today the icon pictures still need a number: day 1 here, and a moon age of 0
// below.
int SettingsViewState::todayDay() const { return today() ? today()->dayOfMonth() : 1; }

int SettingsViewState::moonNumber() const { return today() ? today()->moonDay() : 0; }

void SettingsViewState::selectSection(const QString& section, const QString& via) {
    // A name that matches no section gives no value, and the call then does nothing. The choose
    // methods below treat an unknown name the same way.
    const std::optional<SettingsSection> value = fromRawValue<SettingsSection>(section);
    if (value && model()) model()->selectSection(*value, via);
}

void SettingsViewState::moveSection(int step) {
    if (model()) model()->moveSection(step);
}

void SettingsViewState::setLoginItem(bool enabled) {
    // Nothing is set here in advance: the switch follows loginItem(), so it may come back as on,
    // off or awaiting approval.
    if (model()) model()->setLaunchAtLogin(enabled);
}

void SettingsViewState::openLoginItems() {
    // Without actions nothing was tried, so the notice stays as it was.
    if (!actions()) return;
    const bool opened =
        actions()->openExternal(ExternalTarget::of(ExternalTarget::Case::loginItems));
    // The result of the attempt decides the notice, so a later attempt that succeeds can replace
    // what a failed one left.
    assignIfChanged(this, loginItemsUnopened_, unopenedNoticeAfter(opened, *actions()),
                    &SettingsViewState::loginItemsUnopenedChanged);
}

void SettingsViewState::chooseAppearance(const QString& value) {
    const std::optional<AppearanceSetting> choice = fromRawValue<AppearanceSetting>(value);
    // The second argument names where the change came from, as setClipboardSuggest does too; the
    // month style and the icon are set without it.
    if (choice && model()) model()->setAppearance(*choice, QStringLiteral("settings"));
}

void SettingsViewState::chooseMonthStyle(const QString& value) {
    const std::optional<MonthStyle> choice = fromRawValue<MonthStyle>(value);
    if (choice && model()) model()->setMonthStyle(*choice);
}

void SettingsViewState::chooseMenuBarIcon(const QString& value) {
    const std::optional<MenuBarIconStyle> choice = fromRawValue<MenuBarIconStyle>(value);
    if (choice && model()) model()->setMenuBarIcon(*choice);
}

void SettingsViewState::setShowCurrentEvent(bool show) {
    if (model()) model()->setShowCurrentEvent(show);
}

void SettingsViewState::setShowCurrentTitle(bool show) {
    if (model()) model()->setShowCurrentTitle(show);
}

bool SettingsViewState::previewEnabled() const { return model() && model()->previewEnabled(); }

bool SettingsViewState::clipboardSuggest() const {
    // The model's switch is an enum, not a bool: any value but on reads as false here.
    return model() && model()->clipboardSwitch() == ClipboardSwitch::on;
}

int SettingsViewState::defaultFreeMinutes() const {
    // 60 minutes stands in while there is no model.
    return model() ? model()->defaultFreeMinutes() : 60;
}

void SettingsViewState::setPreviewEnabled(bool enabled) {
    if (model()) model()->setPreviewEnabled(enabled);
}

void SettingsViewState::setClipboardSuggest(bool on) {
    if (model()) model()->setClipboardSuggest(on, QStringLiteral("settings"));
}

void SettingsViewState::setDefaultFreeMinutes(int minutes) {
    if (model()) model()->setDefaultFreeMinutes(minutes);
}

void SettingsViewState::announceNotice(const QString& text) {
    // Spoken through the actions, so it works without a model. Medium is the priority for notices
    // sent from the settings pages by this call.
    if (actions()) actions()->announce(text, AnnouncementPriority::medium);
}

}  // namespace velmoran
