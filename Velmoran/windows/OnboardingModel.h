// The four-step guide's model: which step shows, what each button does, the calendar
// permission flow and the guide's journal lines. It reaches the rest of the app only through
// the hooks its owner sets, so it runs without the window, the calendar store or the views.
// Main thread only.
//
//     model.open(OnboardingModel::Via::settings);   // welcome, journalled, access refreshed
//     model.performPrimary();                       // next step, or the calendar step's action
#pragma once

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "calendar/CalendarEvent.h"
#include "foundation/Journal.h"
#include "foundation/PreferenceEnums.h"

namespace velmoran {

enum class OnboardingStep { welcome = 1, howItWorks = 2, makeItYours = 3, calendar = 4 };
inline constexpr int onboardingStepCount = 4;

// "반가워요", "이렇게 써요", "내 방식대로", "캘린더 연결".
QString shortName(OnboardingStep step);
std::optional<OnboardingStep> previousStep(OnboardingStep step);
std::optional<OnboardingStep> nextStep(OnboardingStep step);

// A button of the calendar step.
enum class OnboardingAction { allow, later, openApp, openSettings };
// The button's text; `openApp` names the app.
QString title(OnboardingAction action);

enum class OnboardingFocus { primary, secondary, defaultCalendar };

// What the calendar step shows for one state of calendar access.
struct OnboardingCalendarLayout {
    enum class LineIcon { check, calendar };

    std::optional<QString> line;  // status line under the heading
    std::optional<LineIcon> lineIcon;
    bool showsDefaultCalendar = false;
    OnboardingAction primary = OnboardingAction::allow;
    std::optional<OnboardingAction> secondary;
    OnboardingFocus focus = OnboardingFocus::primary;

    friend bool operator==(const OnboardingCalendarLayout&,
                           const OnboardingCalendarLayout&) = default;
};

// The progress marks and their spoken label for the step shown.
struct OnboardingProgress {
    enum class Moon { full, half, empty };

    OnboardingStep step = OnboardingStep::welcome;

    // Steps before the current one full, the current one half, later ones empty.
    [[nodiscard]] std::array<Moon, onboardingStepCount> marks() const;
    // "4단계 중 1단계, 반가워요".
    [[nodiscard]] QString label() const;
};

class OnboardingModel : public QObject {
    Q_OBJECT
    /// The step shown, as its number 1 to 4.
    Q_PROPERTY(int step READ stepNumber NOTIFY stepChanged)
    /// The last known calendar access, as its case name.
    Q_PROPERTY(QString authorization READ authorizationName NOTIFY authorizationChanged)
    /// A permission request is running.
    Q_PROPERTY(bool isRequesting READ isRequesting NOTIFY isRequestingChanged)
    /// Raised when the views should apply keyboard focus again.
    Q_PROPERTY(qint64 focusToken READ focusToken NOTIFY focusTokenChanged)
    /// Where the guide was last opened from.
    Q_PROPERTY(QString via READ viaName NOTIFY viaChanged)
    /// The guide is open.
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)

public:
    enum class Via { firstRun, settings, statusMenu };
    enum class CloseReason { finish, skip, closeButton, quit, later };

    explicit OnboardingModel(QObject* parent = nullptr);

    // ---- Hooks, set by the owner ----
    // Reads the current calendar access; the default gives notDetermined at once.
    std::function<QFuture<CalendarAuthorization>()> readAuthorization;
    // Asks for full access and gives the outcome; the default gives notDetermined at once.
    std::function<QFuture<CalendarAuthorization>()> requestAccess;
    std::function<void()> openCalendarSettings;
    // Hides the guide's window; the flag asks for the panel afterwards.
    std::function<void(CloseReason, bool openPanel)> requestClose;
    Journal journal;

    [[nodiscard]] OnboardingStep step() const { return step_; }
    [[nodiscard]] int stepNumber() const { return static_cast<int>(step_); }
    [[nodiscard]] CalendarAuthorization authorization() const { return authorization_; }
    [[nodiscard]] QString authorizationName() const;
    [[nodiscard]] bool isRequesting() const { return isRequesting_; }
    [[nodiscard]] qint64 requestGeneration() const { return requestGeneration_; }
    [[nodiscard]] qint64 focusToken() const { return focusToken_; }
    [[nodiscard]] Via via() const { return via_; }
    [[nodiscard]] QString viaName() const;
    [[nodiscard]] bool isOpen() const { return isOpen_; }
    [[nodiscard]] OnboardingProgress progress() const { return {step_}; }

    void open(Via via);
    Q_INVOKABLE void goTo(int stepNumber);
    void go(OnboardingStep step);
    // The back button and shortcut: the previous step when the guide is open and has one.
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void performPrimary();
    void perform(OnboardingAction action);
    Q_INVOKABLE void skip();
    void close(CloseReason reason, bool openPanel);

    // The calendar step's layout for a state of access.
    static OnboardingCalendarLayout calendarLine(CalendarAuthorization authorization);

Q_SIGNALS:
    void stepChanged();
    void authorizationChanged();
    void isRequestingChanged();
    void focusTokenChanged();
    void viaChanged();
    void isOpenChanged();

private:
    void write(const JournalLine& line) const;
    void journalStep() const;
    void refreshAccess();
    void requestPermission();
    void finishRequest(CalendarAuthorization result);
    void raiseFocusToken();
    void setRequesting(bool on);
    void setAuthorization(CalendarAuthorization value);

    OnboardingStep step_ = OnboardingStep::welcome;
    CalendarAuthorization authorization_ = CalendarAuthorization::notDetermined;
    bool isRequesting_ = false;
    qint64 requestGeneration_ = 0;
    qint64 focusToken_ = 0;
    Via via_ = Via::firstRun;
    bool isOpen_ = false;
};

template <>
struct EnumCases<OnboardingModel::Via> {
    static constexpr std::array<std::pair<OnboardingModel::Via, const char*>, 3> cases{{
        {OnboardingModel::Via::firstRun, "firstRun"},
        {OnboardingModel::Via::settings, "settings"},
        {OnboardingModel::Via::statusMenu, "statusMenu"},
    }};
};

template <>
struct EnumCases<OnboardingModel::CloseReason> {
    static constexpr std::array<std::pair<OnboardingModel::CloseReason, const char*>, 5> cases{{
        {OnboardingModel::CloseReason::finish, "finish"},
        {OnboardingModel::CloseReason::skip, "skip"},
        {OnboardingModel::CloseReason::closeButton, "closeButton"},
        {OnboardingModel::CloseReason::quit, "quit"},
        {OnboardingModel::CloseReason::later, "later"},
    }};
};

template <>
struct EnumCases<OnboardingAction> {
    static constexpr std::array<std::pair<OnboardingAction, const char*>, 4> cases{{
        {OnboardingAction::allow, "allow"},
        {OnboardingAction::later, "later"},
        {OnboardingAction::openApp, "openApp"},
        {OnboardingAction::openSettings, "openSettings"},
    }};
};

}  // namespace velmoran
