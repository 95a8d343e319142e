#include "foundation/Announcer.h"

#include "foundation/Log.h"

namespace velmoran {

void LoggingAnnouncer::announce(const QString& text, AnnouncementPriority priority) {
    Log::app().log(QStringLiteral("announce priority=%1 text=%2")
                       .arg(QString::number(static_cast<int>(priority)), text));
}

}  // namespace velmoran
