// The calendars page's window on the application state: the system's week start and clock,
// the month conveniences, the default length and the calendar list, each with its change
// signal. Every control calls an operation here that goes to the settings model, or opens a
// page of the desktop's settings.
//
//     SettingsCalendarsState { id: page; appState: root.appState; dark: Theme.dark }
//     page.setCalendarVisible("work", false)
#pragma once

#include <QtQml/qqmlregistration.h>

#include <optional>

#include "views/AppViewState.h"
#include "views/settings/SettingsCalendarListModel.h"

namespace velmoran {

class AccessState;
class ScheduleModel;
class SettingsActions;
class SettingsClock;
class SettingsModel;
class SettingsToday;

class SettingsCalendarsState : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    /// The dots are drawn for the dark appearance.
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    /// "월요일": the views' first weekday.
    Q_PROPERTY(QString weekStart READ weekStart NOTIFY appChanged)
    /// "24시간제" or "12시간제".
    Q_PROPERTY(QString timeStyle READ timeStyle NOTIFY timeStyleChanged)
    /// The time row's footnote, its example in the clock's own style first.
    Q_PROPERTY(QString timeFootnote READ timeFootnote NOTIFY timeStyleChanged)
    /// Wheel scrolling over the month grid runs the other way.
    Q_PROPERTY(bool scrollReversed READ scrollReversed NOTIFY scrollReversedChanged)
    /// "arrows" or "vim".
    Q_PROPERTY(QString monthKeyMode READ monthKeyMode NOTIFY monthKeyModeChanged)
    /// The length of events without an end, in minutes.
    Q_PROPERTY(int defaultDuration READ defaultDuration NOTIFY defaultDurationChanged)
    /// The stored default calendar disappeared: the notice shows during this visit.
    Q_PROPERTY(bool defaultCalendarMissing READ defaultCalendarMissing NOTIFY
                   defaultCalendarMissingChanged)
    /// The calendar access: Full, Blocked (a settings button) or Undecided (no button).
    Q_PROPERTY(Access access READ access NOTIFY accessChanged)
    /// The calendar list's headings and rows.
    Q_PROPERTY(velmoran::SettingsCalendarListModel* calendars READ calendars CONSTANT)
    /// The store reported at least one calendar.
    Q_PROPERTY(bool hasCalendars READ hasCalendars NOTIFY calendarsChanged)
    /// Every calendar is switched off.
    Q_PROPERTY(bool allHidden READ allHidden NOTIFY calendarsChanged)
    /// The desktop page the last 「시스템 설정 열기」 found nothing to open for
    /// ("languageAndRegion", "dateAndTime", "calendarPrivacy"); empty after one that opened.
    Q_PROPERTY(QString unopenedPage READ unopenedPage NOTIFY unopenedPageChanged)
    /// What the page shows under that button.
    Q_PROPERTY(QString unopenedNotice READ unopenedNotice CONSTANT)

public:
    // The calendar access as the page tells it apart, capitalised as QML reads only such names.
    enum class Access { Full, Blocked, Undecided };
    Q_ENUM(Access)

    explicit SettingsCalendarsState(QObject* parent = nullptr);

    [[nodiscard]] bool dark() const { return dark_; }
    void setDark(bool dark);
    [[nodiscard]] QString weekStart() const;
    [[nodiscard]] QString timeStyle() const;
    [[nodiscard]] QString timeFootnote() const;
    [[nodiscard]] bool scrollReversed() const;
    [[nodiscard]] QString monthKeyMode() const;
    [[nodiscard]] int defaultDuration() const;
    [[nodiscard]] bool defaultCalendarMissing() const;
    [[nodiscard]] Access access() const;
    [[nodiscard]] SettingsCalendarListModel* calendars() { return &calendars_; }
    [[nodiscard]] bool hasCalendars() const { return hasCalendars_; }
    [[nodiscard]] bool allHidden() const { return allHidden_; }
    [[nodiscard]] QString unopenedPage() const { return unopenedPage_; }
    [[nodiscard]] static QString unopenedNotice();

    Q_INVOKABLE void setScrollReversed(bool reversed);
    // "arrows" or "vim"; anything else does nothing.
    Q_INVOKABLE void chooseMonthKeyMode(const QString& mode);
    Q_INVOKABLE void setDefaultDuration(int minutes);
    Q_INVOKABLE void setCalendarVisible(const QString& calendarID, bool visible);
    Q_INVOKABLE void openLanguageAndRegion();
    Q_INVOKABLE void openDateAndTime();
    Q_INVOKABLE void openCalendarPrivacy();

Q_SIGNALS:
    void darkChanged();
    void timeStyleChanged();
    void scrollReversedChanged();
    void monthKeyModeChanged();
    void defaultDurationChanged();
    void defaultCalendarMissingChanged();
    void accessChanged();
    void calendarsChanged();
    void unopenedPageChanged();

private:
    // The parts of the application state the page reads and asks.
    struct Parts {
        SettingsModel& settings;
        ScheduleModel& schedule;
        AccessState& access;
        SettingsToday& today;  // the views' calendar
        SettingsClock& clock;
        SettingsActions& actions;
    };

    // None while no application state lives.
    [[nodiscard]] const Parts* parts() const { return app() && parts_ ? &*parts_ : nullptr; }
    [[nodiscard]] SettingsModel* model() const;
    void attach(AppStateObject* app) override;
    void follow() override;
    void refresh() override;
    void refreshCalendars();
    // Keeps whether the button of `page` opened something, and says so when it did not.
    void noteOpened(const QString& page, bool opened);

    std::optional<Parts> parts_;
    bool dark_ = false;
    SettingsCalendarListModel calendars_;
    bool hasCalendars_ = false;
    bool allHidden_ = false;
    QString unopenedPage_;
};

}  // namespace velmoran
