// An announcer that keeps every announcement, in order.
#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "foundation/Announcer.h"

namespace velmoran::testsupport {

// Appends the text and priority of each call to a public vector that tests can read or clear
// directly; repeated announcements stay separate entries.
class RecordingAnnouncer final : public Announcer {
public:
    struct Announcement {
        QString text;
        AnnouncementPriority priority;
        // Equality covers text and priority, so a whole vector can be compared with an expected
        // list.
        friend bool operator==(const Announcement&, const Announcement&) = default;
    };

    void announce(const QString& text, AnnouncementPriority priority) override {
        announcements.push_back({text, priority});
    }

    std::vector<Announcement> announcements;
};

}  // namespace velmoran::testsupport
