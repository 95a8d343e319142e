/*
 * Reads, replaces and removes single properties of libical components, and starts new calendars.
 * Texts and UIDs are replaced by removing every property of the kind and adding one, so no second
 * copy is left to contradict it. Ownership follows libical: a component owns the properties added
 * to it, and one that is removed has to be freed by whoever removed it.
 */
#include "calendarstore/IcsPropertyEdit.h"

namespace velmoran::platform::icsedit {
namespace {

constexpr char productId[] = "-//Velmoran//Velmoran//KO";

// Any kind without a case becomes a DESCRIPTION, so a further text kind needs its case here before
// setText is called with it.
icalproperty* newTextProperty(icalproperty_kind kind, const char* text) {
    switch (kind) {
        case ICAL_SUMMARY_PROPERTY:
            return icalproperty_new_summary(text);
        case ICAL_LOCATION_PROPERTY:
            return icalproperty_new_location(text);
        case ICAL_URL_PROPERTY:
            return icalproperty_new_url(text);
        default:
            return icalproperty_new_description(text);
    }
}

// A text as an iCalendar value may hold it: no control character but a tab and line breaks
// (libical writes a line feed escaped and leaves a carriage return out). libical would write
// any other raw, and a NUL would cut the text short.
QString writableText(const QString& text) {
    QString out = text;
    out.removeIf([](QChar ch) {
        const char16_t c = ch.unicode();
        // 0x7f, the delete character, lies outside the range below 0x20 and is named by itself.
        return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0x7f;
    });
    return out;
}

}  // namespace

QByteArray utf8(const QString& text) { return text.toUtf8(); }

void removeAll(icalcomponent* c, icalproperty_kind kind) {
    // Asks for the first property anew each time, as the one just found is gone from the
    // component. Removing only detaches it; without the free it would leak.
    while (icalproperty* p = icalcomponent_get_first_property(c, kind)) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

// A list taken beforehand lets a caller drop properties while going through it, which the
// component's single built-in cursor does not allow for. The component still owns them.
std::vector<icalproperty*> propertiesOf(icalcomponent* c, icalproperty_kind kind) {
    std::vector<icalproperty*> out;
    for (icalproperty* p = icalcomponent_get_first_property(c, kind); p;
         p = icalcomponent_get_next_property(c, kind)) {
        out.push_back(p);
    }
    return out;
}

// `p` must belong to `c`; afterwards the pointer is dead, also in a list from propertiesOf.
void dropProperty(icalcomponent* c, icalproperty* p) {
    icalcomponent_remove_property(c, p);
    icalproperty_free(p);
}

icaltimetype timeValue(icalproperty* p) {
    switch (icalproperty_isa(p)) {
        case ICAL_DTSTART_PROPERTY:
            return icalproperty_get_dtstart(p);
        case ICAL_DTEND_PROPERTY:
            return icalproperty_get_dtend(p);
        case ICAL_RECURRENCEID_PROPERTY:
            return icalproperty_get_recurrenceid(p);
        case ICAL_EXDATE_PROPERTY:
            return icalproperty_get_exdate(p);
        case ICAL_RDATE_PROPERTY: {
            const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
            // An RDATE holds either a time or a period; for a period its start is the time that
            // counts.
            return icaltime_is_null_time(value.time) ? value.period.start : value.time;
        }
        default:
            return icaltime_null_time();
    }
}

// Kinds without a case, DTSTART and DTEND among them, are left as they are.
void setTimeValue(icalproperty* p, const icaltimetype& t) {
    switch (icalproperty_isa(p)) {
        case ICAL_RECURRENCEID_PROPERTY:
            icalproperty_set_recurrenceid(p, t);
            return;
        case ICAL_EXDATE_PROPERTY:
            icalproperty_set_exdate(p, t);
            return;
        case ICAL_RDATE_PROPERTY: {
            icaldatetimeperiodtype value;
            value.time = t;
            // The struct starts out uninitialised, so both members are set; the null period marks
            // the value as a plain time. An RDATE that held a period loses its length here.
            value.period = icalperiodtype_null_period();
            icalproperty_set_rdate(p, value);
            return;
        }
        default:
            return;
    }
}

// Kinds without a case become an EXDATE. The caller owns the result until it is added to a
// component.
icalproperty* newTimeProperty(icalproperty_kind kind, const icaltimetype& t) {
    switch (kind) {
        case ICAL_DTSTART_PROPERTY:
            return icalproperty_new_dtstart(t);
        case ICAL_DTEND_PROPERTY:
            return icalproperty_new_dtend(t);
        case ICAL_RECURRENCEID_PROPERTY:
            return icalproperty_new_recurrenceid(t);
        case ICAL_RDATE_PROPERTY: {
            icaldatetimeperiodtype value;
            value.time = t;
            value.period = icalperiodtype_null_period();
            return icalproperty_new_rdate(value);
        }
        default:
            return icalproperty_new_exdate(t);
    }
}

// A text property replaced, or removed for an empty text.
void setText(icalcomponent* c, icalproperty_kind kind, const QString& text) {
    removeAll(c, kind);
    const QString written = writableText(text);
    // Tested after the filtering, so a text of nothing but control characters removes the property
    // too.
    if (!written.isEmpty())
        icalcomponent_add_property(c, newTextProperty(kind, utf8(written).constData()));
}

void setUid(icalcomponent* event, const QString& uid) {
    removeAll(event, ICAL_UID_PROPERTY);
    icalcomponent_add_property(event, icalproperty_new_uid(utf8(uid).constData()));
}

// iCalendar requires both VERSION and PRODID in a calendar. The returned pointer owns the calendar
// and what is added to it.
icsitem::ComponentPtr newCalendar() {
    icsitem::ComponentPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(productId));
    return calendar;
}

}  // namespace velmoran::platform::icsedit
