// The guide's texts, identifiers and visibility rules, for its views to place and draw.
//
//     onboardingBar(OnboardingStep::welcome, notDetermined).primaryTitle   // "다음"
//     onboardingBarFocus(OnboardingStep::calendar, denied)                 // secondary
//     onboardingCounter(OnboardingStep::howItWorks)                        // "2 / 4"
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "calendar/CalendarEvent.h"
#include "windows/OnboardingModel.h"

namespace velmoran {

// The kinds the guide's views tell apart, by name in QML (OnboardingKinds.Moon.Half), so that
// a misspelt one is no silent string. Capitalised: QML reads only such names.
namespace OnboardingKinds {
Q_NAMESPACE
QML_ELEMENT
// One step's moon: done, the current one, or still to come.
enum class Moon { Full, Half, Empty };
Q_ENUM_NS(Moon)
// The bottom bar's button that takes the focus; None takes the focus off both.
enum class Focus { None, Primary, Secondary };
Q_ENUM_NS(Focus)
}  // namespace OnboardingKinds

// What the frame and the bottom bar show on a step for a state of calendar access.
struct OnboardingBar {
    Q_GADGET
    QML_VALUE_TYPE(onboardingBar)
    /// The step stands on the dark welcome backdrop.
    Q_PROPERTY(bool onInk MEMBER onInk)
    /// The skip corner shows and takes clicks.
    Q_PROPERTY(bool skipShown MEMBER skipShown)
    /// The back button shows and takes clicks.
    Q_PROPERTY(bool backShown MEMBER backShown)
    /// The primary button's text.
    Q_PROPERTY(QString primaryTitle MEMBER primaryTitle)
    /// The primary button's identifier.
    Q_PROPERTY(QString primaryId MEMBER primaryId)
    /// The secondary slot holds an action.
    Q_PROPERTY(bool secondaryShown MEMBER secondaryShown)
    /// The secondary button's text; one space while the slot is empty.
    Q_PROPERTY(QString secondaryTitle MEMBER secondaryTitle)
    /// The secondary button's identifier.
    Q_PROPERTY(QString secondaryId MEMBER secondaryId)

public:
    bool onInk = false;
    bool skipShown = true;
    bool backShown = false;
    QString primaryTitle;
    QString primaryId;
    bool secondaryShown = false;
    QString secondaryTitle;
    QString secondaryId;

    friend bool operator==(const OnboardingBar&, const OnboardingBar&) = default;
};

// A step's heading: title, lines, footnote.
struct OnboardingHeadingTexts {
    Q_GADGET
    QML_VALUE_TYPE(onboardingHeading)
    /// The title.
    Q_PROPERTY(QString title MEMBER title)
    /// The lines under the title, in order.
    Q_PROPERTY(QStringList lines MEMBER lines)
    /// Drawn in moonlight on the dark backdrop.
    Q_PROPERTY(bool onInk MEMBER onInk)
    /// The footnote; empty when the step has none.
    Q_PROPERTY(QString footnote MEMBER footnote)
    /// The one-line input feature's label shows above the title.
    Q_PROPERTY(bool showsQuaymark MEMBER showsQuaymark)

public:
    QString title;
    QStringList lines;
    bool onInk = false;
    QString footnote;
    bool showsQuaymark = false;

    friend bool operator==(const OnboardingHeadingTexts&, const OnboardingHeadingTexts&) = default;
};

// "onboarding-allow", "onboarding-later", "onboarding-open-app", "onboarding-open-settings".
[[nodiscard]] QString onboardingActionId(OnboardingAction action);
// The secondary button's action: the calendar layout's on the calendar step, else none.
[[nodiscard]] std::optional<OnboardingAction> onboardingSecondary(OnboardingStep step,
                                                                  CalendarAuthorization access);
[[nodiscard]] OnboardingBar onboardingBar(OnboardingStep step, CalendarAuthorization access);
// The bar's focus after a focus-token change: none off the calendar step; `defaultCalendar`
// clears the bar's focus for the default-calendar pop-up.
[[nodiscard]] std::optional<OnboardingFocus> onboardingBarFocus(OnboardingStep step,
                                                                CalendarAuthorization access);
// "2 / 4".
[[nodiscard]] QString onboardingCounter(OnboardingStep step);
// The moon of each dot, in order.
[[nodiscard]] QList<OnboardingKinds::Moon> onboardingMoons(OnboardingStep step);
// The step's heading; the calendar step names `calendarFolder`, where the calendars are read.
[[nodiscard]] OnboardingHeadingTexts onboardingHeading(OnboardingStep step,
                                                       const QString& calendarFolder);
// A folder as the guide shows it: under `home`, written from "~".
[[nodiscard]] QString shownFolder(const QString& path, const QString& home);

// One example of the how-it-works list.
struct OnboardingHowItem {
    Q_GADGET
    QML_VALUE_TYPE(onboardingHowItem)
    /// The verb at the row's leading edge.
    Q_PROPERTY(QString verb MEMBER verb)
    /// What the verb does.
    Q_PROPERTY(QString text MEMBER text)

public:
    QString verb;
    QString text;
};
[[nodiscard]] QList<OnboardingHowItem> onboardingHowItems();

// What the calendar step's cards show for a state of calendar access.
struct OnboardingCalendarStatus {
    Q_GADGET
    QML_VALUE_TYPE(onboardingCalendarStatus)
    /// The status card shows (and the big symbol does not).
    Q_PROPERTY(bool hasLine MEMBER hasLine)
    /// The status line; one space while there is none, so the card keeps its height.
    Q_PROPERTY(QString line MEMBER line)
    /// The symbol before the line: "checkmark.circle.fill" or "calendar".
    Q_PROPERTY(QString symbol MEMBER symbol)
    /// The default-calendar card shows and takes clicks.
    Q_PROPERTY(bool showsDefaultCalendar MEMBER showsDefaultCalendar)

public:
    bool hasLine = false;
    QString line = QStringLiteral(" ");
    QString symbol = QStringLiteral("calendar");
    bool showsDefaultCalendar = false;

    friend bool operator==(const OnboardingCalendarStatus&,
                           const OnboardingCalendarStatus&) = default;
};
[[nodiscard]] OnboardingCalendarStatus onboardingCalendarStatus(CalendarAuthorization access);

}  // namespace velmoran
