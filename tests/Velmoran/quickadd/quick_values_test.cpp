// The values of a quick add: a locked row wins over the reading, which wins over the form's
// own kind; the calendar, the row notes and the footer.
#include <gtest/gtest.h>

#include "QuickFixtures.h"
#include "quickadd/QuickValues.h"

namespace velmoran {
namespace {

using namespace testsupport;
using Kind = QuickDisplay::Kind;
using Level = PreviewNote::Level;

// A display of a timed or all-day reading, as QuickDisplay.make leaves it.
QuickDisplay shownReading(const EventTimes& times, const QString& title = QStringLiteral("회의")) {
    // Only the event is filled in. The calendar and the row notes keep their defaults, and tests
    // that need them set them afterwards.
    QuickDisplay display;
    display.event = parsedEvent(title, times);
    return display;
}

// The defaults describe one month day, 14 March, with an empty line, no reading and no locks. Each
// test changes only the inputs it is about.
struct Inputs {
    Kind kind = Kind::month(march(14));
    QString text;
    std::optional<QuickDisplay> display;
    QuickLocks locks;
    std::vector<CalendarInfo> calendars = quickCalendars();
    CalendarAuthorization authorization = CalendarAuthorization::fullAccess;
    std::optional<CalendarInfo> fallback;

    // The values are computed anew on each call, so a test can change one field and call again to
    // see its effect. The last argument is the default length in minutes, used when neither a lock
    // nor a reading gives a time.
    [[nodiscard]] QuickValues make() const {
        return QuickValues::make(kind, text, display, locks, calendars, authorization, fallback,
                                 quickCalendar(), quickNow(), 60);
    }
};

// Days and clock are each taken from the lock, then the reading, then the kind, and the event
// times are built from the two together.
TEST(QuickValues, LockThenReadingThenKindGiveTheDaysAndTimes) {
    struct Case {
        const char* name;
        Inputs in;
        QDateTime first, last;
        QuickClock clock;
        EventTimes times;
    };
    Inputs day;  // one month day, no reading yet, now 09:07
    Inputs span;
    // The ends are given in reverse on purpose, and the values must put them in order.
    span.kind = Kind::monthRange(march(5), march(3));
    Inputs overnight;
    overnight.display = shownReading(EventTimes::timed(march(14, 23), march(15, 1)));
    Inputs instant;
    instant.display = shownReading(EventTimes::timed(march(14, 8), march(14, 8)));
    Inputs allDay;
    allDay.display = shownReading(EventTimes::allDay(march(3), march(6)));
    Inputs narrowed;
    // A timed event takes just the first day of a days lock, so locking 3 to 5 March gives a first
    // and last day of 3 March.
    narrowed.locks.days = QuickDays{march(3), march(5)};
    narrowed.locks.clock = QuickClock{false, 600, 660};
    Inputs weekAllDay;
    weekAllDay.kind = Kind::week(EventTimes::timed(march(4, 10), march(4, 11)));
    // The all-day flag wins over the draft's hours, while the minutes 600 to 660 stay in the
    // clock. The times become the whole of 4 March.
    weekAllDay.locks.clock = QuickClock{true, 600, 660};
    Inputs spanTimedLock = span;
    // A range of cells is always whole days. The lock's minutes are taken over, but its timed flag
    // is not, so the clock comes out as all day with 600 to 660.
    spanTimedLock.locks.clock = QuickClock{false, 600, 660};
    // The last day is inclusive, while the end of all-day times is exclusive: 3 to 5 March becomes
    // all day from 3 to 6. A timed event past midnight keeps one day and carries the rest in its
    // minutes, so 23:00 to 01:00 is 1380 to 1500 on the 14th. An event that ends at its start gets
    // one minute, 480 to 481. Where no minutes are given, 09:07 rounds up to 555 and the 60
    // minutes end at 615.
    const Case cases[] = {
        {"a day without a reading",
         day,
         march(14),
         march(14),
         {false, 555, 615},
         EventTimes::timed(march(14, 9, 15), march(14, 10, 15))},
        {"a span given backwards",
         span,
         march(3),
         march(5),
         {true, 555, 615},
         EventTimes::allDay(march(3), march(6))},
        {"a reading past midnight",
         overnight,
         march(14),
         march(14),
         {false, 1380, 1500},
         EventTimes::timed(march(14, 23), march(15, 1))},
        {"a reading that ends at its start",
         instant,
         march(14),
         march(14),
         {false, 480, 481},
         EventTimes::timed(march(14, 8), march(14, 8, 1))},
        {"an all-day reading",
         allDay,
         march(3),
         march(5),
         {true, 555, 615},
         EventTimes::allDay(march(3), march(6))},
        {"days lock on a timed day",
         narrowed,
         march(3),
         march(3),
         {false, 600, 660},
         EventTimes::timed(march(3, 10), march(3, 11))},
        {"all-day lock on a week draft",
         weekAllDay,
         march(4),
         march(4),
         {true, 600, 660},
         EventTimes::allDay(march(4), march(5))},
        {"a span stays whole days under a timed lock",
         spanTimedLock,
         march(3),
         march(5),
         {true, 600, 660},
         EventTimes::allDay(march(3), march(6))},
    };
    for (const Case& c : cases) {
        const QuickValues values = c.in.make();
        EXPECT_EQ(values.first, c.first) << c.name;
        EXPECT_EQ(values.last, c.last) << c.name;
        EXPECT_EQ(values.clock, c.clock) << c.name;
        EXPECT_EQ(values.times, c.times) << c.name;
    }
}

// The line is checked before the reading, so a blank line gives no title even though a display
// with a title is present. Without a reading the trimmed line stands in for the title, and a lock
// beats both, even when it is empty.
TEST(QuickValues, TitleComesFromTheLockTheReadingOrTheLine) {
    Inputs in;
    in.text = QStringLiteral("  ");
    in.display = shownReading(EventTimes::timed(march(14, 8), march(14, 9)));
    EXPECT_EQ(in.make().title, QString());  // a blank line has no title
    in.text = QStringLiteral("3시 회의");
    EXPECT_EQ(in.make().title, QStringLiteral("회의"));
    in.display.reset();  // its reading has not come back yet
    in.text = QStringLiteral(" 3시 회의 ");
    EXPECT_EQ(in.make().title, QStringLiteral("3시 회의"));
    in.locks.title = QString();
    EXPECT_EQ(in.make().title, QString());
    EXPECT_EQ(in.make().locked, std::set{QuickRow::title});
}

// Each source is used only if it can be: a locked calendar that is read-only or no longer listed
// is skipped and the next source is asked.
TEST(QuickValues, CalendarIsTheLockTheReadingTheFallbackOrTheDefault) {
    struct Case {
        const char* name;
        Inputs in;
        std::optional<QString> id;
        std::optional<QString> title;
    };
    const auto named = [](const char* id) { return std::optional(QString::fromLatin1(id)); };
    const auto title = [](const char* id) {
        return std::optional(QStringLiteral("캘린더 ") + QString::fromLatin1(id));
    };
    Inputs plain;
    Inputs locked;
    locked.locks.calendarID = QStringLiteral("work");
    Inputs lockedReadOnly;
    lockedReadOnly.locks.calendarID = QStringLiteral("shared");
    Inputs lockedGone;
    // The locked id is not in the list but the reading's is, so this case shows that the reading
    // is asked before the default.
    lockedGone.locks.calendarID = QStringLiteral("gone");
    lockedGone.display = shownReading(EventTimes::timed(march(14, 8), march(14, 9)));
    lockedGone.display->calendarID = QStringLiteral("work");
    Inputs writeOnly = locked;
    // Built from the locked case: under write-only access even a lock on a listed calendar gives
    // no id, only the general name for the default calendar.
    writeOnly.authorization = CalendarAuthorization::writeOnly;
    Inputs fallbackGone;
    // The fallback is taken although the list does not hold it. Its id survives, but no name can
    // be looked up for it.
    fallbackGone.fallback = quickCalendarInfo("gone");
    Inputs nothing;
    nothing.calendars = {};
    const Case cases[] = {
        {"the default writable calendar", plain, named("home"), title("home")},
        {"the locked one", locked, named("work"), title("work")},
        {"a read-only lock is passed over", lockedReadOnly, named("home"), title("home")},
        {"a lock no longer listed gives way to the reading", lockedGone, named("work"),
         title("work")},
        {"write-only access", writeOnly, std::nullopt, QStringLiteral("기본 캘린더")},
        {"a fallback not listed keeps its id", fallbackGone, named("gone"), std::nullopt},
        {"no calendar at all", nothing, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const QuickValues values = c.in.make();
        EXPECT_EQ(values.calendarID, c.id) << c.name;
        EXPECT_EQ(values.calendarName, c.title) << c.name;
    }
}

TEST(QuickValues, NotesOfLockedRowsAreHiddenAndOneLooseNoteReachesTheFooter) {
    Inputs in;
    in.text = QStringLiteral("회의");
    in.display = shownReading(EventTimes::timed(march(14, 15), march(14, 16)));
    const PreviewNote title{Level::guess, QStringLiteral("제목 메모")};
    const PreviewNote time{Level::guess, QStringLiteral("시간 메모")};
    const PreviewNote loose1{Level::info, QStringLiteral("하나")};
    const PreviewNote loose2{Level::info, QStringLiteral("둘")};
    // A note without a row is a loose one. Loose notes go to the footer instead of a row, and only
    // the first of them is used.
    in.display->rowNotes = {{QuickRow::title, title},
                            {std::nullopt, loose1},
                            {QuickRow::time, time},
                            {std::nullopt, loose2}};
    // Locking the title makes the reading's remark about it irrelevant, so its note is dropped
    // while the time note stays.
    in.locks.title = QStringLiteral("직접");
    const QuickValues values = in.make();
    EXPECT_EQ(values.rowNotes,
              (std::map<QuickRow, std::vector<PreviewNote>>{{QuickRow::time, {time}}}));
    EXPECT_EQ(values.footer, QStringLiteral("하나"));

    // A default recurrence reads as daily. It is put before the loose note and joined to it with a
    // dot, so the footer holds both parts.
    in.display->event.recurrence = InputRecurrence{};
    EXPECT_EQ(in.make().footer, QStringLiteral("매일 반복 · 하나"));
    in.kind = Kind::week(EventTimes::timed(march(4, 10), march(4, 11)));
    EXPECT_EQ(in.make().footer, QStringLiteral("하나"));  // a week draft shows no recurrence
    // The event still has its recurrence, but a week draft leaves it out, so without a loose note
    // there is no footer at all, not an empty one.
    in.display->rowNotes.clear();
    EXPECT_FALSE(in.make().footer);
}

}  // namespace
}  // namespace velmoran
