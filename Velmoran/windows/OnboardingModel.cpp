/*
 * Runs the guide as a small state machine over the step, the last known calendar access and the
 * open flag. After an open, moves between steps go through go, which journals the step and, on the
 * calendar step, reads the access again. One table, calendarLine, gives both the calendar step's
 * layout and the action of its primary button, so the two agree. Reads and requests come back as
 * futures that continue on this object, and requestGeneration_ lets a slow read notice that a
 * request has begun since and give way to it.
 */
#include "windows/OnboardingModel.h"

#include <QFuture>
#include <QPointer>

#include "foundation/AssignIfChanged.h"
#include "foundation/BundleInfo.h"
#include "foundation/Log.h"

namespace velmoran {
namespace {

// Already finished when returned, so a missing hook takes the same continuation path as a real
// one.
QFuture<CalendarAuthorization> notDeterminedNow() {
    return QtFuture::makeReadyFuture(CalendarAuthorization::notDetermined);
}

// A hook's outcome; a future that ended without a value (cancelled, or its owner gone)
// counts as not determined.
CalendarAuthorization outcome(const QFuture<CalendarAuthorization>& future) {
    // The count is tested first because result() may be called only on a future that holds one.
    return future.isValid() && future.resultCount() > 0 ? future.result()
                                                        : CalendarAuthorization::notDetermined;
}

}  // namespace

QString shortName(OnboardingStep step) {
    switch (step) {
        case OnboardingStep::welcome:
            return QStringLiteral("반가워요");
        case OnboardingStep::howItWorks:
            return QStringLiteral("이렇게 써요");
        case OnboardingStep::makeItYours:
            return QStringLiteral("내 방식대로");
        case OnboardingStep::calendar:
            return QStringLiteral("캘린더 연결");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can point out a step added without a name.
    return {};
}

std::optional<OnboardingStep> previousStep(OnboardingStep step) {
    // The first step is number 1; stepping down from it would give 0, which is no step.
    if (step == OnboardingStep::welcome) return std::nullopt;
    // Relies on the steps being numbered without gaps: makeItYours is 3, so the step before it is
    // 2, howItWorks.
    return static_cast<OnboardingStep>(static_cast<int>(step) - 1);
}

std::optional<OnboardingStep> nextStep(OnboardingStep step) {
    if (step == OnboardingStep::calendar) return std::nullopt;
    return static_cast<OnboardingStep>(static_cast<int>(step) + 1);
}

QString title(OnboardingAction action) {
    switch (action) {
        case OnboardingAction::allow:
            return QStringLiteral("캘린더 접근 허용");
        case OnboardingAction::later:
            return QStringLiteral("나중에");
        case OnboardingAction::openApp:
            return appDisplayName() + QStringLiteral(" 열기");
        case OnboardingAction::openSettings:
            return QStringLiteral("시스템 설정 열기");
    }
    return {};
}

std::array<OnboardingProgress::Moon, onboardingStepCount> OnboardingProgress::marks() const {
    std::array<Moon, onboardingStepCount> marks{};
    const int current = static_cast<int>(step);
    // Counts from 1 as the steps do and stores at n - 1: at step 2 the marks are full, half,
    // empty, empty.
    for (int n = 1; n <= onboardingStepCount; ++n) {
        marks[static_cast<std::size_t>(n - 1)] =
            n < current ? Moon::full : (n == current ? Moon::half : Moon::empty);
    }
    return marks;
}

QString OnboardingProgress::label() const {
    return QString::number(onboardingStepCount) + QStringLiteral("단계 중 ") +
           QString::number(static_cast<int>(step)) + QStringLiteral("단계, ") + shortName(step);
}

OnboardingModel::OnboardingModel(QObject* parent)
    : QObject(parent), readAuthorization(notDeterminedNow), requestAccess(notDeterminedNow) {}

QString OnboardingModel::authorizationName() const { return toText(authorization_); }

QString OnboardingModel::viaName() const { return rawValue(via_); }

// The values follow the struct's member order: line, icon, default calendar shown, primary,
// secondary, focus. performPrimary runs the primary action given here, so a change to a row also
// changes what the button does.
OnboardingCalendarLayout OnboardingModel::calendarLine(CalendarAuthorization authorization) {
    using A = OnboardingAction;
    using Icon = OnboardingCalendarLayout::LineIcon;
    switch (authorization) {
        // The only state that offers allow, matching requestPermission, which refuses any other.
        case CalendarAuthorization::notDetermined:
            return {std::nullopt, std::nullopt, false,
                    A::allow,     A::later,     OnboardingFocus::primary};
        // Leaving the guide is the primary action, yet the focus goes to the secondary one, which
        // opens the settings.
        case CalendarAuthorization::denied:
            return {QStringLiteral("시스템 설정에서 언제든 켤 수 있어요."),
                    Icon::calendar,
                    false,
                    A::openApp,
                    A::openSettings,
                    OnboardingFocus::secondary};
        // The two actions trade places compared with denied, so the settings come first and also
        // take the focus.
        case CalendarAuthorization::writeOnly:
            return {QStringLiteral("지금은 '추가만 허용'으로 설정돼 있어요. 일정을 보여 주려면 "
                                   "'전체 접근'이 필요해요."),
                    Icon::calendar,
                    false,
                    A::openSettings,
                    A::openApp,
                    OnboardingFocus::primary};
        case CalendarAuthorization::restricted:
            return {QStringLiteral("이 컴퓨터의 관리 설정 때문에 캘린더를 쓸 수 없어요. 관리자에게 "
                                   "문의해 주세요."),
                    Icon::calendar,
                    false,
                    A::openApp,
                    std::nullopt,
                    OnboardingFocus::primary};
        case CalendarAuthorization::fullAccess:
            return {
                QStringLiteral("캘린더를 연결했어요."), Icon::check, true, A::openApp, std::nullopt,
                OnboardingFocus::defaultCalendar};
    }
    return {};
}

void OnboardingModel::write(const JournalLine& line) const {
    if (journal) journal(line);
}

void OnboardingModel::journalStep() const {
    write({{QStringLiteral("t"), QStringLiteral("onboarding.step")},
           {QStringLiteral("n"), QString::number(static_cast<int>(step_))}});
}

// Every open starts again at welcome, whatever step the last one ended on. The fields are set
// before the journal lines are written, so the step line reads n=1. The access is read here
// already, well before the calendar step needs it.
void OnboardingModel::open(Via via) {
    assignIfChanged(this, via_, via, &OnboardingModel::viaChanged);
    assignIfChanged(this, step_, OnboardingStep::welcome, &OnboardingModel::stepChanged);
    assignIfChanged(this, isOpen_, true, &OnboardingModel::isOpenChanged);
    // Clears a flag left by an earlier showing; while it is set, requestPermission returns at once
    // and refreshAccess ignores what it reads.
    setRequesting(false);
    write({{QStringLiteral("t"), QStringLiteral("onboarding.open")},
           {QStringLiteral("via"), rawValue(via)}});
    journalStep();
    refreshAccess();
}

void OnboardingModel::goTo(int stepNumber) {
    // Checked before the cast, since the number comes from outside: 0 or 5 is ignored.
    if (stepNumber >= 1 && stepNumber <= onboardingStepCount) {
        go(static_cast<OnboardingStep>(stepNumber));
    }
}

// Going to the step already shown still writes a journal line and, on the calendar step, starts
// another read.
void OnboardingModel::go(OnboardingStep step) {
    assignIfChanged(this, step_, step, &OnboardingModel::stepChanged);
    journalStep();
    if (step == OnboardingStep::calendar) {
        // Applies the focus for the access known now; the read below raises the token again only
        // if it finds a different one.
        raiseFocusToken();
        refreshAccess();
    }
}

void OnboardingModel::goBack() {
    if (!isOpen_) return;
    if (const auto previous = previousStep(step_)) go(*previous);
}

void OnboardingModel::performPrimary() {
    if (!isOpen_) return;
    if (step_ == OnboardingStep::calendar) {
        // The action depends on the access at this moment: notDetermined asks for permission,
        // writeOnly opens the settings, fullAccess closes the guide.
        perform(calendarLine(authorization_).primary);
    } else if (const auto next = nextStep(step_)) {
        go(*next);
    }
}

void OnboardingModel::perform(OnboardingAction action) {
    if (!isOpen_ || step_ != OnboardingStep::calendar) return;
    switch (action) {
        case OnboardingAction::allow:
            requestPermission();
            break;
        // Closes and asks for the panel just as openApp does; only the reason differs.
        case OnboardingAction::later:
            close(CloseReason::later, true);
            break;
        case OnboardingAction::openApp:
            close(CloseReason::finish, true);
            break;
        case OnboardingAction::openSettings:
            // The guide stays open meanwhile, and the access shown is read again on the next open
            // or move to the calendar step.
            write({{QStringLiteral("t"), QStringLiteral("onboarding.openSettings")}});
            if (openCalendarSettings) openCalendarSettings();
            break;
    }
}

void OnboardingModel::skip() {
    // The calendar step has no skip; its own actions and the close button end the guide there.
    if (isOpen_ && step_ != OnboardingStep::calendar) close(CloseReason::skip, false);
}

void OnboardingModel::close(CloseReason reason, bool openPanel) {
    if (!isOpen_) return;
    // Falls before the hook runs, so a close that comes back in from the hook stops at the test
    // above.
    assignIfChanged(this, isOpen_, false, &OnboardingModel::isOpenChanged);
    write({{QStringLiteral("t"), QStringLiteral("onboarding.close")},
           {QStringLiteral("why"), rawValue(reason)}});
    if (requestClose) requestClose(reason, openPanel);
}

void OnboardingModel::refreshAccess() {
    // Remembered to recognise a late read: if it is 3 now and a request makes it 4, this result is
    // dropped even when the request has already finished.
    const qint64 generation = requestGeneration_;
    QFuture<CalendarAuthorization> read =
        readAuthorization ? readAuthorization() : notDeterminedNow();
    // A cancelled read never reaches this continuation, which leaves the last known access in
    // place. An unchanged result returns early, so it does not move the focus under the user.
    read.then(this, [this, generation](QFuture<CalendarAuthorization> done) {
        const CalendarAuthorization result = outcome(done);
        // A request started since, or running now, knows better.
        if (isRequesting_ || requestGeneration_ != generation || result == authorization_) return;
        setAuthorization(result);
        raiseFocusToken();
    });
}

void OnboardingModel::requestPermission() {
    // One request at a time, and only while the access is undecided; a second press during a
    // request does nothing.
    if (!isOpen_ || step_ != OnboardingStep::calendar ||
        authorization_ != CalendarAuthorization::notDetermined || isRequesting_) {
        return;
    }
    // The flag and the generation go up before the hook is called, so a read begun earlier yields
    // whether it ends during the request or after it.
    setRequesting(true);
    ++requestGeneration_;
    QFuture<CalendarAuthorization> request = requestAccess ? requestAccess() : notDeterminedNow();
    // A hook that ends without a value (cancelled, its owner gone) counts as undecided, so
    // the guide never stays stuck in a request.
    request
        .then(this, [this](QFuture<CalendarAuthorization> done) { finishRequest(outcome(done)); })
        .onCanceled(this, [this] { finishRequest(CalendarAuthorization::notDetermined); });
}

void OnboardingModel::finishRequest(CalendarAuthorization result) {
    setRequesting(false);
    // Set before the token is raised, so views that apply the focus again already see the layout
    // for the new access. The token goes up even if the result is the same as before.
    setAuthorization(result);
    raiseFocusToken();
    write({{QStringLiteral("t"), QStringLiteral("onboarding.permission")},
           {QStringLiteral("result"), toText(result)}});
    Log::app().log(QStringLiteral("onboarding permission result=%1").arg(toText(result)));
}

void OnboardingModel::raiseFocusToken() {
    // Only the change matters, not the number; counting up makes each raise a new value for the
    // views.
    ++focusToken_;
    Q_EMIT focusTokenChanged();
}

void OnboardingModel::setRequesting(bool on) {
    assignIfChanged(this, isRequesting_, on, &OnboardingModel::isRequestingChanged);
}

void OnboardingModel::setAuthorization(CalendarAuthorization value) {
    assignIfChanged(this, authorization_, value, &OnboardingModel::authorizationChanged);
}

}  // namespace velmoran
