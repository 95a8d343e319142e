/*
 * Checks that dayKeyString writes an instant as a year-month-day key for the day it falls on in
 * the calendar's zone. A table pairs instants with zones, and a separate test covers an invalid
 * instant.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "layout/DayKey.h"

namespace velmoran {
namespace {

Calendar calendarIn(const char* zone) {
    Calendar calendar;
    calendar.timeZone = QTimeZone(zone);
    return calendar;
}

TEST(DayKey, NamesTheDayOfTheInstantInTheCalendarsZone) {
    const struct {
        QDateTime instant;
        const char* zone;
        const char* key;
    } cases[] = {
        {QDateTime(QDate(2025, 3, 5), QTime(12, 0), QTimeZone::utc()), "UTC", "2025-03-05"},
        // Near midnight UTC the day depends on the zone.
        {QDateTime(QDate(2025, 3, 5), QTime(23, 30), QTimeZone::utc()), "UTC", "2025-03-05"},
        {QDateTime(QDate(2025, 3, 5), QTime(23, 30), QTimeZone::utc()), "Asia/Seoul", "2025-03-06"},
        {QDateTime(QDate(2025, 3, 5), QTime(2, 0), QTimeZone::utc()), "America/New_York",
         "2025-03-04"},
        {QDateTime(QDate(987, 1, 9), QTime(12, 0), QTimeZone::utc()), "UTC", "0987-01-09"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dayKeyString(c.instant, calendarIn(c.zone)), QLatin1String(c.key))
            << c.zone << " " << c.instant.toString(Qt::ISODate).toStdString();
    }
}

TEST(DayKey, ADayTheCalendarCannotGiveIsWrittenAsZeros) {
    EXPECT_EQ(dayKeyString(QDateTime(), calendarIn("UTC")), QStringLiteral("0000-00-00"));
}

}  // namespace
}  // namespace velmoran
