// A confirmed add reading becomes a store request, or is refused for want of a calendar; the
// default writable calendar and trimmed optional texts it is made with.
#include <gtest/gtest.h>

#include "TestEvents.h"
#include "TestInstants.h"
#include "input/InputSave.h"
#include "input/WriteHelpers.h"

namespace velmoran {
namespace {

using testsupport::utc;

// Ids are plain ASCII here, so Latin-1 is enough. The title is left out because the choice of
// calendar rests on the id and the two flags.
CalendarInfo info(const char* id, bool isDefault, bool readOnly) {
    return testsupport::makeCalendar(
        {.id = QString::fromLatin1(id), .isDefault = isDefault, .readOnly = readOnly});
}

// The spaces around the title are there on purpose, to be trimmed. No calendar is named, so each
// test sets the one it needs.
ParsedEvent event() {
    ParsedEvent e;
    e.title = QStringLiteral(" 회의 ");
    e.times = EventTimes::timed(utc("2026-03-06T06:00:00Z"), utc("2026-03-06T07:00:00Z"));
    return e;
}

// The order matters: the read-only calendar is first and the default is last. "d" can then be
// chosen only for being the default, not for its place.
const std::vector<CalendarInfo> calendars{info("r", false, true), info("a", false, false),
                                          info("d", true, false)};

NewEventRequest ready(const InputSave::Prepared& prepared) {
    const auto* r = std::get_if<InputSave::Ready>(&prepared);
    // EXPECT is used because the function returns a value and a fatal check could not. It also
    // catches a refusal where the empty request below would happen to match what the test expects,
    // such as a missing calendar id.
    EXPECT_NE(r, nullptr);
    return r ? r->request : NewEventRequest{};
}

TEST(InputSave, TitleTrimmedOrNewEvent) {
    EXPECT_EQ(
        ready(InputSave::prepare(event(), calendars, CalendarAuthorization::fullAccess)).title,
        QStringLiteral("회의"));
    ParsedEvent blank = event();
    // A title of only spaces and line breaks counts as empty once trimmed, and gets the standard
    // name.
    blank.title = QStringLiteral("   \n");
    EXPECT_EQ(ready(InputSave::prepare(blank, calendars, CalendarAuthorization::fullAccess)).title,
              QStringLiteral("새 일정"));
}

TEST(InputSave, CalendarChoice) {
    ParsedEvent e = event();
    // A writable calendar named by the event is kept, although "d" is the default.
    e.calendarID = QStringLiteral("a");
    EXPECT_EQ(ready(InputSave::prepare(e, calendars, CalendarAuthorization::fullAccess)).calendarID,
              std::optional<QString>(QStringLiteral("a")));
    e.calendarID = QStringLiteral("r");  // read-only: the default writable calendar instead
    EXPECT_EQ(ready(InputSave::prepare(e, calendars, CalendarAuthorization::fullAccess)).calendarID,
              std::optional<QString>(QStringLiteral("d")));
    // An id that is not in the list is treated like a read-only one and does not refuse the save.
    e.calendarID = QStringLiteral("gone");
    EXPECT_EQ(ready(InputSave::prepare(e, calendars, CalendarAuthorization::fullAccess)).calendarID,
              std::optional<QString>(QStringLiteral("d")));
    // Being the default does not help a read-only calendar. With no writable one left the save is
    // refused, just as with the empty list below.
    EXPECT_EQ(InputSave::prepare(e, {info("r", true, true)}, CalendarAuthorization::fullAccess),
              InputSave::Prepared{InputSave::Refused{WriteResult::Kind::noWritableCalendar}});
    EXPECT_EQ(InputSave::prepare(e, {}, CalendarAuthorization::fullAccess),
              InputSave::Prepared{InputSave::Refused{WriteResult::Kind::noWritableCalendar}});
}

TEST(InputSave, WriteOnlyLeavesTheCalendarToTheStore) {
    ParsedEvent e = event();
    // Even a writable calendar that is in the list is dropped from the request under write-only
    // access.
    e.calendarID = QStringLiteral("a");
    EXPECT_EQ(ready(InputSave::prepare(e, calendars, CalendarAuthorization::writeOnly)).calendarID,
              std::nullopt);
    // An empty list is no reason to refuse here, unlike with full access, because no calendar has
    // to be chosen.
    EXPECT_EQ(ready(InputSave::prepare(e, {}, CalendarAuthorization::writeOnly)).calendarID,
              std::nullopt);
}

TEST(InputSave, TextsTrimmedTimesAndRuleUnchanged) {
    ParsedEvent e = event();
    // A text of only spaces becomes no location, not an empty one.
    e.location = QStringLiteral("  ");
    e.notes = QStringLiteral(" 자료 준비 \n");
    // These are midnights in Seoul, from 6 March to 8 March, two whole days. They must reach the
    // request unchanged, without being moved to UTC midnights.
    e.times = EventTimes::allDay(utc("2026-03-05T15:00:00Z"), utc("2026-03-07T15:00:00Z"));
    e.recurrence = InputRecurrence{};
    const NewEventRequest request =
        ready(InputSave::prepare(e, calendars, CalendarAuthorization::fullAccess));
    EXPECT_EQ(request.location, std::nullopt);
    EXPECT_EQ(request.notes, std::optional<QString>(QStringLiteral("자료 준비")));
    EXPECT_TRUE(request.isAllDay);
    EXPECT_EQ(request.start, utc("2026-03-05T15:00:00Z"));
    EXPECT_EQ(request.end, utc("2026-03-07T15:00:00Z"));
    // A recurrence with default values is still a recurrence and must not be dropped as if it were
    // unset.
    EXPECT_EQ(request.recurrence, std::optional<InputRecurrence>(InputRecurrence{}));
    e.location = QStringLiteral(" 3층 ");
    EXPECT_EQ(ready(InputSave::prepare(e, calendars, CalendarAuthorization::fullAccess)).location,
              std::optional<QString>(QStringLiteral("3층")));
}

TEST(DefaultWritableCalendar, DefaultWhenWritableElseFirstWritable) {
    // The default wins over a writable calendar that comes before it.
    EXPECT_EQ(defaultWritableCalendar({info("a", false, false), info("d", true, false)})->id,
              QStringLiteral("d"));
    // The default is read-only, so the first writable calendar takes its place.
    EXPECT_EQ(defaultWritableCalendar({info("r", true, true), info("a", false, false)})->id,
              QStringLiteral("a"));
    EXPECT_FALSE(defaultWritableCalendar({info("r", true, true)}).has_value());
    EXPECT_FALSE(defaultWritableCalendar({}).has_value());
}

TEST(TrimmedOrNil, TrimsSpacesAndLineBreaks) {
    EXPECT_EQ(trimmedOrNil(QStringLiteral(" \n 회의\t")),
              std::optional<QString>(QStringLiteral("회의")));
    // Carriage returns and tabs count as blank too. A text that is empty after trimming and a null
    // string both give no value, so callers have one case to handle.
    EXPECT_EQ(trimmedOrNil(QStringLiteral(" \r\n\t")), std::nullopt);
    EXPECT_EQ(trimmedOrNil(QString()), std::nullopt);
}

}  // namespace
}  // namespace velmoran
