// A time zone a file defines itself (VTIMEZONE), read with libical within bounds. Internal to
// the layer.
#pragma once

#include <libical/ical.h>

#include <memory>
#include <mutex>

#include "calendarstore/IcsZone.h"

namespace velmoran::platform::icsitem {

// libical keeps zone state for the whole process: it looks a TZID that no VTIMEZONE of the
// file defines up among its built-in zones, a table it fills on first use, and widens a zone's
// changes with a year it sets on first use. It promises nothing about either from several
// threads at once; files are read and expanded on several, so those calls take turns.
std::mutex& zoneLock();

// A zone from a VTIMEZONE, when its rules stay within what libical expands cheaply.
std::shared_ptr<const IcsZone> calendarZone(icalcomponent* vtimezone);

}  // namespace velmoran::platform::icsitem
