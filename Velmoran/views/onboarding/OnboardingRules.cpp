/*
 * Holds the guide's display rules as free functions without state: the same step, access and texts
 * give the same result. What depends on calendar access comes from OnboardingModel::calendarLine,
 * which supplies the buttons, the focus target and the status line, so these agree with one
 * another. OnboardingGuide uses the results for the bar, progress and headings, and
 * OnboardingCards uses the calendar status.
 */
#include "views/onboarding/OnboardingRules.h"

#include <QDir>

namespace velmoran {

QString onboardingActionId(OnboardingAction action) {
    switch (action) {
        case OnboardingAction::allow:
            return QStringLiteral("onboarding-allow");
        case OnboardingAction::later:
            return QStringLiteral("onboarding-later");
        case OnboardingAction::openApp:
            return QStringLiteral("onboarding-open-app");
        case OnboardingAction::openSettings:
            return QStringLiteral("onboarding-open-settings");
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new action lacks an identifier.
    return {};
}

// The calendar step alone can have a secondary action, and even there it depends on access whether
// the slot is filled.
std::optional<OnboardingAction> onboardingSecondary(OnboardingStep step,
                                                    CalendarAuthorization access) {
    if (step != OnboardingStep::calendar) return std::nullopt;
    return OnboardingModel::calendarLine(access).secondary;
}

// Builds the whole bar from step and access. On the calendar step the primary button takes its
// title and identifier from the action that access calls for; on the others it is the plain next
// button.
OnboardingBar onboardingBar(OnboardingStep step, CalendarAuthorization access) {
    const bool onCalendar = step == OnboardingStep::calendar;
    OnboardingBar bar;
    bar.onInk = step == OnboardingStep::welcome;
    // The calendar step offers no skip.
    bar.skipShown = !onCalendar;
    // Back is shown exactly when a previous step exists.
    bar.backShown = previousStep(step).has_value();
    if (onCalendar) {
        const OnboardingAction primary = OnboardingModel::calendarLine(access).primary;
        bar.primaryTitle = title(primary);
        bar.primaryId = onboardingActionId(primary);
    } else {
        bar.primaryTitle = QStringLiteral("다음");
        bar.primaryId = QStringLiteral("onboarding-next");
    }
    const std::optional<OnboardingAction> secondary = onboardingSecondary(step, access);
    bar.secondaryShown = secondary.has_value();
    // An empty slot still gets a one-space title and an identifier of its own, while
    // secondaryShown tells the view that there is no action behind it.
    bar.secondaryTitle = secondary ? title(*secondary) : QStringLiteral(" ");
    bar.secondaryId =
        secondary ? onboardingActionId(*secondary) : QStringLiteral("onboarding-secondary-none");
    return bar;
}

std::optional<OnboardingFocus> onboardingBarFocus(OnboardingStep step,
                                                  CalendarAuthorization access) {
    if (step != OnboardingStep::calendar) return std::nullopt;
    return OnboardingModel::calendarLine(access).focus;
}

QString onboardingCounter(OnboardingStep step) {
    return QString::number(static_cast<int>(step)) + QStringLiteral(" / ") +
           QString::number(onboardingStepCount);
}

// Translates the progress marks one for one and in order into the enum that QML can read.
QList<OnboardingKinds::Moon> onboardingMoons(OnboardingStep step) {
    using Moon = OnboardingKinds::Moon;
    QList<Moon> moons;
    for (const OnboardingProgress::Moon moon : OnboardingProgress{step}.marks()) {
        switch (moon) {
            case OnboardingProgress::Moon::full:
                moons << Moon::Full;
                break;
            case OnboardingProgress::Moon::half:
                moons << Moon::Half;
                break;
            case OnboardingProgress::Moon::empty:
                moons << Moon::Empty;
                break;
        }
    }
    return moons;
}

OnboardingHeadingTexts onboardingHeading(OnboardingStep step, const QString& calendarFolder) {
    switch (step) {
        case OnboardingStep::welcome:
            return {QStringLiteral("트레이 위로 뜨는 달"),
                    {QStringLiteral("트레이에서 달력을 크게 보고, 말하듯 일정을 적고 찾아요."),
                     QStringLiteral("일정은 지금 쓰는 캘린더에 그대로 있어요.\n"
                                    "기본 기능은 이 컴퓨터 안에서 처리해요.")},
                    true,
                    {},
                    false};
        case OnboardingStep::howItWorks:
            return {QStringLiteral("텍스트가 일정이 돼요"), {}, false, {}, true};
        case OnboardingStep::makeItYours:
            return {QStringLiteral("편한 대로 맞춰요"),
                    {},
                    false,
                    QStringLiteral("설정에서 언제든 바꿀 수 있어요."),
                    false};
        case OnboardingStep::calendar: {
            QStringList lines{
                QStringLiteral("캘린더는 이 폴더에서 읽고, 새 일정도 여기에 저장해요.")};
            // The folder gets a line of its own, left out when the path is empty so that no blank
            // line appears.
            if (!calendarFolder.isEmpty()) lines << calendarFolder;
            return {QStringLiteral("캘린더를 연결해요"), lines, false, {}, false};
        }
    }
    return {};
}

// Shortens a path under the home folder. With home /home/ann, /home/ann itself becomes ~ and
// /home/ann/cal becomes ~/cal, while a path outside it comes back only cleaned.
QString shownFolder(const QString& path, const QString& home) {
    // Both paths are cleaned before comparing, so a trailing slash or a doubled separator does not
    // hide a match.
    const QString clean = QDir::cleanPath(path);
    const QString base = QDir::cleanPath(home);
    // An empty home would match every absolute path, turning /srv/cal into ~/srv/cal, and a root
    // home would turn / into ~. Neither is shortened.
    if (base.isEmpty() || base == u"/") return clean;
    if (clean == base) return QStringLiteral("~");
    // The slash is part of the comparison, so /home/ann2/cal is not taken for a folder under
    // /home/ann. The cut at the base's length keeps that slash: dropping 9 characters from
    // /home/ann/cal leaves /cal.
    if (clean.startsWith(base + u'/')) return u'~' + clean.mid(base.size());
    return clean;
}

QList<OnboardingHowItem> onboardingHowItems() {
    return {
        {QStringLiteral("적기"),
         QStringLiteral("\"금요일 3시 스프린트 리뷰\"라고 치면 일정이 돼요.")},
        {QStringLiteral("묻기"), QStringLiteral("\"이번 주 일정 뭐 있어?\"라고 물으면 찾아 줘요.")},
        {QStringLiteral("옮기기"),
         QStringLiteral("일정을 끌어 다른 시간으로 옮기고, 누르면 자세히 봐요.")},
    };
}

// Flattens the layout for QML, with hasLine standing for the optional line. Without a line, the
// text keeps its default.
OnboardingCalendarStatus onboardingCalendarStatus(CalendarAuthorization access) {
    const OnboardingCalendarLayout layout = OnboardingModel::calendarLine(access);
    OnboardingCalendarStatus status;
    status.hasLine = layout.line.has_value();
    if (layout.line) status.line = *layout.line;
    // Only the check icon sets a symbol; any other lineIcon leaves it as constructed.
    if (layout.lineIcon == OnboardingCalendarLayout::LineIcon::check)
        status.symbol = QStringLiteral("checkmark.circle.fill");
    status.showsDefaultCalendar = layout.showsDefaultCalendar;
    return status;
}

}  // namespace velmoran
