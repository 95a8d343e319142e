/*
 * Turns an instant into one of four parts of the day in the calendar's time zone, and that number
 * into a fixed sentence.
 */
#include "input/Greeting.h"

namespace velmoran {

int hourBucket(const QDateTime& date, const Calendar& calendar) {
    const int hour = date.toTimeZone(calendar.timeZone).time().hour();
    if (hour >= 5 && hour <= 10) return 0;
    if (hour >= 11 && hour <= 16) return 1;
    if (hour >= 17 && hour <= 21) return 2;
    // The night spans midnight, so it is what the three ranges leave: 22, 23 and 0 to 4.
    return 3;
}

QString greetingForBucket(int bucket) {
    switch (bucket) {
        case 0:
            return QStringLiteral("좋은 아침이에요. 오늘은 어떤 하루예요?");
        case 1:
            return QStringLiteral("낮에도 달은 떠 있어요. 기억해 둘 일이 있어요?");
        case 2:
            return QStringLiteral("저녁이에요. 내일은 무슨 일이 있어요?");
        default:
            return QStringLiteral("달이 떴어요. 내일 일은 적어 두고 쉬어요.");
    }
}

}  // namespace velmoran
