/*
 * Turns the calendar enums into text and back, and supplies the key, day distance and sort order
 * used with events and calendars. Each enum has one table that serves both directions, so its two
 * conversions cannot drift apart. The public functions pick the table and leave the search to the
 * two templates.
 */
#include "calendar/CalendarEvent.h"

#include <array>
#include <utility>

#include "calendar/TextLocale.h"

namespace velmoran {
namespace {

template <typename E, std::size_t N>
std::optional<E> fromText(QStringView text, const std::array<std::pair<E, const char*>, N>& names) {
    // The comparison is exact and case-sensitive: "busy" finds its value, "Busy" finds none.
    for (const auto& [value, name] : names) {
        if (text == QLatin1String(name)) return value;
    }
    return std::nullopt;
}

template <typename E, std::size_t N>
QLatin1String toTextOf(E value, const std::array<std::pair<E, const char*>, N>& names) {
    for (const auto& [candidate, name] : names) {
        if (candidate == value) return QLatin1String(name);
    }
    // A value without a row gives an empty text, which does not convert back, so a new enumerator
    // needs a row in its table.
    return QLatin1String();
}

using Availability = CalendarEvent::Availability;
using Attendance = CalendarEvent::Attendance;

// The row count is written out: one row too many fails to compile, but one too few compiles and
// leaves a blank entry.
constexpr std::array<std::pair<Availability, const char*>, 5> availabilityNames{{
    {Availability::notSupported, "notSupported"},
    {Availability::busy, "busy"},
    {Availability::free, "free"},
    {Availability::tentative, "tentative"},
    {Availability::unavailable, "unavailable"},
}};

// "tentative" stands in this table and in the availability one, so a stored text has meaning only
// together with its enum.
constexpr std::array<std::pair<Attendance, const char*>, 9> attendanceNames{{
    {Attendance::notInvited, "notInvited"},
    {Attendance::unknown, "unknown"},
    {Attendance::pending, "pending"},
    {Attendance::accepted, "accepted"},
    {Attendance::declined, "declined"},
    {Attendance::tentative, "tentative"},
    {Attendance::delegated, "delegated"},
    {Attendance::completed, "completed"},
    {Attendance::inProcess, "inProcess"},
}};

constexpr std::array<std::pair<CalendarAuthorization, const char*>, 5> authorizationNames{{
    {CalendarAuthorization::notDetermined, "notDetermined"},
    {CalendarAuthorization::denied, "denied"},
    {CalendarAuthorization::writeOnly, "writeOnly"},
    {CalendarAuthorization::restricted, "restricted"},
    {CalendarAuthorization::fullAccess, "fullAccess"},
}};

}  // namespace

QLatin1String toText(Availability value) { return toTextOf(value, availabilityNames); }
QLatin1String toText(Attendance value) { return toTextOf(value, attendanceNames); }
QLatin1String toText(CalendarAuthorization value) { return toTextOf(value, authorizationNames); }

std::optional<Availability> availabilityFromText(QStringView text) {
    return fromText(text, availabilityNames);
}
std::optional<Attendance> attendanceFromText(QStringView text) {
    return fromText(text, attendanceNames);
}
std::optional<CalendarAuthorization> authorizationFromText(QStringView text) {
    return fromText(text, authorizationNames);
}

QString eventKey(const CalendarEvent& event) {
    // With an item id the key names the whole series, not one occurrence of it.
    return event.itemID.isEmpty() ? event.id : event.itemID;
}

int daysBetween(const QDateTime& from, const QDateTime& to, const Calendar& calendar) {
    // An invalid instant gives the same 0 as two instants on one day, so a caller that must tell
    // them apart has to check validity first.
    if (!from.isValid() || !to.isValid()) return 0;
    const QDate a = calendar.date(from);
    const QDate b = calendar.date(to);
    if (!a.isValid() || !b.isValid()) return 0;
    // Civil dates are counted, not spans of 24 hours: from 23:30 to 00:30 the next day is 1, and a
    // day of 23 or 25 hours still counts as 1.
    return static_cast<int>(a.daysTo(b));
}

CalendarOrder::CalendarOrder(const QLocale& locale) : collator_(locale) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare by value, so "Team 2" comes before "Team 10".
    collator_.setNumericMode(true);
}

bool CalendarOrder::operator()(const CalendarInfo& a, const CalendarInfo& b) const {
    if (const int bySource = collator_.compare(a.sourceTitle, b.sourceTitle); bySource != 0) {
        return bySource < 0;
    }
    if (const int byTitle = collator_.compare(a.title, b.title); byTitle != 0) return byTitle < 0;
    // Titles that differ only in case can compare equal, and the id then keeps their order stable
    // between sorts. Equal ids give false, as a sort's comparison must.
    return a.id < b.id;
}

bool calendarOrder(const CalendarInfo& a, const CalendarInfo& b) {
    // Uses textLocale(), not the constructor's default system locale, so a CalendarOrder made
    // without an argument may order titles differently. A collator is built on each call.
    return CalendarOrder(textLocale())(a, b);
}

}  // namespace velmoran
