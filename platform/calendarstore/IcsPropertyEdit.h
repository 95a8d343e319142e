// The libical glue of an edit: the properties of a component found, replaced and dropped, and
// the time values of those that carry one. Internal to the layer.
#pragma once

#include <libical/ical.h>

#include <QByteArray>
#include <QString>
#include <vector>

#include "calendarstore/IcsItemData.h"

namespace velmoran::platform::icsedit {

QByteArray utf8(const QString& text);
void removeAll(icalcomponent* c, icalproperty_kind kind);
std::vector<icalproperty*> propertiesOf(icalcomponent* c, icalproperty_kind kind);
void dropProperty(icalcomponent* c, icalproperty* p);

// The time of a DTSTART, DTEND, RECURRENCE-ID, EXDATE or RDATE (a period's start); a null time
// for any other property.
icaltimetype timeValue(icalproperty* p);
// Sets the time of a RECURRENCE-ID, EXDATE or RDATE in place; other properties stay.
void setTimeValue(icalproperty* p, const icaltimetype& t);
icalproperty* newTimeProperty(icalproperty_kind kind, const icaltimetype& t);

// A text property (SUMMARY, LOCATION, URL, DESCRIPTION) replaced, or removed for an empty text.
void setText(icalcomponent* c, icalproperty_kind kind, const QString& text);
// An event of a new item has that UID alone, whatever other UIDs its copy had.
void setUid(icalcomponent* event, const QString& uid);
// A new calendar with our VERSION and PRODID.
icsitem::ComponentPtr newCalendar();

}  // namespace velmoran::platform::icsedit
