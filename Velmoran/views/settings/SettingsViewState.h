// The settings views' window on the application state: the selected section with its sidebar
// and header, and the values of the general and tray pages, each with its own change signal.
// Every control calls an operation here that goes to the settings model, which stores,
// journals and calls back. QML hands it the state object (`appState`), whose settings sources
// and actions it takes the settings model, the shown today and the asks of.
//
//     SettingsViewState { id: settings; appState: root.appState }
//     settings.selectSection("calendars", "click")
//     settings.chooseAppearance("dark")
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QVariantList>

#include "views/AppViewState.h"
#include "views/settings/SettingsRecords.h"
#include "views/settings/SettingsShortcutsModel.h"
#include "views/settings/SettingsSidebarModel.h"

namespace velmoran {

class SettingsActions;
class SettingsModel;
class SettingsToday;

class SettingsViewState : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    /// The selected section, General until an application state is set.
    Q_PROPERTY(Section section READ section NOTIFY sectionChanged)
    /// The sidebar's rows.
    Q_PROPERTY(velmoran::SettingsSidebarModel* sidebar READ sidebar CONSTANT)
    /// The shown page's header.
    Q_PROPERTY(velmoran::SettingsHeaderRecord header READ header NOTIFY sectionChanged)
    /// The open-at-login switch reads on: the app starts at login or waits for approval.
    Q_PROPERTY(bool loginSwitchOn READ loginSwitchOn NOTIFY loginItemChanged)
    /// The system waits for the user to approve the login item.
    Q_PROPERTY(bool loginNeedsApproval READ loginNeedsApproval NOTIFY loginItemChanged)
    /// The login row's footnote.
    Q_PROPERTY(QString loginFootnote READ loginFootnote CONSTANT)
    /// The login row's approval notice.
    Q_PROPERTY(QString loginApprovalNotice READ loginApprovalNotice CONSTANT)
    /// Said under the login row when its button into the desktop's settings opened nothing;
    /// empty otherwise.
    Q_PROPERTY(QString loginItemsUnopened READ loginItemsUnopened NOTIFY loginItemsUnopenedChanged)
    /// "system", "light" or "dark".
    Q_PROPERTY(QString appearance READ appearance NOTIFY appearanceChanged)
    /// "grid", "dotsList" or "density".
    Q_PROPERTY(QString monthStyle READ monthStyle NOTIFY monthStyleChanged)
    /// "moonFull", "moon", "moonToday" or "calendar".
    Q_PROPERTY(QString menuBarIcon READ menuBarIcon NOTIFY menuBarIconChanged)
    /// The tray shows the event in progress.
    Q_PROPERTY(bool showCurrentEvent READ showCurrentEvent NOTIFY showCurrentEventChanged)
    /// The tray's text includes that event's title.
    Q_PROPERTY(bool showCurrentTitle READ showCurrentTitle NOTIFY showCurrentTitleChanged)
    /// The day of the month of the shown today, for the calendar icon.
    Q_PROPERTY(int todayDay READ todayDay NOTIFY todayChanged)
    /// The moon's age on the shown today, for today's-moon icon.
    Q_PROPERTY(int moonNumber READ moonNumber NOTIFY todayChanged)
    /// The appearance choices, each a settingsChoice.
    Q_PROPERTY(QVariantList appearanceChoices READ appearanceChoices CONSTANT)
    /// The month-style choices, each a settingsChoice.
    Q_PROPERTY(QVariantList monthStyleChoices READ monthStyleChoices CONSTANT)
    /// The tray icon options, each a settingsChoice.
    Q_PROPERTY(QVariantList menuBarIconChoices READ menuBarIconChoices CONSTANT)
    /// The event and free-time lengths, each a settingsChoice of minutes.
    Q_PROPERTY(QVariantList lengthChoices READ lengthChoices CONSTANT)
    /// A typed line is previewed before it is saved.
    Q_PROPERTY(bool previewEnabled READ previewEnabled NOTIFY previewEnabledChanged)
    /// Events found in copied text are offered; unset reads off.
    Q_PROPERTY(bool clipboardSuggest READ clipboardSuggest NOTIFY clipboardSuggestChanged)
    /// The free-time length of a search that names none, in minutes.
    Q_PROPERTY(int defaultFreeMinutes READ defaultFreeMinutes NOTIFY defaultFreeMinutesChanged)
    /// The shortcut list's cards.
    Q_PROPERTY(velmoran::SettingsShortcutsModel* shortcuts READ shortcuts CONSTANT)

public:
    // The sections in the order of SettingsSection, capitalised as QML reads only such names.
    enum class Section {
        General,
        Menubar,
        Calendars,
        Input,
        Notifications,
        Shortcuts,
        Integrations,
        About
    };
    Q_ENUM(Section)

    explicit SettingsViewState(QObject* parent = nullptr);

    [[nodiscard]] Section section() const;
    [[nodiscard]] SettingsSidebarModel* sidebar() { return &sidebar_; }
    [[nodiscard]] SettingsHeaderRecord header() const;
    [[nodiscard]] bool loginSwitchOn() const;
    [[nodiscard]] bool loginNeedsApproval() const;
    [[nodiscard]] QString loginFootnote() const;
    [[nodiscard]] QString loginApprovalNotice() const;
    [[nodiscard]] QString loginItemsUnopened() const { return loginItemsUnopened_; }
    [[nodiscard]] QString appearance() const;
    [[nodiscard]] QString monthStyle() const;
    [[nodiscard]] QString menuBarIcon() const;
    [[nodiscard]] bool showCurrentEvent() const;
    [[nodiscard]] bool showCurrentTitle() const;
    [[nodiscard]] int todayDay() const;
    [[nodiscard]] int moonNumber() const;
    [[nodiscard]] QVariantList appearanceChoices() const { return velmoran::appearanceChoices(); }
    [[nodiscard]] QVariantList monthStyleChoices() const { return velmoran::monthStyleChoices(); }
    [[nodiscard]] QVariantList menuBarIconChoices() const { return velmoran::menuBarIconChoices(); }
    [[nodiscard]] QVariantList lengthChoices() const { return velmoran::lengthChoices(); }
    [[nodiscard]] bool previewEnabled() const;
    [[nodiscard]] bool clipboardSuggest() const;
    [[nodiscard]] int defaultFreeMinutes() const;
    [[nodiscard]] SettingsShortcutsModel* shortcuts() { return &shortcuts_; }

    // A sidebar row's click ("click") or another road; an unknown name does nothing.
    Q_INVOKABLE void selectSection(const QString& section, const QString& via);
    // Up (−1) or down (1) in the sidebar, without wrapping.
    Q_INVOKABLE void moveSection(int step);
    Q_INVOKABLE void setLoginItem(bool enabled);
    Q_INVOKABLE void openLoginItems();
    Q_INVOKABLE void chooseAppearance(const QString& value);
    Q_INVOKABLE void chooseMonthStyle(const QString& value);
    Q_INVOKABLE void chooseMenuBarIcon(const QString& value);
    Q_INVOKABLE void setShowCurrentEvent(bool show);
    Q_INVOKABLE void setShowCurrentTitle(bool show);
    Q_INVOKABLE void setPreviewEnabled(bool enabled);
    Q_INVOKABLE void setClipboardSuggest(bool on);
    Q_INVOKABLE void setDefaultFreeMinutes(int minutes);
    // A notice line came into view: spoken at medium priority.
    Q_INVOKABLE void announceNotice(const QString& text);

Q_SIGNALS:
    void sectionChanged();
    void loginItemChanged();
    void loginItemsUnopenedChanged();
    void appearanceChanged();
    void monthStyleChanged();
    void menuBarIconChanged();
    void showCurrentEventChanged();
    void showCurrentTitleChanged();
    void todayChanged();
    void previewEnabledChanged();
    void clipboardSuggestChanged();
    void defaultFreeMinutesChanged();

private:
    [[nodiscard]] SettingsModel* model() const { return app() ? settings_ : nullptr; }
    [[nodiscard]] SettingsToday* today() const { return app() ? today_ : nullptr; }
    [[nodiscard]] SettingsActions* actions() const { return app() ? actions_ : nullptr; }
    void attach(AppStateObject* app) override;
    void follow() override;
    void refresh() override;

    QString loginItemsUnopened_;
    // The parts of the state it uses; read only while the state lives.
    SettingsModel* settings_ = nullptr;
    SettingsToday* today_ = nullptr;
    SettingsActions* actions_ = nullptr;
    SettingsSidebarModel sidebar_;
    SettingsShortcutsModel shortcuts_;
};

}  // namespace velmoran
