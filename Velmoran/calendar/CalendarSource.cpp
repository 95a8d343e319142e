/*
 * Builds the app's calendar from the system's locale and time zone, then lays the given overrides
 * over it. A CalendarSource holds a function that repeats this on each call, and the test hooks
 * reach it as ordinary overrides. The calendar's own methods convert between instants and civil
 * days through its time zone.
 */
#include "calendar/CalendarSource.h"

#include <QSet>
#include <QString>
#include <utility>

#include "foundation/TestHooks.h"

namespace velmoran {
namespace {

// Territories whose first week of the year is the first with four days in it (CLDR's
// minDays 4); everywhere else a single day makes the first week.
int minimumDaysInFirstWeek(const QLocale& locale) {
    // Filled on the first call and only read afterwards; the language runs this initialization
    // once even when several threads arrive together.
    static const QSet<QString> fourDays = {
        QStringLiteral("AD"), QStringLiteral("AN"), QStringLiteral("AT"), QStringLiteral("AX"),
        QStringLiteral("BE"), QStringLiteral("BG"), QStringLiteral("CH"), QStringLiteral("CZ"),
        QStringLiteral("DE"), QStringLiteral("DK"), QStringLiteral("EE"), QStringLiteral("ES"),
        QStringLiteral("FI"), QStringLiteral("FJ"), QStringLiteral("FO"), QStringLiteral("FR"),
        QStringLiteral("GB"), QStringLiteral("GF"), QStringLiteral("GG"), QStringLiteral("GI"),
        QStringLiteral("GP"), QStringLiteral("GR"), QStringLiteral("HU"), QStringLiteral("IE"),
        QStringLiteral("IM"), QStringLiteral("IS"), QStringLiteral("IT"), QStringLiteral("JE"),
        QStringLiteral("LI"), QStringLiteral("LT"), QStringLiteral("LU"), QStringLiteral("MC"),
        QStringLiteral("MQ"), QStringLiteral("NL"), QStringLiteral("NO"), QStringLiteral("PL"),
        QStringLiteral("PT"), QStringLiteral("RE"), QStringLiteral("RU"), QStringLiteral("SE"),
        QStringLiteral("SJ"), QStringLiteral("SK"), QStringLiteral("SM"), QStringLiteral("VA")};
    // With weeks from Monday and 1 January on a Friday, the first week has three days in the new
    // year: it is week 1 under a minimum of 1, but not under 4.
    return fourDays.contains(QLocale::territoryToCode(locale.territory())) ? 4 : 1;
}

}  // namespace

// The zone decides the day: 23:30 UTC already belongs to the next date in a zone one hour ahead.
QDate Calendar::date(const QDateTime& instant) const { return instant.toTimeZone(timeZone).date(); }

// The result is in UTC, so its own date can differ from the day asked for: 10 May in a zone two
// hours ahead starts at 22:00 on 9 May. Use date() to get the civil day back.
QDateTime Calendar::startOfDay(const QDate& day) const { return day.startOfDay(timeZone).toUTC(); }

Calendar layoutCalendar(std::optional<int> firstWeekday, std::optional<QTimeZone> timeZone) {
    Calendar calendar;
    calendar.locale = QLocale::system();
    calendar.timeZone = QTimeZone::systemTimeZone();
    // Qt counts Monday 1 … Sunday 7; the app counts Sunday 1 … Saturday 7.
    calendar.firstWeekday = static_cast<int>(calendar.locale.firstDayOfWeek()) % 7 + 1;
    calendar.minimumDaysInFirstWeek = minimumDaysInFirstWeek(calendar.locale);
    // Overrides come last so that they replace the system's values. The weekday is taken as given
    // and must already lie in 1 to 7; the minimum days stay the locale's even when the first
    // weekday is overridden.
    if (firstWeekday) calendar.firstWeekday = *firstWeekday;
    if (timeZone) calendar.timeZone = *timeZone;
    return calendar;
}

CalendarSource CalendarSource::system(std::optional<int> firstWeekday,
                                      std::optional<QTimeZone> timeZone) {
    // Captures the overrides by value, so the function does not depend on the caller's variables.
    // A Calendar already handed out keeps its settings; a system change shows in the next one
    // made.
    return {[firstWeekday, timeZone = std::move(timeZone)] {
        return layoutCalendar(firstWeekday, timeZone);
    }};
}

CalendarSource CalendarSource::fromHooks(const TestHooks& hooks) {
    std::optional<int> firstWeekday = hooks.firstWeekday;
    // An explicit weekday from the hooks wins over the one this fixture implies.
    if (!firstWeekday && hooks.calendarFixture == QLatin1String("builtin:search-week-mon")) {
        firstWeekday = 2;
    }
    return system(firstWeekday, hooks.timeZone);
}

}  // namespace velmoran
