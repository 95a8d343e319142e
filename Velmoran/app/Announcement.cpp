/*
 * Forwards text unchanged to the caller's announcer and keeps no state between calls.
 */
#include "app/Announcement.h"

#include "foundation/Announcer.h"

namespace velmoran {

void postAccessibilityAnnouncement(Announcer& announcer, const QString& text) {
    announcer.announce(text, AnnouncementPriority::high);
}

}  // namespace velmoran
