// What an edit of an item file is made with, shared by the store that asks for the edit and
// the parts of the layer that make it. Internal to the layer.
#pragma once

#include <QDateTime>
#include <QTimeZone>

#include "calendarstore/IcsZone.h"

namespace velmoran::platform {

// What an edit is made with: the zone of dates and floating times (new times are written in
// it), the system zones and the time of the write (DTSTAMP, LAST-MODIFIED).
struct ItemEditContext {
    QTimeZone floatingZone;
    SystemZones& zones;
    QDateTime now;
};

}  // namespace velmoran::platform
