// The default writable calendar and trimmed optional texts.
#include <gtest/gtest.h>

#include "input/WriteHelpers.h"

namespace velmoran {
namespace {

// Sets only what the choice of a calendar depends on, plus the id that tells the results apart.
CalendarInfo info(const char* id, bool isDefault, bool readOnly) {
    CalendarInfo c;
    c.id = QString::fromLatin1(id);
    c.isDefault = isDefault;
    c.isReadOnly = readOnly;
    return c;
}

// Being the default outranks position, so "d" wins from second place, but being writable outranks
// being the default: read-only "r" gives way to "a". With nothing writable, or no calendars, there
// is no result.
TEST(DefaultWritableCalendar, DefaultWhenWritableElseFirstWritable) {
    EXPECT_EQ(defaultWritableCalendar({info("a", false, false), info("d", true, false)})->id,
              QStringLiteral("d"));
    EXPECT_EQ(defaultWritableCalendar({info("r", true, true), info("a", false, false)})->id,
              QStringLiteral("a"));
    EXPECT_FALSE(defaultWritableCalendar({info("r", true, true)}).has_value());
    EXPECT_FALSE(defaultWritableCalendar({}).has_value());
}

// A text of nothing but white space counts as absent, just like a null one.
TEST(TrimmedOrNil, TrimsSpacesAndLineBreaks) {
    EXPECT_EQ(trimmedOrNil(QStringLiteral(" \n 회의\t")),
              std::optional<QString>(QStringLiteral("회의")));
    EXPECT_EQ(trimmedOrNil(QStringLiteral(" \r\n\t")), std::nullopt);
    EXPECT_EQ(trimmedOrNil(QString()), std::nullopt);
}

}  // namespace
}  // namespace velmoran
