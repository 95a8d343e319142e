// Spoken announcements for assistive technology. Qt has no announcement event, so the
// system variant writes its priority and length to the log (never the text, which can hold
// event titles); tests record what was announced.
#pragma once

#include <QString>

namespace velmoran {

// How urgently a screen reader should speak; the raw value is the platform's priority number.
enum class AnnouncementPriority { medium = 50, high = 90 };

class Announcer {
public:
    virtual ~Announcer() = default;
    virtual void announce(const QString& text, AnnouncementPriority priority) = 0;
};

// Logs "announce priority=<number> length=<characters>" in the "app" category.
class LoggingAnnouncer final : public Announcer {
public:
    void announce(const QString& text, AnnouncementPriority priority) override;
};

}  // namespace velmoran
